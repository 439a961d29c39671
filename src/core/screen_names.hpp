#pragma once

#include <string>

namespace sprinkles {

// The names the screens are registered and loaded by (Transition::LoadLevel takes them); the
// interface's buttons and the program share them.
inline const std::string SPLASH_SCREEN = "Splash";
inline const std::string MAP_SCREEN = "Map";
inline const std::string PLAY_SCREEN = "Play";

} // namespace sprinkles
