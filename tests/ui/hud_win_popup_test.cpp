/*
 * Checks the win popup from outside: each test prepares a board, opens the popup through the
 * fixture, then reads star visibility, sound cues, label texts, advertisement times and settings
 * as simulated time advances. OpenWith sets the board's stars and score before opening and records
 * the popup and its opening time, so tests can give moments relative to that time. Tests that loop
 * over cases destroy both popup and board after each case and run a frame before the next one.
 */
#include "hud_fixture.hpp"

#include "platform/effect_pool.hpp"
#include "platform/log.hpp"
#include "ui/animated_button.hpp"
#include "ui/ui_play_popups.hpp"
#include "ui/ui_win_popup.hpp"

namespace sprinkles {
namespace {

using testing::HudFixture;
using testing::TextOf;

class WinPopup : public HudFixture {
protected:
    WinPopup() { RegisterPlayPopups(engine->scene); }

    // Opens the win popup for a board that scored and earned stars; returns the popup's behaviour.
    UIWinPopup& OpenWith(int stars, int score = 2345) {
        Board& b = MakeBoard();
        b.star = stars;
        b.score = score;
        popup = Open(play_popups::WIN);
        opened = engine->time.time;
        return *popup->GetComponent<UIWinPopup>();
    }
    bool StarShown(const Ref<UIImage>& star) const { return star->Object().ActiveSelf(); }

    SceneObject* popup = nullptr;
    double opened = 0;
};

TEST_F(WinPopup, StarsAppearOneByOneWithTheirSoundsThenTheAdvertisement) {
    struct Case {
        int stars;
        double interstitialAt;
    };
    // The advertisement comes at 2.0 s for no star or one, and half a second later for each
    // further star: 2.5 for two, 3.0 for three.
    for (const Case c : {Case{0, 2.0}, Case{1, 2.0}, Case{2, 2.5}, Case{3, 3.0}}) {
        SCOPED_TRACE(::testing::Message() << c.stars << " stars");
        // Times and cues pile up across cases, so both are emptied for the checks below to count
        // this case alone.
        ads->interstitialTimes.clear();
        ClearCues();
        UIWinPopup& win = OpenWith(c.stars);
        // Sample the three star moments just before and after each one is due.
        std::vector<std::vector<bool>> shown;
        // The stars are due 1.0, 1.5 and 2.0 s after opening, and the samples lie 0.05 s to either
        // side. With two stars, the first shows from 1.05 and the second from 1.55, while the
        // third is still hidden at 4.0.
        for (double at : {0.95, 1.05, 1.45, 1.55, 1.95, 2.05, 4.0}) {
            RunUntil(opened + at);
            shown.push_back({StarShown(win.star1), StarShown(win.star2), StarShown(win.star3)});
        }
        const bool one = c.stars >= 1, two = c.stars >= 2, three = c.stars == 3;
        const std::vector<std::vector<bool>> expected = {
            {false, false, false}, {one, false, false}, {one, false, false}, {one, two, false},
            {one, two, false},     {one, two, three},   {one, two, three}};
        EXPECT_EQ(shown, expected);
        std::vector<std::string> cues;
        // The list is its own counter: a name is added while it holds fewer than c.stars, so two
        // stars give star1 and star2.
        for (const char* cue : {"star1", "star2", "star3"})
            if (static_cast<int>(cues.size()) < c.stars)
                cues.push_back(cue);
        EXPECT_EQ(Cues(), cues);
        ASSERT_EQ(ads->interstitialTimes.size(), 1u);
        // The first frame of the popup is its first active moment; one frame of slack.
        EXPECT_NEAR(ads->interstitialTimes[0] - opened, c.interstitialAt, 1.5 / 60);
        engine->scene.Destroy(popup);
        engine->scene.Destroy(&board->Object());
        engine.Frame();
    }
}

TEST_F(WinPopup, EachRevealedStarGetsItsBurst) {
    UIWinPopup& win = OpenWith(2);
    // Searches anew on each call, so the same lambda gives null before a reveal and the effect
    // after it.
    auto burst = [](const Ref<UIImage>& star) -> const ParticleEffect* {
        const SceneObject* effect = star->Object().FindChild("StarExplode(Clone)");
        return effect ? effect->GetComponent<ParticleEffect>() : nullptr;
    };
    RunUntil(opened + 1.1);
    ASSERT_NE(burst(win.star1), nullptr);
    EXPECT_TRUE(burst(win.star1)->IsPlaying());
    EXPECT_EQ(burst(win.star2), nullptr);
    RunUntil(opened + 1.6);
    ASSERT_NE(burst(win.star2), nullptr);
    EXPECT_TRUE(burst(win.star2)->IsPlaying());
    RunUntil(opened + 4);
    // Well past the third star's moment at 2.0 s, an unearned star still has no burst.
    EXPECT_EQ(burst(win.star3), nullptr);
}

TEST_F(WinPopup, LabelsShowLevelScoreAndTheBonusOfTheStars) {
    struct Case {
        int stars;
        const char* bonus;
    };
    // The bonus is ten for each star.
    for (const Case c : {Case{0, "0"}, Case{1, "10"}, Case{2, "20"}, Case{3, "30"}}) {
        OpenWith(c.stars, 4321);
        engine.Frame();
        EXPECT_EQ(TextOf(*popup, "Level"), "Level 12");
        EXPECT_EQ(TextOf(*popup, "Score"), "4321");
        EXPECT_EQ(TextOf(*popup, "Bonus"), c.bonus) << c.stars << " stars";
        EXPECT_EQ(TextOf(*popup, "Next Button/Text"), "Next");
        EXPECT_TRUE(popup->FindChild("Next Button")->ActiveSelf());
        engine->scene.Destroy(popup);
        engine->scene.Destroy(&board->Object());
        engine.Frame();
    }
}

TEST_F(WinPopup, TheLastLevelsButtonReadsCloseAndPointsPastTheEnd) {
    Level().level = Settings().maxLevel;
    UIWinPopup& win = OpenWith(3);
    engine.Frame();
    EXPECT_EQ(TextOf(*popup, "Next Button/Text"), "Close");
    // No clamping at the last level: the stored value is still the current level plus one.
    win.MapAutoPopup();
    EXPECT_EQ(Settings().autoPopup, Settings().maxLevel + 1);
}

TEST_F(WinPopup, TheMainButtonMakesTheMapOpenTheNextLevelAndFadesToIt) {
    bool mapLoaded = false;
    engine->scene.RegisterScreen(MAP_SCREEN, [&](SceneService&) { mapLoaded = true; });
    OpenWith(1);
    engine.Frame();
    popup->FindChild("Next Button")->GetComponent<AnimatedButton>()->Press();
    // By now the click has stored 12 + 1 = 13 and played its sound; the map is checked a second
    // later, after the fade.
    engine.Run(0.2);
    EXPECT_EQ(Settings().autoPopup, 13);
    EXPECT_EQ(Cues(), std::vector<std::string>{"buttonClick"});
    engine.Run(1.0);
    EXPECT_TRUE(mapLoaded);
}

TEST_F(WinPopup, AWinGivesBackOneLifeUpToTheMaximum) {
    struct Case {
        int before, after;
    };
    // Five is the ceiling: 4 becomes 5, and 5 stays 5.
    for (const Case c : {Case{2, 3}, Case{4, 5}, Case{5, 5}}) {
        Settings().life = c.before;
        OpenWith(1);
        engine.Frame();
        EXPECT_EQ(Settings().life, c.after) << "from " << c.before;
        engine->scene.Destroy(popup);
        engine->scene.Destroy(&board->Object());
        engine.Frame();
    }
}

TEST_F(WinPopup, SharingOnlyWritesTheLogLine) {
    UIWinPopup& win = OpenWith(1);
    LogCapture log;
    win.ShareOnFacebook();
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"ShareOnFacebookClicked"});
    EXPECT_EQ(Settings().autoPopup, 0);
}

} // namespace
} // namespace sprinkles
