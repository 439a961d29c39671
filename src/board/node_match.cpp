// Lines through one node: the pieces of one colour collected left and right, or up and down.

#include "board/board.hpp"
#include "board/item.hpp"
#include "board/line_scan.hpp"
#include "board/node.hpp"

namespace sprinkles {

namespace {
// The most pieces the line of `start`'s colour through (i, j) along (di, dj) can hold: the run of
// that colour both ways. FindMoreMatches stops no later (it also stops at a piece counted already).
template <class Cells> int RunBound(const Cells& cells, const Item* start, int i, int j, int di, int dj) {
    const auto joins = [&](int row, int column) {
        const Item* piece = cells(row, column);
        return piece && piece->color == start->color && piece != start;
    };
    int count = 1;
    for (int k = 1; joins(i - k * di, j - k * dj); ++k)
        ++count;
    for (int k = 1; joins(i + k * di, j + k * dj); ++k)
        ++count;
    return count;
}

// True when every line LineThrough could keep is shorter than `matches`: most nodes asked are
// such, and the answer then needs no line collected.
template <class Cells>
bool TooShort(const Cells& cells, const Item* start, int i, int j, FIND_DIRECTION direction, int matches) {
    const bool rowShort = direction == FIND_DIRECTION::COLUMN || RunBound(cells, start, i, j, 0, 1) < matches;
    return rowShort && (direction == FIND_DIRECTION::ROW || RunBound(cells, start, i, j, 1, 0) < matches);
}
} // namespace

std::vector<Item*> Node::FindMatches(FIND_DIRECTION direction, int matches) const {
    const Board* grid = board.Get();
    const auto cells = [grid](int row, int column) -> Item* {
        const Node* n = grid ? grid->GetNode(row, column) : nullptr;
        Item* piece = n ? n->item.Get() : nullptr;
        return line_scan::CanJoinLine(piece) ? piece : nullptr;
    };
    Item* start = item.Get();
    if (start && TooShort(cells, start, i, j, direction, matches))
        return {};
    std::vector<Item*> line;
    line_scan::LineThrough(cells, start, i, j, direction, matches, line);
    return line;
}

} // namespace sprinkles
