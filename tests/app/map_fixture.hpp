#pragma once

#include "app/screens.hpp"
#include "core/configure.hpp"
#include "level/level_loader.hpp"
#include "platform/components.hpp"
#include "progress/game_data.hpp"
#include "support/cue_audio.hpp"
#include "support/headless_engine.hpp"
#include "ui/map_scene.hpp"
#include "ui/ui_level.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sprinkles::testing {

// The real map screen on a headless engine with its own data folder and cue-named sounds.
class MapFixture : public ::testing::Test {
protected:
    HeadlessEngine game{FreshTempDir("map")};

    MapFixture() { RegisterScreens(game->scene); }

    // The long-lived objects with a saved progress of this many opened levels and these stars
    // (level 1 first), before the map is shown.
    void Progress(int openedLevel, const std::vector<int>& stars = {}) {
        AddCueNamedAudio(*game);
        AddLongLivedObjects(game->scene);
        GameData& data = *GameData::instance;
        for (std::size_t k = 0; k < stars.size(); ++k)
            data.SaveLevelStatistics(static_cast<int>(k + 1), 1000 * (static_cast<int>(k) + 1), stars[k]);
        data.SaveOpendedLevel(openedLevel);
    }

    // Loads the map screen and runs its first frame.
    void ShowMap() {
        if (!GameData::instance)
            Progress(1);
        ASSERT_TRUE(game->scene.LoadScreen(MAP_SCREEN));
        game.Frame();
    }

    MapScene& Map() { return *MapScene::Find(); }
    Configure& Settings() { return *Configure::instance; }
    SceneObject* Strip() { return Map().scrollContent.Get(); }

    UILevel* Button(int level) {
        SceneObject* object = game->scene.FindPath("Level " + std::to_string(level));
        return object ? object->GetComponent<UILevel>() : nullptr;
    }

    // Design pixels of an object's centre, origin top-left (as taps and drags are given).
    Vec2 ScreenPoint(const std::string& path) {
        SceneObject* object = game->scene.FindPath(path);
        EXPECT_NE(object, nullptr) << path;
        const Vec3 p = object ? object->Position() : Vec3{};
        return {p.x + 360, 640 - p.y};
    }

    void Tap(Vec2 at) {
        game->input.Queue({InputState::EventKind::DOWN, at, 0});
        game->input.Queue({InputState::EventKind::UP, at, 0});
    }
    void TapName(const std::string& path) { Tap(ScreenPoint(path)); }

    // A finger drag over some frames: down, moves, release.
    void Drag(Vec2 from, Vec2 to, int frames = 10) {
        game->input.Queue({InputState::EventKind::DOWN, from, 0});
        game.Frame();
        for (int k = 1; k <= frames; ++k) {
            const float f = static_cast<float>(k) / frames;
            game->input.Queue({InputState::EventKind::MOVE, from + (to - from) * f, 0});
            game.Frame();
        }
        game->input.Queue({InputState::EventKind::UP, to, 0});
        game.Frame();
    }

    void Wheel(float notches, Vec2 at = {360, 640}) {
        game->input.Queue({InputState::EventKind::MOVE, at, 0});
        game->input.Queue({InputState::EventKind::WHEEL, {0, notches}, 0});
        game.Frame();
    }

    bool Open(const std::string& name) { return game->scene.Find(name) != nullptr; }

    std::vector<std::string> Cues() const {
        std::vector<std::string> names;
        for (const auto& play : game.backend->audio.oneShots)
            names.push_back(play.clip);
        return names;
    }
    void ClearCues() { game.backend->audio.oneShots.clear(); }

    std::string Text(const std::string& path) {
        SceneObject* object = game->scene.FindPath(path);
        const TextLabel* label = object ? object->GetComponent<TextLabel>() : nullptr;
        return label ? label->text : "<no label " + path + ">";
    }
};

} // namespace sprinkles::testing
