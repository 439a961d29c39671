#pragma once

#include "platform/audio_service.hpp"

#include <SDL_mixer.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace sprinkles {

// Sound through SDL_mixer: one-shot clips on free channels, each source on a channel of its own,
// except a looping source (music), which is streamed from its file instead of decoded whole.
// The mixer runs at the rate and channel count of our clips, so they are stored as they are.
// When no sound device opens, SDL's dummy driver takes the sound so the game runs the same silently.
// The device opens on Start, so that probing it does not hold back the window's first picture.
class SdlAudio : public AudioService {
public:
    SdlAudio() = default;
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void PlayOneShot(const ClipRef& clip, float volume) override;
    void SetListenerVolume(float volume) override;
    int OpenSource() override;
    void PlaySource(int source, const ClipRef& clip, bool loop) override;
    void StopSource(int source) override;
    void SetSourceVolume(int source, float volume, bool ignoreListener) override;
    void CloseSource(int source) override;

    // Opens the sound device and starts the music asked for so far; clips played before are lost.
    void Start();
    // The audio driver in use ("dummy" when no device opened), empty when there is no sound at all.
    const std::string& Driver() const { return driver; }

private:
    struct Source {
        bool open = false;
        float volume = 1;
        bool ignoreListener = false;
    };

    bool OpenDevice();
    Mix_Chunk* Chunk(const ClipRef& clip);
    Mix_Music* Tune(const ClipRef& clip);
    void ApplyVolume(int source);
    bool Valid(int source) const;

    std::string driver;
    std::unordered_map<std::string, Mix_Chunk*> chunks;
    std::unordered_map<std::string, Mix_Music*> tunes;
    // The source whose music is streaming (or waits for the device to open), or -1.
    int musicSource = -1;
    bool started = false;
    // Music asked for before the device opened.
    ClipRef pendingTune;
    std::vector<Source> sources;
};

} // namespace sprinkles
