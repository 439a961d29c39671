// The grid of live items' bounds that the still layer tests its candidates against: it must answer
// exactly as testing every rectangle one by one, wherever the rectangles lie.

#include "platform/box_grid.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace sprinkles::testing {
namespace {

// The plain answer the grid is measured against: no cells and no clamping, just Overlap on each
// rectangle in turn.
bool AnyOverlaps(const std::vector<PixelRect>& boxes, const PixelRect& box) {
    for (const PixelRect& b : boxes)
        if (Overlap(b, box))
            return true;
    return false;
}

TEST(BoxGrid, AnswersAsTestingEveryRectangle) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* why;
        std::vector<PixelRect> added;
        PixelRect asked;
        bool overlaps;
    };
    // Rectangles are x, y, width, height. Touching edges do not count: 0 to 64 and 64 to 74 share
    // no area, while 60 to 64.5 and 64 to 65 share half a pixel. The endless box expects false
    // because its left edge of minus infinity plus an infinite width is not a number; starting
    // from 0, the sum stays infinite and the overlap holds.
    const std::vector<Case> cases = {
        {"nothing added", {}, {0, 0, 720, 1280}, false},
        {"one inside the other", {{100, 100, 10, 10}}, {0, 0, 720, 1280}, true},
        {"edges that only touch", {{0, 0, 64, 64}}, {64, 0, 10, 10}, false},
        {"sharing a sliver across a cell edge", {{60, 60, 4.5f, 4}}, {64, 62, 1, 1}, true},
        {"one in a cell, the other in the next", {{10, 10, 20, 20}}, {70, 10, 20, 20}, false},
        {"both left of and above the canvas", {{-500, -300, 20, 20}}, {-490, -290, 5, 5}, true},
        {"apart, both in the grid's first cell by clamping",
         {{-500, -300, 20, 20}},
         {-100, -100, 5, 5},
         false},
        {"both far below the banner", {{100, 5000, 50, 50}}, {120, 5020, 5, 5}, true},
        {"a beam the height of the board", {{300, 0, 40, 1280}}, {310, 900, 4, 4}, true},
        {"a zero-width box inside another", {{200, 200, 50, 50}}, {220, 210, 0, 10}, true},
        {"a box with a coordinate that is not a number", {{nan, 0, 10, 10}}, {0, 0, 720, 1280}, false},
        {"asking with a size that is not a number", {{0, 0, 10, 10}}, {0, 0, nan, 10}, false},
        {"an endless box", {{-inf, -inf, inf, inf}}, {5, 5, 1, 1}, false},
        {"a box reaching without end", {{0, 0, inf, inf}}, {5000, 5000, 1, 1}, true},
    };
    // Each case gets a new grid, and the one-by-one answer is checked too, so a wrong expectation
    // in the table shows up as well.
    for (const Case& c : cases) {
        BoxGrid grid;
        for (const PixelRect& box : c.added)
            grid.Add(box);
        EXPECT_EQ(grid.Overlaps(c.asked), c.overlaps) << c.why;
        EXPECT_EQ(AnyOverlaps(c.added, c.asked), c.overlaps) << c.why << " (one by one)";
    }
}

TEST(BoxGrid, AgreesWithTestingOneByOneOverManyFrames) {
    // Frames of sparks, pieces and beams scattered over and past the canvas, the grid cleared between
    // them as the painter clears it.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-100, 820), y(-100, 1500), small(0, 40), large(0, 700);
    // One grid serves all the frames, so a box left behind by Clear could give a false overlap in
    // a later frame.
    BoxGrid grid;
    for (int frame = 0; frame < 20; ++frame) {
        grid.Clear();
        std::vector<PixelRect> added;
        for (int k = 0; k < 200; ++k) {
            // Braces evaluate left to right, which fixes the order of the random draws. Every 25th
            // box may be up to 700 tall, 8 of the 200 in a frame, so some can span many rows.
            const PixelRect box{x(random), y(random), small(random), k % 25 ? small(random) : large(random)};
            added.push_back(box);
            grid.Add(box);
        }
        for (int k = 0; k < 500; ++k) {
            const PixelRect asked{x(random), y(random), small(random), small(random)};
            ASSERT_EQ(grid.Overlaps(asked), AnyOverlaps(added, asked)) << "frame " << frame << " query " << k;
        }
    }
    // After clearing, even a query the size of the canvas must find nothing.
    grid.Clear();
    EXPECT_TRUE(grid.Empty());
    EXPECT_FALSE(grid.Overlaps({0, 0, 720, 1280}));
}

} // namespace
} // namespace sprinkles::testing
