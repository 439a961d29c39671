#pragma once

#include "platform/component.hpp"
#include "platform/ref.hpp"

namespace sprinkles {

class SceneTransition;

// The settings popup of the play screen: back to the map, replay, close.
class UISettingsPopup : public Component {
public:
    // The fade to the map screen.
    Ref<SceneTransition> toMap;

    // Leaves for the map.
    void GoToMap();
    // Leaves for the map, which opens this level's popup again.
    void Replay();
    // Plays the click cue only (for controls that need nothing else).
    void ButtonClickAudio();
    // Gives the board back to the player; closing the popup itself is the control's other action.
    void CloseButtonClick();
};

} // namespace sprinkles
