// Clips in the target's own pixels, checked against SDL's software renderer: under the window's
// fractional scales SDL itself would drop the last rows and columns of a clip given in design pixels.
#include "platform/sdl/sdl_clip.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace sprinkles {
namespace {

// The window's scales: the design canvas with the ad banner under it, without it, at design size
// and in a window larger than the design.
constexpr float BANNER_SCALE = 0.57554f;

std::string Describe(const SDL_Rect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" +
           std::to_string(r.h);
}

struct CoverCase {
    float scale;
    SDL_Rect area;
    SDL_Rect pixels;
};

// Worked out by hand: the first pixel is the one the area's near edge falls in, the last the one
// its far edge falls in (or ends exactly at).
const CoverCase COVER_CASES[] = {
    {1.f, {275, 385, 170, 170}, {275, 385, 170, 170}},
    // The middle star of the win popup: 158.27 to 256.12 across, 221.58 to 319.42 down.
    {BANNER_SCALE, {275, 385, 170, 170}, {158, 221, 99, 99}},
    {0.576f, {13, 7, 31, 45}, {7, 4, 19, 26}},
    {0.625f, {8, 16, 8, 8}, {5, 10, 5, 5}},
    {0.625f, {3, 5, 11, 9}, {1, 3, 8, 6}},
    {1.25f, {3, 5, 11, 9}, {3, 6, 15, 12}},
};

TEST(ClipPixels, AnAreaCoversEveryTargetPixelItTouches) {
    for (const CoverCase& c : COVER_CASES) {
        SCOPED_TRACE(testing::Message() << Describe(c.area) << " at " << c.scale);
        EXPECT_EQ(Describe(CoveringPixels(c.area, c.scale, c.scale)), Describe(c.pixels));
    }
}

TEST(ClipPixels, AnEdgeBecomesOnePixelEdgeWhereverTheAreaStarts) {
    // The star's area and the board's mask below it end on the same design row: SDL, scaling each
    // rectangle's corner and size on its own, ended the first at pixel row 318 and the second at
    // 319, so the board's pieces were drawn into a row that the popup over them was not.
    for (float scale : {BANNER_SCALE, 0.576f, 0.625f}) {
        SCOPED_TRACE(scale);
        const SDL_Rect star = CoveringPixels({275, 385, 170, 170}, scale, scale);
        const SDL_Rect board = CoveringPixels({22, 447, 675, 108}, scale, scale);
        EXPECT_EQ(star.y + star.h, board.y + board.h);
        const SDL_Rect mask = RoundedPixels({22, 447.3f, 675, 107.7f}, scale, scale);
        const SDL_Rect other = RoundedPixels({300, 1.f, 10, 554}, scale, scale);
        EXPECT_EQ(mask.y + mask.h, other.y + other.h);
    }
}

TEST(ClipPixels, NeighbouringAreasShareTheirPixelEdges) {
    // A strip split at odd places: rounded, each part starts where the one before it ends.
    const std::vector<float> cuts = {0, 100, 237, 238.5f, 411.3f, 720};
    for (float scale : {1.f, BANNER_SCALE, 0.576f, 0.625f, 1.25f}) {
        SCOPED_TRACE(scale);
        int end = 0;
        for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
            const PixelRect part{cuts[k], 10.5f, cuts[k + 1] - cuts[k], 33.3f};
            const SDL_Rect pixels = RoundedPixels(part, scale, scale);
            EXPECT_EQ(pixels.x, end) << "part " << k;
            end = pixels.x + pixels.w;
        }
        EXPECT_EQ(end, static_cast<int>(std::lround(720 * scale)));
    }
    // At design scale the edges round as design pixels.
    EXPECT_EQ(Describe(RoundedPixels({10.4f, 20.6f, 30.2f, 9.8f}, 1, 1)), Describe({10, 21, 31, 9}));
}

TEST(ClipPixels, TheRendererClipsToExactlyThosePixelsAndKeepsItsScale) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    for (const CoverCase& c : COVER_CASES) {
        SCOPED_TRACE(testing::Message() << Describe(c.area) << " at " << c.scale);
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_RenderSetScale(renderer, 1, 1);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderSetScale(renderer, c.scale, c.scale);
        const SDL_Rect clip = CoveringPixels(c.area, c.scale, c.scale);
        SetClipPixels(renderer, &clip);
        float sx = 0, sy = 0;
        SDL_RenderGetScale(renderer, &sx, &sy);
        EXPECT_EQ(sx, c.scale);
        EXPECT_EQ(sy, c.scale);
        // A fill over the whole canvas shows the clip.
        SDL_SetRenderDrawColor(renderer, 255, 0, 0, 255);
        const SDL_FRect all{0, 0, 2000, 3000};
        SDL_RenderFillRectF(renderer, &all);
        SDL_Rect filled{0, 0, 0, 0};
        int count = 0, x1 = -1, y1 = -1;
        filled.x = filled.y = 1 << 20;
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x)
                if (static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] & 0xff0000) {
                    ++count;
                    filled.x = std::min(filled.x, x), filled.y = std::min(filled.y, y);
                    x1 = std::max(x1, x), y1 = std::max(y1, y);
                }
        filled.w = x1 + 1 - filled.x;
        filled.h = y1 + 1 - filled.y;
        EXPECT_EQ(Describe(filled), Describe(c.pixels));
        EXPECT_EQ(count, c.pixels.w * c.pixels.h);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

} // namespace
} // namespace sprinkles
