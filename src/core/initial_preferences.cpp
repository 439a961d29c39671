/*
 * Tests each audio key separately, so a stored 0 survives while a missing neighbour becomes 1.
 */
#include "core/initial_preferences.hpp"

#include "platform/engine.hpp"

namespace sprinkles {

void InitialPreferences::Awake() {
    auto& prefs = Engine::Get().prefs;
    if (!prefs.HasKey("music_on"))
        prefs.SetInt("music_on", 1);
    if (!prefs.HasKey("sound_on"))
        prefs.SetInt("sound_on", 1);
}

} // namespace sprinkles
