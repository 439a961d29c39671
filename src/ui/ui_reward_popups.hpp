#pragma once

#include "platform/math.hpp"

#include <functional>
#include <string>

namespace sprinkles {

class SceneObject;
class SceneService;

// Template path of a day card of the daily rewards popup (the popups' own paths are map_popups').
namespace reward_popups {
inline const std::string DAILY_REWARD_DAY = "Prefabs/MapScene/Popups/DailyRewardDay";
} // namespace reward_popups

// Registers the daily rewards popup (map_popups::DAILY_REWARDS), its day card and the lucky spin
// popup (map_popups::LUCKY_SPIN).
void RegisterRewardPopups(SceneService& scene);
// The two groups RegisterRewardPopups is made of.
void RegisterDailyRewardsPopup(SceneService& scene);
void RegisterLuckySpinPopup(SceneService& scene);

// A small celebration under a popup: gold sparkles burst at a point of the popup.
void PlayRewardBurst(SceneObject& popup, Vec2 at);
// Coins fly from one point of the popup to another, one after the other; each arrival calls
// onArrive with its number (1 to count), so that a balance can count up as they land.
void FlyCoins(SceneObject& popup, Vec2 from, Vec2 to, int count, std::function<void(int)> onArrive);
// Pops an object: it jumps a little larger and settles back to its size.
void PopIn(SceneObject& object);

} // namespace sprinkles
