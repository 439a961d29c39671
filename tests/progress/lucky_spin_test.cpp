/*
 * Tests the lucky wheel from the draw to the saved prize. The pure functions come first: a drawn
 * index becomes a final angle, which is reduced to a rest angle and then to a sector. The easing
 * curve, the evenness of the draw and the sorting of prizes into coins and boosters are checked
 * next. The remaining tests use a fixture with a fresh directory, because they look at what
 * reaches the save file and the preferences.
 */
#include "progress/lucky_spin.hpp"

#include "platform/random.hpp"
#include "progress/game_data.hpp"
#include "progress/save_file.hpp"
#include "support/headless_engine.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace sprinkles {
namespace {

using testing::FreshTempDir;
using testing::HeadlessEngine;
using R = LUCKY_SPIN_REWARDS;

TEST(LuckySpinAngles, EachRestAngleBringsItsSectorToThePointer) {
    // Indexed by steps of -30 degrees: at 0 the pointer is on sector 1, at -30 on sector 12, and
    // at -330 on sector 2.
    const std::array<int, 12> sectorAt{1, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(lucky_spin::SectorAtRest(-30 * k), sectorAt[static_cast<std::size_t>(k)]) << -30 * k;
    // An angle gives a sector only if it is one of the twelve stops within a single turn. Positive
    // angles, angles between stops, a full turn of -360 and an unreduced -1830 all give no value.
    for (int off : {30, -15, -360, -1830, 1})
        EXPECT_FALSE(lucky_spin::SectorAtRest(off)) << off;
}

TEST(LuckySpinAngles, ASpinTurnsFiveTimesPlusTheDrawnSectorAndRestsWithinOneTurn) {
    // Drawn angle 30 (index 0) rests at -30 and pays Sector12; drawn angle 360 rests at 0, Sector1.
    EXPECT_FLOAT_EQ(lucky_spin::FinalAngle(0), -1830);
    // -1830 is five turns of -360 and a further -30, so -30 is what remains. For index 11 the sum
    // is -2160, exactly six turns, which rests at 0.
    EXPECT_FLOAT_EQ(lucky_spin::RestAngle(lucky_spin::FinalAngle(0)), -30);
    EXPECT_EQ(lucky_spin::SectorAtRest(static_cast<int>(lucky_spin::RestAngle(lucky_spin::FinalAngle(0)))),
              12);
    EXPECT_FLOAT_EQ(lucky_spin::FinalAngle(11), -2160);
    EXPECT_EQ(lucky_spin::SectorAtRest(static_cast<int>(lucky_spin::RestAngle(lucky_spin::FinalAngle(11)))),
              1);
    for (int i = 0; i < 12; ++i) {
        const float rest = lucky_spin::RestAngle(lucky_spin::FinalAngle(i));
        EXPECT_TRUE(rest <= 0 && rest > -360) << i;
        // The cast to int drops any fraction, so this also needs RestAngle to give whole degrees:
        // -29.99 would become -29, which is not a stop.
        EXPECT_TRUE(lucky_spin::SectorAtRest(static_cast<int>(rest))) << i;
    }
}

TEST(LuckySpinAngles, TheTurnStartsAndStopsSmoothly) {
    EXPECT_FLOAT_EQ(lucky_spin::SpinEase(0), 0);
    EXPECT_FLOAT_EQ(lucky_spin::SpinEase(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(lucky_spin::SpinEase(1), 1);
    // Slow at both ends: the first and last hundredth move the wheel far less than a hundredth.
    EXPECT_LT(lucky_spin::SpinEase(0.01f), 0.0001f);
    // These bounds ask for more than a simple cubic ease: 3t² - 2t³ gives about 0.0003 at 0.01 and
    // would fail.
    EXPECT_GT(lucky_spin::SpinEase(0.99f), 0.9999f);
    float previous = 0;
    for (int k = 1; k <= 100; ++k) {
        const float e = lucky_spin::SpinEase(static_cast<float>(k) / 100);
        // The eased value may pause but must not fall, or the wheel would turn backwards during a
        // spin.
        EXPECT_GE(e, previous);
        previous = e;
    }
}

TEST(LuckySpinDraw, ASeededRunDrawsEverySectorAboutEquallyOften) {
    // The fixed seed makes the run repeatable, so the statistical limit below does not fail now
    // and then by chance.
    Random random(2024);
    std::array<int, 12> counts{};
    constexpr int DRAWS = 12'000;
    for (int k = 0; k < DRAWS; ++k) {
        const int drawn = lucky_spin::DrawSector(random);
        // Must stop the test at once, because the next line uses the value as an array index.
        ASSERT_TRUE(drawn >= 0 && drawn < 12) << drawn;
        ++counts[static_cast<std::size_t>(drawn)];
    }
    // Chi-square with 11 degrees of freedom stays below 31.3 in 999 runs of 1000.
    double chiSquare = 0;
    // With 12,000 draws over 12 sectors, 1000 are expected for each. A sector drawn 1100 times
    // would add 10 to the sum.
    for (int c : counts)
        chiSquare += (c - 1000.0) * (c - 1000.0) / 1000.0;
    EXPECT_LT(chiSquare, 31.3);
}

TEST(LuckySpinPrizes, CoinAndBoosterPrizesAreTellable) {
    const std::array<int, 4> coins{5, 10, 20, 30};
    // Awards 0 to 3 are coins and 4 to 11 are boosters. Booster images are numbered from 1, so
    // award 4 has image 1 and award 11 has image 8, while coin prizes give 0.
    for (int award = 0; award < 12; ++award) {
        const auto prize = static_cast<R>(award);
        EXPECT_EQ(lucky_spin::CoinsOf(prize), award < 4 ? coins[static_cast<std::size_t>(award)] : 0);
        EXPECT_EQ(lucky_spin::IsBoosterPrize(prize), award >= 4);
        EXPECT_EQ(lucky_spin::AwardImageIndex(prize), award >= 4 ? award - 3 : 0);
    }
}

class LuckySpinSaved : public ::testing::Test {
protected:
    // The order of these members matters: the engine is built from the directory, and the data
    // component is created in the engine's scene.
    std::filesystem::path dir = FreshTempDir("lucky-spin");
    HeadlessEngine engine{dir};
    GameData* data = engine->scene.Create("GameData")->AddComponent<GameData>();
};

TEST_F(LuckySpinSaved, EachBoosterPrizeAddsToItsOwnStockAndSaves) {
    // Listed in award order, so that award 4 belongs to the first entry and award 11 to the last.
    // A reordering here would test the wrong stock.
    const std::array<int ProgressData::*, 8> stocks{
        &ProgressData::singleBreaker,  &ProgressData::rowBreaker,      &ProgressData::columnBreaker,
        &ProgressData::rainbowBreaker, &ProgressData::ovenBreaker,     &ProgressData::beginFiveMoves,
        &ProgressData::beginRainbow,   &ProgressData::beginBombBreaker};
    for (int award = 4; award < 12; ++award) {
        // Copies just the ProgressData part of the component, as the state to compare with after
        // the prize is given.
        const ProgressData before = *data;
        ASSERT_TRUE(lucky_spin::GiveBoosters(*data, static_cast<R>(award), 2));
        // Read back from disk into a new object, which shows that GiveBoosters saved the change
        // and did not merely update memory.
        ProgressData onDisk;
        ASSERT_EQ(ReadSaveFile(data->SavePath(), onDisk).status, SaveFileRead::LOADED);
        for (std::size_t k = 0; k < stocks.size(); ++k) {
            const int expected = before.*stocks[k] + (static_cast<int>(k) == award - 4 ? 2 : 0);
            EXPECT_EQ(data->*stocks[k], expected) << "prize " << award << ", stock " << k;
            EXPECT_EQ(onDisk.*stocks[k], expected) << "prize " << award << ", stock " << k;
        }
        EXPECT_EQ(data->playerCoin, before.playerCoin);
    }
    // A coin prize is refused with false, so the caller has to handle coins separately.
    EXPECT_FALSE(lucky_spin::GiveBoosters(*data, R::TWENTY_COINS_REWARD, 2));
}

TEST_F(LuckySpinSaved, TheFirstLookStoresAFreeSpinAWeekBack) {
    const DateTime now = DateTime::FromParts(2026, 5, 1, 9);
    const DateTime last = lucky_spin::LastFreeTurn(engine->prefs, now);
    // With nothing stored yet, the last free turn counts as a week ago, and that date is written
    // back as a decimal tick count.
    EXPECT_EQ(last, now.AddDays(-7));
    EXPECT_EQ(engine->prefs.GetString(lucky_spin::LAST_FREE_TURN_TIME_NAME),
              std::to_string(now.AddDays(-7).ticks));
}

TEST_F(LuckySpinSaved, AFreeSpinIsStoredAsTicksAndFlushed) {
    const DateTime now = DateTime::FromParts(2026, 5, 1, 9, 30, 15);
    lucky_spin::StampFreeTurn(engine->prefs, now);
    // 2026-05-01 09:30:15 in .NET ticks.
    EXPECT_EQ(engine->prefs.GetString(lucky_spin::LAST_FREE_TURN_TIME_NAME), "639132246150000000");
    // A second store opened on the same file sees the stamp only if it was written out, not just
    // held in memory.
    PrefStore reread(engine->prefs.File());
    // Asked a minute later, so the stamp lies in the past and is not subject to the limit on
    // future stamps.
    EXPECT_EQ(lucky_spin::LastFreeTurn(reread, now.AddSeconds(60)), now);
}

TEST_F(LuckySpinSaved, ADamagedOrFutureStampNeverBlocksTheWheelForLong) {
    const DateTime now = DateTime::FromParts(2026, 5, 1, 9);
    engine->prefs.SetString(lucky_spin::LAST_FREE_TURN_TIME_NAME, "12ab");
    LogCapture log;
    // Text that merely starts with digits is not accepted as 12. It is logged and treated like a
    // first look, a week back.
    EXPECT_EQ(lucky_spin::LastFreeTurn(engine->prefs, now), now.AddDays(-7));
    EXPECT_TRUE(log.Contains("'12ab' is not a tick count"));
    // Stamped a month ahead (the clock was set back since): counted from now, one period at most.
    engine->prefs.SetString(lucky_spin::LAST_FREE_TURN_TIME_NAME, std::to_string(now.AddDays(30).ticks));
    EXPECT_EQ(lucky_spin::LastFreeTurn(engine->prefs, now), now);
}

} // namespace
} // namespace sprinkles
