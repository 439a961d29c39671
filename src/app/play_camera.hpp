#pragma once

#include "platform/math.hpp"

namespace sprinkles {

// Shares of the 1280-pixel-high portrait screen kept free for the HUD above the board (the top bar
// and the target panel under it) and the booster bar below it.
inline constexpr float HUD_SHARE = 0.26f;
inline constexpr float BOOSTER_BAR_SHARE = 0.15f;

// Where the play screen's camera stands and how much of the world it shows.
struct PlayCamera {
    // Half the view height in world units.
    float orthographicSize = 5;
    Vec3 position;
};

// Frames a board of rows x columns whose centre is at boardCentre (world units) in the band
// between the HUD and the booster bar, with cellsBelow more cells kept in view under it (the
// collectible baskets hang below the bottom row). Every board up to 9 x 9 is shown at the scale of
// a 9 x 9 board, so pieces keep one size from level to level; larger boards zoom out until they fit.
PlayCamera FrameBoard(int rows, int columns, Vec2 boardCentre, float cellsBelow = 0);

} // namespace sprinkles
