#pragma once

#include "platform/audio_source.hpp"
#include "platform/component.hpp"
#include "platform/ref.hpp"
#include "platform/scheduler.hpp"

namespace sprinkles {

// A screen's music: its own audio source, deaf to the sound switch, at the volume "music_on"
// asks for, with fades in and out.
class BackgroundMusic : public Component {
public:
    // Direction of a fade.
    enum class Fade { In = 0, Out = 1 };

    // The music object created last.
    static Ref<BackgroundMusic> Instance;
    // The audio source on the same object that plays the music.
    Ref<AudioSource> m_audioSource;

    // Takes the source, makes it ignore the listener volume and sets its volume from "music_on".
    void Awake() override;
    // Fades the music up over one second; only while the music is switched on.
    void FadeIn();
    // Fades the music down over one second; only while the music is switched on.
    void FadeOut();
    // Moves the volume linearly between 0 and 1 over a number of seconds, frame by frame.
    Routine FadeAudio(float time, Fade fadeType);

private:
    // Replaces a running fade with a new one.
    void StartFade(Fade fadeType);
};

} // namespace sprinkles
