#pragma once

#include "core/screen_names.hpp"

#include <string>

namespace sprinkles {

class SceneService;

// Template paths of the play screen's popups; an opened popup is named after the last part of its
// path with "(Clone)" appended ("LosePopup(Clone)").
namespace play_popups {
inline const std::string TARGET = "Prefabs/PlayScene/Popups/TargetPopup";
inline const std::string PLUS_5_MOVES = "Prefabs/PlayScene/Popups/Plus5MovesPopup";
inline const std::string AMAZING = "Prefabs/PlayScene/Popups/AmazingPopup";
inline const std::string EXCELLENT = "Prefabs/PlayScene/Popups/ExcellentPopup";
inline const std::string GREAT = "Prefabs/PlayScene/Popups/GreatPopup";
inline const std::string COMPLETED = "Prefabs/PlayScene/Popups/CompletedPopup";
inline const std::string NO_MATCHES = "Prefabs/PlayScene/Popups/NoMatchesdPopup";
inline const std::string WIN = "Prefabs/PlayScene/Popups/WinPopup";
inline const std::string LOSE = "Prefabs/PlayScene/Popups/LosePopup";
inline const std::string SETTINGS = "Prefabs/PlayScene/Popups/SettingsPopup";
inline const std::string SHOP = "Prefabs/PlayScene/Popups/ShopPopupPlay";
} // namespace play_popups

// Registers every popup template of the play screen.
void RegisterPlayPopups(SceneService& scene);

// Groups RegisterPlayPopups is made of: the short popups the board opens and closes itself, the win
// and lose popups, and the settings popup. It also registers the in-play coin shop and the booster
// purchase popups (ui_shop_popup_play.hpp, ui_booster_popup.hpp).
void RegisterBoardPopups(SceneService& scene);
void RegisterEndPopups(SceneService& scene);
void RegisterSettingsPopups(SceneService& scene);

} // namespace sprinkles
