/*
 * Runs the registered screens in a headless engine and checks them through what the scene holds
 * after frames have passed. Tests load a screen by name or reach it by queued taps, then advance
 * time so that input, fades and object changes can happen. The play screen takes its level from
 * LevelLoader, so tests that open it directly with a level of their own load FilledLevel's text
 * there first.
 */
#include "app/screens.hpp"

#include "app/bot_player.hpp"
#include "app/play_camera.hpp"

#include "audio/audio_manager.hpp"
#include "board/board.hpp"
#include "core/configure.hpp"
#include "level/level_loader.hpp"
#include "platform/components.hpp"
#include "progress/game_data.hpp"
#include "support/headless_engine.hpp"

#include <gtest/gtest.h>

namespace sprinkles {
namespace {

using testing::HeadlessEngine;

class ScreensTest : public ::testing::Test {
protected:
    // The screens must be registered before LoadScreen can find them by name.
    void SetUp() override { RegisterScreens(game->scene); }

    // Both events wait in the queue until the test runs frames, so a tap has no effect by itself.
    void Tap(Vec2 at) {
        game->input.Queue({InputState::EventKind::DOWN, at, 0});
        game->input.Queue({InputState::EventKind::UP, at, 0});
    }

    bool ShowsText(const std::string& text) {
        for (TextLabel* label : game->scene.FindAll<TextLabel>())
            if (label->text == text && label->Object().ActiveInHierarchy())
                return true;
        return false;
    }

    // Looks at root objects alone, and the Alive check keeps destroyed ones out of the count.
    int LiveObjectsNamed(const std::string& name) {
        int count = 0;
        for (auto* root : game->scene.Roots())
            count += root->Alive() && root->name == name;
        return count;
    }

    HeadlessEngine game{testing::FreshTempDir("app-screens")};
};

TEST_F(ScreensTest, SplashShowsTheTitleAndATapFadesToTheMap) {
    ASSERT_TRUE(game->scene.LoadScreen(SPLASH_SCREEN));
    game.Frame();
    EXPECT_TRUE(ShowsText("Sprinkles"));

    Tap({360, 900});
    game.Run(0.3);
    // Still fading out: the old screen stays until the darkest point.
    EXPECT_EQ(game->scene.CurrentScreen(), SPLASH_SCREEN);
    game.Run(1.2);
    EXPECT_EQ(game->scene.CurrentScreen(), MAP_SCREEN);
    EXPECT_FALSE(ShowsText("Sprinkles"));
    // The fade has ended and taken its canvas with it.
    game.Frame();
    EXPECT_EQ(game->scene.Find("TransitionCanvas"), nullptr);
}

TEST_F(ScreensTest, TappingTheSplashTwiceChangesTheScreenOnce) {
    ASSERT_TRUE(game->scene.LoadScreen(SPLASH_SCREEN));
    game.Frame();
    Tap({100, 200});
    game.Run(0.2);
    // This tap lands 0.2 s after the first, during its fade; the long run after it would leave
    // time for a second change to show.
    Tap({500, 1000});
    game.Run(2.5);
    EXPECT_EQ(game->scene.CurrentScreen(), MAP_SCREEN);
    EXPECT_EQ(game->scene.Find("TransitionCanvas"), nullptr);
}

TEST_F(ScreensTest, LongLivedObjectsComeWithTheFirstScreenAndSurviveTheNext) {
    ASSERT_TRUE(game->scene.LoadScreen(SPLASH_SCREEN));
    game.Frame();
    ASSERT_TRUE(Configure::instance && GameData::instance && LevelLoader::instance && AudioManager::instance);
    // The addresses are kept to prove later that the same objects live on, not equal replacements.
    Configure* settings = Configure::instance.Get();
    GameData* progress = GameData::instance.Get();

    ASSERT_TRUE(game->scene.LoadScreen(MAP_SCREEN));
    game.Frame();
    ASSERT_TRUE(game->scene.LoadScreen(PLAY_SCREEN));
    game.Frame();
    EXPECT_EQ(Configure::instance.Get(), settings);
    EXPECT_EQ(GameData::instance.Get(), progress);
    for (const char* name : {"Configure", "GameData", "LevelLoader", "AudioManager", "AdManager"})
        EXPECT_EQ(LiveObjectsNamed(name), 1) << name;
    // The save file lives in the data folder.
    EXPECT_EQ(progress->SavePath().parent_path(), game->config.dataDir);
}

TEST_F(ScreensTest, MapLevelButtonAndPopupPlayOpenThatLevelsBoardNeverTheDebugLevel) {
    ASSERT_TRUE(game->scene.LoadScreen(MAP_SCREEN));
    game.Frame();
    // Design pixels of an object's centre, origin top-left (as taps are given).
    auto centre = [&](const std::string& path) {
        SceneObject* object = game->scene.FindPath(path);
        // A fatal assertion cannot be used in a lambda that returns a value, so a missing object
        // fails here and a zero position stands in.
        EXPECT_NE(object, nullptr) << path;
        const Vec3 p = object ? object->Position() : Vec3{};
        // Positions have their origin at the screen's centre with y upwards: (0, -200) becomes the
        // tap point (360, 840).
        return Vec2{p.x + 360, 640 - p.y};
    };
    Tap(centre("Level 1"));
    // The popup must exist before its Play button can be looked up.
    game.Run(0.6);
    Tap(centre("LevelPopup(Clone)/Play Button"));
    game.Run(1.5);
    ASSERT_EQ(game->scene.CurrentScreen(), PLAY_SCREEN);
    SceneObject* board = game->scene.Find("Board");
    ASSERT_NE(board, nullptr);
    EXPECT_NE(board->GetComponent<Board>(), nullptr);
    EXPECT_NE(game->scene.Find("Canvas"), nullptr);
    EXPECT_EQ(LevelLoader::instance->level, 1);
}

// A level document of light tiles filled with random donuts.
std::string FilledLevel(int rows, int columns) {
    std::string tiles, items;
    for (int k = 0; k < rows * columns; ++k) {
        // The comma goes before each cell but the first, so four cells give 1,1,1,1 with no
        // trailing comma, which JSON forbids.
        tiles += (k ? "," : "") + std::string("1");
        items += (k ? "," : "") + std::string("2");
    }
    // Layer numbers are one above the tileset's keys: 1 means key 0, the light tile, and 2 means
    // key 1, the random item.
    return R"({"width": )" + std::to_string(columns) + R"(, "height": )" + std::to_string(rows) +
           R"(, "tilesets": [{"tiles": {"0": {"image": "t/light_tile.png"}, "1": {"image": "t/random_item.png"}}}],
  "layers": [{"name": "tile_layer", "data": [)" +
           tiles + R"(]}, {"name": "item_layer", "data": [)" + items + R"(]}],
  "properties": {"donuts": "1,1,1,1,1,0", "donuts_weight": "1,1,1,1,1,1", "moves": "20",
    "target_1": "1,10", "target_2": "", "target_3": "", "target_4": "",
    "score_1_star": "100", "score_2_star": "200", "score_3_star": "300", "target_text": "Clear donuts"}})";
}

TEST_F(ScreensTest, PlayScreenBuildsTheChosenLevelAndFramesItBetweenHudAndBoosterBar) {
    for (auto [rows, columns] : {std::pair{9, 9}, {4, 6}, {12, 8}}) {
        SCOPED_TRACE(::testing::Message() << rows << " x " << columns);
        AddLongLivedObjects(game->scene);
        std::string error;
        // The level must be in the loader before the play screen loads, since the board is built
        // from it.
        ASSERT_TRUE(LevelLoader::instance->LoadLevelText(FilledLevel(rows, columns), "filled", error))
            << error;
        LevelLoader::instance->level = 1;
        ASSERT_TRUE(game->scene.LoadScreen(PLAY_SCREEN));
        game.Frame();

        Board& board = *game->scene.Find("Board")->GetComponent<Board>();
        EXPECT_EQ(board.nodes.size(), static_cast<std::size_t>(rows * columns));
        const Camera* camera = game->scene.MainCamera();
        ASSERT_NE(camera, nullptr);
        // Node positions are centres, so half a node is added to reach the board's outer edges.
        const float half = Board::NodeSize() / 2;
        const Vec3 first = board.NodeLocalPosition(0, 0);
        const Vec3 last = board.NodeLocalPosition(rows - 1, columns - 1);
        // Screen points have their origin at the bottom: the HUD is above 74 %, the booster bar below 15 %.
        const Vec3 topLeft = camera->WorldToScreenPoint({first.x - half, first.y + half, 0});
        const Vec3 bottomRight = camera->WorldToScreenPoint({last.x + half, last.y - half, 0});
        EXPECT_GE(topLeft.x, 0.f);
        EXPECT_LE(bottomRight.x, 720.f);
        EXPECT_LE(topLeft.y, 1280.f * (1 - HUD_SHARE));
        EXPECT_GE(bottomRight.y, 1280.f * BOOSTER_BAR_SHARE);
    }
}

TEST_F(ScreensTest, WithAutoplayTheBotPlaysTheBoardThroughThePointer) {
    // Registers the screens again over SetUp's, now with autoplay, before the play screen is
    // loaded.
    RegisterScreens(game->scene, true);
    AddLongLivedObjects(game->scene);
    std::string error;
    ASSERT_TRUE(LevelLoader::instance->LoadLevelText(FilledLevel(7, 7), "filled", error)) << error;
    LevelLoader::instance->level = 1;
    ASSERT_TRUE(game->scene.LoadScreen(PLAY_SCREEN));
    game.Run(20);
    const auto bots = game->scene.FindAll<BotPlayer>();
    ASSERT_EQ(bots.size(), 1u);
    EXPECT_GT(bots.front()->Result().movesPlayed, 0);
    // The level starts with 20 moves, so fewer left shows that the bot's moves counted on the
    // board itself.
    EXPECT_LT(game->scene.Find("Board")->GetComponent<Board>()->moveLeft, 20);
}

} // namespace
} // namespace sprinkles
