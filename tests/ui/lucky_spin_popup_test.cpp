/*
 * Checks the lucky spin popup: when a free or paid spin is offered, how the wheel turns and ticks,
 * and how the prize is saved. Two clocks matter: frames drive the animation, while the wall clock
 * drives the countdown to the next free spin. Wait moves both together, but Press and engine.Run
 * move only the frames. The drawn prize depends on the random generator, so tests derive the
 * expected prize from the wheel's final angle instead of fixing one.
 */
#include "hud_fixture.hpp"

#include "platform/random.hpp"
#include "progress/lucky_spin.hpp"
#include "ui/animated_button.hpp"
#include "ui/map_popups.hpp"
#include "ui/popup.hpp"
#include "ui/ui_lucky_spin.hpp"
#include "ui/ui_reward_popups.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace sprinkles {
namespace {

using testing::HudFixture;
using testing::TextOf;
using R = LUCKY_SPIN_REWARDS;

const DateTime MORNING = DateTime::FromParts(2026, 4, 2, 8, 0, 0);

class LuckySpinPopup : public HudFixture {
protected:
    LuckySpinPopup() {
        // The wall clock is set before any popup opens, so stamps and countdowns can be compared
        // with exact values.
        engine.clock->Set(MORNING);
        RegisterRewardPopups(engine->scene);
    }

    FortuneWheelManager& OpenPopup() {
        popup = Open(map_popups::LUCKY_SPIN);
        wheel = popup->GetComponent<FortuneWheelManager>();
        // The clip carries no data; its name is what Count looks for among the cues.
        wheel->tickClip = std::make_shared<AudioClip>(AudioClip{"wheelTick", {}});
        // Half a second gets the opening over with, and clearing the cues afterwards keeps its
        // sounds out of the counts.
        engine.Run(0.5);
        ClearCues();
        return *wheel;
    }

    // Presses a spin button and lets its click happen.
    void Press(const std::string& path) {
        popup->FindChild(path)->GetComponent<AnimatedButton>()->Press();
        engine.Run(0.12);
    }

    // Advances both clocks: the frames and the wall clock.
    void Wait(double seconds) {
        const double start = engine->time.time;
        // The tiny margin absorbs rounding in the summed frame times, which could otherwise cost
        // one extra frame.
        while (engine->time.time < start + seconds - 1e-9) {
            engine.Frame();
            engine.clock->Advance(1.0 / 60);
        }
    }

    bool Shown(const std::string& path) const {
        const SceneObject* object = popup->FindChild(path);
        return object && object->ActiveInHierarchy();
    }
    std::string Timer() const { return TextOf(*popup, "Next Turn Timer/Timer"); }
    float WheelAngle() const { return popup->FindChild("Circle")->localRotation.z; }

    // The prize that a spin ending at this angle pays.
    R PrizeAt(float finalAngle) const {
        // The rest angle is cut to a whole number before the lookup. Sectors are numbered from 1
        // and the array from 0, so sector 12 reads entry 11.
        const int sector = *lucky_spin::SectorAtRest(static_cast<int>(lucky_spin::RestAngle(finalAngle)));
        return wheel->sectors[static_cast<std::size_t>(sector - 1)];
    }

    int Count(const std::string& cue) const {
        const auto cues = Cues();
        return static_cast<int>(std::count(cues.begin(), cues.end(), cue));
    }

    SceneObject* popup = nullptr;
    FortuneWheelManager* wheel = nullptr;
};

TEST_F(LuckySpinPopup, TheFirstOpeningOffersAFreeSpinAtOnce) {
    OpenPopup();
    EXPECT_EQ(Timer(), "  Ready!");
    EXPECT_TRUE(wheel->IsFreeTurnAvailable());
    EXPECT_TRUE(Shown("Free Turn Button"));
    EXPECT_FALSE(Shown("Paid Turn Button"));
    // The first opening stores a stamp seven days back, far beyond the one-day wait, which makes
    // the free spin ready at once.
    EXPECT_EQ(engine->prefs.GetString(lucky_spin::LAST_FREE_TURN_TIME_NAME),
              std::to_string(MORNING.AddDays(-7).ticks));
    EXPECT_EQ(TextOf(*popup, "Balance/Amount"), std::to_string(Progress().playerCoin));
}

TEST_F(LuckySpinPopup, EverySectorShowsItsPrizeAsAPictureAndANumber) {
    OpenPopup();
    for (int sector = 1; sector <= 12; ++sector) {
        const SceneObject* slot = popup->FindChild("Circle/Sector" + std::to_string(sector));
        ASSERT_TRUE(slot) << sector;
        const R prize = wheel->sectors[static_cast<std::size_t>(sector - 1)];
        // CoinsOf gives 0 for a booster prize, and that zero selects the "x2" label.
        const int coins = lucky_spin::CoinsOf(prize);
        EXPECT_EQ(TextOf(*slot, "Amount"), coins ? std::to_string(coins) : "x2") << sector;
        EXPECT_EQ(slot->FindChild("Icon")->GetComponent<UIImage>()->sprite,
                  wheel->awardImage[static_cast<std::size_t>(lucky_spin::AwardImageIndex(prize))])
            << sector;
    }
}

TEST_F(LuckySpinPopup, AFreeSpinTurnsForFourSecondsThenPaysTheSectorAtThePointer) {
    OpenPopup();
    // A copy by value, so the payout does not change the numbers it is compared with.
    const ProgressData before = Progress();
    Press("Free Turn Button");
    ASSERT_TRUE(wheel->IsSpinning());
    // The outcome is settled when the spin starts: the final angle is already known, so the prize
    // can be read four seconds before it is paid.
    const R prize = PrizeAt(wheel->FinalAngle());
    EXPECT_EQ(engine->prefs.GetString(lucky_spin::LAST_FREE_TURN_TIME_NAME), std::to_string(MORNING.ticks));

    // No button while it turns; the countdown runs from the start of the spin.
    Wait(1);
    EXPECT_FALSE(Shown("Free Turn Button"));
    EXPECT_FALSE(Shown("Paid Turn Button"));
    EXPECT_EQ(Timer(), "  23:59:59");
    // The wheel turns towards negative angles; after a second it is more than a quarter turn
    // along.
    EXPECT_LT(WheelAngle(), -90);
    // The spin began within Press, so 3.7 s of waiting still falls short of four seconds, and the
    // 0.3 s after it goes past the end.
    Wait(2.7);
    EXPECT_TRUE(wheel->IsSpinning());
    EXPECT_EQ(Progress().playerCoin, before.playerCoin);
    Wait(0.3);

    EXPECT_FALSE(wheel->IsSpinning());
    EXPECT_FLOAT_EQ(WheelAngle(), lucky_spin::RestAngle(wheel->FinalAngle()));
    EXPECT_EQ(Progress().playerCoin, before.playerCoin + lucky_spin::CoinsOf(prize));
    EXPECT_EQ(Count("coinAdd"), 1);
    EXPECT_TRUE(Shown("Delta"));
    // A booster prize has no coins, so its delta shows the two boosters granted: "+2".
    const std::string expected =
        "+" + std::to_string(lucky_spin::IsBoosterPrize(prize) ? 2 : lucky_spin::CoinsOf(prize));
    EXPECT_EQ(TextOf(*popup, "Delta"), expected);
    Wait(1.1);
    EXPECT_FALSE(Shown("Delta"));
}

TEST_F(LuckySpinPopup, TheWheelTicksAsSectorsPassThePointer) {
    OpenPopup();
    Press("Free Turn Button");
    // The final angle is negative, so the sign is flipped to get the degrees turned.
    const float turned = -wheel->FinalAngle();
    Wait(4.2);
    // One tick per sector edge passed, but never more than one a frame.
    const int ticks = Count("wheelTick");
    // Sectors are 30 degrees wide: a turn of 1800 degrees passes 60 edges, and the limit is then
    // 61. The lower bound below catches a wheel that hardly ticks.
    EXPECT_LE(ticks, static_cast<int>(turned / 30) + 1);
    EXPECT_GE(ticks, 40);
}

TEST_F(LuckySpinPopup, ASecondTapWhileTheWheelTurnsStartsNothing) {
    // Enough for a paid spin, so the unchanged balance below shows that the turning wheel refused
    // it, not a lack of coins.
    Progress().SavePlayerCoin(100);
    OpenPopup();
    AnimatedButton* free = popup->FindChild("Free Turn Button")->GetComponent<AnimatedButton>();
    // Both presses come before any frame runs, so the second arrives before the first click has
    // happened.
    free->Press();
    free->Press();
    engine.Run(0.12);
    const float target = wheel->FinalAngle();
    // Calling the handlers directly goes round the buttons, so the wheel itself has to turn a spin
    // down while it moves.
    wheel->TurnWheelButtonClick();
    wheel->TurnWheelForCoins();
    EXPECT_FLOAT_EQ(wheel->FinalAngle(), target);
    EXPECT_EQ(Progress().playerCoin, 100);
    EXPECT_EQ(Count("coinPay"), 0);
}

TEST_F(LuckySpinPopup, AfterAFreeSpinTheNextFreeOneWaitsForTheCountdown) {
    Progress().SavePlayerCoin(0);
    OpenPopup();
    Press("Free Turn Button");
    Wait(4.5);
    const int coins = Progress().playerCoin;
    wheel->TurnWheelForFree();
    EXPECT_FALSE(wheel->IsSpinning());
    EXPECT_NE(Timer(), "  Ready!");
    // A day after the spin the countdown ends and the free spin is back.
    engine.clock->Advance(24 * 3600.0 - 5);
    Wait(0.5);
    EXPECT_EQ(Timer(), "  Ready!");
    EXPECT_TRUE(Shown("Free Turn Button"));
    wheel->TurnWheelButtonClick();
    EXPECT_TRUE(wheel->IsSpinning());
    // A paid spin would have lowered the balance, so this also shows that the new spin was free.
    EXPECT_GE(Progress().playerCoin, coins);
}

TEST_F(LuckySpinPopup, APaidSpinWithExactlyItsCostLeavesNothingAndHidesThePaidButton) {
    // An hour-old stamp leaves 23 of the 24 hours, so the popup opens with only the paid button.
    lucky_spin::StampFreeTurn(engine->prefs, MORNING.AddSeconds(-3600));
    Progress().SavePlayerCoin(25);
    OpenPopup();
    const int saves = Progress().SaveCount();
    EXPECT_EQ(Timer(), "  23:00:00");
    ASSERT_TRUE(Shown("Paid Turn Button"));
    Press("Paid Turn Button");

    EXPECT_TRUE(wheel->IsSpinning());
    EXPECT_EQ(Progress().playerCoin, 0);
    // The payment is one save of its own at the start of the spin; the prize is saved when the
    // spin ends.
    EXPECT_EQ(Progress().SaveCount(), saves + 1);
    EXPECT_EQ(TextOf(*popup, "Delta"), "-25");
    EXPECT_EQ(wheel->DeltaCoinsText->Object().FindChild("Icon")->GetComponent<UIImage>()->sprite,
              wheel->awardImage[0]);
    EXPECT_EQ(Count("coinPay"), 1);
    // Still well inside the four seconds, so no prize has yet raised the balance from zero.
    Wait(0.6);
    EXPECT_EQ(TextOf(*popup, "Balance/Amount"), "0");
    EXPECT_FALSE(Shown("Paid Turn Button"));
    EXPECT_FALSE(Shown("Free Turn Button"));
}

TEST_F(LuckySpinPopup, TheNextSpinStartsFromTheLastRestAngle) {
    // Covers the second spin's cost whatever the first one pays.
    Progress().SavePlayerCoin(200);
    OpenPopup();
    Press("Free Turn Button");
    Wait(4.2);
    const float rest = WheelAngle();
    Press("Paid Turn Button");
    // A hundredth of a second in, the wheel has hardly left where it stopped.
    EXPECT_NEAR(WheelAngle(), rest, 1.0f);
    Wait(4.2);
    EXPECT_FLOAT_EQ(WheelAngle(), lucky_spin::RestAngle(wheel->FinalAngle()));
}

TEST_F(LuckySpinPopup, EachPrizeIsSavedWithItsDeltaAndIcon) {
    OpenPopup();
    // Calling RewardCoins directly reaches all twelve prizes without relying on the draw. Prizes
    // add up over the loop, so the state before is taken afresh in each pass.
    for (int award = 0; award < 12; ++award) {
        const auto prize = static_cast<R>(award);
        const ProgressData before = Progress();
        const int saves = Progress().SaveCount();
        wheel->RewardCoins(prize);
        EXPECT_EQ(Progress().SaveCount(), saves + 1) << award;
        const ProgressData& after = Progress();
        const int coins = lucky_spin::CoinsOf(prize);
        EXPECT_EQ(after.playerCoin, before.playerCoin + coins) << award;
        // One sum over the booster counters serves every prize: it must grow by 2 for a booster
        // and by 0 for coins, whichever counter changes.
        const int boosters = after.singleBreaker + after.rowBreaker + after.columnBreaker +
                             after.rainbowBreaker + after.ovenBreaker + after.beginFiveMoves +
                             after.beginRainbow + after.beginBombBreaker;
        const int boostersBefore = before.singleBreaker + before.rowBreaker + before.columnBreaker +
                                   before.rainbowBreaker + before.ovenBreaker + before.beginFiveMoves +
                                   before.beginRainbow + before.beginBombBreaker;
        EXPECT_EQ(boosters, boostersBefore + (coins ? 0 : 2)) << award;
        EXPECT_EQ(TextOf(*popup, "Delta"), "+" + std::to_string(coins ? coins : 2)) << award;
        EXPECT_EQ(wheel->CoinsDeltaImage->sprite,
                  wheel->awardImage[static_cast<std::size_t>(lucky_spin::AwardImageIndex(prize))])
            << award;
    }
    LogCapture log;
    // Valid prizes are 0 to 11, so 12 matches none and ends in the fallback that writes the log
    // line.
    wheel->RewardCoins(static_cast<R>(12));
    EXPECT_TRUE(log.Contains("Default award"));
}

TEST_F(LuckySpinPopup, ClosingThePopupWhileTheWheelTurnsStillPaysThePrize) {
    Progress().SavePlayerCoin(0);
    OpenPopup();
    Press("Free Turn Button");
    const R prize = PrizeAt(wheel->FinalAngle());
    const ProgressData before = Progress();
    Wait(1);
    popup->GetComponent<Popup>()->Close();
    Wait(0.6);
    // The popup is gone about 1.6 s into a four-second spin, so the prize must have been paid by
    // the closing, not by the wheel coming to rest.
    ASSERT_FALSE(engine->scene.Find("LuckySpinPopup(Clone)"));
    EXPECT_EQ(Progress().playerCoin, before.playerCoin + lucky_spin::CoinsOf(prize));
    const int boosters = Progress().singleBreaker + Progress().rowBreaker + Progress().columnBreaker +
                         Progress().rainbowBreaker + Progress().ovenBreaker + Progress().beginFiveMoves +
                         Progress().beginRainbow + Progress().beginBombBreaker;
    const int boostersBefore = before.singleBreaker + before.rowBreaker + before.columnBreaker +
                               before.rainbowBreaker + before.ovenBreaker + before.beginFiveMoves +
                               before.beginRainbow + before.beginBombBreaker;
    EXPECT_EQ(boosters, boostersBefore + (lucky_spin::IsBoosterPrize(prize) ? 2 : 0));
    // Exactly one sound: closing early must not pay twice.
    EXPECT_EQ(Count("coinAdd"), 1);
}

TEST_F(LuckySpinPopup, TheDrawComesFromTheGamesSeededGenerator) {
    Progress().SavePlayerCoin(1000);
    OpenPopup();
    // The same seed drawn by hand gives the same sector as the wheel's spin.
    Random copy(engine->random.SeedValue());
    // Both generators are reseeded after the popup has opened, so draws made earlier do not
    // matter. They agree only as long as nothing else draws from the engine's generator before the
    // spin does.
    engine->random.Seed(99);
    copy.Seed(99);
    Press("Free Turn Button");
    EXPECT_FLOAT_EQ(wheel->FinalAngle(), lucky_spin::FinalAngle(lucky_spin::DrawSector(copy)));
}

} // namespace
} // namespace sprinkles
