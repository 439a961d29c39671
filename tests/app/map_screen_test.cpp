/*
 * Checks the map itself: the level buttons and their stars, where the strip stands when the map
 * opens, how it scrolls, and how taps, the wheel and the back key are shared between strip,
 * buttons and popups. The map chooses its starting position when it loads, so progress, the last
 * chosen level and an automatic popup have to be set before ShowMap. The strip moves by its local
 * y, which is 0 at the bottom of the road and falls below 0 as the view goes up it. Input is
 * queued and acts only in the frames that follow.
 */
#include "map_fixture.hpp"

#include "platform/engine.hpp"
#include "ui/ui_level_popup.hpp"
#include "ui/ui_scroll.hpp"

#include <algorithm>

namespace sprinkles {
namespace {

using testing::MapFixture;

bool Shown(const SceneObject* object) {
    return object && object->ActiveInHierarchy();
}

const UIImage* StarImage(UILevel& button, int star) {
    // Stars are counted from 1 and the array from 0, hence the subtraction below.
    const Ref<UIImage>* stars[] = {&button.star1, &button.star2, &button.star3};
    return stars[star - 1]->Get();
}

std::vector<std::string> StarColours(UILevel& button) {
    std::vector<std::string> colours;
    for (int star = 1; star <= 3; ++star) {
        // A hidden star is reported as such whatever sprite it has; a visible one counts as grey
        // when its sprite is not the gold one.
        const UIImage* image = StarImage(button, star);
        if (!Shown(&image->Object()))
            colours.push_back("hidden");
        else
            colours.push_back(image->sprite == button.starGoldSprite ? "gold" : "grey");
    }
    return colours;
}

TEST_F(MapFixture, NewPlayerSeesLevelOneCurrentEveryOtherLockedAndNoStars) {
    // No progress was set, so ShowMap makes that of a new player with level 1 opened.
    ShowMap();
    ASSERT_NE(Button(1), nullptr);
    EXPECT_EQ(Button(1)->status, MAP_LEVEL_STATUS::CURRENT);
    EXPECT_EQ(Text("Level 1/Number"), "1");
    // The whole road is there, whatever level files exist yet.
    for (int level = 2; level <= Settings().maxLevel; ++level) {
        UILevel* button = Button(level);
        ASSERT_NE(button, nullptr) << level;
        EXPECT_EQ(button->status, MAP_LEVEL_STATUS::LOCKED) << level;
        EXPECT_EQ(StarColours(*button), (std::vector<std::string>{"hidden", "hidden", "hidden"})) << level;
    }
    EXPECT_EQ(Button(Settings().maxLevel + 1), nullptr);
    // The second number is three stars for each opened level, so a single opened level makes it 3.
    EXPECT_EQ(Map().starText->text, "0/3");
    EXPECT_EQ(Map().coinText->text, std::to_string(GameData::instance->playerCoin));
    // The marker figure stands over level 1's button.
    SceneObject* person = game->scene.Find("Person");
    ASSERT_NE(person, nullptr);
    // Sharing the buttons' parent makes the figure move with the strip.
    EXPECT_EQ(person->Parent(), Map().levels.Get());
    EXPECT_NEAR(person->Position().x, Button(1)->Object().Position().x, 1);
    EXPECT_GT(person->Position().y, Button(1)->Object().Position().y + 50);
}

TEST_F(MapFixture, OpenedLevelsShowTheirStarsAndTheTotalCountsThem) {
    Progress(4, {3, 1, 0});
    ShowMap();
    EXPECT_EQ(Button(1)->status, MAP_LEVEL_STATUS::OPENED);
    EXPECT_EQ(Button(4)->status, MAP_LEVEL_STATUS::CURRENT);
    EXPECT_EQ(Button(5)->status, MAP_LEVEL_STATUS::LOCKED);
    using Stars = std::vector<std::string>;
    EXPECT_EQ(StarColours(*Button(1)), (Stars{"gold", "gold", "gold"}));
    EXPECT_EQ(StarColours(*Button(2)), (Stars{"gold", "grey", "grey"}));
    // No star earned: the stars stay as laid out (grey); the current level shows none earned either.
    EXPECT_EQ(StarColours(*Button(3)), (Stars{"grey", "grey", "grey"}));
    EXPECT_EQ(StarColours(*Button(4)), (Stars{"grey", "grey", "grey"}));
    // 3 + 1 + 0 stars earned, out of 4 opened levels times 3.
    EXPECT_EQ(Map().starText->text, "4/12");
}

TEST_F(MapFixture, LockedLevelOnlyClicksAndOpenedLevelOpensItsPopup) {
    ShowMap();
    ClearCues();
    TapName("Level 3");
    game.Run(1);
    EXPECT_FALSE(Open("LevelPopup(Clone)"));
    // The click is heard even though the level is locked, but the chosen level stays 0, meaning
    // none.
    EXPECT_EQ(Cues(), std::vector<std::string>{"buttonClick"});
    EXPECT_EQ(LevelLoader::instance->level, 0);

    TapName("Level 1");
    game.Run(0.6);
    ASSERT_TRUE(Open("LevelPopup(Clone)"));
    EXPECT_EQ(LevelLoader::instance->level, 1);
    EXPECT_EQ(Text("LevelPopup(Clone)/Title"), "Level 1");
    // The level's target text, on two lines when it is long.
    std::string target = Text("LevelPopup(Clone)/Target");
    std::replace(target.begin(), target.end(), '\n', ' ');
    EXPECT_EQ(target, LevelLoader::instance->targetText);
}

TEST_F(MapFixture, ALongTargetTextIsDrawnSmallerToKeepInsideThePopup) {
    // Level 1 has one short target; level 50 four, in a text of two long lines.
    for (const int level : {1, 50}) {
        Progress(level);
        ShowMap();
        ASSERT_NE(Button(level), nullptr);
        Button(level)->LevelClick();
        game.Run(0.6);
        ASSERT_TRUE(Open("LevelPopup(Clone)")) << level;
        const TextLabel* label = game->scene.FindPath("LevelPopup(Clone)/Target")->GetComponent<TextLabel>();
        std::size_t longest = 0;
        // Measures the longest line. On the last line find returns npos, which min cuts down to
        // the text's size. For "ab\ncde" the lines run from 0 to 2 and from 3 to 6, giving 2 and
        // then 3; start becomes 7, past the size of 6, and the loop ends.
        for (std::size_t start = 0, end = 0; start <= label->text.size(); start = end + 1) {
            end = std::min(label->text.find('\n', start), label->text.size());
            longest = std::max(longest, end - start);
        }
        if (level == 1)
            EXPECT_EQ(label->fontSize, UILevelPopup::TARGET_FONT_SIZE);
        else
            EXPECT_LT(label->fontSize, UILevelPopup::TARGET_FONT_SIZE);
        // Characters times font size stands in for the drawn width. A line longer than
        // TARGET_LINE_LENGTH must shrink in proportion: one twice as long may have at most half
        // the full size. The 0.01 allows for float rounding.
        EXPECT_LE(longest * label->fontSize,
                  UILevelPopup::TARGET_LINE_LENGTH * UILevelPopup::TARGET_FONT_SIZE + 0.01f)
            << level << ": " << label->text;
        // Progress runs again in the next round and adds the long-lived objects anew, so the old
        // ones are cleared first and a frame is run.
        game->scene.DestroyAll();
        game.Frame();
    }
}

TEST_F(MapFixture, AutomaticPopupOpensOnlyForALevelInRange) {
    struct Case {
        int autoPopup;
        bool opens;
        int afterwards;
    };
    // The value goes back to 0 only when it has opened a popup; values out of range stay as they
    // were. 101 is one past the last level.
    for (const Case c : {Case{1, true, 0}, Case{0, false, 0}, Case{-1, false, -1}, Case{101, false, 101}}) {
        SCOPED_TRACE(c.autoPopup);
        // Needed only in the first round, as the long-lived objects outlast a change of screen.
        if (!GameData::instance)
            Progress(1);
        Settings().autoPopup = c.autoPopup;
        ShowMap();
        // The popup comes after a delay: not yet at 0.4 seconds, but open by 0.7.
        game.Run(0.4);
        EXPECT_FALSE(Open("LevelPopup(Clone)"));
        game.Run(0.3);
        EXPECT_EQ(Open("LevelPopup(Clone)"), c.opens);
        EXPECT_EQ(Settings().autoPopup, c.afterwards);
        // Leaves the map, so that a popup opened in this round is gone before the next.
        game->scene.LoadScreen(SPLASH_SCREEN);
        game.Frame();
    }
}

TEST_F(MapFixture, FoundTargetShowsOnceTheCurrentLevelIsFarEnoughAwayAndScrollsBack) {
    Progress(50);
    ShowMap();
    SceneObject* strip = Strip();
    const float centred = strip->localPosition.y;
    // The strip's y plus the button's y gives 640, the middle of the 1280 pixel screen.
    EXPECT_FLOAT_EQ(centred, 640 - Button(50)->Object().localPosition.y);
    struct Case {
        float offset;
        bool shown;
    };
    // Shown from 440 pixels above (half the screen less 200) and 390 below (less 250).
    for (const Case c :
         {Case{0, false}, Case{-439, false}, Case{-441, true}, Case{389, false}, Case{391, true}}) {
        SCOPED_TRACE(c.offset);
        // Offsets are taken from the centred position, and the rows stand one pixel to each side
        // of a limit: 439 and 441 around 440, 389 and 391 around 390.
        strip->localPosition.y = centred + c.offset;
        game.Frame();
        EXPECT_EQ(Shown(Map().foundTarget.Get()), c.shown);
    }
    ClearCues();
    // The last case left the strip 391 pixels away with the button showing, which this tap relies
    // on.
    TapName("Found Target");
    game.Run(0.6);
    // After 0.6 seconds the strip is still on its way, so it glides back instead of jumping.
    EXPECT_NE(strip->localPosition.y, centred);
    game.Run(1);
    EXPECT_FLOAT_EQ(strip->localPosition.y, centred);
    EXPECT_FALSE(Shown(Map().foundTarget.Get()));
    EXPECT_EQ(Cues(), std::vector<std::string>{"buttonClick"});
}

TEST_F(MapFixture, MapOpensOnTheLastChosenLevelOtherwiseOnTheCurrentOne) {
    Progress(60);
    // The current level is 60, so only the last chosen level can explain a strip centred on 30.
    LevelLoader::instance->level = 30;
    ShowMap();
    EXPECT_FLOAT_EQ(Strip()->localPosition.y, 640 - Button(30)->Object().localPosition.y);
}

TEST_F(MapFixture, DragScrollsWithoutStartingALevelAndTheStripStopsAtBothEnds) {
    Progress(3);
    ShowMap();
    SceneObject* strip = Strip();
    // At the bottom of the map the strip stands at its lower end.
    EXPECT_FLOAT_EQ(strip->localPosition.y, 0);
    // A finger pulling down from an opened level's button scrolls up the road instead of pressing it.
    const Vec2 level2 = ScreenPoint("Level 2");
    // Screen points count y downwards, so adding 300 pulls the finger down, and the strip's y
    // falls by the same 300.
    Drag(level2, {level2.x, level2.y + 300});
    EXPECT_NEAR(strip->localPosition.y, -300, 1);
    game.Run(1.5);
    EXPECT_FALSE(Open("LevelPopup(Clone)"));
    // The release carried the strip on, easing out, and it came to rest.
    const float rested = strip->localPosition.y;
    // The drag itself accounts for 300, so anything below -320 is at least 20 pixels of carrying
    // on after the release.
    EXPECT_LT(rested, -320);
    game.Run(0.5);
    EXPECT_FLOAT_EQ(strip->localPosition.y, rested);

    // Pushing past the bottom end leaves the strip at it.
    strip->localPosition.y = 0;
    // Pushing up by 400 would take the strip to 400 if it were not held at 0.
    Drag({360, 1000}, {360, 600});
    game.Run(1);
    EXPECT_FLOAT_EQ(strip->localPosition.y, 0);

    // The wheel scrolls a notch at a time and stops at the top end.
    Wheel(-2);
    EXPECT_FLOAT_EQ(strip->localPosition.y, 0);
    Wheel(2);
    EXPECT_FLOAT_EQ(strip->localPosition.y, -2 * UIScrollViewport::WHEEL_STEP);
    // Far more notches than the road is long, to run into the top end.
    Wheel(1000);
    // At this position the strip's upper edge meets the top of the screen. The strip is taller
    // than 1280, so the value is negative.
    const float top = 1280 - strip->rectSize.y;
    EXPECT_FLOAT_EQ(strip->localPosition.y, top);
    Drag({360, 300}, {360, 700});
    game.Run(1);
    EXPECT_FLOAT_EQ(strip->localPosition.y, top);
    // With the strip at its top end, the last button must be on the screen and more than 150
    // pixels below its upper edge.
    const Vec2 last = ScreenPoint("Level 100");
    EXPECT_GT(last.y, 150);
    EXPECT_LT(last.y, 1280);
}

TEST_F(MapFixture, PressOnTheTopBarOrAPopupNeverDragsTheStrip) {
    ShowMap();
    SceneObject* strip = Strip();
    // The press starts 60 pixels from the top, on the bar. If it reached the strip, this pull
    // would move it by 340.
    Drag({360, 60}, {360, 400});
    EXPECT_FLOAT_EQ(strip->localPosition.y, 0);
    TapName("Level 1");
    game.Run(0.6);
    Drag({360, 1200}, {360, 800});
    EXPECT_FLOAT_EQ(strip->localPosition.y, 0);
}

TEST_F(MapFixture, BackKeyClosesTheTopPopupThenQuits) {
    ShowMap();
    TapName("Level 1");
    game.Run(0.6);
    // Opens the shop over the level popup, so that two popups are stacked when the back key is
    // pressed.
    Map().CoinButtonClick();
    game.Run(0.6);
    ASSERT_TRUE(Open("ShopPopupMap(Clone)"));
    game->input.Queue({InputState::EventKind::BACK, {}, 0});
    // Each press is given time for the popup to close before the next one.
    game.Run(0.8);
    EXPECT_FALSE(Open("ShopPopupMap(Clone)"));
    EXPECT_TRUE(Open("LevelPopup(Clone)"));
    game->input.Queue({InputState::EventKind::BACK, {}, 0});
    game.Run(0.8);
    EXPECT_FALSE(Open("LevelPopup(Clone)"));
    // The presses used up on popups must not have asked for the end of the game as well.
    EXPECT_FALSE(game->QuitRequested());
    game->input.Queue({InputState::EventKind::BACK, {}, 0});
    game.Frame();
    EXPECT_TRUE(game->QuitRequested());
}

TEST_F(MapFixture, MapButtonsOpenTheirPopupOnce) {
    ShowMap();
    struct Case {
        const char* button;
        const char* popup;
        // The same handler the button calls, kept as a member pointer so that it can be called
        // again while the popup is open.
        void (MapScene::*again)();
    };
    for (const Case& c :
         {Case{"Shop Button", "ShopPopupMap(Clone)", &MapScene::CoinButtonClick},
          Case{"Coin Button", "ShopPopupMap(Clone)", &MapScene::CoinButtonClick},
          Case{"Life Button", "LifePopup(Clone)", &MapScene::LifeButtonClick},
          Case{"Package Button", "PackagePopup(Clone)", &MapScene::PackageButtonClick},
          Case{"Daily Rewards Button", "DailyRewardsPopup(Clone)", &MapScene::DailyRewardsButtonClick},
          Case{"Lucky Spin Button", "LuckySpinPopup(Clone)", &MapScene::LuckySpinButtonClick}}) {
        SCOPED_TRACE(c.button);
        TapName(c.button);
        game.Run(0.3);
        ASSERT_TRUE(Open(c.popup));
        // A second press while it is open opens no second copy.
        (Map().*c.again)();
        int copies = 0;
        // Counts by name among the canvas's children. Alive leaves out objects that are already
        // destroyed but still listed, and the comparison adds 1 or 0.
        for (const auto* child : game->scene.Find("Canvas")->Children())
            copies += child->Alive() && child->name == c.popup;
        EXPECT_EQ(copies, 1);
        // Closes the popup before the next row; the first two rows both open the shop, and the
        // second would otherwise find it open already.
        game->input.Queue({InputState::EventKind::BACK, {}, 0});
        game.Run(0.8);
        EXPECT_FALSE(Open(c.popup));
    }
    // The lives popup stays shut while the shop is open.
    Map().CoinButtonClick();
    // Called directly, so it is the handler itself that has to refuse while the shop is open.
    Map().LifeButtonClick();
    game.Frame();
    EXPECT_FALSE(Open("LifePopup(Clone)"));
    game->input.Queue({InputState::EventKind::BACK, {}, 0});
    game.Run(0.8);
}

TEST_F(MapFixture, TheMarkerFigureBobsOverTheCurrentLevelWhereverTheStripScrolls) {
    Progress(3);
    ShowMap();
    SceneObject* person = game->scene.Find("Person");
    SceneObject& level3 = Button(3)->Object();
    // The resting height above the button. Figure and button move together with the strip, so the
    // difference should change only through the bobbing.
    const float above = person->localPosition.y - level3.localPosition.y;
    Wheel(5);
    game.Run(0.5);
    // Half a second in, the figure is half way up its bob, still over level 3 on the moved strip.
    EXPECT_NEAR(person->Position().y - level3.Position().y, above + 10, 2);
    // The bob rises 20 pixels in one second and comes back down in the next: 10 at half a second,
    // 20 at one, 0 at two. The tolerance of 2 pixels covers the extra frame or so spent on the
    // wheel.
    game.Run(0.5);
    EXPECT_NEAR(person->Position().y - level3.Position().y, above + 20, 2);
    game.Run(1);
    EXPECT_NEAR(person->Position().y - level3.Position().y, above, 2);
    EXPECT_NEAR(person->Position().x, level3.Position().x, 1);
}

} // namespace
} // namespace sprinkles
