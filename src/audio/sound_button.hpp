#pragma once

#include "audio/preference_switch.hpp"

namespace sprinkles {

// The sound-effects switch: mutes every effect at once through the listener volume.
class SoundButton : public PreferenceSwitch {
public:
    // Flips the switch, sets the listener volume and stores "sound_on"; the music is unaffected.
    void Toggle();

private:
    std::string Key() const override { return "sound_on"; }
};

} // namespace sprinkles
