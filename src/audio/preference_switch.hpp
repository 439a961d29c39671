#pragma once

#include "platform/component.hpp"
#include "platform/ref.hpp"
#include "platform/sprite_swapper.hpp"

#include <string>

namespace sprinkles {

// What the sound and the music switch share: an on/off state read from a stored preference and
// a picture that shows it.
class PreferenceSwitch : public Component {
public:
    // The picture switch on the same object.
    Ref<SpriteSwapper> m_spriteSwapper;
    // The switch is on.
    bool m_on = false;

    // Reads the stored choice and shows the disabled picture when it is off.
    void Start() override;
    // Flips the state and the picture together (for layouts that do not swap the picture themselves).
    void ToggleSprite();

protected:
    // Stores the state as 1 or 0.
    void StoreState() const;

private:
    // The preference key this switch keeps ("sound_on" or "music_on").
    virtual std::string Key() const = 0;
};

} // namespace sprinkles
