#include "ui/ui_settings.hpp"

#include "board/board.hpp"
#include "ui/popup_opener.hpp"
#include "ui/ui_widgets.hpp"

namespace sprinkles {

void UISettings::SettingsClick() {
    Board* playBoard = board.Get();
    if (!playBoard || playBoard->state != GAME_STATE::WAITING_USER_SWAP)
        return;
    PlayButtonClick();
    if (PopupOpener* opener = settingsPopup.Get())
        opener->OpenPopup();
    playBoard->state = GAME_STATE::OPENING_POPUP;
}

} // namespace sprinkles
