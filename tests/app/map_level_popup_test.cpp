/*
 * Checks the popup that stands between the map and a level: its booster slots, the purchase behind
 * an empty slot, and the play button with its cost of one life. A test first calls Progress, which
 * adds the long-lived objects, then sets stock, coins or lives, and only then calls OpenPopup,
 * which shows the map, chooses the level and waits for the opening to finish. Taps are only queued
 * and take effect as game.Run plays frames. Results are read from the labels, the saved data and
 * the settings alike, so that what is shown and what is stored must agree.
 */
#include "map_fixture.hpp"

#include "platform/engine.hpp"
#include "progress/life.hpp"
#include "ui/popup_opener.hpp"
#include "ui/ui_level_popup.hpp"

namespace sprinkles {
namespace {

using testing::MapFixture;

class LevelPopupTest : public MapFixture {
protected:
    // The map with this level opened and its popup open.
    UILevelPopup& OpenPopup(int level) {
        // Skipped when the test has already set up its own progress, so that its opened level
        // stands: after Progress(23), OpenPopup(12) leaves level 23 opened.
        if (!GameData::instance)
            Progress(level);
        ShowMap();
        Map().ChooseLevel(level);
        Map().levelPopup->OpenPopup();
        // Until its opening has grown it, the popup's controls all sit at its centre.
        game.Run(0.6);
        return *game->scene.Find("LevelPopup(Clone)")->GetComponent<UILevelPopup>();
    }

    // A missing object and one under a hidden parent both count as not shown.
    bool Shown(const std::string& path) {
        SceneObject* object = game->scene.FindPath("LevelPopup(Clone)/" + path);
        return object && object->ActiveInHierarchy();
    }

    std::string PopupText(const std::string& path) { return Text("LevelPopup(Clone)/" + path); }
};

TEST_F(LevelPopupTest, SlotsShowTheirStockTheirPurchaseOrTheirUnlockLevel) {
    Progress(20);
    GameData::instance->SaveBeginFiveMoves(2);
    GameData::instance->SaveBeginRainbow(0);
    OpenPopup(20);
    EXPECT_EQ(PopupText("Title"), "Level 20");
    // Slot 1: stock to choose from.
    EXPECT_EQ(PopupText("Begin Booster 1/Count Badge/Count"), "2");
    EXPECT_FALSE(Shown("Begin Booster 1/Add"));
    EXPECT_FALSE(Shown("Begin Booster 1/Tick"));
    // Slot 2: none left, the slot invites a purchase.
    EXPECT_EQ(PopupText("Begin Booster 2/Count Badge/Count"), "0");
    EXPECT_TRUE(Shown("Begin Booster 2/Add"));
    // Slot 3 opens at level 23.
    EXPECT_TRUE(Shown("Begin Booster 3/Lock"));
    EXPECT_FALSE(Shown("Begin Booster 3/Booster"));
    EXPECT_FALSE(Shown("Begin Booster 3/Count Badge"));
    EXPECT_EQ(PopupText("Begin Booster 3/Lock Text"), "Require\nLevel 23");
}

TEST_F(LevelPopupTest, ChoosingASlotTogglesItsTickAndLockedSlotsCannotBeChosen) {
    Progress(23);
    // The opened level is 23 but the popup is for level 12, and the two give different locks: slot
    // 2 is open in the level 20 popup above, yet refuses here. The lock therefore follows the
    // popup's level and not the player's progress.
    UILevelPopup& popup = OpenPopup(12);
    TapName("LevelPopup(Clone)/Begin Booster 1");
    game.Run(0.3);
    EXPECT_TRUE(Settings().beginFiveMoves);
    EXPECT_TRUE(Shown("Begin Booster 1/Tick"));
    EXPECT_FALSE(Shown("Begin Booster 1/Count Badge/Count"));
    // Called directly instead of tapped, so it takes effect at once and no frames need to run
    // before the checks.
    popup.BeginBoosterClick(1);
    EXPECT_FALSE(Settings().beginFiveMoves);
    EXPECT_FALSE(Shown("Begin Booster 1/Tick"));
    EXPECT_TRUE(Shown("Begin Booster 1/Count Badge/Count"));
    popup.BeginBoosterClick(2);
    EXPECT_FALSE(Settings().beginRainbow);
    // A locked slot must not lead to a purchase either.
    EXPECT_FALSE(Open("BeginBooster2Popup(Clone)"));
}

TEST_F(LevelPopupTest, EmptySlotSellsAPackageThatIsChosenAtOnceAndTheExactPriceLeavesNoCoins) {
    Progress(12);
    GameData::instance->SaveBeginFiveMoves(0);
    // The purse holds exactly the price of the package, so a comparison that asked for more coins
    // than the price would fail here.
    GameData::instance->SavePlayerCoin(Settings().beginFiveMovesCost1);
    UILevelPopup& popup = OpenPopup(12);
    TapName("LevelPopup(Clone)/Begin Booster 1");
    game.Run(0.7);
    ASSERT_TRUE(Open("BeginBooster1Popup(Clone)"));
    TapName("BeginBooster1Popup(Clone)/Package1/Buy Button");
    // A second tap within the second buys nothing more.
    game.Run(0.2);
    TapName("BeginBooster1Popup(Clone)/Package1/Buy Button");
    game.Run(0.8);
    EXPECT_EQ(GameData::instance->playerCoin, 0);
    EXPECT_EQ(GameData::instance->beginFiveMoves, Settings().package1Amount);
    EXPECT_FALSE(Open("BeginBooster1Popup(Clone)"));
    EXPECT_TRUE(Settings().beginFiveMoves);
    EXPECT_TRUE(Shown("Begin Booster 1/Tick"));
    EXPECT_FALSE(Shown("Begin Booster 1/Add"));
    // The label is read directly because the tick hides the slot's count. It must still hold the
    // new stock, ready for when the tick is taken away.
    EXPECT_EQ(popup.slots[0].number->text, std::to_string(Settings().package1Amount));
    EXPECT_EQ(Map().coinText->text, "0");
}

TEST_F(LevelPopupTest, PlayWithNoLivesOpensTheLivesPopupAndSpendsNothing) {
    Progress(1);
    // The count goes into the preferences first and LoadLifeInfo then brings it into the settings,
    // so the order of the two lines matters.
    game->prefs.SetInt(Configure::stringLife, 0);
    Settings().LoadLifeInfo();
    OpenPopup(1);
    // Lives recover as time passes on the map, so this makes sure none came back while the popup
    // opened.
    ASSERT_EQ(Settings().life, 0);
    TapName("LevelPopup(Clone)/Play Button");
    // As long as the wait in the next test, where the play screen has been reached by then; a
    // level started by mistake would show.
    game.Run(1.5);
    EXPECT_EQ(game->scene.CurrentScreen(), MAP_SCREEN);
    EXPECT_TRUE(Open("LifePopup(Clone)"));
    EXPECT_EQ(Settings().life, 0);
}

TEST_F(LevelPopupTest, PlaySpendsOneLifeOnceAndStartsTheLevel) {
    Progress(1);
    OpenPopup(1);
    // Read after the popup has opened, so the comparison below covers only what playing costs.
    const int lives = Settings().life;
    TapName("LevelPopup(Clone)/Play Button");
    // Short enough for the second tap to fall while the start is still under way; that tap must
    // not take another life.
    game.Run(0.2);
    TapName("LevelPopup(Clone)/Play Button");
    game.Run(1.5);
    EXPECT_EQ(game->scene.CurrentScreen(), PLAY_SCREEN);
    EXPECT_EQ(Settings().life, lives - 1);
    EXPECT_EQ(Settings().exitDateTime, game->Clock().Now().ToGeneralString());
    EXPECT_EQ(LevelLoader::instance->level, 1);
}

TEST_F(LevelPopupTest, ALevelWithoutItsFileOpensAPopupThatOffersNoPlay) {
    // Past the last level no file exists: the popup must hold up all the same.
    Progress(1000);
    // Has to exist before the popup opens, since the message it looks for is logged during the
    // opening.
    LogCapture log;
    OpenPopup(1000);
    EXPECT_EQ(PopupText("Target"), "This level is not ready yet.");
    EXPECT_FALSE(Shown("Play Button"));
    EXPECT_TRUE(log.Contains("cannot be read"));
}

TEST_F(LevelPopupTest, BestScoreAndStarsOfAPlayedLevel) {
    // Progress gives level k a score of 1000 times k, so level 2 has 2000, and the second entry of
    // the list gives it three stars.
    Progress(3, {2, 3});
    OpenPopup(2);
    EXPECT_EQ(PopupText("Best Score"), "Best score: 2000");
    EXPECT_TRUE(Shown("Star 3"));
}

} // namespace
} // namespace sprinkles
