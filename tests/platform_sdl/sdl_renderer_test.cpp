// Which render driver the window asks for, and that a driver which cannot start leaves a renderer
// that still draws.
#include "platform/sdl/sdl_renderer.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sprinkles {
namespace {

TEST(RendererChoice, OpenGlEsOnLinuxDesktopsUnlessThePlayerChose) {
    const std::vector<std::string> desktop{"opengl", "opengles2", "software"};
    const std::vector<std::string> noEs{"opengl", "software"};
    struct Case {
        const char* player;
        const std::vector<std::string>* available;
        bool linuxDesktop;
        const char* expected;
    } cases[] = {
        {"", &desktop, true, "opengles2"}, {"opengl", &desktop, true, ""},
        {"software", &desktop, true, ""},  {"", &noEs, true, ""},
        {"", &desktop, false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PreferredRenderDriver(c.player, *c.available, c.linuxDesktop), c.expected)
            << "player chose '" << c.player << "', linux desktop " << c.linuxDesktop;
}

// SDL's dummy video driver has no OpenGL at all: the preferred driver fails there, as it would on a
// display without OpenGL ES, and the window must still get a renderer that draws.
TEST(RendererChoice, FallsBackWhenThePreferredDriverCannotStart) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 90, 160, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_Renderer* renderer = CreateWindowRenderer(window);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    SDL_SetRenderDrawColor(renderer, 200, 30, 60, 255);
    SDL_RenderClear(renderer);
    Uint32 pixel = 0;
    const SDL_Rect one{45, 80, 1, 1};
    ASSERT_EQ(SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4), 0) << SDL_GetError();
    EXPECT_EQ(pixel, 0xFFC81E3Cu);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace
} // namespace sprinkles
