// Finding a possible move for the hint: a rainbow to fire, two breakers side by side, a colour line.

#include "board/board.hpp"
#include "board/item.hpp"
#include "board/node.hpp"
#include "level/level_loader.hpp"
#include "platform/engine.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace sprinkles {

namespace {
using Offset = std::pair<int, int>;

// A colour move: the mover swaps into the scanned cell and lines up with the two partners.
struct ColorPattern {
    Offset mover;
    Offset partner1;
    Offset partner2;
};

// Offsets are (row, column) from the scanned cell, tried in this order.
constexpr std::array<ColorPattern, 12> COLOR_PATTERNS = {{
    {{+1, 0}, {0, -1}, {0, -2}},
    {{-1, 0}, {0, -1}, {0, -2}},
    {{+1, 0}, {0, +1}, {0, +2}},
    {{-1, 0}, {0, +1}, {0, +2}},
    {{0, +1}, {-1, 0}, {-2, 0}},
    {{0, +1}, {+1, 0}, {+2, 0}},
    {{0, -1}, {-1, 0}, {-2, 0}},
    {{0, -1}, {+1, 0}, {+2, 0}},
    {{0, -1}, {0, +1}, {0, +2}},
    {{0, +1}, {0, -1}, {0, -2}},
    {{-1, 0}, {+1, 0}, {+2, 0}},
    {{+1, 0}, {-1, 0}, {-2, 0}},
}};

// The scanned cell becomes the middle of a line: a mover from one side, partners on the other axis.
constexpr std::array<ColorPattern, 4> MIDDLE_PATTERNS = {{
    {{0, -1}, {-1, 0}, {+1, 0}},
    {{0, +1}, {-1, 0}, {+1, 0}},
    {{-1, 0}, {0, -1}, {0, +1}},
    {{+1, 0}, {0, -1}, {0, +1}},
}};

Item* PieceAt(const Node* node) {
    return node ? node->item.Get() : nullptr;
}

bool HoldsMovable(const Node* node) {
    const Item* piece = PieceAt(node);
    return piece && piece->Movable();
}

bool HoldsMovableBreaker(const Node* node) {
    const Item* piece = PieceAt(node);
    return piece && piece->Movable() && ItemKind::IsBreaker(piece->type);
}

// The pieces a rainbow fires with when swapped; with any other it just swaps back.
bool RainbowPartner(const Node* node) {
    const Item* piece = PieceAt(node);
    return piece && piece->Movable() &&
           (piece->IsDonut() || ItemKind::IsBreaker(piece->type) || piece->type == ITEM_TYPE::DONUT_RAINBOW);
}

std::array<Node*, 4> SideNeighbors(const Node* node) {
    return {node->LeftNeighbor(), node->RightNeighbor(), node->TopNeighbor(), node->BottomNeighbor()};
}

int ColorBit(int color) {
    return color >= 1 && color <= 6 ? 1 << color : 0;
}

int ColorMask(const std::vector<int>& colors) {
    int mask = 0;
    for (int c : colors)
        mask |= ColorBit(c);
    return mask;
}

// The colours a new random donut can take: the level's colours with a positive weight.
int DrawableColors(const LevelLoader& l) {
    int mask = 0;
    for (std::size_t k = 0; k < l.usingDonuts.size() && k < l.donutWeight.size(); ++k)
        if (l.donutWeight[k] > 0)
            mask |= ColorBit(ItemKind::ColorOf(l.usingDonuts[k]));
    return mask;
}

// The board's cells as the colour hint reads them, framed by two empty cells on every side so that
// no pattern needs a bounds check. The board's nodes stand at their own cells, so a node's
// neighbours are the cells beside it.
class HintGrid {
public:
    explicit HintGrid(const Board& board)
        : rows(std::max(LevelLoader::instance->row, 0)), columns(std::max(LevelLoader::instance->column, 0)),
          stride(columns + 2 * FRAME) {
        cells.assign(static_cast<std::size_t>((rows + 2 * FRAME) * stride), Cell{});
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < columns; ++j)
                if (Item* piece = PieceAt(board.GetNode(i, j))) {
                    Cell& cell = cells[static_cast<std::size_t>(Index(i, j))];
                    cell.piece = piece;
                    cell.color = piece->color;
                    cell.matchable = piece->Matchable();
                    cell.movable = piece->Movable();
                }
    }

    int Index(int i, int j) const { return (i + FRAME) * stride + j + FRAME; }
    int Step(Offset d) const { return d.first * stride + d.second; }
    Item* Piece(int index) const { return At(index).piece; }
    bool Movable(int index) const { return At(index).movable; }
    // A piece that lines up in the colour (and, when asked, can move in).
    bool Fits(int index, int color, bool needMove) const {
        const Cell& cell = At(index);
        return cell.matchable && cell.color == color && (!needMove || cell.movable);
    }

    const int rows, columns;

private:
    static constexpr int FRAME = 2;
    struct Cell {
        Item* piece = nullptr;
        int color = 0;
        bool matchable = false;
        bool movable = false;
    };
    const Cell& At(int index) const { return cells[static_cast<std::size_t>(index)]; }

    const int stride;
    std::vector<Cell> cells;
};

// The first colour move of one colour, scanning column by column: the pieces to shake, mover first.
bool FindColorMove(const HintGrid& grid, int c, std::vector<Ref<Item>>& hint) {
    const int sideSteps[] = {grid.Step({0, -1}), grid.Step({0, +1}), grid.Step({-1, 0}), grid.Step({+1, 0})};
    for (int j = 0; j < grid.columns; ++j)
        for (int i = 0; i < grid.rows; ++i) {
            const int at = grid.Index(i, j);
            if (!grid.Movable(at))
                continue;
            for (const ColorPattern& p : COLOR_PATTERNS) {
                const int mover = at + grid.Step(p.mover), one = at + grid.Step(p.partner1),
                          two = at + grid.Step(p.partner2);
                if (grid.Fits(mover, c, true) && grid.Fits(one, c, false) && grid.Fits(two, c, false)) {
                    hint = {Ref<Item>(grid.Piece(mover)), Ref<Item>(grid.Piece(one)),
                            Ref<Item>(grid.Piece(two))};
                    return true;
                }
            }
            // The cell as the middle of a line: its side pieces of the colour, left right top bottom.
            int sides[4], count = 0, h = 0, v = 0;
            for (int s = 0; s < 4; ++s)
                if (grid.Fits(at + sideSteps[s], c, false)) {
                    sides[count++] = at + sideSteps[s];
                    (s < 2 ? h : v) += 1;
                }
            int leftOut = -1;
            if (count == 3 && v > h && grid.Movable(sides[0]))
                leftOut = 3;
            else if (count == 3 && h > v && grid.Movable(sides[2]))
                leftOut = 3;
            else if (count == 4) {
                // The first movable side piece moves in; the one opposite it is not needed.
                static constexpr int opposite[] = {1, 0, 3, 2};
                for (int k = 0; k < 4 && leftOut < 0; ++k)
                    if (grid.Movable(sides[k]))
                        leftOut = opposite[k];
            }
            if (leftOut < 0)
                continue;
            hint.clear();
            for (int k = 0; k < count; ++k)
                if (k != leftOut)
                    hint.emplace_back(grid.Piece(sides[k]));
            return true;
        }
    return false;
}
} // namespace

std::vector<int>& Board::Shuffle(std::vector<int>& list) {
    Random& random = Engine::Get().random;
    for (std::size_t n = list.size(); n >= 2; --n) {
        const auto k = static_cast<std::size_t>(random.Range(0, static_cast<int>(n)));
        std::swap(list[k], list[n - 1]);
    }
    return list;
}

bool Board::GetHintByRainbowItem() {
    const LevelLoader& l = *LevelLoader::instance;
    for (int i = 0; i < l.row; ++i)
        for (int j = 0; j < l.column; ++j) {
            const Node* node = GetNode(i, j);
            Item* piece = PieceAt(node);
            if (!piece || piece->type != ITEM_TYPE::DONUT_RAINBOW || !piece->Movable())
                continue;
            for (const Node* side : SideNeighbors(node))
                if (RainbowPartner(side)) {
                    hintItems.assign(1, Ref<Item>(piece));
                    return true;
                }
        }
    return false;
}

bool Board::GetHintByBreaker() {
    const LevelLoader& l = *LevelLoader::instance;
    for (int i = 0; i < l.row; ++i)
        for (int j = 0; j < l.column; ++j) {
            const Node* node = GetNode(i, j);
            if (!HoldsMovableBreaker(node))
                continue;
            for (const Node* side : SideNeighbors(node))
                if (HoldsMovableBreaker(side)) {
                    hintItems = {Ref<Item>(side->item.Get()), Ref<Item>(node->item.Get())};
                    return true;
                }
        }
    return false;
}

bool Board::GetHintByColor() {
    const LevelLoader& l = *LevelLoader::instance;
    // A copy keeps the loader's colour list in step with its donut and weight lists.
    std::vector<int> colors = l.usingColors;
    Shuffle(colors);
    hintItems.clear();
    const HintGrid grid(*this);
    for (int c : colors)
        if (FindColorMove(grid, c, hintItems))
            return true;
    return false;
}

bool Board::ColorMoveCanArise() const {
    const LevelLoader& l = *LevelLoader::instance;
    const int wanted = ColorMask(l.usingColors);
    const int drawable = DrawableColors(l);
    // The colours a piece may show after recolouring: any drawable one for a movable plain donut.
    const auto colorsOf = [&](const Node* node) {
        const Item* piece = PieceAt(node);
        if (!piece || !piece->Matchable())
            return 0;
        return piece->IsDonut() && piece->Movable() ? drawable : ColorBit(piece->color);
    };
    const auto fits = [&](int i, int j, const ColorPattern& p) {
        const Node* mover = GetNode(i + p.mover.first, j + p.mover.second);
        if (!HoldsMovable(mover))
            return false;
        return (wanted & colorsOf(mover) & colorsOf(GetNode(i + p.partner1.first, j + p.partner1.second)) &
                colorsOf(GetNode(i + p.partner2.first, j + p.partner2.second))) != 0;
    };
    for (int i = 0; i < l.row; ++i)
        for (int j = 0; j < l.column; ++j) {
            if (!HoldsMovable(GetNode(i, j)))
                continue;
            for (const ColorPattern& p : COLOR_PATTERNS)
                if (fits(i, j, p))
                    return true;
            for (const ColorPattern& p : MIDDLE_PATTERNS)
                if (fits(i, j, p))
                    return true;
        }
    return false;
}

} // namespace sprinkles
