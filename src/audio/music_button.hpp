#pragma once

#include "audio/preference_switch.hpp"

namespace sprinkles {

// The music switch: silences the screen's music at once, without a fade.
class MusicButton : public PreferenceSwitch {
public:
    // Flips the switch, sets the volume of the "BackgroundMusic" object's source and stores "music_on".
    void Toggle();

private:
    std::string Key() const override { return "music_on"; }
};

} // namespace sprinkles
