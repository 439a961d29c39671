#pragma once

#include "platform/audio_source.hpp"
#include "platform/component.hpp"
#include "platform/ref.hpp"
#include "platform/scheduler.hpp"
#include "platform/sprite.hpp"

#include <array>

namespace sprinkles {

// Every sound effect of the game as a named cue. One manager lives across all screens; cues that
// can fire many times in one frame play at most once per guard time, so a burst sounds once.
class AudioManager : public Component {
public:
    // One clip field and the resource name it loads from ("Sounds/<name>").
    struct ClipField {
        const char* name;
        ClipRef AudioManager::*clip;
    };

    // The one live manager.
    static Ref<AudioManager> instance;

    // Plays every effect; one-shot plays overlap freely.
    Ref<AudioSource> efxSource;

    // One clip per cue, in cue order.
    ClipRef swap;
    ClipRef swapBack;
    ClipRef donutCrush;
    ClipRef bomb;
    ClipRef bombExplode;
    ClipRef colRowBreaker;
    ClipRef colRowBreakerExplode;
    ClipRef rainbow;
    ClipRef rainbowExplode;
    ClipRef drop;
    ClipRef coinPay;
    ClipRef coinAdd;
    ClipRef UIPopupLevelSkipped;
    ClipRef waffleExplode;
    ClipRef collectTarget;
    ClipRef cageExplode;
    ClipRef gingerbreadExplode;
    ClipRef gingerbread;
    ClipRef marshmallowExplode;
    ClipRef collectibleExplode;
    ClipRef chocolateExplode;
    ClipRef rockCandyExplode;
    ClipRef amazing;
    ClipRef exellent;
    ClipRef great;
    ClipRef star1;
    ClipRef star2;
    ClipRef star3;
    ClipRef buttonClick;
    ClipRef UIPopupTarget;
    ClipRef UIPopupCompleted;
    ClipRef UIPopupWin;
    ClipRef UIPopupLose;
    ClipRef UIPopupNoMatches;
    ClipRef singleBooster;
    ClipRef rowBooster;
    ClipRef columnBooster;
    ClipRef rainbowBooster;
    ClipRef ovenBooster;

    // Guard flags: true from a guarded cue's play until its guard time has passed.
    bool playingDonutCrush = false;
    bool playingBomb = false;
    bool playingBombExplode = false;
    bool playingColRowBreaker = false;
    bool playingColRowBreakerExplode = false;
    bool playingRainbow = false;
    bool playingRainbowExplode = false;
    bool playingDrop = false;
    bool playingWaffleExplode = false;
    bool playingCageExplode = false;
    bool playingMarshmallowExplode = false;
    bool playingChocolateExplode = false;
    bool playingRockCandyExplode = false;

    // Guard time of every guarded cue, in seconds of scaled time (see docs/settings.md).
    float delay = 0.3f;

    // The clip fields in order with their resource names.
    static const std::array<ClipField, 39>& ClipFields();

    // Becomes the instance (or removes this copy), takes the effects source and loads missing clips.
    void Awake() override;

    // Plays a clip once when "sound_on" is 1; a missing clip plays nothing.
    void PlaySingleSound(const ClipRef& clip);

    // Cues without a guard.
    void SwapAudio();
    void SwapBackAudio();
    void CollectTargetAudio();
    void GingerbreadExplodeAudio();
    void GingerbreadAudio();
    void CollectibleExplodeAudio();
    void ButtonClickAudio();
    void PopupTargetAudio();
    void PopupCompletedAudio();
    void PopupWinAudio();
    void PopupLoseAudio();
    void CoinPayAudio();
    void CoinAddAudio();
    void PopupLevelSkippedAudio();
    void PopupNoMatchesAudio();
    void SingleBoosterAudio();
    void RowBoosterAudio();
    void ColumnBoosterAudio();
    void RainbowBoosterAudio();
    void OvenBoosterAudio();
    void amazingAudio();
    void exellentAudio();
    void greatAudio();
    void Star1Audio();
    void Star2Audio();
    void Star3Audio();

    // Cues that sound at most once per guard time.
    void DonutCrushAudio();
    void BombBreakerAudio();
    void BombExplodeAudio();
    void ColRowBreakerAudio();
    void ColRowBreakerExplodeAudio();
    void RainbowAudio();
    void RainbowExplodeAudio();
    void DropAudio();
    void WaffleExplodeAudio();
    void CageExplodeAudio();
    void MarshmallowExplodeAudio();
    void ChocolateExplodeAudio();
    void RockCandyExplodeAudio();

    // Guard routines: each waits the guard time, then lets its cue sound again.
    Routine ResetDonutCrushAudio();
    Routine ResetBombAudio();
    Routine ResetBombExplodeAudio();
    Routine ResetColRowBreakerAudio();
    Routine ResetColRowBreakerExplodeAudio();
    Routine ResetRainbowAudio();
    Routine ResetRainbowExplodeAudio();
    Routine ResetDropAudio();
    Routine ResetWaffleExplodeAudio();
    Routine ResetCageExplodeAudio();
    Routine ResetMarshmallowExplodeAudio();
    Routine ResetChocolateExplodeAudio();
    Routine ResetRockCandyExplodeAudio();

private:
    // Plays a guarded cue unless its flag is up, then starts its guard routine by name.
    void PlayGuarded(bool& flag, const ClipRef& clip, Routine (AudioManager::*reset)(),
                     const char* resetName);
    // Waits the guard time, then clears a flag.
    Routine ClearAfterDelay(bool AudioManager::*flag);
};

} // namespace sprinkles
