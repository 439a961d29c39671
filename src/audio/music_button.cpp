/*
 * Flips the music switch, sets the music source to full volume or silence, and stores the choice
 * even when no source is found.
 */
#include "audio/music_button.hpp"

#include "platform/audio_source.hpp"
#include "platform/engine.hpp"

namespace sprinkles {

void MusicButton::Toggle() {
    m_on = !m_on;
    if (SceneObject* music = Object().Scene().Find("BackgroundMusic"))
        if (auto* source = music->GetComponent<AudioSource>())
            source->SetVolume(m_on ? 1.f : 0.f);
    StoreState();
}

} // namespace sprinkles
