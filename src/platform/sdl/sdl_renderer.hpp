#pragma once

#include <SDL.h>

#include <string>
#include <vector>

namespace sprinkles {

// The render driver the window asks SDL for first: "opengles2" on a Linux desktop whose SDL has it,
// unless the player named a driver (SDL_RENDER_DRIVER); empty to leave the choice to SDL.
std::string PreferredRenderDriver(const std::string& playerChoice, const std::vector<std::string>& available,
                                  bool linuxDesktop);

// The names of the render drivers this SDL was built with, in SDL's order of preference.
std::vector<std::string> RenderDrivers();

// Makes the window's renderer, with vsync and batched commands: the preferred driver first, then
// SDL's own choice, then its software renderer. Null (SDL's error set) when none can draw there.
SDL_Renderer* CreateWindowRenderer(SDL_Window* window);

} // namespace sprinkles
