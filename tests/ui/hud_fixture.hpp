#pragma once

// A headless play screen for the HUD and its popups: the long-lived singletons, a camera, the
// canvas named "Canvas", a board named "Board" without pieces, and sound cues recorded by name.

#include "ads/ad_manager.hpp"
#include "audio/audio_manager.hpp"
#include "board/board.hpp"
#include "core/configure.hpp"
#include "level/level_loader.hpp"
#include "platform/components.hpp"
#include "progress/game_data.hpp"
#include "support/cue_audio.hpp"
#include "support/headless_engine.hpp"
#include "ui/popup_opener.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace sprinkles::testing {

// An ads controller that remembers when an interstitial was asked for.
class RecordingAdManager : public AdManager {
public:
    std::vector<double> interstitialTimes;
    void ShowInterstitial() override { interstitialTimes.push_back(Engine::Get().time.time); }
};

class HudFixture : public ::testing::Test {
protected:
    HeadlessEngine engine;
    Ref<Board> board;
    Ref<RecordingAdManager> ads;
    Ref<SceneObject> canvas;

    HudFixture() {
        SceneService& scene = engine->scene;
        scene.Create("Configure")->AddComponent<Configure>();
        // The board here has no pieces: a hint check would find it without moves and end the level.
        Configure::instance->showHint = false;
        auto* level = scene.Create("LevelLoader")->AddComponent<LevelLoader>();
        level->level = 12;
        level->moves = 20;
        level->score1Star = 1000;
        level->score2Star = 2000;
        level->score3Star = 3000;
        scene.Create("GameData")->AddComponent<GameData>();
        ads = scene.Create("AdManager")->AddComponent<RecordingAdManager>();
        AddCueNamedAudio(*engine);
        Screen();
    }

    // The play screen's camera and canvas, made again after a screen change removed them.
    SceneObject& Screen() {
        SceneService& scene = engine->scene;
        if (!scene.MainCamera()) {
            Camera* camera = scene.Create("Main Camera")->AddComponent<Camera>();
            camera->orthographicSize = 6.4f; // 100 design pixels per world unit
        }
        if (!canvas) {
            SceneObject* object = scene.Create("Canvas");
            object->AddComponent<Canvas>();
            object->rectSize = scene.ScreenSize();
            canvas = object;
        }
        return *canvas;
    }

    Configure& Settings() { return *Configure::instance; }
    LevelLoader& Level() { return *LevelLoader::instance; }
    GameData& Progress() { return *GameData::instance; }

    // A board on the object named "Board" that waits for a swap; it has no pieces.
    Board& MakeBoard() {
        SceneObject* object = engine->scene.Create("Board");
        Board* created = object->AddComponent<Board>();
        created->runStartSequence = false;
        created->state = GAME_STATE::WAITING_USER_SWAP;
        created->moveLeft = 0;
        board = created;
        return *created;
    }

    // Opens a popup template the way the board does, through an opener on the canvas.
    SceneObject* Open(const std::string& templatePath) {
        SceneObject* holder = engine->scene.Create("Opener", &Screen());
        auto* opener = holder->AddComponent<PopupOpener>();
        opener->popupTemplate = templatePath;
        opener->OpenPopup();
        return engine->scene.Find(templatePath.substr(templatePath.find_last_of('/') + 1) + "(Clone)");
    }

    // The sound cues played so far, by clip name.
    std::vector<std::string> Cues() const {
        std::vector<std::string> names;
        for (const auto& play : engine.backend->audio.oneShots)
            names.push_back(play.clip);
        return names;
    }
    void ClearCues() { engine.backend->audio.oneShots.clear(); }

    // Runs frames until a moment of scaled time (seconds since the engine started).
    void RunUntil(double time) {
        while (engine->time.time + 1e-9 < time)
            engine.Frame();
    }
};

// The label text of a named descendant of an object.
inline std::string TextOf(const SceneObject& root, const std::string& path) {
    const SceneObject* object = root.FindChild(path);
    const TextLabel* label = object ? object->GetComponent<TextLabel>() : nullptr;
    return label ? label->text : "<no label " + path + ">";
}

} // namespace sprinkles::testing
