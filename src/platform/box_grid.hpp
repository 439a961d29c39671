#pragma once

#include "platform/draw_list.hpp"

#include <cstdint>
#include <vector>

namespace sprinkles {

// True when two rectangles share some area (rectangles that only touch do not).
bool Overlap(const PixelRect& a, const PixelRect& b);

// Rectangles of design pixels, each filed under the cells of a coarse grid it reaches, so that
// asking whether a rectangle overlaps any of them tests only those filed where it lies: a burst's
// thousand sparks are not tested one by one against every piece above them.
class BoxGrid {
public:
    // Forgets every rectangle; the cells keep their memory for the next frame.
    void Clear();
    // Adds a rectangle. One with an edge that is not a number overlaps nothing and is dropped.
    void Add(const PixelRect& box);
    // True when the rectangle overlaps one added since the last Clear, exactly as Overlap says.
    bool Overlaps(const PixelRect& box) const;
    // True when nothing was added since the last Clear.
    bool Empty() const { return boxes.empty(); }

private:
    struct CellRange {
        int x0 = 0;
        int y0 = 0;
        int x1 = -1;
        int y1 = -1;
    };
    // The cells a rectangle reaches, edges included; outside the grid, the cells at its border.
    static CellRange Cells(const PixelRect& box);

    std::vector<PixelRect> boxes;
    std::vector<std::vector<std::uint32_t>> cells;
};

} // namespace sprinkles
