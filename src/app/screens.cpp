#include "app/screens.hpp"

#include "ads/ad_manager.hpp"
#include "app/bot_player.hpp"
#include "audio/audio_manager.hpp"
#include "core/configure.hpp"
#include "core/initial_preferences.hpp"
#include "level/level_loader.hpp"
#include "platform/log.hpp"
#include "platform/scene_service.hpp"
#include "progress/game_data.hpp"

namespace sprinkles {

namespace {

// World sorting layers, bottom first: the backdrop, the board's layers from tiles up to the pieces
// and cages over them, effects, and the copies that fly to the HUD.
const std::vector<std::string> SORTING_LAYERS{"Background", "Default", "Tile",   "Border", "Waffle",
                                              "Item",       "Cage",    "Effect", "Top",    "On Top UI"};

template <class T> void AddSingleton(SceneService& scene, const std::string& name) {
    scene.Create(name)->AddComponent<T>();
}

// The ads controller with the build's rewarded-video unit (set before its first frame requests one).
void AddAdManager(SceneService& scene) {
    auto* ads = scene.Create("AdManager")->AddComponent<AdManager>();
    if (ads->Alive())
        ads->rewardVideoID = AdManager::REWARD_VIDEO_ID;
}

} // namespace

void AddLongLivedObjects(SceneService& scene) {
    // Defaults first, so that the music of this very screen starts at the stored volume.
    AddSingleton<InitialPreferences>(scene, "InitialPreferences");
    AddSingleton<Configure>(scene, "Configure");
    AddSingleton<GameData>(scene, "GameData");
    AddSingleton<LevelLoader>(scene, "LevelLoader");
    AddSingleton<AudioManager>(scene, "AudioManager");
    AddAdManager(scene);
}

void RegisterScreens(SceneService& scene, bool autoplay) {
    scene.SetSortingLayers(SORTING_LAYERS);
    const std::pair<const std::string*, void (*)(SceneService&)> screens[] = {
        {&SPLASH_SCREEN, BuildSplashScreen}, {&MAP_SCREEN, BuildMapScreen}, {&PLAY_SCREEN, BuildPlayScreen}};
    // Plain names, not structured bindings: clang 14 (the browser build) cannot capture those.
    for (const auto& screen : screens)
        scene.RegisterScreen(*screen.first,
                             [name = *screen.first, build = screen.second, autoplay](SceneService& s) {
                                 // One line per screen change: scripted runs and bug reports can follow the
                                 // player.
                                 Log("Screen " + name);
                                 build(s);
                                 if (autoplay && name == PLAY_SCREEN)
                                     s.Create("BotPlayer")->AddComponent<BotPlayer>();
                             });
}

} // namespace sprinkles
