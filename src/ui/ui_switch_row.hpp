#pragma once

#include "platform/component.hpp"
#include "platform/ref.hpp"
#include "platform/sprite.hpp"

namespace sprinkles {

class PreferenceSwitch;
class TextLabel;
class UIImage;

// A row of the settings popup that shows its switch's state in words and colour: a pill reading
// "On" on green or "Off" on grey, so the state never rests on colour alone.
class UISwitchRow : public Component {
public:
    Ref<PreferenceSwitch> toggle;
    Ref<UIImage> pill;
    Ref<TextLabel> stateText;
    SpriteRef onSprite;
    SpriteRef offSprite;

    // Follows the switch, which a press may flip at any frame.
    void Update() override;
};

} // namespace sprinkles
