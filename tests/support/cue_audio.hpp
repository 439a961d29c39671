#pragma once

#include "audio/audio_manager.hpp"
#include "platform/audio_service.hpp"
#include "platform/engine.hpp"

namespace sprinkles::testing {

// Puts an AudioManager on the scene whose every cue has a clip named after its field, with sound
// on, so the recorded plays read as cue names.
inline void AddCueNamedAudio(Engine& engine) {
    engine.prefs.SetInt("sound_on", 1);
    engine.scene.RegisterTemplate("Test/AudioManager", [](SceneObject& object) {
        auto* audio = object.AddComponent<AudioManager>();
        for (const auto& field : AudioManager::ClipFields())
            audio->*field.clip = std::make_shared<AudioClip>(AudioClip{field.name, {}});
    });
    engine.scene.Instantiate("Test/AudioManager");
}

} // namespace sprinkles::testing
