// The SDL painter's texture caches, drawn with SDL's software renderer on a surface (no display).
#include "platform/sdl/sdl_fonts.hpp"
#include "platform/sdl/sdl_painter.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace sprinkles {
namespace {

class PainterTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        fonts = std::make_unique<SdlFonts>();
        painter = std::make_unique<SdlPainter>(renderer, *fonts, 1.f);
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

    static DrawItem Picture(float x, float y) {
        auto sprite = std::make_shared<Sprite>();
        sprite->file = std::filesystem::path(SPRINKLES_ASSET_DIR) / "Sprites" / "UI" / "star_gold.svg";
        sprite->width = sprite->height = 64;
        DrawItem item;
        item.sprite = sprite;
        item.transform = {64, 0, 0, -64, x, y};
        return item;
    }

    static DrawItem Text(const std::string& text, float x, float y) {
        DrawItem item;
        item.kind = DrawItem::Kind::TEXT;
        item.text = text;
        item.fontSize = 60;
        item.outline = true;
        item.transform = {1, 0, 0, -1, x, y};
        return item;
    }

    bool HasFont() const { return fonts->Get(60, true, 0) != nullptr; }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlFonts> fonts;
    std::unique_ptr<SdlPainter> painter;
};

TEST_F(PainterTest, ACountingScoreKeepsAboutAMegabyteOfTextTextures) {
    if (!HasFont())
        GTEST_SKIP() << "no font installed";
    // A new number every paint, as a score counting up; a label that stays beside it.
    std::size_t most = 0;
    for (int k = 0; k < 400; ++k) {
        DrawList list;
        list.items = {Text("Moves", 360, 200), Text(std::to_string(100000 + 37 * k), 360, 640)};
        painter->Paint(list);
        most = std::max(most, painter->TextBytes());
    }
    EXPECT_GT(most, 0u);
    // Over the budget by at most the texts of the last two paints.
    EXPECT_LT(most, (1u << 20) + 200'000u);
}

TEST_F(PainterTest, WhatLiesWhollyOffTheCanvasIsNotLoaded) {
    if (!HasFont())
        GTEST_SKIP() << "no font installed";
    struct Case {
        const char* where;
        float x, y, bannerHeight;
        bool loaded;
    };
    const Case cases[] = {
        {"the middle", 360, 640, 0, true},
        {"just inside the top edge", 360, -30, 0, true},
        {"far above", 360, -3000, 0, false},
        {"far below", 360, 4000, 0, false},
        {"far left", -2000, 640, 0, false},
        {"far right", 3000, 640, 0, false},
        {"under the canvas, with no banner", 360, 1400, 0, false},
        {"under the canvas, over the banner's strip", 360, 1300, 110, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        painter = std::make_unique<SdlPainter>(renderer, *fonts, 1.f);
        for (const DrawItem& item : {Picture(c.x, c.y), Text("12", c.x, c.y)}) {
            DrawList list;
            list.bannerHeight = c.bannerHeight;
            list.items = {item};
            painter->Paint(list);
        }
        EXPECT_EQ(painter->TextureCount() > 0, c.loaded);
        EXPECT_EQ(painter->TextBytes() > 0, c.loaded);
    }
}

TEST_F(PainterTest, PicturesCarryThePixelsOfTheScaleTheyAreDrawnAt) {
    // A 64 x 64 picture: a 450 x 800 window draws the design canvas at 0.625 of its size.
    struct Case {
        float scale;
        int side;
    };
    const Case cases[] = {{1.f, 64}, {0.625f, 40}, {0.5f, 32}, {2.f, 128}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        painter = std::make_unique<SdlPainter>(renderer, *fonts, c.scale);
        DrawList list;
        list.items = {Picture(360, 640)};
        painter->Paint(list);
        EXPECT_EQ(painter->PictureBytes(), 4u * c.side * c.side);
    }
    // The window grew to the design size: the picture is rasterised again, at that size.
    painter->SetRasterScale(1.f);
    DrawList list;
    list.items = {Picture(360, 640)};
    painter->Paint(list);
    EXPECT_EQ(painter->PictureBytes(), 4u * 64 * 64);
}

} // namespace
} // namespace sprinkles
