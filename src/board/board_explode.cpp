// The areas explosions cover, and the colour clear and whole-board clear that run over several frames.

#include "board/board.hpp"
#include "board/flash_tone.hpp"
#include "board/item.hpp"
#include "board/node.hpp"
#include "core/configure.hpp"
#include "level/level_loader.hpp"
#include "platform/engine.hpp"

#include <cstdlib>

namespace sprinkles {

namespace {
const LevelLoader& Level() {
    return *LevelLoader::instance;
}

Item* PieceAt(const Board& board, int i, int j) {
    const Node* node = board.GetNode(i, j);
    return node ? node->item.Get() : nullptr;
}

void RainbowEffectAt(const Item& piece) {
    ToneFlash(Engine::Get().effects.Spawn(Configure::RainbowExplosion(), piece.Object().Position()));
}
} // namespace

std::vector<Item*> Board::ItemAround(const Node* node) const {
    std::vector<Item*> items;
    if (!node)
        return items;
    for (int i = node->i - 1; i <= node->i + 1; ++i)
        for (int j = node->j - 1; j <= node->j + 1; ++j)
            items.push_back(PieceAt(*this, i, j));
    return items;
}

std::vector<Item*> Board::XCrossItems(const Node* node) const {
    std::vector<Item*> items;
    if (!node)
        return items;
    for (int r = 0; r < Level().row; ++r) {
        if (r == node->i) {
            items.push_back(node->item.Get());
            continue;
        }
        const int d = std::abs(r - node->i);
        items.push_back(PieceAt(*this, r, node->j - d));
        items.push_back(PieceAt(*this, r, node->j + d));
    }
    return items;
}

std::vector<Item*> Board::ColumnItems(int column) const {
    std::vector<Item*> items;
    for (int i = 0; i < Level().row; ++i)
        items.push_back(PieceAt(*this, i, column));
    return items;
}

std::vector<Item*> Board::RowItems(int row) const {
    std::vector<Item*> items;
    for (int j = 0; j < Level().column; ++j)
        items.push_back(PieceAt(*this, row, j));
    return items;
}

void Board::DestroySameColorList() {
    Engine::Get().routines.Start(this, StartDestroySameColorList(), "StartDestroySameColorList");
}

Routine Board::StartDestroySameColorList() {
    // The clear is resolution work: no routine that ends meanwhile may decide the turn or unlock
    // the board, so it holds the resolution count until its own match pass has started.
    matching += 1;
    BeginClear();
    co_await WaitSeconds{0.1f};
    // Other clears may append to the shared list meanwhile: read its length every time.
    for (std::size_t k = 0; k < sameColorList.size(); ++k) {
        Item* piece = sameColorList[k].Get();
        if (!piece || piece->destroying)
            continue;
        RainbowEffectAt(*piece);
        piece->Destroy(false);
        co_await WaitSeconds{0.1f};
    }
    sameColorList.clear();
    EndClear();
    FindMatches();
    matching -= 1;
}

void Board::BeginClear() {
    if (clearsRunning++ == 0)
        stateBeforeClears = state;
    state = GAME_STATE::DESTROYING_ITEMS;
}

void Board::EndClear() {
    if (clearsRunning > 0 && --clearsRunning == 0)
        state = stateBeforeClears;
}

void Board::DoubleRainbowDestroy() {
    Engine::Get().routines.Start(this, DestroyWholeBoard(), "DestroyWholeBoard");
}

Routine Board::DestroyWholeBoard() {
    matching += 1;
    for (int c = 0; c < Level().column; ++c) {
        for (Item* piece : ColumnItems(c))
            if (piece && piece->Destroyable()) {
                RainbowEffectAt(*piece);
                piece->Destroy(false);
            }
        co_await WaitSeconds{0.2f};
    }
    FindMatches();
    matching -= 1;
}

} // namespace sprinkles
