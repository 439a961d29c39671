#pragma once

#include "platform/sprite.hpp"

#include <string>
#include <vector>

namespace sprinkles {

// Plays clips: one-shot effects, and looping sources for music, under a global listener volume.
class AudioService {
public:
    virtual ~AudioService() = default;

    // Plays a clip once at a volume (scaled by the listener volume).
    virtual void PlayOneShot(const ClipRef& clip, float volume) = 0;
    // Sets the global listener volume 0..1 (sources that ignore it are unaffected).
    virtual void SetListenerVolume(float volume) { listenerVolume = volume; }
    // The global listener volume.
    float ListenerVolume() const { return listenerVolume; }

    // Opens a source for looping or long clips; returns its id.
    virtual int OpenSource() = 0;
    // Starts a clip on a source.
    virtual void PlaySource(int source, const ClipRef& clip, bool loop) = 0;
    // Stops a source.
    virtual void StopSource(int source) = 0;
    // Sets a source's volume; ignoreListener keeps it independent of the listener volume.
    virtual void SetSourceVolume(int source, float volume, bool ignoreListener) = 0;
    // Releases a source.
    virtual void CloseSource(int source) = 0;

protected:
    float listenerVolume = 1;
};

// An audio service that plays nothing and remembers what it was asked (headless runs, tests).
class RecordingAudio : public AudioService {
public:
    struct Play {
        std::string clip;
        float volume;
    };

    void PlayOneShot(const ClipRef& clip, float volume) override;
    int OpenSource() override;
    void PlaySource(int source, const ClipRef& clip, bool loop) override;
    void StopSource(int) override {}
    void SetSourceVolume(int source, float volume, bool ignoreListener) override;
    void CloseSource(int) override {}

    // The one-shot plays so far.
    std::vector<Play> oneShots;
    // The last volume set on each source.
    std::vector<float> sourceVolumes;
    // The clip last started on each source.
    std::vector<std::string> sourceClips;
};

} // namespace sprinkles
