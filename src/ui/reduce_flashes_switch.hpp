#pragma once

#include "audio/preference_switch.hpp"

namespace sprinkles {

// The "reduce flashes" switch of the settings popup: when on, the beams and bursts of special
// pieces and combinations are drawn faint and small, for players sensitive to flashing light.
class ReduceFlashesSwitch : public PreferenceSwitch {
public:
    // Flips the switch and stores "reduce_flashes"; effects read it as they start.
    void Toggle();

private:
    std::string Key() const override;
};

} // namespace sprinkles
