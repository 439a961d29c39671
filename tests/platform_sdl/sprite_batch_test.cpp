#include "platform/sdl/sdl_sprite_batch.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace sprinkles {
namespace {

// A 64 x 64 canvas with SDL's software renderer.
struct Canvas {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);

    Canvas() {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
    }
    ~Canvas() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    SDL_Color At(int x, int y) const {
        SDL_RenderFlush(renderer);
        const Uint32 pixel = static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
        SDL_Color c;
        SDL_GetRGBA(pixel, surface->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
    // A 4 x 2 texture of one colour, blended.
    SDL_Texture* Plain(SDL_Color c) const {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
        SDL_FreeSurface(s);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        return t;
    }
};

TEST(SpriteBatch, PutsEachSourceCornerWhereSdlTurnsAndFlipsIt) {
    // Where the source's top-left and top-right corners land: SDL turns clockwise about the
    // destination's centre, after flipping.
    struct Case {
        double angle;
        SDL_RendererFlip flip;
        SDL_FRect dest;
        SDL_FPoint topLeft, topRight;
    };
    const Case cases[] = {
        {0, SDL_FLIP_NONE, {8, 8, 48, 24}, {8, 8}, {56, 8}},
        {360, SDL_FLIP_NONE, {8, 8, 48, 24}, {8, 8}, {56, 8}},
        {90, SDL_FLIP_NONE, {8, 20, 48, 24}, {44, 8}, {44, 56}},
        {-90, SDL_FLIP_NONE, {8, 20, 48, 24}, {20, 56}, {20, 8}},
        {180, SDL_FLIP_NONE, {8, 8, 48, 24}, {56, 32}, {8, 32}},
        {0, SDL_FLIP_VERTICAL, {8, 8, 48, 24}, {8, 32}, {56, 32}},
        {0, SDL_FLIP_HORIZONTAL, {8, 8, 48, 24}, {56, 8}, {8, 8}},
        {90, SDL_FLIP_VERTICAL, {8, 20, 48, 24}, {20, 8}, {20, 56}},
    };
    Canvas canvas;
    SDL_Texture* t = canvas.Plain({255, 255, 255, 255});
    for (const Case& c : cases) {
        SpriteBatch batch(canvas.renderer);
        batch.Add(t, {0, 0, 4, 2}, c.dest, c.angle, c.flip);
        const auto& v = batch.Vertices();
        ASSERT_EQ(v.size(), 4u);
        const std::string what = "angle " + std::to_string(c.angle) + ", flip " + std::to_string(c.flip);
        EXPECT_NEAR(v[0].position.x, c.topLeft.x, 1e-3) << what;
        EXPECT_NEAR(v[0].position.y, c.topLeft.y, 1e-3) << what;
        EXPECT_NEAR(v[1].position.x, c.topRight.x, 1e-3) << what;
        EXPECT_NEAR(v[1].position.y, c.topRight.y, 1e-3) << what;
        // The four corners span the same area whatever the turn: a rectangle of the given size.
        const float side = std::hypot(v[1].position.x - v[0].position.x, v[1].position.y - v[0].position.y);
        const float other = std::hypot(v[3].position.x - v[0].position.x, v[3].position.y - v[0].position.y);
        EXPECT_NEAR(side, c.dest.w, 1e-3) << what;
        EXPECT_NEAR(other, c.dest.h, 1e-3) << what;
        EXPECT_NEAR(v[2].position.x, v[1].position.x + v[3].position.x - v[0].position.x, 1e-3) << what;
        batch.Flush();
    }
    SDL_DestroyTexture(t);
}

TEST(SpriteBatch, MapsAPartOfTheTextureAndItsModulation) {
    Canvas canvas;
    SDL_Texture* t = canvas.Plain({255, 255, 255, 255});
    SDL_SetTextureColorMod(t, 200, 100, 50);
    SDL_SetTextureAlphaMod(t, 25);
    SpriteBatch batch(canvas.renderer);
    // The right half of the bottom row, as a vertical fill or a sheet's cell asks for.
    batch.Add(t, {2, 1, 2, 1}, {0, 0, 10, 10}, 30, SDL_FLIP_NONE);
    const auto& v = batch.Vertices();
    ASSERT_EQ(v.size(), 4u);
    const SDL_FPoint uv[] = {{0.5f, 0.5f}, {1, 0.5f}, {1, 1}, {0.5f, 1}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(v[k].tex_coord.x, uv[k].x);
        EXPECT_FLOAT_EQ(v[k].tex_coord.y, uv[k].y);
        EXPECT_EQ(v[k].color.r, 200);
        EXPECT_EQ(v[k].color.g, 100);
        EXPECT_EQ(v[k].color.b, 50);
        EXPECT_EQ(v[k].color.a, 25);
    }
    batch.Flush();
    SDL_DestroyTexture(t);
}

TEST(SpriteBatch, KeepsTheQueuedOrderWhereCopiesOverlapAndTheBlendModeTheyHad) {
    Canvas canvas;
    SDL_Texture* half = canvas.Plain({255, 0, 0, 128});
    SDL_Texture* green = canvas.Plain({0, 255, 0, 255});
    SpriteBatch batch(canvas.renderer);
    EXPECT_TRUE(batch.Empty());
    batch.Add(half, {0, 0, 4, 2}, {0, 0, 32, 32}, 0, SDL_FLIP_NONE);
    batch.Add(half, {0, 0, 4, 2}, {32, 0, 32, 32}, 0, SDL_FLIP_NONE);
    // The same texture without blending starts a new run; the queued one still blends.
    SDL_SetTextureBlendMode(half, SDL_BLENDMODE_NONE);
    batch.Add(half, {0, 0, 4, 2}, {0, 32, 32, 32}, 0, SDL_FLIP_NONE);
    batch.Add(green, {0, 0, 4, 2}, {32, 32, 32, 32}, 0, SDL_FLIP_NONE);
    // Queued later, drawn later: the red copy may not join its run past the green one it overlaps.
    batch.Add(half, {0, 0, 4, 2}, {40, 40, 8, 8}, 0, SDL_FLIP_NONE);
    batch.Add(green, {0, 0, 4, 2}, {42, 42, 4, 4}, 0, SDL_FLIP_NONE);
    EXPECT_EQ(batch.Runs(), 5u);
    EXPECT_EQ(batch.Flush(), 5);
    EXPECT_TRUE(batch.Empty());
    EXPECT_EQ(batch.Flush(), 0);
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(half, &mode);
    EXPECT_EQ(mode, SDL_BLENDMODE_NONE) << "the texture keeps the mode it was given last";
    // Blended over black the red is half as bright; copied without blending it is at full strength.
    EXPECT_NEAR(canvas.At(16, 16).r, 128, 2);
    EXPECT_NEAR(canvas.At(48, 16).r, 128, 2);
    EXPECT_EQ(canvas.At(16, 48).r, 255);
    EXPECT_EQ(canvas.At(56, 56).g, 255);
    EXPECT_EQ(canvas.At(41, 41).r, 255);
    EXPECT_EQ(canvas.At(44, 44).g, 255);
    EXPECT_EQ(canvas.At(44, 44).r, 0);
    SDL_DestroyTexture(half);
    SDL_DestroyTexture(green);
}

TEST(SpriteBatch, GathersCopiesOfATextureAcrossOthersThatMissTheirPixels) {
    // Two textures alternating along a row, as a board's tiles do: each copy as (x, y, w, h, texture).
    struct Copy {
        SDL_FRect dest;
        int texture;
        double angle = 0;
    };
    struct Case {
        const char* what;
        std::vector<Copy> copies;
        std::size_t runs;
    };
    const Case cases[] = {
        {"abutting tiles",
         {{{0, 0, 16, 16}, 0}, {{16, 0, 16, 16}, 1}, {{32, 0, 16, 16}, 0}, {{48, 0, 16, 16}, 1}},
         2},
        {"a checkerboard",
         {{{0, 0, 16, 16}, 0}, {{16, 0, 16, 16}, 1}, {{0, 16, 16, 16}, 1}, {{16, 16, 16, 16}, 0}},
         2},
        {"overlapping the copy in between by a pixel",
         {{{0, 0, 16, 16}, 0}, {{16, 0, 16, 16}, 1}, {{31, 0, 16, 16}, 0}},
         3},
        {"overlapping only copies before",
         {{{0, 0, 17, 16}, 0}, {{16, 0, 16, 16}, 1}, {{32, 0, 16, 16}, 0}},
         2},
        {"overlapping the copy in between", {{{0, 0, 8, 8}, 0}, {{8, 0, 24, 8}, 1}, {{20, 0, 8, 8}, 0}}, 3},
        {"a turned copy reaching into the next",
         {{{0, 0, 16, 16}, 0}, {{18, 0, 16, 16}, 1, 45}, {{36, 0, 16, 16}, 0}},
         3},
        {"a turned copy clear of the next",
         {{{0, 0, 16, 16}, 0}, {{22, 0, 16, 16}, 1, 45}, {{44, 0, 16, 16}, 0}},
         2},
    };
    for (const Case& c : cases) {
        // Drawn gathered, and drawn strictly in the queued order: the same pixels.
        Canvas gathered, ordered;
        SDL_Texture* g[] = {gathered.Plain({255, 0, 0, 255}), gathered.Plain({0, 0, 255, 200})};
        SDL_Texture* o[] = {ordered.Plain({255, 0, 0, 255}), ordered.Plain({0, 0, 255, 200})};
        SpriteBatch batch(gathered.renderer), strict(ordered.renderer);
        for (const Copy& copy : c.copies) {
            batch.Add(g[copy.texture], {0, 0, 4, 2}, copy.dest, copy.angle, SDL_FLIP_NONE);
            strict.Add(o[copy.texture], {0, 0, 4, 2}, copy.dest, copy.angle, SDL_FLIP_NONE);
            strict.Flush();
        }
        EXPECT_EQ(batch.Runs(), c.runs) << c.what;
        batch.Flush();
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const SDL_Color a = gathered.At(x, y), b = ordered.At(x, y);
                ASSERT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b) << c.what << " at " << x << ", " << y;
            }
        for (int k : {0, 1}) {
            SDL_DestroyTexture(g[k]);
            SDL_DestroyTexture(o[k]);
        }
    }
}

TEST(SpriteBatch, DrawsTheOldestRunWhenTooManyWait) {
    Canvas canvas;
    std::vector<SDL_Texture*> textures;
    for (int k = 0; k < 12; ++k)
        textures.push_back(canvas.Plain({static_cast<Uint8>(20 * k), 0, 0, 255}));
    SpriteBatch batch(canvas.renderer);
    int issued = 0;
    // Twelve textures side by side: up to eight runs wait, then each new one draws the oldest.
    for (int k = 0; k < 12; ++k)
        issued += batch.Add(textures[k], {0, 0, 4, 2}, {5.f * k, 0, 5, 5}, 0, SDL_FLIP_NONE);
    EXPECT_EQ(issued, 4);
    EXPECT_EQ(batch.Runs(), 8u);
    // The first texture's run is gone: a copy of it opens a new one instead of joining.
    issued += batch.Add(textures[0], {0, 0, 4, 2}, {0, 10, 5, 5}, 0, SDL_FLIP_NONE);
    EXPECT_EQ(issued, 5);
    // The last texture's run still waits and takes the copy.
    issued += batch.Add(textures[11], {0, 0, 4, 2}, {0, 20, 5, 5}, 0, SDL_FLIP_NONE);
    EXPECT_EQ(issued, 5);
    EXPECT_EQ(batch.Flush(), 8);
    EXPECT_EQ(canvas.At(57, 2).r, 220);
    EXPECT_EQ(canvas.At(2, 22).r, 220);
    for (SDL_Texture* t : textures)
        SDL_DestroyTexture(t);
}

} // namespace
} // namespace sprinkles
