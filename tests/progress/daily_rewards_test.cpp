/*
 * Drives the daily reward calendar in a headless engine with a clock the tests set. A claim lies
 * in the preferences as a day and a time; CheckRewards works out from them which day is due, and
 * ClaimPrize pays that day into GameData, saves the coins and stores the new claim. CheckRewards
 * has to run before a claim, since it sets availableReward. Later tests move the component's own
 * timer, by frames or directly, to reach the next day.
 */
#include "progress/daily_rewards.hpp"

#include "progress/game_data.hpp"
#include "progress/save_file.hpp"
#include "support/cue_audio.hpp"
#include "support/headless_engine.hpp"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

namespace sprinkles {
namespace {

using testing::FreshTempDir;
using testing::HeadlessEngine;

// Noon on a winter day in a place one hour east of UTC.
const DateTime NOON = DateTime::FromParts(2026, 1, 10, 12, 0, 0, 60);

class DailyRewardsTest : public ::testing::Test {
protected:
    // Declared before the engine because members are initialised in this order and the engine is
    // built on the folder.
    std::filesystem::path dir = FreshTempDir("daily-rewards");
    HeadlessEngine engine{dir};
    GameData* data = nullptr;

    // The clock is set before a test first asks for DailyRewards, whose timer starts from it.
    DailyRewardsTest() {
        engine.clock->Set(NOON);
        data = engine->scene.Create("GameData")->AddComponent<GameData>();
        testing::AddCueNamedAudio(*engine);
    }

    DailyRewards& Rewards() { return DailyRewards::Instance(); }
    PrefStore& Prefs() { return engine->prefs; }

    // A claim of a day stored as the game stores it, some hours before now.
    void StoreClaim(int day, double hoursAgo) {
        Prefs().SetInt(DailyRewards::LAST_REWARD, day);
        Prefs().SetString(DailyRewards::LAST_REWARD_TIME,
                          NOON.AddSeconds(-hoursAgo * 3600).ToRoundTripString());
    }

    // Reads the save file afresh, so a claim that changed the coins in memory but did not save
    // them is noticed.
    int CoinsOnDisk() {
        ProgressData onDisk;
        EXPECT_EQ(ReadSaveFile(data->SavePath(), onDisk).status, SaveFileRead::LOADED);
        return onDisk.playerCoin;
    }

    // Returns the backend's whole record of one-shot clips, so comparing it also shows that
    // nothing else was played.
    std::vector<std::string> Cues() const {
        std::vector<std::string> names;
        for (const auto& play : engine.backend->audio.oneShots)
            names.push_back(play.clip);
        return names;
    }
};

TEST_F(DailyRewardsTest, WithNothingStoredDayOneIsDue) {
    Rewards().CheckRewards();
    EXPECT_EQ(Rewards().availableReward, 1);
    EXPECT_EQ(Rewards().lastReward, 0);
    EXPECT_EQ(Rewards().timer, NOON);
}

// What the calendar offers for a stored claim of a day, some hours ago (negative: the clock was set
// back below the time of the claim).
struct ClaimCase {
    const char* name;
    int storedDay;
    double hoursAgo;
    int available;
    int last;
};

// Runs the same check for each ClaimCase; the fixture is built anew for each, so no claim carries
// over.
class DailyRewardsCases : public DailyRewardsTest, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(DailyRewardsCases, TheDueDayFollowsTheTimeSinceTheLastClaim) {
    const ClaimCase& c = GetParam();
    StoreClaim(c.storedDay, c.hoursAgo);
    Rewards().CheckRewards();
    EXPECT_EQ(Rewards().availableReward, c.available);
    EXPECT_EQ(Rewards().lastReward, c.last);
}

// The time since the claim decides. After 23 hours nothing is due (0), after 30 hours day 1 leads
// to day 2, and after 50 hours the streak is lost: day 1 is due and lastReward falls to 0. A claim
// lying in the future counts by its distance: 10 hours ahead gives nothing, 30 hours ahead gives
// the next day, so a clock set back cannot lock the calendar for long. Stored days 7, 9 and -2
// lead back to day 1.
INSTANTIATE_TEST_SUITE_P(
    Claims, DailyRewardsCases,
    ::testing::Values(ClaimCase{"same_day", 1, 23, 0, 1}, ClaimCase{"next_day", 1, 30, 2, 1},
                      ClaimCase{"just_a_day", 3, 24, 4, 3}, ClaimCase{"just_under_two_days", 3, 47.99, 4, 3},
                      ClaimCase{"missed_a_day", 1, 50, 1, 0}, ClaimCase{"last_day_wraps", 7, 30, 1, 0},
                      ClaimCase{"clock_set_back_a_day", 3, -30, 4, 3},
                      ClaimCase{"clock_set_back_hours", 3, -10, 0, 3},
                      ClaimCase{"day_beyond_a_shorter_calendar", 9, 30, 1, 0},
                      ClaimCase{"damaged_negative_day", -2, 30, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DailyRewardsTest, HoursAreCountedInRealTimeAcrossAChangeOfTheLocalOffset) {
    // Claimed at 12:00 in winter time (+01:00), 11:00 UTC; now 12:00 the next day in summer time
    // (+02:00), 10:00 UTC: only 23 hours have passed.
    Prefs().SetInt(DailyRewards::LAST_REWARD, 2);
    Prefs().SetString(DailyRewards::LAST_REWARD_TIME, "2026-03-28T12:00:00.0000000+01:00");
    // The last argument is the offset from UTC in minutes: 120 is +02:00, as 60 in NOON is +01:00.
    engine.clock->Set(DateTime::FromParts(2026, 3, 29, 12, 0, 0, 120));
    Rewards().CheckRewards();
    EXPECT_EQ(Rewards().availableReward, 0);
}

TEST_F(DailyRewardsTest, AClaimPaysTheDaysCoinsSavesThemAndStoresTheClaim) {
    StoreClaim(2, 30);
    std::vector<int> raised;
    Rewards().onClaimPrize.Subscribe([&](int day) { raised.push_back(day); });
    Rewards().CheckRewards();
    const int before = data->playerCoin;

    Rewards().ClaimPrize(3);

    EXPECT_EQ(raised, std::vector<int>{3});
    // Days count from 1 and the rewards from index 0, so day 3 pays rewards[2].
    EXPECT_EQ(data->playerCoin, before + Rewards().rewards[2]);
    EXPECT_EQ(CoinsOnDisk(), before + Rewards().rewards[2]);
    EXPECT_EQ(Prefs().GetInt(DailyRewards::LAST_REWARD), 3);
    EXPECT_EQ(Prefs().GetString(DailyRewards::LAST_REWARD_TIME), "2026-01-10T12:00:00.0000000+01:00");
    EXPECT_EQ(Cues(), std::vector<std::string>{"coinAdd"});
    EXPECT_EQ(Rewards().availableReward, 0);
    EXPECT_EQ(Rewards().lastReward, 3);
}

TEST_F(DailyRewardsTest, TheClaimReachesThePreferenceFileWithTheCoins) {
    Rewards().CheckRewards();
    // The test does not save the preferences itself, so the claim must have written them by the
    // time ClaimPrize returns.
    Rewards().ClaimPrize(1);
    // A fresh store on the same folder, as after a crash: the claim is there, so it cannot be paid
    // twice.
    PrefStore reread(Prefs().File());
    EXPECT_EQ(reread.GetInt(DailyRewards::LAST_REWARD), 1);
    EXPECT_FALSE(reread.GetString(DailyRewards::LAST_REWARD_TIME).empty());
}

TEST_F(DailyRewardsTest, ASecondClaimOfTheSameDayPaysNothing) {
    Rewards().CheckRewards();
    std::vector<int> already;
    Rewards().onPrizeAlreadyClaimed.Subscribe([&](int day) { already.push_back(day); });
    Rewards().ClaimPrize(1);
    const int after = data->playerCoin;
    const int saves = data->SaveCount();

    // The claim button's second tap claims "the available day", which is now none (0).
    Rewards().ClaimPrize(Rewards().availableReward);
    Rewards().ClaimPrize(1);
    Rewards().ClaimPrize(2);

    EXPECT_EQ(data->playerCoin, after);
    EXPECT_EQ(data->SaveCount(), saves);
    // Three more calls, for days 0, 1 and 2, raise the event just once, with day 1. Day 2 is not
    // due yet, so asking for it pays nothing either.
    EXPECT_EQ(already, std::vector<int>{1});
}

TEST_F(DailyRewardsTest, AWholeCalendarPaysEveryDayOnceAndThenStartsAgain) {
    const int before = data->playerCoin;
    const auto& days = Rewards().rewards;
    for (std::size_t k = 0; k < days.size(); ++k) {
        Rewards().CheckRewards();
        ASSERT_EQ(Rewards().availableReward, static_cast<int>(k) + 1);
        Rewards().ClaimPrize(Rewards().availableReward);
        // Moves the component's timer, not the engine's clock. 25 hours falls where the next day
        // is due: after 23 hours there would be nothing to claim, and after 50 the calendar would
        // start over.
        Rewards().timer = Rewards().timer.AddSeconds(25 * 3600.0);
    }
    EXPECT_EQ(data->playerCoin, before + std::accumulate(days.begin(), days.end(), 0));
    Rewards().CheckRewards();
    EXPECT_EQ(Rewards().availableReward, 1);
    EXPECT_EQ(Rewards().lastReward, 0);
}

TEST_F(DailyRewardsTest, TheClockCountsWholeSecondsOfFrameTime) {
    Rewards().CheckRewards();
    engine.Run(0.95);
    EXPECT_EQ(Rewards().timer, NOON);
    engine.Run(0.1);
    EXPECT_EQ(Rewards().timer, NOON.AddSeconds(1));
    // Frame time left over from one second counts towards the next: a 0.7 s frame, then 0.7 s more.
    engine.Frame(700'000);
    EXPECT_EQ(Rewards().timer, NOON.AddSeconds(1));
    engine.Frame(700'000);
    EXPECT_EQ(Rewards().timer, NOON.AddSeconds(2));
    // The two runs left about 0.05 s over. The frames bring that to 0.75 s (no tick), 1.45 s (one
    // tick, 0.45 s kept) and now 1.15 s (another tick).
    engine.Frame(700'000);
    EXPECT_EQ(Rewards().timer, NOON.AddSeconds(3));
}

TEST_F(DailyRewardsTest, RightAfterAClaimTheNextDayIsExactlyADayAway) {
    Rewards().CheckRewards();
    Rewards().ClaimPrize(1);
    EXPECT_DOUBLE_EQ(Rewards().SecondsUntilNextReward(), 86'400);
    // Slightly more than a second, so that one whole second is counted: 86,400 becomes 86,399.
    engine.Run(1.02);
    EXPECT_DOUBLE_EQ(Rewards().SecondsUntilNextReward(), 86'399);
}

TEST_F(DailyRewardsTest, AnUnreadableClaimTimeIsReportedAndDayOneIsDue) {
    Prefs().SetInt(DailyRewards::LAST_REWARD, 4);
    Prefs().SetString(DailyRewards::LAST_REWARD_TIME, "yesterday-ish");
    LogCapture log;
    Rewards().CheckRewards();
    // Without a readable time the stored day 4 counts for nothing, and the calendar starts over.
    EXPECT_EQ(Rewards().availableReward, 1);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("LastRewardTime 'yesterday-ish'"));
}

TEST_F(DailyRewardsTest, ResetForgetsTheClaims) {
    // A claim two hours old would leave nothing due, so day 1 being offered afterwards shows that
    // it is forgotten.
    StoreClaim(3, 2);
    Rewards().Reset();
    EXPECT_FALSE(Prefs().HasKey(DailyRewards::LAST_REWARD));
    EXPECT_FALSE(Prefs().HasKey(DailyRewards::LAST_REWARD_TIME));
    Rewards().CheckRewards();
    EXPECT_EQ(Rewards().availableReward, 1);
}

TEST_F(DailyRewardsTest, TheClockObjectIsFoundAgainAndOutlivesScreens) {
    DailyRewards& first = Rewards();
    EXPECT_TRUE(first.Object().dontDestroyOnLoad);
    EXPECT_EQ(&Rewards(), &first);
    // Asking again must not add a second clock to the scene, and a screen change must not remove
    // the first, or the counted time would be lost.
    EXPECT_EQ(engine->scene.FindAll<DailyRewards>().size(), 1u);
}

} // namespace
} // namespace sprinkles
