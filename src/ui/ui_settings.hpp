#pragma once

#include "platform/component.hpp"
#include "platform/ref.hpp"

namespace sprinkles {

class Board;
class PopupOpener;

// The settings button of the play screen.
class UISettings : public Component {
public:
    // The play screen's board.
    Ref<Board> board;
    // Opens the settings popup.
    Ref<PopupOpener> settingsPopup;

    // Opens the settings popup while the board waits for a swap and no turn is resolving (and
    // holds the board meanwhile); otherwise the press does nothing.
    void SettingsClick();
};

} // namespace sprinkles
