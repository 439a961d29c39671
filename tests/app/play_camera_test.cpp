/*
 * Checks the camera that FrameBoard returns by projecting board corners and centres to pixels of a
 * 720 by 1280 screen. OnScreen does the projection, and the tests compare its results with the
 * band left between HUD_SHARE at the top and BOOSTER_BAR_SHARE at the bottom. No engine or scene
 * is needed, as FrameBoard's result is used directly.
 */
#include "app/play_camera.hpp"

#include <gtest/gtest.h>

namespace sprinkles {
namespace {

// Screen pixels (origin top-left) of a world point seen by a framing.
Vec2 OnScreen(const PlayCamera& camera, Vec2 world) {
    // orthographicSize is half the view's height in world units, so it spans 640 of the 1280
    // pixels: a size of 6.4 gives 100 pixels per unit.
    const float ppu = 640.f / camera.orthographicSize;
    return {360.f + (world.x - camera.position.x) * ppu, 640.f - (world.y - camera.position.y) * ppu};
}

TEST(PlayCamera, EveryBoardFitsBetweenTheHudAndTheBoosterBar) {
    const std::pair<int, int> sizes[] = {{1, 1},  {5, 5},  {9, 9},   {9, 7}, {7, 9},
                                         {12, 9}, {9, 12}, {15, 15}, {3, 20}};
    const Vec2 centre{0, -1};
    for (auto [rows, columns] : sizes) {
        SCOPED_TRACE(testing::Message() << rows << " x " << columns);
        const PlayCamera camera = FrameBoard(rows, columns, centre);
        // A cell is 0.96 units wide, so half a board is 0.48 per cell: nine columns reach 4.32
        // units to each side.
        const Vec2 topLeft = OnScreen(camera, {centre.x - columns * 0.48f, centre.y + rows * 0.48f});
        const Vec2 bottomRight = OnScreen(camera, {centre.x + columns * 0.48f, centre.y - rows * 0.48f});
        EXPECT_GE(topLeft.x, 0.f);
        EXPECT_LE(bottomRight.x, 720.f);
        EXPECT_GE(topLeft.y, 1280.f * HUD_SHARE);
        EXPECT_LE(bottomRight.y, 1280.f * (1 - BOOSTER_BAR_SHARE));
    }
}

TEST(PlayCamera, BoardsUpToNineByNineShareOneScaleAndANineByNineFillsTheWidth) {
    const PlayCamera nine = FrameBoard(9, 9, {0, -1});
    EXPECT_FLOAT_EQ(FrameBoard(5, 6, {0, -1}).orthographicSize, nine.orthographicSize);
    EXPECT_FLOAT_EQ(FrameBoard(9, 4, {0, -1}).orthographicSize, nine.orthographicSize);
    const float boardPixels = 9 * 0.96f * 640.f / nine.orthographicSize;
    EXPECT_GT(boardPixels, 0.9f * 720.f);
    EXPECT_GT(FrameBoard(12, 9, {0, -1}).orthographicSize, nine.orthographicSize);
}

TEST(PlayCamera, RoomKeptUnderTheBoardStaysAboveTheBoosterBar) {
    const PlayCamera camera = FrameBoard(11, 10, {0, -1}, 0.8f);
    // The room is counted in cells: 11 rows and 0.8 of a cell reach 5.28 + 0.768 = 6.048 units
    // below the centre.
    const Vec2 below = OnScreen(camera, {0, -1 - 5.5f * 0.96f - 0.8f * 0.96f});
    const Vec2 top = OnScreen(camera, {0, -1 + 5.5f * 0.96f});
    EXPECT_LE(below.y, 1280.f * (1 - BOOSTER_BAR_SHARE));
    EXPECT_GE(top.y, 1280.f * HUD_SHARE);
}

TEST(PlayCamera, TheBoardCentreSitsInTheMiddleOfTheBand) {
    const PlayCamera camera = FrameBoard(8, 8, {0.5f, -1});
    const Vec2 centre = OnScreen(camera, {0.5f, -1});
    EXPECT_NEAR(centre.x, 360.f, 0.01f);
    EXPECT_NEAR(centre.y, 1280.f * (HUD_SHARE + (1 - BOOSTER_BAR_SHARE)) / 2, 0.5f);
}

} // namespace
} // namespace sprinkles
