#pragma once

#include "platform/draw_list.hpp"

#include <SDL.h>

namespace sprinkles {

// Clip rectangles in the target's own pixels. SDL scales a clip's corner and its size each on its
// own and drops their fractions: under a fractional scale it loses the last rows and columns an
// area touches, and one design edge ends on different pixel rows for rectangles that start apart
// (the board's mask reached a row that the area redrawn around it did not). The painter works out
// the pixels from the edges and hands them to SDL unscaled.

// The target pixels an area of design pixels touches at this scale, wholly or in part.
SDL_Rect CoveringPixels(const SDL_Rect& area, float scaleX, float scaleY);
// The target pixels whose centres lie inside the area: its edges rounded to the nearest pixel
// edge, so that areas sharing an edge neither overlap nor leave a gap.
SDL_Rect RoundedPixels(const PixelRect& area, float scaleX, float scaleY);
// The design pixels that a rectangle of target pixels covers at this scale.
PixelRect DesignArea(const SDL_Rect& pixels, float scaleX, float scaleY);
// Sets the renderer's clip to exactly these target pixels, whatever its scale; none when null.
void SetClipPixels(SDL_Renderer* renderer, const SDL_Rect* pixels);

} // namespace sprinkles
