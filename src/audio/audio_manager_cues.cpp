/*
 * Ties game events to the sounds the manager holds, one method per cue, along two paths. The cues
 * in the first group hand their sound straight to PlaySingleSound and touch no flag here. Those
 * from DonutCrushAudio on go through PlayGuarded, which also takes a playing flag, a reset routine
 * and that routine's name. The Reset methods at the end pass the same flag to ClearAfterDelay, so
 * a guarded cue is a set of flag, sound, reset and name that has to be changed together.
 */
#include "audio/audio_manager.hpp"

namespace sprinkles {

void AudioManager::SwapAudio() {
    PlaySingleSound(swap);
}
void AudioManager::SwapBackAudio() {
    PlaySingleSound(swapBack);
}
void AudioManager::CollectTargetAudio() {
    PlaySingleSound(collectTarget);
}
// Takes the plain path, as CollectibleExplodeAudio does, although the other explosion cues are
// guarded; no flag or reset routine belongs to it.
void AudioManager::GingerbreadExplodeAudio() {
    PlaySingleSound(gingerbreadExplode);
}
void AudioManager::GingerbreadAudio() {
    PlaySingleSound(gingerbread);
}
void AudioManager::CollectibleExplodeAudio() {
    PlaySingleSound(collectibleExplode);
}
void AudioManager::ButtonClickAudio() {
    PlaySingleSound(buttonClick);
}
void AudioManager::PopupTargetAudio() {
    PlaySingleSound(UIPopupTarget);
}
void AudioManager::PopupCompletedAudio() {
    PlaySingleSound(UIPopupCompleted);
}
void AudioManager::PopupWinAudio() {
    PlaySingleSound(UIPopupWin);
}
void AudioManager::PopupLoseAudio() {
    PlaySingleSound(UIPopupLose);
}
void AudioManager::CoinPayAudio() {
    PlaySingleSound(coinPay);
}
void AudioManager::CoinAddAudio() {
    PlaySingleSound(coinAdd);
}
void AudioManager::PopupLevelSkippedAudio() {
    PlaySingleSound(UIPopupLevelSkipped);
}
void AudioManager::PopupNoMatchesAudio() {
    PlaySingleSound(UIPopupNoMatches);
}
void AudioManager::SingleBoosterAudio() {
    PlaySingleSound(singleBooster);
}
void AudioManager::RowBoosterAudio() {
    PlaySingleSound(rowBooster);
}
void AudioManager::ColumnBoosterAudio() {
    PlaySingleSound(columnBooster);
}
// Plays rainbowBooster, a different sound from the rainbow and rainbowExplode cues below, and
// leaves their flags alone.
void AudioManager::RainbowBoosterAudio() {
    PlaySingleSound(rainbowBooster);
}
void AudioManager::OvenBoosterAudio() {
    PlaySingleSound(ovenBooster);
}
void AudioManager::amazingAudio() {
    PlaySingleSound(amazing);
}
void AudioManager::exellentAudio() {
    PlaySingleSound(exellent);
}
void AudioManager::greatAudio() {
    PlaySingleSound(great);
}
// The three star cues are separate methods, so the caller picks the sound by picking the method;
// no star count is checked here.
void AudioManager::Star1Audio() {
    PlaySingleSound(star1);
}
void AudioManager::Star2Audio() {
    PlaySingleSound(star2);
}
void AudioManager::Star3Audio() {
    PlaySingleSound(star3);
}

// The flag passed here must be the one ResetDonutCrushAudio names, or the reset would work on
// another cue's flag. The text repeats the method's name and the compiler does not compare the
// two, so a rename has to change both.
void AudioManager::DonutCrushAudio() {
    PlayGuarded(playingDonutCrush, donutCrush, &AudioManager::ResetDonutCrushAudio, "ResetDonutCrushAudio");
}
// The flag, sound and reset say only "Bomb"; BombExplodeAudio has its own set, so the two cues do
// not share a flag.
void AudioManager::BombBreakerAudio() {
    PlayGuarded(playingBomb, bomb, &AudioManager::ResetBombAudio, "ResetBombAudio");
}
void AudioManager::BombExplodeAudio() {
    PlayGuarded(playingBombExplode, bombExplode, &AudioManager::ResetBombExplodeAudio,
                "ResetBombExplodeAudio");
}
void AudioManager::ColRowBreakerAudio() {
    PlayGuarded(playingColRowBreaker, colRowBreaker, &AudioManager::ResetColRowBreakerAudio,
                "ResetColRowBreakerAudio");
}
// Uses a flag apart from ColRowBreakerAudio's, so the state of one cue does not decide about the
// other.
void AudioManager::ColRowBreakerExplodeAudio() {
    PlayGuarded(playingColRowBreakerExplode, colRowBreakerExplode,
                &AudioManager::ResetColRowBreakerExplodeAudio, "ResetColRowBreakerExplodeAudio");
}
void AudioManager::RainbowAudio() {
    PlayGuarded(playingRainbow, rainbow, &AudioManager::ResetRainbowAudio, "ResetRainbowAudio");
}
void AudioManager::RainbowExplodeAudio() {
    PlayGuarded(playingRainbowExplode, rainbowExplode, &AudioManager::ResetRainbowExplodeAudio,
                "ResetRainbowExplodeAudio");
}
// One flag serves the whole manager rather than one per piece, so drops that land together all
// meet the same playingDrop.
void AudioManager::DropAudio() {
    PlayGuarded(playingDrop, drop, &AudioManager::ResetDropAudio, "ResetDropAudio");
}
void AudioManager::WaffleExplodeAudio() {
    PlayGuarded(playingWaffleExplode, waffleExplode, &AudioManager::ResetWaffleExplodeAudio,
                "ResetWaffleExplodeAudio");
}
void AudioManager::CageExplodeAudio() {
    PlayGuarded(playingCageExplode, cageExplode, &AudioManager::ResetCageExplodeAudio,
                "ResetCageExplodeAudio");
}
void AudioManager::MarshmallowExplodeAudio() {
    PlayGuarded(playingMarshmallowExplode, marshmallowExplode, &AudioManager::ResetMarshmallowExplodeAudio,
                "ResetMarshmallowExplodeAudio");
}
void AudioManager::ChocolateExplodeAudio() {
    PlayGuarded(playingChocolateExplode, chocolateExplode, &AudioManager::ResetChocolateExplodeAudio,
                "ResetChocolateExplodeAudio");
}
void AudioManager::RockCandyExplodeAudio() {
    PlayGuarded(playingRockCandyExplode, rockCandyExplode, &AudioManager::ResetRockCandyExplodeAudio,
                "ResetRockCandyExplodeAudio");
}

// An ordinary function, not a coroutine: it has no co_await or co_return and just returns the
// Routine that ClearAfterDelay makes. The pointer to member names the flag without an object,
// which lets one helper serve all the reset methods.
Routine AudioManager::ResetDonutCrushAudio() {
    return ClearAfterDelay(&AudioManager::playingDonutCrush);
}
Routine AudioManager::ResetBombAudio() {
    return ClearAfterDelay(&AudioManager::playingBomb);
}
Routine AudioManager::ResetBombExplodeAudio() {
    return ClearAfterDelay(&AudioManager::playingBombExplode);
}
Routine AudioManager::ResetColRowBreakerAudio() {
    return ClearAfterDelay(&AudioManager::playingColRowBreaker);
}
// The flag is the explosion's own; playingColRowBreaker belongs to the reset above.
Routine AudioManager::ResetColRowBreakerExplodeAudio() {
    return ClearAfterDelay(&AudioManager::playingColRowBreakerExplode);
}
Routine AudioManager::ResetRainbowAudio() {
    return ClearAfterDelay(&AudioManager::playingRainbow);
}
Routine AudioManager::ResetRainbowExplodeAudio() {
    return ClearAfterDelay(&AudioManager::playingRainbowExplode);
}
Routine AudioManager::ResetDropAudio() {
    return ClearAfterDelay(&AudioManager::playingDrop);
}
Routine AudioManager::ResetWaffleExplodeAudio() {
    return ClearAfterDelay(&AudioManager::playingWaffleExplode);
}
Routine AudioManager::ResetCageExplodeAudio() {
    return ClearAfterDelay(&AudioManager::playingCageExplode);
}
Routine AudioManager::ResetMarshmallowExplodeAudio() {
    return ClearAfterDelay(&AudioManager::playingMarshmallowExplode);
}
Routine AudioManager::ResetChocolateExplodeAudio() {
    return ClearAfterDelay(&AudioManager::playingChocolateExplode);
}
// A new guarded cue needs a method like this one for its own flag, because PlayGuarded is given
// the reset as a member function pointer.
Routine AudioManager::ResetRockCandyExplodeAudio() {
    return ClearAfterDelay(&AudioManager::playingRockCandyExplode);
}

} // namespace sprinkles
