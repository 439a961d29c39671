#pragma once

#include "platform/component.hpp"
#include "platform/sprite.hpp"

namespace sprinkles {

// A looping (or long) sound on an object, such as a screen's music.
class AudioSource : public Component {
public:
    ClipRef clip;
    bool loop = true;
    bool playOnAwake = true;

    // Starts the clip.
    void Play();
    // Stops it.
    void Stop();
    // True between Play and Stop.
    bool IsPlaying() const { return playing; }
    // The volume 0..1.
    float Volume() const { return volume; }
    // Sets the volume.
    void SetVolume(float value);
    // Makes the source deaf to the global listener volume.
    void SetIgnoreListenerVolume(bool value);
    // True when the listener volume does not apply.
    bool IgnoresListenerVolume() const { return ignoreListener; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    int source = -1;
    float volume = 1;
    bool ignoreListener = false;
    bool playing = false;
};

} // namespace sprinkles
