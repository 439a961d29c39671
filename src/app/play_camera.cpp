#include "app/play_camera.hpp"

#include <algorithm>

namespace sprinkles {

namespace {
constexpr float SCREEN_WIDTH = 720;
constexpr float SCREEN_HEIGHT = 1280;
constexpr float CELL = 0.96f;
// Free pixels left and right of the widest board, and above and below the tallest.
constexpr float SIDE_MARGIN = 28;
constexpr float BAND_MARGIN = 10;
// Boards up to this many cells each way share one scale.
constexpr int FRAMED_CELLS = 9;
} // namespace

PlayCamera FrameBoard(int rows, int columns, Vec2 boardCentre, float cellsBelow) {
    const float bandTop = SCREEN_HEIGHT * HUD_SHARE + BAND_MARGIN;
    const float bandBottom = SCREEN_HEIGHT * (1 - BOOSTER_BAR_SHARE) - BAND_MARGIN;
    const float wide = std::max(columns, FRAMED_CELLS) * CELL;
    const float tall = std::max(rows + cellsBelow, static_cast<float>(FRAMED_CELLS)) * CELL;
    // What is framed: the board and the room under it.
    const Vec2 centre{boardCentre.x, boardCentre.y - cellsBelow * CELL * 0.5f};
    const float pixelsPerUnit =
        std::min((SCREEN_WIDTH - 2 * SIDE_MARGIN) / wide, (bandBottom - bandTop) / tall);

    PlayCamera camera;
    camera.orthographicSize = SCREEN_HEIGHT * 0.5f / pixelsPerUnit;
    // The band's centre lies below the screen's centre, so the camera looks a little above the board.
    const float bandCentreBelowMiddle = (bandTop + bandBottom) * 0.5f - SCREEN_HEIGHT * 0.5f;
    camera.position = {centre.x, centre.y + bandCentreBelowMiddle / pixelsPerUnit, -10};
    return camera;
}

} // namespace sprinkles
