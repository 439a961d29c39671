#pragma once

#include "platform/component.hpp"

namespace sprinkles {

class Popup;
class SceneService;

// The popup drawn on top of the screen's canvas that is not already closing; null when none is.
Popup* TopPopup(SceneService& scene);

// The back key's answer on a popup: presses the top popup's close control (its child "Close
// Button"), so that it closes exactly as a tap would. False when no popup is open; a popup
// without a close control stays (true: the key is used up).
bool CloseTopPopup(SceneService& scene);

// The play screen's back key: closes the top popup where it has a close control, otherwise
// disarms an armed booster.
class BackKey : public Component {
public:
    void Update() override;
};

} // namespace sprinkles
