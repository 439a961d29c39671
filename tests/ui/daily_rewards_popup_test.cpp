/*
 * Checks the daily rewards popup against a clock set to a known noon: which day it offers, what a
 * claim pays, how the countdown reads and what ends it. A test that needs an earlier claim stores
 * it with StoreClaim before OpenPopup, then presses buttons by path and reads the cards and labels
 * back. Stored claims and the clock share the same noon, which makes the remaining time exact.
 */
#include "hud_fixture.hpp"

#include "progress/daily_rewards.hpp"
#include "ui/animated_button.hpp"
#include "ui/map_popups.hpp"
#include "ui/popup.hpp"
#include "ui/ui_daily_rewards.hpp"
#include "ui/ui_reward_popups.hpp"

#include <string>
#include <vector>

namespace sprinkles {
namespace {

using testing::HudFixture;
using testing::TextOf;

const DateTime NOON = DateTime::FromParts(2026, 2, 3, 12, 0, 0, 60);

class DailyRewardsPopup : public HudFixture {
protected:
    DailyRewardsPopup() {
        engine.clock->Set(NOON);
        RegisterRewardPopups(engine->scene);
    }
    // The flag is static and would carry over into later tests; resetting it here also covers a
    // test that stops at a failed assertion.
    ~DailyRewardsPopup() override { DailyRewardsInterface::showTestControls = false; }

    // Writes the two stored values directly, as if the claim had been made that long before noon:
    // 23 hours ago is 13:00 the day before.
    void StoreClaim(int day, double hoursAgo) {
        engine->prefs.SetInt(DailyRewards::LAST_REWARD, day);
        engine->prefs.SetString(DailyRewards::LAST_REWARD_TIME,
                                NOON.AddSeconds(-hoursAgo * 3600).ToRoundTripString());
    }

    SceneObject& OpenPopup() {
        popup = Open(map_popups::DAILY_REWARDS);
        engine.Run(0.5);
        // Drops any sounds made while opening, so that tests see only those of their own presses.
        ClearCues();
        return *popup;
    }

    void Press(const std::string& path) {
        popup->FindChild(path)->GetComponent<AnimatedButton>()->Press();
        engine.Run(0.15);
    }

    // The day cards as the popup shows them.
    std::vector<DailyRewardUI*> Days() const {
        return popup->FindChild("Days")->GetComponentsInChildren<DailyRewardUI>();
    }
    // A path without an object counts as not shown, just like an object that is hidden itself or
    // sits under a hidden parent.
    bool Shown(const std::string& path) const {
        const SceneObject* object = popup->FindChild(path);
        return object && object->ActiveInHierarchy();
    }
    std::string Countdown() const { return TextOf(*popup, "Time Due"); }

    SceneObject* popup = nullptr;
};

TEST_F(DailyRewardsPopup, AFirstVisitOffersDayOneWithTheClaimButton) {
    OpenPopup();
    const auto days = Days();
    // Must stop the test on a mismatch, since the loop below uses the same index for the cards and
    // the calendar.
    ASSERT_EQ(days.size(), DailyRewards::BuildCalendar().size());
    for (std::size_t k = 0; k < days.size(); ++k) {
        const SceneObject& cell = days[k]->Object();
        EXPECT_EQ(TextOf(cell, "Day"), "Day " + std::to_string(k + 1));
        EXPECT_EQ(TextOf(cell, "Reward"), std::to_string(DailyRewards::BuildCalendar()[k]));
        EXPECT_EQ(cell.FindChild("Available Glow")->ActiveSelf(), k == 0) << k;
        EXPECT_FALSE(cell.FindChild("Claimed Mark")->ActiveSelf()) << k;
    }
    EXPECT_EQ(days[0]->imgBackground->color, days[0]->availableColor);
    EXPECT_TRUE(Shown("Claim Button"));
    EXPECT_FALSE(Shown("Time Due"));
    EXPECT_FALSE(Shown("Reward Panel"));
    EXPECT_FALSE(Shown("Test Controls"));
}

TEST_F(DailyRewardsPopup, ClaimingPaysCelebratesAndTurnsToTheCountdown) {
    OpenPopup();
    // Compared with the balance before the claim, so the test doesn't depend on how many coins a
    // new player has.
    const int before = Progress().playerCoin;
    Press("Claim Button");

    EXPECT_EQ(Progress().playerCoin, before + 10);
    EXPECT_TRUE(Shown("Reward Panel"));
    EXPECT_EQ(TextOf(*popup, "Reward Panel/Text"), "You got 10 coins!");
    EXPECT_EQ(Cues(), (std::vector<std::string>{"buttonClick", "coinAdd"}));
    EXPECT_FALSE(engine->scene.FindAll<ParticleEffect>().empty());
    EXPECT_FALSE(Shown("Claim Button"));
    ASSERT_TRUE(Shown("Time Due"));
    const auto days = Days();
    EXPECT_TRUE(days[0]->Object().FindChild("Claimed Mark")->ActiveSelf());
    EXPECT_EQ(days[0]->imgBackground->color, days[0]->claimedColor);
    // The next day stays closed until the countdown has run out.
    EXPECT_FALSE(days[1]->isAvailable);

    // Exactly a day is left, whose hours within a day are 0; a second later it reads 23:59:59.
    EXPECT_EQ(Countdown(), "Return in 00:00:00 to claim your reward");
    engine.Run(1);
    EXPECT_EQ(Countdown(), "Return in 23:59:59 to claim your reward");
    // The coins have landed on the balance by now.
    EXPECT_EQ(TextOf(*popup, "Balance/Amount"), std::to_string(before + 10));

    Press("Reward Panel/OK Button");
    EXPECT_FALSE(Shown("Reward Panel"));
}

TEST_F(DailyRewardsPopup, ADoubleTapOnClaimPaysOnce) {
    OpenPopup();
    const int before = Progress().playerCoin;
    AnimatedButton* claim = popup->FindChild("Claim Button")->GetComponent<AnimatedButton>();
    // Both presses come without a frame between them, so the second arrives before the popup has
    // had a frame to update.
    claim->Press();
    claim->Press();
    engine.Run(0.3);
    EXPECT_EQ(Progress().playerCoin, before + 10);
}

TEST_F(DailyRewardsPopup, ClaimedTwentyThreeHoursAgoShowsAboutAnHourLeft) {
    StoreClaim(1, 23);
    OpenPopup();
    EXPECT_FALSE(Shown("Claim Button"));
    // 24 hours between claims less the 23 that have passed.
    EXPECT_EQ(Countdown(), "Return in 01:00:00 to claim your reward");
    EXPECT_TRUE(Days()[0]->isClaimed);
}

TEST_F(DailyRewardsPopup, TheCountdownEndingOffersTheNextDay) {
    // Leaves 1.5 s of the 24 hours: enough to outlast the half second of opening, and used up by
    // the 2 s run below.
    StoreClaim(2, 24 - 1.5 / 3600);
    OpenPopup();
    EXPECT_FALSE(Shown("Claim Button"));
    engine.Run(2);
    EXPECT_TRUE(Shown("Claim Button"));
    // Index 2 is day 3, the one after the stored day 2.
    EXPECT_TRUE(Days()[2]->isAvailable);
}

TEST_F(DailyRewardsPopup, AfterABreakNoDayShowsAsClaimed) {
    // After 50 hours the run of days is broken: day 1 is offered again instead of day 5, and the
    // four earlier days lose their claimed look.
    StoreClaim(4, 50);
    OpenPopup();
    const auto days = Days();
    EXPECT_TRUE(days[0]->isAvailable);
    for (const DailyRewardUI* day : days)
        EXPECT_FALSE(day->isClaimed) << day->day;
}

TEST_F(DailyRewardsPopup, TheTestControlsMoveTheClockAndReset) {
    DailyRewardsInterface::showTestControls = true;
    OpenPopup();
    Press("Claim Button");
    Press("Reward Panel/OK Button");
    Press("Test Controls/Advance Hour Button");
    EXPECT_EQ(Countdown(), "Return in 23:00:00 to claim your reward");
    // Now 25 hours after the claim, which is past the countdown but not yet a break, so day 2 is
    // offered.
    Press("Test Controls/Advance Day Button");
    EXPECT_TRUE(Days()[1]->isAvailable);
    Press("Test Controls/Reset Button");
    EXPECT_TRUE(Days()[0]->isAvailable);
    // Reset has to remove the stored claim itself, not only redraw the cards.
    EXPECT_FALSE(engine->prefs.HasKey(DailyRewards::LAST_REWARD));
}

TEST_F(DailyRewardsPopup, ClosingThePopupStopsItListeningToClaims) {
    OpenPopup();
    popup->GetComponent<Popup>()->Close();
    // Waits for the popup to finish closing. The rewards object is still there afterwards, so a
    // handler left on it would refer to a popup that is gone.
    engine.Run(0.6);
    EXPECT_EQ(DailyRewards::Instance().onClaimPrize.Count(), 0u);
    EXPECT_EQ(DailyRewards::Instance().onPrizeAlreadyClaimed.Count(), 0u);
}

} // namespace
} // namespace sprinkles
