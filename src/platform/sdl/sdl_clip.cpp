#include "platform/sdl/sdl_clip.hpp"

#include <cmath>

namespace sprinkles {

namespace {

// Edges are scaled in double: a design edge times a float scale stays exact enough to round.
int Floor(double v) {
    return static_cast<int>(std::floor(v));
}

int Ceil(double v) {
    return static_cast<int>(std::ceil(v));
}

int Round(double v) {
    return static_cast<int>(std::lround(v));
}

} // namespace

SDL_Rect CoveringPixels(const SDL_Rect& area, float scaleX, float scaleY) {
    const int x0 = Floor(static_cast<double>(area.x) * scaleX);
    const int y0 = Floor(static_cast<double>(area.y) * scaleY);
    const int x1 = Ceil(static_cast<double>(area.x + area.w) * scaleX);
    const int y1 = Ceil(static_cast<double>(area.y + area.h) * scaleY);
    return {x0, y0, x1 - x0, y1 - y0};
}

SDL_Rect RoundedPixels(const PixelRect& area, float scaleX, float scaleY) {
    const int x0 = Round(static_cast<double>(area.x) * scaleX);
    const int y0 = Round(static_cast<double>(area.y) * scaleY);
    const int x1 = Round((static_cast<double>(area.x) + area.w) * scaleX);
    const int y1 = Round((static_cast<double>(area.y) + area.h) * scaleY);
    return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect DesignArea(const SDL_Rect& pixels, float scaleX, float scaleY) {
    return {pixels.x / scaleX, pixels.y / scaleY, pixels.w / scaleX, pixels.h / scaleY};
}

void SetClipPixels(SDL_Renderer* renderer, const SDL_Rect* pixels) {
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer, &sx, &sy);
    // At scale 1 SDL takes the rectangle as it is; the drawing keeps the scale it had.
    if (sx != 1 || sy != 1)
        SDL_RenderSetScale(renderer, 1, 1);
    SDL_RenderSetClipRect(renderer, pixels);
    if (sx != 1 || sy != 1)
        SDL_RenderSetScale(renderer, sx, sy);
}

} // namespace sprinkles
