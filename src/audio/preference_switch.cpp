/*
 * Loads an on/off choice at start, under the key the derived class supplies, and keeps the picture
 * in step with it.
 */
#include "audio/preference_switch.hpp"

#include "platform/engine.hpp"

namespace sprinkles {

void PreferenceSwitch::Start() {
    m_spriteSwapper = Object().GetComponent<SpriteSwapper>();
    m_on = Engine::Get().prefs.GetInt(Key()) == 1;
    // Swaps only for off, so the object has to begin with its "on" picture.
    if (!m_on && m_spriteSwapper)
        m_spriteSwapper->SwapSprite();
}

void PreferenceSwitch::ToggleSprite() {
    m_on = !m_on;
    if (auto* swapper = m_spriteSwapper.Get())
        swapper->SwapSprite();
}

void PreferenceSwitch::StoreState() const {
    Engine::Get().prefs.SetInt(Key(), m_on ? 1 : 0);
}

} // namespace sprinkles
