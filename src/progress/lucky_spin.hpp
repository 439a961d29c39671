#pragma once

#include "platform/local_clock.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace sprinkles {

class GameData;
class PrefStore;
class Random;

// The prizes of the lucky wheel's sectors.
enum class LUCKY_SPIN_REWARDS : std::int32_t {
    FIVE_COINS_REWARD = 0,
    TEN_COINS_REWARD = 1,
    TWENTY_COINS_REWARD = 2,
    THIRTY_COINS_REWARD = 3,
    SINGLE_BREAKER_REWARD = 4,
    ROW_BREAKER_REWARD = 5,
    COL_BREAKER_REWARD = 6,
    RAINBOW_BREAKER_REWARD = 7,
    OVEN_BREAKER_REWARD = 8,
    BEGIN_FIVE_MOVE_REWARD = 9,
    BEGIN_RAINBOW_REWARD = 10,
    BEGIN_BOMB_BREAKER_REWARD = 11,
};

// The rules of the lucky wheel that need no screen: prizes, angles, the turn's curve and the stored
// time of the last free spin.
namespace lucky_spin {

// Sectors on the wheel, 30 degrees each.
inline constexpr int SECTOR_COUNT = 12;
// Degrees of one sector.
inline constexpr float SECTOR_DEGREES = 30;
// Seconds a spin takes from start to rest.
inline constexpr float SPIN_SECONDS = 4;
// Five full turns before the drawn sector.
inline constexpr float FULL_TURNS_DEGREES = 1800;
// Preference key of the local time of the last free spin, in .NET ticks as decimal text.
inline const std::string LAST_FREE_TURN_TIME_NAME = "LastFreeTurnTimeTicks";

// The prizes of Sector1 to Sector12 when the wheel is made.
std::array<LUCKY_SPIN_REWARDS, SECTOR_COUNT> DefaultSectors();

// Coins of a coin prize (5, 10, 20, 30); 0 for a booster prize.
int CoinsOf(LUCKY_SPIN_REWARDS award);
// True for the eight booster prizes.
bool IsBoosterPrize(LUCKY_SPIN_REWARDS award);
// Index of the prize's picture: 0 the coin, 1 to 8 the boosters in prize order.
int AwardImageIndex(LUCKY_SPIN_REWARDS award);
// The smootherstep curve of the turn: 0 at 0, 1 at 1, with no speed at either end.
float SpinEase(float progress);
// Draws the sector angle index of a spin (0 to 11, each equally likely) from the game's generator.
int DrawSector(Random& random);
// The wheel's angle at the end of a spin whose draw picked sector angle index 0 to 11 (30 to 360
// degrees): five turns plus that angle, clockwise (negative).
float FinalAngle(int drawnIndex);
// The angle a spin comes to rest at, between -360 and 0: the final angle less its whole turns.
float RestAngle(float finalAngle);
// The sector (1 to 12) that a whole-degree rest angle brings to the pointer; empty when the angle
// is not one of the twelve rest angles.
std::optional<int> SectorAtRest(int restAngle);
// Adds a booster prize to its stock and saves; false for a coin prize.
bool GiveBoosters(GameData& data, LUCKY_SPIN_REWARDS award, int count);

// The stored time of the last free spin. When nothing is stored yet, a time a week back is stored
// first so that the very first free spin is ready at once; a damaged value is treated the same way.
DateTime LastFreeTurn(PrefStore& prefs, DateTime now);
// Stores the time of a free spin.
void StampFreeTurn(PrefStore& prefs, DateTime now);

} // namespace lucky_spin
} // namespace sprinkles
