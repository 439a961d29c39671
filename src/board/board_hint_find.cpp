// Finding a possible move for the hint: a rainbow to fire, two breakers side by side, a colour line.

#include "board/board.hpp"
#include "board/item.hpp"
#include "board/node.hpp"
#include "level/level_loader.hpp"
#include "platform/engine.hpp"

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
} // namespace

void Board::CheckHintNode(const Node* node, int color, bool needMove) {
    Item* piece = PieceAt(node);
    if (piece && piece->color == color && piece->Matchable() && (!needMove || piece->Movable()))
        hintItems.emplace_back(piece);
}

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
    const auto at = [this](int i, int j, Offset d) { return GetNode(i + d.first, j + d.second); };
    hintItems.clear();
    for (int c : colors)
        for (int j = 0; j < l.column; ++j)
            for (int i = 0; i < l.row; ++i) {
                const Node* node = GetNode(i, j);
                if (!HoldsMovable(node))
                    continue;
                for (const ColorPattern& p : COLOR_PATTERNS) {
                    CheckHintNode(at(i, j, p.mover), c, true);
                    CheckHintNode(at(i, j, p.partner1), c, false);
                    CheckHintNode(at(i, j, p.partner2), c, false);
                    if (hintItems.size() == 3)
                        return true;
                    hintItems.clear();
                }
                // The cell as the middle of a line: its side pieces of the colour, left right top bottom.
                int h = 0, v = 0;
                const std::array<Node*, 4> sides = SideNeighbors(node);
                for (int s = 0; s < 4; ++s) {
                    Item* piece = PieceAt(sides[static_cast<std::size_t>(s)]);
                    if (piece && piece->Matchable() && piece->color == c) {
                        hintItems.emplace_back(piece);
                        (s < 2 ? h : v) += 1;
                    }
                }
                const auto movable = [&](std::size_t k) { return hintItems[k] && hintItems[k]->Movable(); };
                if (hintItems.size() == 3 && v > h && movable(0))
                    return true;
                if (hintItems.size() == 3 && h > v && movable(2))
                    return true;
                if (hintItems.size() == 4) {
                    // The first movable side piece moves in; the one opposite it is not needed.
                    static constexpr std::size_t opposite[] = {1, 0, 3, 2};
                    for (std::size_t k = 0; k < 4; ++k)
                        if (movable(k)) {
                            hintItems.erase(hintItems.begin() + static_cast<std::ptrdiff_t>(opposite[k]));
                            return true;
                        }
                }
                hintItems.clear();
            }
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
