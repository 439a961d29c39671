#pragma once

// The line collection behind Node::FindMatches and Board::GetMatches, written once over a source of
// cells so that the board-wide scan can read a snapshot of the grid instead of walking references.

#include "board/item.hpp"
#include "core/item_types.hpp"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace sprinkles::line_scan {

// Whether a piece can continue a line at all: it exists, is not on its way out, is matchable and
// stands on a node. The colour and the counted pieces are checked by the scan.
inline bool CanJoinLine(const Item* piece) {
    return piece && !piece->destroying && piece->Matchable() && piece->node;
}

// Extends `line` with the line of `color` through (i, j) in a direction (ROW or COLUMN): the start
// piece, the near side nearest first, then the far side; it stops at a piece already counted.
// `start` is the piece at (i, j); `cells(i, j)` gives the piece of any other cell that can join a
// line, or null.
template <class Cells>
void FindMoreMatches(const Cells& cells, Item* start, int i, int j, int color, FIND_DIRECTION direction,
                     std::vector<Item*>& line) {
    const auto add = [&](Item* piece) {
        if (!piece || piece->color != color || std::find(line.begin(), line.end(), piece) != line.end())
            return false;
        line.push_back(piece);
        return true;
    };
    if (!CanJoinLine(start) || !add(start))
        return;
    const bool row = direction == FIND_DIRECTION::ROW;
    const int di = row ? 0 : 1, dj = row ? 1 : 0;
    for (int k = 1; add(cells(i - k * di, j - k * dj)); ++k) {
    }
    for (int k = 1; add(cells(i + k * di, j + k * dj)); ++k) {
    }
}

// The line through (i, j) as Node::FindMatches defines it: the row when it holds at least `matches`
// pieces, else the column when that does, else nothing. `line` is cleared first and reused.
template <class Cells>
void LineThrough(const Cells& cells, Item* start, int i, int j, FIND_DIRECTION direction, int matches,
                 std::vector<Item*>& line) {
    line.clear();
    if (!start || !start->Matchable())
        return;
    const auto minimum = static_cast<std::size_t>(std::max(matches, 0));
    if (direction != FIND_DIRECTION::COLUMN) {
        FindMoreMatches(cells, start, i, j, start->color, FIND_DIRECTION::ROW, line);
        if (line.size() < minimum)
            line.clear();
    }
    if (direction != FIND_DIRECTION::ROW && line.empty()) {
        // A kept horizontal line already holds the start piece, so nothing is added then.
        FindMoreMatches(cells, start, i, j, start->color, FIND_DIRECTION::COLUMN, line);
        if (line.size() < minimum)
            line.clear();
    }
}

// LineThrough for a grid where no piece stands on two cells and `start` is `cells(i, j)`: the
// lengths are counted first, and only a line long enough to keep is collected.
template <class Cells>
void LineOfDistinctPieces(const Cells& cells, Item* start, int i, int j, FIND_DIRECTION direction,
                          int matches, std::vector<Item*>& line) {
    line.clear();
    if (!start)
        return;
    const auto run = [&](int di, int dj) {
        int n = 0;
        for (const Item* p = cells(i + di, j + dj); p && p->color == start->color;
             p = cells(i + (n + 1) * di, j + (n + 1) * dj))
            ++n;
        return n;
    };
    const auto collect = [&](int di, int dj, int back, int ahead) {
        line.push_back(start);
        for (int k = 1; k <= back; ++k)
            line.push_back(cells(i - k * di, j - k * dj));
        for (int k = 1; k <= ahead; ++k)
            line.push_back(cells(i + k * di, j + k * dj));
    };
    if (direction != FIND_DIRECTION::COLUMN) {
        const int back = run(0, -1), ahead = run(0, 1);
        if (1 + back + ahead >= matches)
            collect(0, 1, back, ahead);
    }
    // A kept horizontal line holds the start piece: the column then adds nothing.
    if (direction != FIND_DIRECTION::ROW && line.empty()) {
        const int back = run(-1, 0), ahead = run(1, 0);
        if (1 + back + ahead >= matches)
            collect(1, 0, back, ahead);
    }
}

} // namespace sprinkles::line_scan
