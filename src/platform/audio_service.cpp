/*
 * Logs sound requests instead of playing them: a source's id is its index in two lists that grow
 * together, and calls with an id outside them are ignored.
 */
#include "platform/audio_service.hpp"

namespace sprinkles {

void RecordingAudio::PlayOneShot(const ClipRef& clip, float volume) {
    // A null clip leaves no entry. The listener volume is multiplied in at call time, so 0.5 under
    // a listener at 0.5 is logged as 0.25.
    if (clip)
        oneShots.push_back({clip->resourcePath, volume * listenerVolume});
}

int RecordingAudio::OpenSource() {
    sourceVolumes.push_back(1);
    sourceClips.emplace_back();
    return static_cast<int>(sourceVolumes.size()) - 1;
}

void RecordingAudio::PlaySource(int source, const ClipRef& clip, bool) {
    if (source >= 0 && source < static_cast<int>(sourceClips.size()) && clip)
        sourceClips[source] = clip->resourcePath;
}

void RecordingAudio::SetSourceVolume(int source, float volume, bool) {
    if (source >= 0 && source < static_cast<int>(sourceVolumes.size()))
        sourceVolumes[source] = volume;
}

} // namespace sprinkles
