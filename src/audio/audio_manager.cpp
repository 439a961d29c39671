/*
 * Loads the sound clips and plays them as one-shots, with a guard that keeps a burst of the same
 * cue from piling up. Awake settles which manager lives, finds a source and fills the empty clips
 * from the field table. Guarded cues go through PlayGuarded, which raises a flag, plays through
 * PlaySingleSound and starts a routine that lowers the flag later.
 */
#include "audio/audio_manager.hpp"

#include "platform/engine.hpp"
#include "platform/long_lived.hpp"

namespace sprinkles {

Ref<AudioManager> AudioManager::instance;

// Built once, on the first call. The array size must match the rows: a larger size still compiles
// but leaves null names, from which Awake would build a string.
const std::array<AudioManager::ClipField, 39>& AudioManager::ClipFields() {
    static const std::array<ClipField, 39> fields{{
        {"swap", &AudioManager::swap},
        {"swapBack", &AudioManager::swapBack},
        {"donutCrush", &AudioManager::donutCrush},
        {"bomb", &AudioManager::bomb},
        {"bombExplode", &AudioManager::bombExplode},
        {"colRowBreaker", &AudioManager::colRowBreaker},
        {"colRowBreakerExplode", &AudioManager::colRowBreakerExplode},
        {"rainbow", &AudioManager::rainbow},
        {"rainbowExplode", &AudioManager::rainbowExplode},
        {"drop", &AudioManager::drop},
        {"coinPay", &AudioManager::coinPay},
        {"coinAdd", &AudioManager::coinAdd},
        {"UIPopupLevelSkipped", &AudioManager::UIPopupLevelSkipped},
        {"waffleExplode", &AudioManager::waffleExplode},
        {"collectTarget", &AudioManager::collectTarget},
        {"cageExplode", &AudioManager::cageExplode},
        {"gingerbreadExplode", &AudioManager::gingerbreadExplode},
        {"gingerbread", &AudioManager::gingerbread},
        {"marshmallowExplode", &AudioManager::marshmallowExplode},
        {"collectibleExplode", &AudioManager::collectibleExplode},
        {"chocolateExplode", &AudioManager::chocolateExplode},
        {"rockCandyExplode", &AudioManager::rockCandyExplode},
        {"amazing", &AudioManager::amazing},
        {"exellent", &AudioManager::exellent},
        {"great", &AudioManager::great},
        {"star1", &AudioManager::star1},
        {"star2", &AudioManager::star2},
        {"star3", &AudioManager::star3},
        {"buttonClick", &AudioManager::buttonClick},
        {"UIPopupTarget", &AudioManager::UIPopupTarget},
        {"UIPopupCompleted", &AudioManager::UIPopupCompleted},
        {"UIPopupWin", &AudioManager::UIPopupWin},
        {"UIPopupLose", &AudioManager::UIPopupLose},
        {"UIPopupNoMatches", &AudioManager::UIPopupNoMatches},
        {"singleBooster", &AudioManager::singleBooster},
        {"rowBooster", &AudioManager::rowBooster},
        {"columnBooster", &AudioManager::columnBooster},
        {"rainbowBooster", &AudioManager::rainbowBooster},
        {"ovenBooster", &AudioManager::ovenBooster},
    }};
    return fields;
}

void AudioManager::Awake() {
    // A surplus copy stops here, before it looks for a source or loads clips.
    if (!KeepFirstInstance(*this, instance))
        return;
    SceneObject& object = Object();

    // A source assigned beforehand wins, then one already on the object; a new one is added when
    // neither exists.
    if (!efxSource)
        efxSource = object.GetComponent<AudioSource>();
    if (!efxSource) {
        auto* source = object.AddComponent<AudioSource>();
        source->loop = false;
        source->playOnAwake = false;
        efxSource = source;
    }
    // A layout may set clips itself; the rest come from the generated sounds.
    auto& resources = Engine::Get().resources;
    // Each name doubles as the resource path, so "swap" loads "Sounds/swap"; renaming an entry
    // means renaming its sound too.
    for (const auto& field : ClipFields())
        if (!(this->*field.clip))
            this->*field.clip = resources.LoadClip(std::string("Sounds/") + field.name);
}

void AudioManager::PlaySingleSound(const ClipRef& clip) {
    auto& engine = Engine::Get();
    // The setting is read at each play, so a change counts from the next cue; any value other than
    // 1 mutes.
    if (!clip || engine.prefs.GetInt("sound_on") != 1)
        return;
    const AudioSource* source = efxSource.Get();
    // The source lends just its volume here, and the engine's audio plays the clip; without a
    // source the volume is 1.
    engine.Audio().PlayOneShot(clip, source ? source->Volume() : 1.f);
}

// The flag and the reset routine must belong to the same cue, or the raised flag stays up and the
// cue falls silent. With a delay of 0.3, calls at 0, 0.1 and 0.4 s play the first and the third.
void AudioManager::PlayGuarded(bool& flag, const ClipRef& clip, Routine (AudioManager::*reset)(),
                               const char* resetName) {
    // Calls during the guard time are dropped, not queued; the guard runs even when muted.
    if (flag)
        return;
    flag = true;
    PlaySingleSound(clip);
    Engine::Get().routines.Start(this, (this->*reset)(), resetName);
}

// Takes a member pointer, so one routine body can serve any of the guard flags.
Routine AudioManager::ClearAfterDelay(bool AudioManager::*flag) {
    // The delay is read when the wait begins, so changing it does not alter guards already
    // waiting.
    co_await SettleAfter{delay};
    this->*flag = false;
}

} // namespace sprinkles
