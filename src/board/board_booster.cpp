// In-play boosters applied to a tapped piece, and the start-of-level boosters.

#include "board/board.hpp"

#include "audio/audio_manager.hpp"
#include "board/item.hpp"
#include "board/node.hpp"
#include "core/configure.hpp"
#include "level/level_loader.hpp"
#include "platform/engine.hpp"
#include "progress/game_data.hpp"

#include <algorithm>

namespace sprinkles {

namespace {
AudioManager* Audio() {
    return AudioManager::instance.Get();
}

int CurrentLevel() {
    return LevelLoader::instance ? LevelLoader::instance->level : 0;
}

// A rainbow hit by a booster first clears every piece of a random colour of the level.
void DestroyWithRainbowClear(Item& piece) {
    if (piece.type == ITEM_TYPE::DONUT_RAINBOW && LevelLoader::instance)
        piece.DestroyItemsSameColor(LevelLoader::instance->RandomColor());
    piece.Destroy(false);
}

std::vector<Ref<Item>> Refs(const std::vector<Item*>& items) {
    return {items.begin(), items.end()};
}

// Every movable plain donut on the board, in node order.
std::vector<Item*> MovableDonuts(const Board& board) {
    std::vector<Item*> found;
    for (Item* piece : board.GetListItems())
        if (piece && piece->IsDonut() && piece->Movable())
            found.push_back(piece);
    return found;
}

Item* RandomOf(const std::vector<Item*>& pieces) {
    if (pieces.empty())
        return nullptr;
    return pieces[static_cast<std::size_t>(Engine::Get().random.Range(0, static_cast<int>(pieces.size())))];
}

// Spends one start-of-level booster; a stock never goes below zero.
void SpendStart(int stock, void (GameData::*save)(int)) {
    if (GameData* data = GameData::instance.Get())
        (data->*save)(std::max(0, stock - 1));
}
} // namespace

void Board::BoosterApplied() {
    if (BoardBoosterBar* bar = boosterBar.Get()) {
        bar->BoosterApplied();
        return;
    }
    const BOOSTER_TYPE used = booster;
    booster = BOOSTER_TYPE::NONE;
    if (GameData* data = GameData::instance.Get())
        if (const int stock = data->GetBoosterStock(used); stock > 0)
            data->SaveBoosterStock(used, stock - 1);
}

void Board::DestroyBoosterItems(Item* boosterItem) {
    if (!boosterItem || booster == BOOSTER_TYPE::NONE)
        return;
    if (boosterItem->Destroyable() && booster != BOOSTER_TYPE::OVEN_BREAKER) {
        // The rainbow booster takes a colour from a plain donut only; it stays armed otherwise.
        if (booster == BOOSTER_TYPE::RAINBOW_BREAKER && !boosterItem->IsDonut())
            return;
        lockSwap = true;
        Scheduler& routines = Engine::Get().routines;
        switch (booster) {
        case BOOSTER_TYPE::SINGLE_BREAKER:
            DestroySingleBooster(boosterItem);
            break;
        case BOOSTER_TYPE::COLUMN_BREAKER:
            routines.Start(this, DestroyColumnBooster(boosterItem), "DestroyColumnBooster");
            break;
        case BOOSTER_TYPE::ROW_BREAKER:
            routines.Start(this, DestroyRowBooster(boosterItem), "DestroyRowBooster");
            break;
        case BOOSTER_TYPE::RAINBOW_BREAKER:
            routines.Start(this, DestroyRainbowBooster(boosterItem), "DestroyRainbowBooster");
            break;
        default:
            break;
        }
        BoosterApplied();
        const int level = CurrentLevel();
        BoardTutorial* tutorial = BoardTutorial::current.Get();
        if ((level == 7 || level == 12 || level == 15 || level == 18) && tutorial && tutorial->Step() == 2)
            tutorial->Hide();
    } else if (booster == BOOSTER_TYPE::OVEN_BREAKER && boosterItem->Movable()) {
        Engine::Get().routines.Start(this, DestroyOvenBooster(boosterItem), "DestroyOvenBooster");
    }
}

void Board::DestroySingleBooster(Item* boosterItem) {
    HideHint();
    if (AudioManager* audio = Audio())
        audio->PlaySingleSound(audio->singleBooster);
    DestroyWithRainbowClear(*boosterItem);
    FindMatches();
}

Routine Board::DestroyRowBooster(Ref<Item> boosterItem) {
    HideHint();
    if (AudioManager* audio = Audio())
        audio->RowBoosterAudio();
    const Node* home = boosterItem ? boosterItem->node.Get() : nullptr;
    if (!home)
        co_return;
    // Left to right; every cell takes its tenth of a second, empty or not.
    for (const Ref<Item>& entry : Refs(RowItems(home->i))) {
        if (Item* piece = entry.Get())
            DestroyWithRainbowClear(*piece);
        co_await WaitSeconds{0.1f};
    }
    FindMatches();
}

Routine Board::DestroyColumnBooster(Ref<Item> boosterItem) {
    HideHint();
    if (AudioManager* audio = Audio())
        audio->ColumnBoosterAudio();
    const Node* home = boosterItem ? boosterItem->node.Get() : nullptr;
    if (!home)
        co_return;
    // Top to bottom; every cell takes its tenth of a second, empty or not.
    for (const Ref<Item>& entry : Refs(ColumnItems(home->j))) {
        if (Item* piece = entry.Get())
            DestroyWithRainbowClear(*piece);
        co_await WaitSeconds{0.1f};
    }
    FindMatches();
}

Routine Board::DestroyRainbowBooster(Ref<Item> boosterItem) {
    HideHint();
    if (AudioManager* audio = Audio())
        audio->RainbowBoosterAudio();
    // The colour clear ends by starting the match cycle itself.
    if (Item* piece = boosterItem.Get())
        piece->DestroyItemsSameColor(piece->color);
    co_await FixedStep{};
}

void Board::BeginBooster() {
    Configure* settings = Configure::instance.Get();
    if (!settings)
        return;
    GameData* data = GameData::instance.Get();
    // The flag stays set: the popup announcing the extra moves clears it once it has shown.
    if (settings->beginFiveMoves) {
        SpendStart(data ? data->beginFiveMoves : 0, &GameData::SaveBeginFiveMoves);
        moveLeft += settings->plusMoves;
    }
    if (settings->beginRainbow) {
        settings->beginRainbow = false;
        SpendStart(data ? data->beginRainbow : 0, &GameData::SaveBeginRainbow);
        if (Item* piece = RandomOf(MovableDonuts(*this)))
            piece->ChangeToRainbow();
    }
    // Drawn again after the rainbow, which is no plain donut any more.
    if (settings->beginBombBreaker) {
        settings->beginBombBreaker = false;
        SpendStart(data ? data->beginBombBreaker : 0, &GameData::SaveBeginBombBreaker);
        if (Item* piece = RandomOf(MovableDonuts(*this)))
            piece->ChangeToBombBreaker();
    }
}

} // namespace sprinkles
