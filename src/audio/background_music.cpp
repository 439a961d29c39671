/*
 * Keeps a screen's music at full volume or silence according to "music_on" and fades it between
 * the two. Awake finds or adds the audio source; FadeIn and FadeOut go through StartFade, which
 * runs FadeAudio as a routine under a fixed name. With the music switched off, neither fade starts
 * and the volume stays as it is.
 */
#include "audio/background_music.hpp"

#include "platform/engine.hpp"

#include <algorithm>

namespace sprinkles {

Ref<BackgroundMusic> BackgroundMusic::Instance;

namespace {
bool MusicOn() {
    return Engine::Get().prefs.GetInt("music_on") == 1;
}
} // namespace

void BackgroundMusic::Awake() {
    Instance = this;
    SceneObject& object = Object();
    m_audioSource = object.GetComponent<AudioSource>();
    if (!m_audioSource)
        m_audioSource = object.AddComponent<AudioSource>();
    m_audioSource->SetIgnoreListenerVolume(true);
    m_audioSource->SetVolume(MusicOn() ? 1.f : 0.f);
}

void BackgroundMusic::FadeIn() {
    if (MusicOn())
        StartFade(Fade::In);
}

void BackgroundMusic::FadeOut() {
    if (MusicOn())
        StartFade(Fade::Out);
}

void BackgroundMusic::StartFade(Fade fadeType) {
    // Two fades at once would fight over the volume every frame; the newer one wins.
    auto& routines = Engine::Get().routines;
    // Stop has to come before Start and use the same name, since the name is what identifies the
    // older fade.
    routines.Stop(this, "FadeAudio");
    routines.Start(this, FadeAudio(1.0f, fadeType), "FadeAudio");
}

Routine BackgroundMusic::FadeAudio(float time, Fade fadeType) {
    const float from = fadeType == Fade::Out ? 1.f : 0.f;
    const float to = 1.f - from;
    // A zero or negative time jumps straight to the end volume and keeps the division below from
    // dividing by zero.
    if (time <= 0) {
        if (auto* source = m_audioSource.Get())
            source->SetVolume(to);
        co_return;
    }
    const float rate = 1.f / time;
    float position = 0;
    while (true) {
        const float frame = Engine::Get().time.deltaTime;
        position += rate * frame;
        // The source is looked up again each frame because it may be gone after a wait. The clamp
        // stops an overshoot: position 1.02 still gives exactly the end volume, set before the
        // loop ends.
        if (auto* source = m_audioSource.Get())
            source->SetVolume(from + (to - from) * std::clamp(position, 0.f, 1.f));
        co_await WaitSeconds{rate * frame};
        if (position > 1)
            break;
    }
}

} // namespace sprinkles
