/*
 * Turns a random draw into a wheel position and a prize, and keeps the time of the last free spin.
 * An index from DrawSector becomes a clockwise angle in FinalAngle, RestAngle removes the whole
 * turns, and SectorAtRest converts the remainder, as whole degrees, to a sector number. Booster
 * prizes are credited through GameData's saving setters. The free-spin time travels as decimal
 * tick text in the preferences, written by StampFreeTurn and read back by LastFreeTurn.
 */
#include "progress/lucky_spin.hpp"

#include "platform/log.hpp"
#include "platform/pref_store.hpp"
#include "platform/random.hpp"
#include "progress/game_data.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace sprinkles::lucky_spin {

namespace {
using R = LUCKY_SPIN_REWARDS;
// The range test and the picture index rely on the booster values being contiguous, 4 to 11; a
// prize inserted between them would count as a booster.
constexpr int FIRST_BOOSTER = static_cast<int>(R::SINGLE_BREAKER_REWARD);
constexpr int LAST_BOOSTER = static_cast<int>(R::BEGIN_BOMB_BREAKER_REWARD);
constexpr int DAYS_BEFORE_FIRST_SPIN = 7;

std::optional<std::int64_t> ParseTicks(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    // The whole text has to be a number: "12a" stops before the end, an empty text has no digits,
    // and a value beyond 64 bits reports an error. Negative ticks are refused too.
    if (error != std::errc{} || at != end || value < 0)
        return std::nullopt;
    return value;
}
} // namespace

// Index 0 is Sector1. Coin prizes stand at every third place (indices 0, 3, 6 and 9), with two
// boosters after each.
std::array<LUCKY_SPIN_REWARDS, SECTOR_COUNT> DefaultSectors() {
    return {R::THIRTY_COINS_REWARD, R::SINGLE_BREAKER_REWARD, R::ROW_BREAKER_REWARD,
            R::TEN_COINS_REWARD,    R::COL_BREAKER_REWARD,    R::RAINBOW_BREAKER_REWARD,
            R::TWENTY_COINS_REWARD, R::OVEN_BREAKER_REWARD,   R::BEGIN_FIVE_MOVE_REWARD,
            R::FIVE_COINS_REWARD,   R::BEGIN_RAINBOW_REWARD,  R::BEGIN_BOMB_BREAKER_REWARD};
}

int CoinsOf(LUCKY_SPIN_REWARDS award) {
    switch (award) {
    case R::FIVE_COINS_REWARD:
        return 5;
    case R::TEN_COINS_REWARD:
        return 10;
    case R::TWENTY_COINS_REWARD:
        return 20;
    case R::THIRTY_COINS_REWARD:
        return 30;
    default:
        return 0;
    }
}

bool IsBoosterPrize(LUCKY_SPIN_REWARDS award) {
    const int value = static_cast<int>(award);
    return value >= FIRST_BOOSTER && value <= LAST_BOOSTER;
}

int AwardImageIndex(LUCKY_SPIN_REWARDS award) {
    // For example, OVEN_BREAKER_REWARD is 8, so its picture is 8 - 4 + 1 = 5.
    return IsBoosterPrize(award) ? static_cast<int>(award) - FIRST_BOOSTER + 1 : 0;
}

float SpinEase(float p) {
    // Progress is not clamped, so callers must keep it within 0 to 1. Halfway, 0.125 * (0.5 * (3 -
    // 15) + 10) gives 0.5.
    return p * p * p * (p * (6 * p - 15) + 10);
}

int DrawSector(Random& random) {
    return random.Range(0, SECTOR_COUNT);
}

float FinalAngle(int drawnIndex) {
    // Index 0 gives -(30 + 1800) = -1830 and index 11 gives -2160.
    const float sectorAngle = SECTOR_DEGREES * static_cast<float>(drawnIndex + 1);
    return -(sectorAngle + FULL_TURNS_DEGREES);
}

float RestAngle(float finalAngle) {
    // fmod keeps the sign of its first argument, so -1830 becomes -30, and -2160 comes to zero
    // rather than -360.
    return std::fmod(finalAngle, 360.f);
}

std::optional<int> SectorAtRest(int restAngle) {
    // 0 shows Sector1; each further 30 degrees clockwise brings the previous sector round.
    if (restAngle > 0 || restAngle <= -360 || restAngle % 30 != 0)
        return std::nullopt;
    const int steps = -restAngle / 30;
    // One step (-30) gives 12 + 1 - 1 = 12 and eleven steps (-330) give 2. Zero steps needs its
    // own case because the formula would yield 13.
    return steps == 0 ? 1 : SECTOR_COUNT + 1 - steps;
}

// The setters take absolute stocks, so the count is added to the current one here. A coin prize
// changes nothing, which leaves crediting it to the caller.
bool GiveBoosters(GameData& data, LUCKY_SPIN_REWARDS award, int count) {
    switch (award) {
    case R::SINGLE_BREAKER_REWARD:
        data.SaveSingleBreaker(data.singleBreaker + count);
        return true;
    case R::ROW_BREAKER_REWARD:
        data.SaveRowBreaker(data.rowBreaker + count);
        return true;
    case R::COL_BREAKER_REWARD:
        data.SaveColumnBreaker(data.columnBreaker + count);
        return true;
    case R::RAINBOW_BREAKER_REWARD:
        data.SaveRainbowBreaker(data.rainbowBreaker + count);
        return true;
    case R::OVEN_BREAKER_REWARD:
        data.SaveOvenBreaker(data.ovenBreaker + count);
        return true;
    case R::BEGIN_FIVE_MOVE_REWARD:
        data.SaveBeginFiveMoves(data.beginFiveMoves + count);
        return true;
    case R::BEGIN_RAINBOW_REWARD:
        data.SaveBeginRainbow(data.beginRainbow + count);
        return true;
    case R::BEGIN_BOMB_BREAKER_REWARD:
        data.SaveBeginBombBreaker(data.beginBombBreaker + count);
        return true;
    default:
        return false;
    }
}

DateTime LastFreeTurn(PrefStore& prefs, DateTime now) {
    const std::string text = prefs.GetString(LAST_FREE_TURN_TIME_NAME);
    std::optional<std::int64_t> ticks = ParseTicks(text);
    if (!ticks) {
        // A missing key is normal on the first run; only a value that is present but unreadable is
        // logged.
        if (prefs.HasKey(LAST_FREE_TURN_TIME_NAME))
            Log("Lucky spin: the stored " + LAST_FREE_TURN_TIME_NAME + " '" + text +
                "' is not a tick count; the free spin is offered again");
        ticks = now.AddDays(-DAYS_BEFORE_FIRST_SPIN).ticks;
        // Storing the substitute lets later calls read the same time instead of one that moves
        // along with the clock.
        prefs.SetString(LAST_FREE_TURN_TIME_NAME, std::to_string(*ticks));
    }
    // A free spin stamped in the future (the clock was set back) waits no longer than a full period.
    return DateTime{std::min(*ticks, now.ticks), now.utcOffsetMinutes};
}

void StampFreeTurn(PrefStore& prefs, DateTime now) {
    prefs.SetString(LAST_FREE_TURN_TIME_NAME, std::to_string(now.ticks));
    // Flushed at once: the spin is free only once per period, even if the game ends before the prize.
    prefs.Save();
}

} // namespace sprinkles::lucky_spin
