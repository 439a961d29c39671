#include "audio/sound_button.hpp"

#include "platform/engine.hpp"

namespace sprinkles {

void SoundButton::Toggle() {
    m_on = !m_on;
    // The music source ignores the listener volume, so only effects fall silent.
    Engine::Get().Audio().SetListenerVolume(m_on ? 1.f : 0.f);
    StoreState();
}

} // namespace sprinkles
