#pragma once

#include "core/screen_names.hpp"

#include <string>
#include <vector>

namespace sprinkles {

class SceneService;

// Registers the splash, map and play screens and the play screen's sorting layers. With autoplay,
// the bot plays every board the play screen shows.
void RegisterScreens(SceneService& scene, bool autoplay = false);

// The title screen: our art and the game's name; a tap fades to the map.
void BuildSplashScreen(SceneService& scene);
// The pictures of the splash screen, the game's first picture.
const std::vector<std::string>& SplashPictures();
// The map screen as it stands for now: its background and a button that starts play.
void BuildMapScreen(SceneService& scene);
// The play screen: the camera, the background, the "Board" and the "Canvas" for popups.
void BuildPlayScreen(SceneService& scene);

// Puts the objects that live for the whole run (preferences defaults, Configure, GameData,
// LevelLoader, AudioManager, AdManager) on the screen; copies of ones that already live remove
// themselves, so the first screen that holds them keeps them.
void AddLongLivedObjects(SceneService& scene);

} // namespace sprinkles
