#pragma once

// The line collection behind Node::FindMatches and Board::GetMatches, written once over a source of
// cells so that the board-wide scan can read a snapshot of the grid instead of walking references.

#include "board/item.hpp"
#include "board/line_reach.hpp"
#include "core/item_types.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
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

// LineThrough from every cell of a grid where no piece stands on two cells, in row order, calling
// `found` with each line kept. `cells` holds, row by row, the piece of each cell that can join a
// line, or null. The reach of every cell is counted once for the whole grid, and only lines long
// enough to keep are collected; `reach`, `keys` and `line` are scratch kept by the caller.
template <class Found>
void LinesOfDistinctPieces(const std::vector<Item*>& cells, int rows, int columns, FIND_DIRECTION direction,
                           int matches, std::vector<Reach>& reach, std::vector<std::int64_t>& keys,
                           std::vector<Item*>& line, Found found) {
    reach.assign(cells.size(), Reach{});
    // A key per cell that two cells share exactly when both hold pieces of one colour: the colour,
    // or for an empty cell a value of its own outside the range of colours.
    keys.resize(cells.size());
    for (std::size_t c = 0; c < cells.size(); ++c)
        keys[c] = cells[c] ? cells[c]->color : (std::int64_t{1} << 40) + static_cast<std::int64_t>(c);
    const auto at = [columns](int i, int j) { return static_cast<std::size_t>(i * columns + j); };
    // Only the reach the direction reads is counted.
    if (direction != FIND_DIRECTION::COLUMN) {
        for (int i = 0; i < rows; ++i)
            for (int j = 1; j < columns; ++j)
                if (keys[at(i, j)] == keys[at(i, j - 1)])
                    reach[at(i, j)].rowBack = reach[at(i, j - 1)].rowBack + 1;
        for (int i = 0; i < rows; ++i)
            for (int j = columns - 2; j >= 0; --j)
                if (keys[at(i, j)] == keys[at(i, j + 1)])
                    reach[at(i, j)].rowAhead = reach[at(i, j + 1)].rowAhead + 1;
    }
    if (direction != FIND_DIRECTION::ROW) {
        for (int i = 1; i < rows; ++i)
            for (int j = 0; j < columns; ++j)
                if (keys[at(i, j)] == keys[at(i - 1, j)])
                    reach[at(i, j)].columnBack = reach[at(i - 1, j)].columnBack + 1;
        for (int i = rows - 2; i >= 0; --i)
            for (int j = 0; j < columns; ++j)
                if (keys[at(i, j)] == keys[at(i + 1, j)])
                    reach[at(i, j)].columnAhead = reach[at(i + 1, j)].columnAhead + 1;
    }
    // The start piece, the near side nearest first, then the far side, as FindMoreMatches adds them.
    const auto collect = [&](int i, int j, int di, int dj, int back, int ahead) {
        line.clear();
        line.push_back(cells[at(i, j)]);
        for (int k = 1; k <= back; ++k)
            line.push_back(cells[at(i - k * di, j - k * dj)]);
        for (int k = 1; k <= ahead; ++k)
            line.push_back(cells[at(i + k * di, j + k * dj)]);
        found(line);
    };
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j) {
            if (!cells[at(i, j)])
                continue;
            const Reach& r = reach[at(i, j)];
            // A kept horizontal line holds the start piece: the column then adds nothing.
            if (direction != FIND_DIRECTION::COLUMN && 1 + r.rowBack + r.rowAhead >= matches)
                collect(i, j, 0, 1, r.rowBack, r.rowAhead);
            else if (direction != FIND_DIRECTION::ROW && 1 + r.columnBack + r.columnAhead >= matches)
                collect(i, j, 1, 0, r.columnBack, r.columnAhead);
        }
}

} // namespace sprinkles::line_scan
