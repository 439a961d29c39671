/*
 * Drives the Configure settings object through the ways an engine touches it: screen changes,
 * pause, resume and quit. Configure::instance is state shared by the whole process, so a test must
 * load a screen or add the component before it calls Settings(). The life tests write on one side,
 * either the live settings or the PrefStore, send the engine event and read the other side. What
 * passes between the two is the trio of keys string_life, string_timer and string_exit_date_time.
 * The other tests compare fixed values, key names, first-run preferences and prices.
 */
#include "core/configure.hpp"
#include "core/initial_preferences.hpp"
#include "core/life_timer_target.hpp"
#include "support/headless_engine.hpp"

#include <gtest/gtest.h>

#include <map>

namespace sprinkles {
namespace {

using testing::FreshTempDir;
using testing::HeadlessEngine;

// Screens as the game lays them out: each carries its own settings object.
class ConfigureTest : public ::testing::Test {
protected:
    // Only registers builders; no object exists until a test calls LoadScreen, so stored
    // preferences can be put in place before or after the settings object is made.
    void SetUp() override {
        // The capture turns the name into a std::string, so the comparison with "Map" below
        // compares text; on the raw const char* it would compare addresses.
        for (const char* name : {"Splash", "Map", "Play"})
            e->scene.RegisterScreen(name, [name = std::string(name)](SceneService& scene) {
                scene.Create("Configure")->AddComponent<Configure>();
                // Only the map gets a life bar. Its runTimer starts true so that the resume test
                // can see it switched off.
                if (name == "Map")
                    scene.Create("LifeBar")->AddComponent<LifeTimerTarget>()->runTimer = true;
            });
    }

    Configure& Settings() { return *Configure::instance; }
    PrefStore& Prefs() { return e->prefs; }
    std::string Now() { return e->Clock().Now().ToGeneralString(); }

    // Must stay above the engine: members are initialised in order of declaration, and the
    // engine's initialiser reads dir.
    const std::filesystem::path dir = FreshTempDir("configure");
    HeadlessEngine e{dir};
};

TEST_F(ConfigureTest, TheFirstSettingsObjectOutlivesScreensAndKeepsItsState) {
    e->scene.LoadScreen("Play");
    // The raw pointer is kept to compare identity after the next load; equal values alone could
    // also come from a copy.
    Configure* first = Configure::instance.Get();
    ASSERT_NE(first, nullptr);
    first->autoPopup = 12;
    first->beginRainbow = true;
    first->beginBombBreaker = true;

    e->scene.LoadScreen("Map");
    e.Frame();
    EXPECT_EQ(Configure::instance.Get(), first);
    EXPECT_EQ(Settings().autoPopup, 12);
    EXPECT_TRUE(Settings().beginRainbow);
    EXPECT_TRUE(Settings().beginBombBreaker);
    // Never set above, so it must still be false. This shows that the two flags set earlier did
    // not spill into their neighbour.
    EXPECT_FALSE(Settings().beginFiveMoves);
    // The map's own copy removed itself: one settings object is left.
    EXPECT_EQ(e->scene.FindAll<Configure>().size(), 1u);
}

TEST_F(ConfigureTest, FixedValuesHoldWhateverTheBuild) {
    e->scene.LoadScreen("Splash");
    EXPECT_EQ(Settings().maxLevel, 100);
    EXPECT_EQ(Settings().plusMoves, 5);
    EXPECT_FALSE(Settings().touchIsSwallowed);
    EXPECT_EQ(Settings().autoPopup, 0);
}

TEST_F(ConfigureTest, KeyNamesMatchTheSaveFileAndThePreferences) {
    // The left side is the constant and the right side the literal text. The literals are repeated
    // here on purpose: data already stored is found by this text, so changing a constant must fail
    // the test.
    const std::map<std::string, std::string> keys = {
        {Configure::game_data, "donut.dat"},
        {Configure::opened_level, "opened_level"},
        {Configure::level_statistics, "level_statistics"},
        {Configure::level_star, "level_star"},
        {Configure::level_score, "level_score"},
        {Configure::level_number, "level_number"},
        {Configure::player_coin, "player_coin"},
        {Configure::single_breaker, "single_breaker"},
        {Configure::row_breaker, "row_breaker"},
        {Configure::column_breaker, "column_breaker"},
        {Configure::rainbow_breaker, "rainbow_breaker"},
        {Configure::oven_breaker, "oven_breaker"},
        {Configure::begin_five_moves, "begin_five_moves"},
        {Configure::begin_rainbow, "begin_rainbow"},
        {Configure::begin_bomb_breaker, "begin_bomb_breaker"},
        {Configure::exit_date_time, "string_exit_date_time"},
        {Configure::stringLife, "string_life"},
        {Configure::stringTimer, "string_timer"},
    };
    for (const auto& [actual, wanted] : keys)
        EXPECT_EQ(actual, wanted);
    // The text that stands for no stored exit time; resuming without stored keys falls back to it.
    EXPECT_EQ(Configure::ZeroDateTimeText(), "01/01/0001 00:00:00");
}

// Each run has an engine of its own, so no fixture here.
TEST(Configure, PausingAndQuittingStoreTheLifeStateOnDisk) {
    for (const bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "quit" : "pause");
        // A directory for each way of leaving, so the quit run cannot pass on values that the
        // pause run wrote.
        const auto runDir = FreshTempDir(quit ? "configure-quit" : "configure-pause");
        {
            // The inner block destroys the engine before the file is opened below, so the checks
            // read what reached the disk and not the running engine's memory.
            HeadlessEngine run(runDir);
            run->scene.Create("Configure")->AddComponent<Configure>();
            Configure::instance->life = 2;
            Configure::instance->timer = 754.5f;
            // Taken after the setup, so only a save caused by leaving can raise the count.
            const int savesBefore = run->prefs.SaveCount();
            if (quit)
                run->Quit();
            else
                run->Pause(true);
            EXPECT_GT(run->prefs.SaveCount(), savesBefore);
            run.clock->Advance(3600); // the store holds the moment of leaving, not a later one
        }
        PrefStore stored(runDir / "preferences.json");
        // The fallback of -1 tells a missing key from a stored value.
        EXPECT_EQ(stored.GetInt("string_life", -1), 2);
        EXPECT_FLOAT_EQ(stored.GetFloat("string_timer", -1), 754.5f);
        // A new ManualClock stands at the same start time as the engine's clock did when it left.
        // Had the stamp been taken after the Advance, it would be an hour later.
        EXPECT_EQ(stored.GetString("string_exit_date_time"), ManualClock().Now().ToGeneralString());
    }
}

TEST_F(ConfigureTest, ResumingOnTheMapReloadsTheStoredLifeState) {
    e->scene.LoadScreen("Map");
    // Written after the screen is loaded, so the values can reach the settings only through the
    // resume.
    Prefs().SetInt("string_life", 3);
    Prefs().SetFloat("string_timer", 99.f);
    Prefs().SetString("string_exit_date_time", "02/03/2026 08:30:00");
    // Pause(false) is the resume event; no frame is run, so the reload has to happen inside this
    // call.
    e->Pause(false);
    EXPECT_EQ(Settings().life, 3);
    EXPECT_FLOAT_EQ(Settings().timer, 99.f);
    EXPECT_EQ(Settings().exitDateTime, "02/03/2026 08:30:00");
    // The bar counts the time away on its next frame instead of ticking.
    EXPECT_FALSE(e->scene.Find("LifeBar")->GetComponent<LifeTimerTarget>()->runTimer);
}

TEST_F(ConfigureTest, ResumingOnTheMapWithoutStoredKeysFallsBackToDefaults) {
    e->scene.LoadScreen("Map");
    // Live values are set first so that the resume has something to overwrite. The directory is
    // fresh and the test stores none of the three keys, so the fallbacks must apply.
    Settings().life = 1;
    Settings().timer = 20;
    Settings().exitDateTime = Now();
    e->Pause(false);
    EXPECT_EQ(Settings().life, Settings().maxLife);
    EXPECT_FLOAT_EQ(Settings().timer, 0.f);
    EXPECT_EQ(Settings().exitDateTime, Configure::ZeroDateTimeText());
}

TEST_F(ConfigureTest, ResumingOnThePlayScreenLeavesTheLifeStateAlone) {
    e->scene.LoadScreen("Play");
    Settings().life = 4;
    Settings().timer = 61;
    Settings().exitDateTime = "01/05/2026 09:00:00";
    // The stored values differ from the live ones in all three fields. A reload would show at
    // once, for instance as life 1 instead of 4.
    Prefs().SetInt("string_life", 1);
    Prefs().SetFloat("string_timer", 5.f);
    Prefs().SetString("string_exit_date_time", "01/01/2026 00:00:00");
    e->Pause(false);
    EXPECT_EQ(Settings().life, 4);
    EXPECT_FLOAT_EQ(Settings().timer, 61.f);
    EXPECT_EQ(Settings().exitDateTime, "01/05/2026 09:00:00");
}

// Leaving before any life bar has run must neither zero the lives nor forget the time away.
TEST_F(ConfigureTest, LeavingFromTheSplashScreenKeepsTheStoredLifeState) {
    Prefs().SetInt("string_life", 2);
    Prefs().SetFloat("string_timer", 300.f);
    Prefs().SetString("string_exit_date_time", "01/01/2026 09:00:00");
    e->scene.LoadScreen("Splash");
    e.Run(1);
    e->Pause(true);
    EXPECT_EQ(Prefs().GetInt("string_life"), 2);
    EXPECT_FLOAT_EQ(Prefs().GetFloat("string_timer"), 300.f);
    EXPECT_EQ(Prefs().GetString("string_exit_date_time"), "01/01/2026 09:00:00");

    // Once the lives have moved, leaving stamps the moment of leaving.
    Settings().life = 1;
    // The same call as before with a different result: life went from unset to 1, so 1 replaces
    // the stored 2 and the current time replaces 09:00.
    e->Pause(true);
    EXPECT_EQ(Prefs().GetInt("string_life"), 1);
    EXPECT_EQ(Prefs().GetString("string_exit_date_time"), Now());
}

TEST_F(ConfigureTest, InitialPreferencesSwitchSoundAndMusicOnOnlyOnTheFirstRun) {
    const int savesBefore = Prefs().SaveCount();
    e->scene.Create("Prefs")->AddComponent<InitialPreferences>();
    EXPECT_EQ(Prefs().GetInt("sound_on"), 1);
    EXPECT_EQ(Prefs().GetInt("music_on"), 1);
    EXPECT_EQ(Prefs().SaveCount(), savesBefore); // no flush of its own

    // Zero is a player's choice, not a missing value. The second component must go by the presence
    // of the key, or it would switch the sound back on.
    Prefs().SetInt("sound_on", 0);
    Prefs().SetInt("music_on", 0);
    e->scene.Create("Prefs")->AddComponent<InitialPreferences>();
    EXPECT_EQ(Prefs().GetInt("sound_on"), 0);
    EXPECT_EQ(Prefs().GetInt("music_on"), 0);
}

TEST_F(ConfigureTest, LargerPackagesAreCheaperPerBooster) {
    e->scene.LoadScreen("Splash");
    const Configure& c = Settings();
    ASSERT_GT(c.package2Amount, c.package1Amount);
    // Each pair holds the cost of package 1, then that of package 2.
    const std::map<std::string, std::pair<int, int>> prices = {
        {"five moves", {c.beginFiveMovesCost1, c.beginFiveMovesCost2}},
        {"rainbow start", {c.beginRainbowCost1, c.beginRainbowCost2}},
        {"bomb start", {c.beginBombBreakerCost1, c.beginBombBreakerCost2}},
        {"single", {c.singleBreakerCost1, c.singleBreakerCost2}},
        {"row", {c.rowBreakerCost1, c.rowBreakerCost2}},
        {"column", {c.columnBreakerCost1, c.columnBreakerCost2}},
        {"rainbow", {c.rainbowBreakerCost1, c.rainbowBreakerCost2}},
        {"oven", {c.ovenBreakerCost1, c.ovenBreakerCost2}},
    };
    // Compares the cost of one piece. With made-up numbers, 30 coins for 3 and 50 for 6 pass, as
    // 8.33 is below 10. The cast keeps the fraction, which whole-number division would drop.
    for (const auto& [booster, cost] : prices)
        EXPECT_LT(static_cast<float>(cost.second) / c.package2Amount,
                  static_cast<float>(cost.first) / c.package1Amount)
            << booster;
    const std::array<std::pair<float, int>, 4> products = {{{c.product1Price, c.product1Coin},
                                                            {c.product2Price, c.product2Coin},
                                                            {c.product3Price, c.product3Coin},
                                                            {c.product4Price, c.product4Coin}}};
    // Starts at 1 because each product is compared with the one before it, so the array must stay
    // in order from product 1 to 4. Equal value is not enough: the coins per unit of price must
    // rise.
    for (std::size_t i = 1; i < products.size(); ++i)
        EXPECT_GT(products[i].second / products[i].first, products[i - 1].second / products[i - 1].first);
}

} // namespace
} // namespace sprinkles
