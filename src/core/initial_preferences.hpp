#pragma once

#include "platform/component.hpp"

namespace sprinkles {

// Switches sound and music on for a player who has never chosen, and leaves a stored choice alone.
class InitialPreferences : public Component {
public:
    // Writes 1 to "music_on" and "sound_on" where they are missing (no flush).
    void Awake() override;
};

} // namespace sprinkles
