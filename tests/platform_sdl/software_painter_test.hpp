// A painter drawing with SDL's software renderer on a 720 x 1280 surface, so that its tests need no
// display: the fixture the painter's tests share.
#pragma once

#include "platform/sdl/sdl_fonts.hpp"
#include "platform/sdl/sdl_painter.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

namespace sprinkles {

class SoftwarePainterTest : public ::testing::Test {
protected:
    // Pictures are rasterised at this share of their size (1: the design size).
    explicit SoftwarePainterTest(float scale = 1.f) : rasterScale(scale) {}

    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        fonts = std::make_unique<SdlFonts>();
        painter = std::make_unique<SdlPainter>(renderer, *fonts, rasterScale);
        painter->SetLayerCaching(false);
    }
    void TearDown() override {
        painter.reset();
        fonts.reset();
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (surface)
            SDL_FreeSurface(surface);
    }

    float rasterScale;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlFonts> fonts;
    std::unique_ptr<SdlPainter> painter;
};

} // namespace sprinkles
