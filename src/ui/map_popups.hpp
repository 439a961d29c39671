#pragma once

#include <string>

namespace sprinkles {

class SceneService;

// Template paths of the map screen's popups; an opened popup is named after the last part of its
// path with "(Clone)" appended ("LevelPopup(Clone)").
namespace map_popups {
inline const std::string LEVEL = "Prefabs/MapScene/Popups/LevelPopup";
inline const std::string SHOP = "Prefabs/MapScene/Popups/ShopPopupMap";
inline const std::string LIFE = "Prefabs/MapScene/Popups/LifePopup";
inline const std::string DAILY_REWARDS = "Prefabs/MapScene/Popups/DailyRewardsPopup";
inline const std::string LUCKY_SPIN = "Prefabs/MapScene/Popups/LuckySpinPopup";
inline const std::string PACKAGE = "Prefabs/MapScene/Popups/PackagePopup";
inline const std::string BEGIN_BOOSTER_1 = "Prefabs/MapScene/Popups/BeginBooster1Popup";
inline const std::string BEGIN_BOOSTER_2 = "Prefabs/MapScene/Popups/BeginBooster2Popup";
inline const std::string BEGIN_BOOSTER_3 = "Prefabs/MapScene/Popups/BeginBooster3Popup";
} // namespace map_popups

// The name an opened popup of a template path carries: its last part and "(Clone)".
std::string OpenPopupName(const std::string& templatePath);

// Registers every popup template of the map screen: the level popup, the coin shop, the lives
// popup, the booster inventory, the purchase popups of the three start boosters, the daily rewards
// and the lucky spin.
void RegisterMapPopups(SceneService& scene);

// The parts RegisterMapPopups is made of.
void RegisterLevelPopup(SceneService& scene);
void RegisterShopPopupMap(SceneService& scene);
void RegisterLifePopup(SceneService& scene);
void RegisterPackagePopup(SceneService& scene);
void RegisterBeginBoosterPopups(SceneService& scene);

} // namespace sprinkles
