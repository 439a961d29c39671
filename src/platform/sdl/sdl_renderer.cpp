#include "platform/sdl/sdl_renderer.hpp"

#include <algorithm>

namespace sprinkles {

namespace {

// On Mesa's software rasteriser (llvmpipe, what draws where there is no graphics driver) the
// OpenGL ES 2 renderer keeps 2.5-3.5 MB less than the desktop OpenGL one, for the same pictures.
constexpr const char* PREFERRED_DRIVER = "opengles2";

#if defined(__linux__) && !defined(__ANDROID__)
constexpr bool LINUX_DESKTOP = true;
#else
constexpr bool LINUX_DESKTOP = false;
#endif

int DriverIndex(const std::string& name) {
    for (int k = 0; k < SDL_GetNumRenderDrivers(); ++k) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(k, &info) == 0 && name == info.name)
            return k;
    }
    return -1;
}

} // namespace

std::string PreferredRenderDriver(const std::string& playerChoice, const std::vector<std::string>& available,
                                  bool linuxDesktop) {
    if (!playerChoice.empty() || !linuxDesktop ||
        std::find(available.begin(), available.end(), PREFERRED_DRIVER) == available.end())
        return {};
    return PREFERRED_DRIVER;
}

std::vector<std::string> RenderDrivers() {
    std::vector<std::string> names;
    for (int k = 0; k < SDL_GetNumRenderDrivers(); ++k) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(k, &info) == 0)
            names.emplace_back(info.name);
    }
    return names;
}

SDL_Renderer* CreateWindowRenderer(SDL_Window* window) {
    // SDL sends every call to the driver at once when a driver is named, unless told to batch; the
    // player's SDL_RENDER_BATCHING in the environment still wins.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const std::string preferred = PreferredRenderDriver(named ? named : "", RenderDrivers(), LINUX_DESKTOP);
    const Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
    SDL_Renderer* renderer = nullptr;
    // A driver that cannot start here (no OpenGL ES on the display) puts the window back as it was.
    if (!preferred.empty())
        renderer = SDL_CreateRenderer(window, DriverIndex(preferred), flags);
    if (!renderer)
        renderer = SDL_CreateRenderer(window, -1, flags);
    if (!renderer)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    return renderer;
}

} // namespace sprinkles
