/*
 * Plays clips through SDL_mixer, short ones as decoded chunks on channels and looping ones as the
 * single music stream. A source's id is both its index in the source list and its mixer channel,
 * so the two must grow together. Until the device is open the driver name is empty and playback
 * and volume calls reach no mixer; source settings and the latest looping request are kept, and
 * starting applies them.
 */
#include "platform/sdl/sdl_audio.hpp"

#include "platform/log.hpp"
#include "platform/sdl/sdl_audio_quiet.hpp"
#include "platform/sdl/sdl_compat.hpp"

#include <SDL.h>

#include <cmath>

namespace sprinkles {

namespace {

// Channels left for overlapping one-shot effects beside the sources' reserved channels.
constexpr int ONE_SHOT_CHANNELS = 16;
// Our synthesised clips are mono at 22.05 kHz; mixing at that rate keeps them that small in memory.
constexpr int MIXER_RATE = 22050;
constexpr int MIXER_CHANNELS = 1;
// About 23 ms of sound a buffer at that rate, so effects follow taps as closely as before.
constexpr int MIXER_BUFFER_FRAMES = 512;

// Rounds to the nearest mixer step: with a maximum of 128, a volume of 0.5 gives 64.
int MixVolume(float volume) {
    return static_cast<int>(std::lround(Clamp01(volume) * MIX_MAX_VOLUME));
}

bool TryOpen() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    if (Mix_OpenAudioDevice(MIXER_RATE, MIX_DEFAULT_FORMAT, MIXER_CHANNELS, MIXER_BUFFER_FRAMES, nullptr,
                            0) == 0)
        return true;
    // Without this the next attempt would find the subsystem already running and keep its driver,
    // so the "dummy" hint would have no effect.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

} // namespace

void SdlAudio::Start() {
    if (started)
        return;
    // Set before opening, so a failed device is not probed again when this is called after later
    // paints.
    started = true;
    if (!OpenDevice())
        return;
    Mix_Init(MIX_INIT_OGG);
    // A non-empty name marks the mixer as open, so it must be set before the volume and playback
    // calls below.
    if (const char* name = SDL_GetCurrentAudioDriver())
        driver = name;
    // Sources own the first channels; one-shots never take them.
    const int reserved = static_cast<int>(sources.size());
    Mix_AllocateChannels(reserved + ONE_SHOT_CHANNELS);
    Mix_ReserveChannels(reserved);
    // Volumes set before the device opened were only stored; this sends them to the channels.
    for (int s = 0; s < reserved; ++s)
        if (sources[s].open)
            ApplyVolume(s);
    if (ClipRef tune = std::move(pendingTune); tune && Valid(musicSource))
        PlaySource(musicSource, tune, true);
}

bool SdlAudio::OpenDevice() {
    const QuietSoundLibrary quiet;
    if (TryOpen())
        return true;
    // Copied now because the second attempt can overwrite the error text.
    const std::string reason = Mix_GetError();
    // No sound card (a server, a CI box): the dummy driver consumes the sound silently.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (TryOpen()) {
        Log("No sound device (" + reason + "); playing silently");
        return true;
    }
    Log("Sound is off: " + std::string(Mix_GetError()));
    return false;
}

SdlAudio::~SdlAudio() {
    if (driver.empty())
        return;
    // Playback stops first, then clips are freed while the mixer is still open. SDL itself must
    // still be running here.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [file, chunk] : chunks)
        if (chunk)
            Mix_FreeChunk(chunk);
    for (auto& [file, tune] : tunes)
        if (tune)
            Mix_FreeMusic(tune);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Loads each file once, keyed by path. A failed load is cached as null too, so it is logged once
// and not retried; calls before the device opens cache nothing.
Mix_Chunk* SdlAudio::Chunk(const ClipRef& clip) {
    if (!clip || driver.empty())
        return nullptr;
    const std::string key = clip->file.string();
    if (auto it = chunks.find(key); it != chunks.end())
        return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(key.c_str());
    if (!chunk)
        Log("Clip " + key + " cannot be played: " + Mix_GetError());
    chunks[key] = chunk;
    return chunk;
}

Mix_Music* SdlAudio::Tune(const ClipRef& clip) {
    if (!clip || driver.empty())
        return nullptr;
    const std::string key = clip->file.string();
    if (auto it = tunes.find(key); it != tunes.end())
        return it->second;
    Mix_Music* tune = Mix_LoadMUS(key.c_str());
    if (!tune)
        Log("Clip " + key + " cannot be played: " + Mix_GetError());
    tunes[key] = tune;
    return tune;
}

void SdlAudio::PlayOneShot(const ClipRef& clip, float volume) {
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk)
        return;
    // Passing -1 picks a free unreserved channel. When all are busy the result is -1 and the clip
    // is dropped.
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    // The listener volume is fixed in here, so later changes do not reach a one-shot already
    // playing.
    if (channel >= 0)
        Mix_Volume(channel, MixVolume(volume * listenerVolume));
}

void SdlAudio::SetListenerVolume(float volume) {
    listenerVolume = Clamp01(volume);
    for (int s = 0; s < static_cast<int>(sources.size()); ++s)
        if (sources[s].open)
            ApplyVolume(s);
}

bool SdlAudio::Valid(int source) const {
    return source >= 0 && source < static_cast<int>(sources.size()) && sources[source].open;
}

// Reuses the lowest closed id before growing: with 0 closed and 1 open it returns 0. The list
// never shrinks, so open ids stay put.
int SdlAudio::OpenSource() {
    int id = 0;
    while (id < static_cast<int>(sources.size()) && sources[id].open)
        ++id;
    if (id == static_cast<int>(sources.size())) {
        sources.emplace_back();
        // Sources own the first channels; one-shots never take them.
        if (!driver.empty()) {
            Mix_AllocateChannels(static_cast<int>(sources.size()) + ONE_SHOT_CHANNELS);
            Mix_ReserveChannels(static_cast<int>(sources.size()));
        }
    }
    sources[id] = Source{true, 1, false};
    ApplyVolume(id);
    return id;
}

void SdlAudio::PlaySource(int source, const ClipRef& clip, bool loop) {
    if (!Valid(source))
        return;
    if (loop && !started) {
        pendingTune = clip;
        musicSource = source;
        return;
    }
    if (loop) {
        // One tune plays at a time: a new one replaces the old, whichever source owned it.
        Mix_Music* tune = Tune(clip);
        // A tune that cannot load leaves the current music playing.
        if (!tune)
            return;
        Mix_HaltChannel(source);
        // Ownership moves first, because the music volume is only set for the owning source.
        musicSource = source;
        ApplyVolume(source);
        Mix_PlayMusic(tune, -1);
        return;
    }
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk)
        return;
    // A source plays one sound at a time, so its tune ends before its clip starts.
    if (source == musicSource)
        StopSource(source);
    Mix_PlayChannel(source, chunk, 0);
    ApplyVolume(source);
}

void SdlAudio::StopSource(int source) {
    if (Valid(source) && source == musicSource && !started) {
        pendingTune.reset();
        musicSource = -1;
    }
    if (!Valid(source) || driver.empty())
        return;
    Mix_HaltChannel(source);
    if (source == musicSource) {
        Mix_HaltMusic();
        musicSource = -1;
    }
}

void SdlAudio::SetSourceVolume(int source, float volume, bool ignoreListener) {
    if (!Valid(source))
        return;
    sources[source].volume = Clamp01(volume);
    sources[source].ignoreListener = ignoreListener;
    ApplyVolume(source);
}

void SdlAudio::CloseSource(int source) {
    if (!Valid(source))
        return;
    // Must run while the source is still open, since stopping ignores closed ones.
    StopSource(source);
    sources[source].open = false;
}

// With source and listener both at 0.5 the channel gets 32, or 64 when the source ignores the
// listener.
void SdlAudio::ApplyVolume(int source) {
    if (driver.empty())
        return;
    const Source& s = sources[source];
    const int volume = MixVolume(s.volume * (s.ignoreListener ? 1.f : listenerVolume));
    Mix_Volume(source, volume);
    if (source == musicSource)
        Mix_VolumeMusic(volume);
}

} // namespace sprinkles
