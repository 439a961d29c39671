// The SDL painter's texture caches, drawn with SDL's software renderer on a surface (no display).
#include "platform/sdl/sdl_fonts.hpp"
#include "platform/sdl/sdl_painter.hpp"
#include "platform_sdl/software_painter_test.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace sprinkles {
namespace {

class PainterTest : public SoftwarePainterTest {
protected:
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
};

TEST_F(PainterTest, ACountingScoreKeepsAQuarterMegabyteOfTextTextures) {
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
    EXPECT_LT(most, (256u << 10) + 200'000u);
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
    // Drawn larger than its authored size, it gets the design size's texels, never more.
    struct Grown {
        float grow;
        int side;
    };
    const Grown grown[] = {{1.01f, 40}, {1.2f, 64}, {3.f, 64}, {1.f, 64}};
    painter = std::make_unique<SdlPainter>(renderer, *fonts, 0.625f);
    for (const Grown& g : grown) {
        SCOPED_TRACE(g.grow);
        DrawItem item = Picture(360, 640);
        item.transform = {64 * g.grow, 0, 0, -64 * g.grow, 360, 640};
        DrawList list;
        list.items = {item};
        painter->Paint(list);
        // Made again only to grow: drawn smaller later, it keeps its texels.
        EXPECT_EQ(painter->PictureBytes(), 4u * g.side * g.side);
    }
    // The window grew to the design size: the picture is rasterised again, at that size.
    painter->SetRasterScale(1.f);
    DrawList list;
    list.items = {Picture(360, 640)};
    painter->Paint(list);
    EXPECT_EQ(painter->PictureBytes(), 4u * 64 * 64);
}

TEST_F(PainterTest, TheBuildsPngServesLargePicturesShrunkAndSmallOnesAtTheirSize) {
    // The PNG exports have another colour than the SVG: the drawn pixel tells which one served.
    const auto dir =
        std::filesystem::temp_directory_path() / ("sprinkles-raster-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    auto exportBlue = [&](int side) {
        const auto png = dir / ("star_gold_" + std::to_string(side) + ".png");
        SDL_Surface* blue = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(blue, nullptr, SDL_MapRGBA(blue->format, 0, 0, 255, 255));
        EXPECT_EQ(IMG_SavePNG(blue, png.c_str()), 0);
        SDL_FreeSurface(blue);
        return png;
    };
    struct Case {
        int natural;
        float scale;
        int side;
        bool fromPng;
    };
    const Case cases[] = {
        {64, 1.f, 64, true},      // its own size: the PNG decodes fastest
        {64, 0.625f, 40, false},  // small and smaller: rasterised at that size, sharper
        {64, 2.f, 128, false},    // larger than the export: a stretched PNG would be blurred
        {512, 1.f, 512, true},    //
        {512, 0.625f, 320, true}, // large and smaller: shrunk, tens of ms faster than the SVG
        {512, 0.5f, 256, true},   //
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.natural << " px at " << c.scale);
        painter = std::make_unique<SdlPainter>(renderer, *fonts, c.scale);
        DrawItem item = Picture(360, 640);
        auto sprite = std::make_shared<Sprite>(*item.sprite);
        sprite->width = sprite->height = c.natural;
        sprite->raster = exportBlue(c.natural);
        item.sprite = sprite;
        const float side = static_cast<float>(c.natural);
        item.transform = {side, 0, 0, -side, 360, 640};
        DrawList list;
        list.items = {item};
        painter->Paint(list);
        EXPECT_EQ(painter->PictureBytes(), 4u * c.side * c.side);
        const Uint32 centre = static_cast<const Uint32*>(surface->pixels)[640 * surface->pitch / 4 + 360];
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(centre, surface->format, &r, &g, &b);
        EXPECT_EQ(b > 200 && r < 50, c.fromPng) << int(r) << " " << int(g) << " " << int(b);
    }
    std::filesystem::remove_all(dir);
}

TEST_F(PainterTest, GoingIdleGivesBackWhatNeitherThePaintsNorTheStillLayerNeed) {
    // Three stars stay on screen (in the still layer when it is on); a note shows, then closes.
    DrawItem note = Picture(360, 1000);
    auto noteSprite = std::make_shared<Sprite>(*note.sprite);
    noteSprite->file = std::filesystem::path(SPRINKLES_ASSET_DIR) / "Sprites" / "UI" / "help_note.svg";
    note.sprite = noteSprite;
    const std::vector<DrawItem> stars = {Picture(100, 200), Picture(360, 200), Picture(600, 200)};
    for (bool layered : {false, true}) {
        SCOPED_TRACE(layered ? "with the still layer" : "drawn whole");
        painter = std::make_unique<SdlPainter>(renderer, *fonts, 1.f);
        painter->SetLayerCaching(layered);
        DrawList open, closed;
        open.items = stars;
        open.items.push_back(note);
        closed.items = stars;
        for (int k = 0; k < 5; ++k)
            painter->Paint(open);
        for (int k = 0; k < 8; ++k)
            painter->Paint(closed);
        ASSERT_EQ(painter->TextureCount(), 2u);
        painter->DropUnseenPictures();
        EXPECT_EQ(painter->TextureCount(), 1u);
        EXPECT_EQ(painter->PictureBytes(), 4u * 64 * 64);
    }
}

TEST_F(PainterTest, AMaskedPictureFillsItsAreaToThePixelAtTheWindowsScale) {
    // Half-transparent white through two rectangles sharing an edge, at the scale of a window with
    // the banner: every pixel whose centre lies inside is blended once, none twice, none missed.
    const float scale = 0.57554f;
    auto solid = std::make_shared<Sprite>();
    solid->solid = true;
    solid->width = solid->height = 1;
    DrawItem item;
    item.sprite = solid;
    item.color = {1, 1, 1, 0.5f};
    item.transform = {720, 0, 0, -1280, 360, 640};
    item.clip.rects = std::make_shared<const std::vector<PixelRect>>(
        std::vector<PixelRect>{{0, 0, 100, 300}, {100, 0, 137, 300}});
    SDL_RenderSetScale(renderer, scale, scale);
    DrawList list;
    list.clearColor = {0, 0, 0, 1};
    list.items = {item};
    painter->Paint(list);
    const int right = static_cast<int>(std::lround(237 * scale)),
              bottom = static_cast<int>(std::lround(300 * scale));
    auto grey = [&](int x, int y) {
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x], surface->format,
                   &r, &g, &b);
        return static_cast<int>(r);
    };
    const int once = grey(10, 10);
    EXPECT_NEAR(once, 128, 2);
    int wrong = 0;
    for (int y = 0; y < bottom + 3; ++y)
        for (int x = 0; x < right + 3; ++x)
            wrong += grey(x, y) != (x < right && y < bottom ? once : 0);
    EXPECT_EQ(wrong, 0) << "inside 0.." << right << " x 0.." << bottom;
}

} // namespace
} // namespace sprinkles

namespace sprinkles {
namespace {

// A board of stars under a burst: the still layer through busy paints (hundreds of sparks on the
// move) gives exactly the pixels of drawing everything, and is used again once the burst is over.
class BusyLayerTest : public PainterTest {
protected:
    // A spark moves every paint, over the stars as well.
    DrawItem Spark(int k, int paint) const {
        DrawItem item;
        item.sprite = solid;
        item.color = {1, 0.8f, 0.2f, 0.6f};
        const float x = static_cast<float>((k * 37 + paint * 11) % 700 + 10);
        const float y = static_cast<float>((k * 53 + paint * 7) % 1260 + 10);
        item.transform = {6, 0, 0, -6, x, y};
        return item;
    }

    // The board: a row of stars, one of them gone once it burst.
    std::vector<DrawItem> Board(bool oneGone) const {
        std::vector<DrawItem> board;
        for (std::size_t k = 0; k < stars.size(); ++k)
            if (!(oneGone && k == 3))
                board.push_back(stars[k]);
        return board;
    }

    const std::shared_ptr<Sprite> solid = [] {
        auto sprite = std::make_shared<Sprite>();
        sprite->solid = true;
        sprite->width = sprite->height = 1;
        return sprite;
    }();
    const std::vector<DrawItem> stars = [] {
        std::vector<DrawItem> row;
        for (int k = 0; k < 8; ++k)
            row.push_back(Picture(60.f + 80 * k, 400));
        return row;
    }();
};

TEST_F(BusyLayerTest, BusyPaintsDrawWhatDrawingEverythingDrawsAndTheLayerComesBack) {
    SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(whole, nullptr);
    SDL_Renderer* wholeRenderer = SDL_CreateSoftwareRenderer(whole);
    ASSERT_NE(wholeRenderer, nullptr);
    {
        SdlPainter reference(wholeRenderer, *fonts, 1.f);
        reference.SetLayerCaching(false);
        painter->SetLayerCaching(true);
        struct Stretch {
            const char* what;
            int paints;
            int sparks;
            bool starGone;
        };
        // Quiet paints build the layer; a burst starts (a star bursts with it) and ends.
        const Stretch stretches[] = {{"before the burst", 6, 0, false},
                                     {"the burst begins", 3, 600, false},
                                     {"a star bursts", 40, 600, true},
                                     {"the sparks fade", 4, 40, true},
                                     {"quiet again", 32, 0, true}};
        int paint = 0;
        for (const Stretch& s : stretches)
            for (int k = 0; k < s.paints; ++k, ++paint) {
                DrawList list;
                list.items = Board(s.starGone);
                for (int spark = 0; spark < s.sparks; ++spark)
                    list.items.push_back(Spark(spark, paint));
                painter->Paint(list);
                reference.Paint(list);
                ASSERT_EQ(std::memcmp(surface->pixels, whole->pixels,
                                      static_cast<std::size_t>(surface->pitch) * 1280),
                          0)
                    << s.what << ", paint " << paint;
            }
        // Quiet, the board comes from the layer in one copy: not star by star.
        EXPECT_LE(painter->LastPaint().drawCalls, 3) << "the layer did not come back";
        EXPECT_GE(reference.LastPaint().drawCalls, 8);
    }
    SDL_DestroyRenderer(wholeRenderer);
    SDL_FreeSurface(whole);
}

} // namespace
} // namespace sprinkles
