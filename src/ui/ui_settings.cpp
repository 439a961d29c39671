#include "ui/ui_settings.hpp"

#include "board/board.hpp"
#include "ui/popup_opener.hpp"
#include "ui/ui_widgets.hpp"

namespace sprinkles {

void UISettings::SettingsClick() {
    Board* playBoard = board.Get();
    // A turn still resolving keeps the waiting state; a popup taking the board then would make the
    // turn skip its end (no win or loss with the last move), so the board must also be free.
    if (!playBoard || playBoard->state != GAME_STATE::WAITING_USER_SWAP || playBoard->lockSwap)
        return;
    PlayButtonClick();
    if (PopupOpener* opener = settingsPopup.Get())
        opener->OpenPopup();
    playBoard->state = GAME_STATE::OPENING_POPUP;
}

} // namespace sprinkles
