#include "platform/box_grid.hpp"

#include <algorithm>
#include <cmath>

namespace sprinkles {

namespace {

// Cells of 64 design pixels over the canvas and a banner below it: a spark reaches one to four.
constexpr float CELL_SIDE = 64;
constexpr int COLUMNS = 12;
constexpr int ROWS = 23;

// The cell holding a coordinate, those outside the grid held by its first or last cell.
int CellOf(float v, int count) {
    return static_cast<int>(std::clamp(std::floor(v / CELL_SIDE), 0.f, static_cast<float>(count - 1)));
}

// A rectangle with an edge that is not a number overlaps nothing (every comparison is false).
bool Comparable(const PixelRect& r) {
    return !std::isnan(r.x) && !std::isnan(r.y) && !std::isnan(r.x + r.w) && !std::isnan(r.y + r.h);
}

} // namespace

bool Overlap(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

void BoxGrid::Clear() {
    if (boxes.empty())
        return;
    boxes.clear();
    for (auto& cell : cells)
        cell.clear();
}

BoxGrid::CellRange BoxGrid::Cells(const PixelRect& box) {
    // A point the two rectangles share lies in a cell of both ranges, their far edges included.
    return {CellOf(box.x, COLUMNS), CellOf(box.y, ROWS), CellOf(box.x + box.w, COLUMNS),
            CellOf(box.y + box.h, ROWS)};
}

void BoxGrid::Add(const PixelRect& box) {
    if (!Comparable(box))
        return;
    if (cells.empty())
        cells.resize(COLUMNS * ROWS);
    const auto index = static_cast<std::uint32_t>(boxes.size());
    boxes.push_back(box);
    const CellRange range = Cells(box);
    for (int y = range.y0; y <= range.y1; ++y)
        for (int x = range.x0; x <= range.x1; ++x)
            cells[static_cast<std::size_t>(y * COLUMNS + x)].push_back(index);
}

bool BoxGrid::Overlaps(const PixelRect& box) const {
    if (boxes.empty() || !Comparable(box))
        return false;
    const CellRange range = Cells(box);
    for (int y = range.y0; y <= range.y1; ++y)
        for (int x = range.x0; x <= range.x1; ++x)
            for (std::uint32_t k : cells[static_cast<std::size_t>(y * COLUMNS + x)])
                if (Overlap(boxes[k], box))
                    return true;
    return false;
}

} // namespace sprinkles
