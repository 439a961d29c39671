// One open font per face serves every size and outline, and draws exactly what a font opened at
// that size and outline draws.
#include "platform/sdl/sdl_compat.hpp"
#include "platform/sdl/sdl_fonts.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace sprinkles {
namespace {

// The text's pixels, or an empty string when it could not be drawn.
std::string Pixels(TTF_Font* font, const char* text) {
    SDL_Surface* drawn = RenderTextLines(font, text, {255, 255, 255, 255});
    if (!drawn)
        return {};
    SDL_Surface* plain = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(drawn);
    std::string bytes = std::to_string(plain->w) + "x" + std::to_string(plain->h) + ":";
    for (int y = 0; y < plain->h; ++y)
        bytes.append(static_cast<const char*>(plain->pixels) + y * plain->pitch, 4 * plain->w);
    SDL_FreeSurface(plain);
    return bytes;
}

TEST(SdlFonts, OneFontPerFaceDrawsEverySizeAndOutlineAsAFontOfItsOwn) {
    SdlFonts fonts;
    if (!fonts.Get(40, true, 0))
        GTEST_SKIP() << "no font installed";
    struct Case {
        int size;
        bool bold;
        int outline;
    };
    // Sizes and outlines in the order a paint asks for them: a label, its rim, a smaller number,
    // back to the first size, the other face between.
    const Case cases[] = {{40, true, 0}, {40, true, 3}, {15, true, 0},  {15, false, 0},
                          {15, true, 1}, {40, true, 0}, {64, false, 2}, {25, true, 0}};
    TTF_Font* shared[2] = {nullptr, nullptr};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.size << (c.bold ? " bold" : " regular") << " outline " << c.outline);
        TTF_Font* font = fonts.Get(c.size, c.bold, c.outline);
        ASSERT_NE(font, nullptr);
        if (!shared[c.bold])
            shared[c.bold] = font;
        EXPECT_EQ(font, shared[c.bold]);
        const std::string reused = Pixels(font, "Moves 10\nLevel 3");
        const int height = TTF_FontHeight(font);

        TTF_Font* own = TTF_OpenFont(fonts.File(c.bold)->c_str(), c.size);
        ASSERT_NE(own, nullptr);
        TTF_SetFontOutline(own, c.outline);
        TTF_SetFontHinting(own, TTF_HINTING_LIGHT);
        CentreWrappedLines(own);
        EXPECT_EQ(height, TTF_FontHeight(own));
        EXPECT_FALSE(reused.empty());
        EXPECT_TRUE(reused == Pixels(own, "Moves 10\nLevel 3"));
        TTF_CloseFont(own);
    }
}

} // namespace
} // namespace sprinkles
