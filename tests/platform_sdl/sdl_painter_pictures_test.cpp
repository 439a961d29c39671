// The painter finds a run of one sprite's texture once: whatever changes between the copies of a
// paint (another sprite, a larger size, pictures given back) still draws the right texture.
#include "platform/sdl/sdl_fonts.hpp"
#include "platform/sdl/sdl_painter.hpp"
#include "platform_sdl/software_painter_test.hpp"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace sprinkles {
namespace {

class PainterPicturesTest : public SoftwarePainterTest {
protected:
    // Pictures at 0.625 of their size, as in a 450 x 800 window: drawn larger, one is made again.
    PainterPicturesTest() : SoftwarePainterTest(0.625f) {}

    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("sprinkles_pictures_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        SoftwarePainterTest::SetUp();
    }
    void TearDown() override {
        SoftwarePainterTest::TearDown();
        std::filesystem::remove_all(dir);
    }

    // A 64 x 64 square of one colour, written as an SVG of its own.
    SpriteRef Square(const std::string& name, const std::string& fill) {
        const std::filesystem::path file = dir / (name + ".svg");
        std::ofstream(file) << "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'>"
                            << "<rect width='64' height='64' fill='" << fill << "'/></svg>";
        auto sprite = std::make_shared<Sprite>();
        sprite->file = file;
        sprite->width = sprite->height = 64;
        return sprite;
    }

    static DrawItem At(const SpriteRef& sprite, float x, float y, float side = 64) {
        DrawItem item;
        item.sprite = sprite;
        item.transform = {side, 0, 0, -side, x, y};
        return item;
    }

    void Paint(const std::vector<DrawItem>& items) {
        DrawList list;
        list.clearColor = {0, 0, 0, 1};
        list.items = items;
        painter->Paint(list);
        SDL_RenderFlush(renderer);
    }

    // The colour at a design pixel, as 0xRRGGBB.
    Uint32 Colour(int x, int y) const {
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x], surface->format,
                   &r, &g, &b);
        return (Uint32{r} << 16) | (Uint32{g} << 8) | b;
    }

    std::filesystem::path dir;
};

TEST_F(PainterPicturesTest, EachCopyDrawsItsOwnSpritesPicture) {
    const SpriteRef red = Square("red", "#ff0000"), blue = Square("blue", "#0000ff");
    // Runs of one sprite, then the other, then the first again, in one paint.
    Paint({At(red, 100, 100), At(red, 200, 100), At(blue, 300, 100), At(red, 400, 100), At(blue, 500, 100)});
    EXPECT_EQ(Colour(100, 100), 0xff0000u);
    EXPECT_EQ(Colour(200, 100), 0xff0000u);
    EXPECT_EQ(Colour(300, 100), 0x0000ffu);
    EXPECT_EQ(Colour(400, 100), 0xff0000u);
    EXPECT_EQ(Colour(500, 100), 0x0000ffu);

    // The next paint's sprites are new objects, one of them naming another file.
    const SpriteRef green = Square("green", "#00ff00");
    Paint({At(Square("red", "#ff0000"), 100, 100), At(green, 200, 100)});
    EXPECT_EQ(Colour(100, 100), 0xff0000u);
    EXPECT_EQ(Colour(200, 100), 0x00ff00u);
}

TEST_F(PainterPicturesTest, APictureMadeAgainLargerInAPaintServesTheRestOfIt) {
    const SpriteRef red = Square("red", "#ff0000");
    // Small (0.625 of its texels), then three times its size (made again at the design size), then
    // small again: every copy draws, from the one texture left.
    Paint({At(red, 100, 100), At(red, 360, 400, 192), At(red, 600, 100)});
    EXPECT_EQ(painter->TextureCount(), 1u);
    EXPECT_EQ(painter->PictureBytes(), 4u * 64 * 64);
    for (const auto& [x, y] : {std::pair{100, 100}, {360, 400}, {300, 350}, {600, 100}})
        EXPECT_EQ(Colour(x, y), 0xff0000u) << x << ", " << y;
}

TEST_F(PainterPicturesTest, APictureGivenBackBetweenPaintsIsMadeAgain) {
    const SpriteRef red = Square("red", "#ff0000"), blue = Square("blue", "#0000ff");
    Paint({At(red, 100, 100)});
    Paint({At(blue, 300, 100)});
    Paint({At(blue, 300, 100)});
    painter->DropUnseenPictures();
    ASSERT_EQ(painter->TextureCount(), 1u);
    Paint({At(red, 100, 100), At(blue, 300, 100)});
    EXPECT_EQ(Colour(100, 100), 0xff0000u);
    EXPECT_EQ(Colour(300, 100), 0x0000ffu);

    // The renderer lost every texture: the same sprite's next copy comes from a new one.
    painter->RenewTextures();
    Paint({At(red, 100, 100)});
    EXPECT_EQ(Colour(100, 100), 0xff0000u);
    painter->SetRasterScale(1.f);
    Paint({At(red, 100, 100)});
    EXPECT_EQ(Colour(100, 100), 0xff0000u);
    EXPECT_EQ(painter->PictureBytes(), 4u * 64 * 64);
}

// Mesa keeps a few blocks of its own until the process ends: they are not this test's leaks.
struct DriverAllocations {
#if defined(__SANITIZE_ADDRESS__)
    DriverAllocations() {
        __lsan_disable();
    }
    ~DriverAllocations() {
        __lsan_enable();
    }
#endif
};

// The window's renderer draws runs of copies together; SDL's offscreen video driver gives one
// without a display.
TEST_F(PainterPicturesTest, CopiesWaitingForTheOldTextureStillDrawWhenItIsMadeAgain) {
    [[maybe_unused]] const DriverAllocations ignored;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        GTEST_SKIP() << "no offscreen video: " << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("pictures", 0, 0, 720, 1280, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    SDL_Renderer* gl = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    SDL_RendererInfo info{};
    if (!gl || SDL_GetRendererInfo(gl, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE)) {
        if (window)
            SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        GTEST_SKIP() << "no accelerated renderer offscreen";
    }
    {
        SdlPainter batched(gl, *fonts, 0.625f);
        batched.SetLayerCaching(false);
        const SpriteRef red = Square("red", "#ff0000");
        // Two small copies wait in one run when the third, three times their size, makes the
        // picture again at the design size.
        DrawList list;
        list.clearColor = {0, 0, 0, 1};
        list.items = {At(red, 100, 100), At(red, 200, 100), At(red, 360, 400, 192)};
        batched.Paint(list);
        batched.FinishDrawing();
        Uint32 pixels[3] = {};
        const SDL_Rect spots[] = {{100, 100, 1, 1}, {200, 100, 1, 1}, {360, 400, 1, 1}};
        for (int k = 0; k < 3; ++k) {
            SDL_RenderReadPixels(gl, &spots[k], SDL_PIXELFORMAT_RGB888, &pixels[k], 4);
            EXPECT_EQ(pixels[k] & 0xffffff, 0xff0000u) << "copy " << k;
        }
    }
    SDL_DestroyRenderer(gl);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace
} // namespace sprinkles
