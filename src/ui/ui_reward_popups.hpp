#pragma once

#include "platform/math.hpp"

#include <functional>
#include <string>

namespace sprinkles {

class SceneObject;
class SceneService;

// Template paths of the map's daily rewards and lucky spin popups; an opened popup is named after
// the last part of its path with "(Clone)" appended ("DailyRewardsPopup(Clone)").
namespace reward_popups {
inline const std::string DAILY_REWARDS = "Prefabs/MapScene/Popups/DailyRewardsPopup";
inline const std::string DAILY_REWARD_DAY = "Prefabs/MapScene/Popups/DailyRewardDay";
inline const std::string LUCKY_SPIN = "Prefabs/MapScene/Popups/LuckySpinPopup";
} // namespace reward_popups

// Registers the daily rewards popup, its day cell and the lucky spin popup.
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
