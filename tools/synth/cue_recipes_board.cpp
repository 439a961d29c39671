/*
 * Synthesises the sound clips of the board and lists them by clip name. Each renderer builds a few
 * layers from oscillators, noise and ready-made instruments, shapes them with filters and
 * envelopes, and mixes them into one buffer at a start time in seconds and a gain. BoardCues pairs
 * the renderers with their names and peak levels; nothing is rendered until a caller invokes a
 * recipe's function. The renderers share no state, and their noise layers use seeds written into
 * the code, so one clip can be changed without disturbing the others.
 */
#include "cue_recipes.hpp"

#include "instruments.hpp"

namespace sprinkles::synth {
namespace {

// The sine tone lasts as long as the whoosh, 0.24 s, so the two end together. It is mixed in at a
// quarter gain to give the noise a pitch without covering it.
Buffer Swap() {
    Buffer out = Whoosh(500, 3200, 0.24, 11);
    Buffer tone = Oscillator(Wave::SINE, {420, 820}, 0.24);
    Swell(tone, 0.5);
    Mix(out, tone, 0, 0.25);
    return out;
}

// The same gesture played backwards and lower, so an undone swap is easy to tell apart.
Buffer SwapBack() {
    Buffer out = Whoosh(2400, 380, 0.3, 12);
    Buffer tone = Oscillator(Wave::SINE, {620, 300}, 0.3);
    Swell(tone, 0.5);
    Mix(out, tone, 0, 0.25);
    return out;
}

// The bell enters 12 ms after the pop, close enough to be heard as part of the same hit. The noise
// puff is filtered and shaped before it is mixed, so neither step touches the pop or the bell.
Buffer DonutCrush() {
    Buffer out = Pop(950, 320, 0.09);
    Mix(out, Bell(1568, 0.22, 0.4), 0.012, 0.45);
    Buffer puff = Noise(13).White(0.05);
    Filter(puff, FilterMode::LOW_PASS, 3000, 600);
    Percussive(puff, 0.001, 0.01);
    Mix(out, puff, 0, 0.3);
    return out;
}

// A special piece is born: a soft low thump under a quick rising triad.
Buffer BombCreated() {
    Buffer out = Thump(130, 48, 0.35, 0.2, 14);
    const double notes[] = {72, 76, 79, 84};
    // The bells start at 0.05, 0.11, 0.17 and 0.23 s, and the last one ends at about 0.53 s. The
    // bound has to match the length of notes, as in the other loops of this kind here.
    for (int i = 0; i < 4; ++i)
        Mix(out, Bell(Midi(notes[i]), 0.3, 0.5), 0.05 + 0.06 * i, 0.35);
    return out;
}

Buffer BombExplode() {
    Buffer out = Thump(170, 42, 0.8, 0.8, 15);
    Buffer blast = Noise(16).White(0.6);
    // The low-pass closes from 3500 to 180 Hz over the blast, so it starts bright and ends as a
    // rumble.
    Filter(blast, FilterMode::LOW_PASS, 3500, 180);
    Percussive(blast, 0.002, 0.12);
    Mix(out, blast, 0, 0.6);
    Mix(out, Sparkle(0.6, 7, 2000, 4500, 17), 0.08, 0.12);
    return out;
}

// A fizz that charges upward: the line breaker is ready.
Buffer ColRowBreakerCreated() {
    Buffer zap = Oscillator(Wave::SQUARE, {280, 1500, 0.35, 30, 0.03}, 0.4);
    Filter(zap, FilterMode::LOW_PASS, 900, 4000);
    Percussive(zap, 0.02, 0.18);
    Buffer fizz = Noise(18).White(0.4);
    Filter(fizz, FilterMode::HIGH_PASS, 3000, 6000);
    Tremolo(fizz, 45, 0.8);
    Swell(fizz, 0.4);
    Mix(zap, fizz, 0, 0.35);
    return zap;
}

Buffer ColRowBreakerExplode() {
    Buffer zap = Oscillator(Wave::SAW, {2200, 160, 0.3, 0, 0}, 0.45);
    Filter(zap, FilterMode::LOW_PASS, 5000, 700);
    Percussive(zap, 0.002, 0.12);
    Buffer fizz = Noise(19).White(0.45);
    Filter(fizz, FilterMode::HIGH_PASS, 5000, 2500);
    Tremolo(fizz, 60, 0.7);
    Percussive(fizz, 0.002, 0.12);
    Mix(zap, fizz, 0, 0.5);
    // The echo comes after the mix so that it repeats the fizz as well as the zap; placed earlier,
    // it would leave the fizz dry.
    Echo(zap, 0.07, 0.3, 3);
    return zap;
}

// A sparkling major arpeggio climbing two octaves.
Buffer RainbowCreated() {
    // The silence sets the length that the layers fill: the last bell starts at 0.22 s and ends at
    // 0.62 s, and the sparkle runs from 0.1 to 0.7 s.
    Buffer out = Silence(0.7);
    const double notes[] = {84, 88, 91, 96, 100};
    for (int i = 0; i < 5; ++i)
        Mix(out, Bell(Midi(notes[i]), 0.4, 0.6), 0.055 * i, 0.5);
    Mix(out, Sparkle(0.6, 10, 3000, 6000, 20), 0.1, 0.15);
    Echo(out, 0.09, 0.3, 3);
    return out;
}

Buffer RainbowExplode() {
    Buffer out = Whoosh(800, 5000, 0.5, 21);
    // Lowers the whoosh alone, because the bells are not mixed in yet; after the loop it would
    // turn them down too.
    Gain(out, 0.35);
    const double notes[] = {79, 81, 84, 86, 88, 91, 93, 96, 93, 91};
    // Ten bells 45 ms apart: the eighth is the highest (96), the last two step back down, and the
    // final one starts at 0.405 s.
    for (int i = 0; i < 10; ++i)
        Mix(out, Bell(Midi(notes[i]), 0.35, 0.6), 0.045 * i, 0.45);
    Mix(out, Sparkle(0.8, 16, 2500, 7000, 22), 0.05, 0.2);
    Echo(out, 0.11, 0.3, 3);
    return out;
}

// A soft wooden tap, quiet enough to repeat on every landing.
Buffer Drop() {
    Buffer out = Pop(340, 170, 0.09);
    Buffer tap = Noise(23).White(0.02);
    Filter(tap, FilterMode::BAND_PASS, 1800, 1200, 1.2);
    Percussive(tap, 0.0005, 0.004);
    Mix(out, tap, 0, 0.4);
    return out;
}

Buffer WaffleExplode() {
    Buffer out = Crackle(0.3, 26, 900, 3500, 24);
    Mix(out, Thump(180, 90, 0.12, 0, 25), 0, 0.4);
    return out;
}

Buffer CageExplode() {
    Buffer out = Metal(620, 0.4, 0.11);
    Mix(out, Metal(830, 0.35, 0.08), 0.03, 0.6);
    Mix(out, Crackle(0.2, 12, 2000, 5000, 26), 0, 0.7);
    return out;
}

// A cookie snapping: a dull bite, then crumbs.
Buffer GingerbreadExplode() {
    Buffer out = Crackle(0.35, 34, 500, 2500, 27);
    Mix(out, Thump(140, 70, 0.15, 0.2, 28), 0, 0.5);
    return out;
}

// A warm, wobbling glide down as a piece turns to dough.
Buffer Gingerbread() {
    Buffer out = Oscillator(Wave::TRIANGLE, {700, 260, 0.35, 11, 0.04}, 0.42);
    Filter(out, FilterMode::LOW_PASS, 2500, 900);
    Adsr(out, 0.02, 0.15, 0.5, 0.15);
    Buffer puff = Noise(29).White(0.25);
    Filter(puff, FilterMode::BAND_PASS, 1200, 500, 1);
    Swell(puff, 0.3);
    Mix(out, puff, 0, 0.3);
    return out;
}

// A squishy boing: the pitch springs up and wobbles back while a low-passed squelch rides along.
Buffer MarshmallowExplode() {
    Buffer out = Oscillator(Wave::TRIANGLE, {160, 340, 0.07, 12, 0.35, 0.16}, 0.42);
    Filter(out, FilterMode::LOW_PASS, 1800, 700, 1.5);
    Adsr(out, 0.012, 0.12, 0.35, 0.12);
    Buffer squelch = Noise(30).White(0.12);
    Filter(squelch, FilterMode::LOW_PASS, 900, 300, 2);
    Percussive(squelch, 0.003, 0.03);
    Mix(out, squelch, 0, 0.6);
    return out;
}

// The second bell is 12 semitones above the first, one octave, and follows it by 70 ms.
Buffer CollectibleExplode() {
    Buffer out = Bell(Midi(79), 0.4, 0.6);
    Mix(out, Bell(Midi(91), 0.35, 0.5), 0.07, 0.7);
    Mix(out, Sparkle(0.4, 6, 3000, 6000, 31), 0.05, 0.2);
    return out;
}

// A thick snap, lower and drier than the waffle.
Buffer ChocolateExplode() {
    Buffer out = Crackle(0.28, 18, 400, 1600, 32);
    Buffer snap = Noise(33).White(0.03);
    Filter(snap, FilterMode::BAND_PASS, 900, 700, 1);
    Percussive(snap, 0.0005, 0.006);
    // A gain above 1 only shifts the balance towards the snap; the level of the finished clip is
    // set later from peakDb.
    Mix(out, snap, 0, 1.2);
    Mix(out, Thump(110, 60, 0.2, 0.3, 34), 0, 0.5);
    return out;
}

// Glassy shatter: bright cracks and a few tinkling shards.
Buffer RockCandyExplode() {
    Buffer out = Crackle(0.35, 24, 2500, 7000, 35);
    // Created once, outside the loop, so that each shard draws its own pitch. Created inside, it
    // would restart from the same seed and give six equal pitches.
    Noise random(36);
    for (int i = 0; i < 6; ++i)
        Mix(out, Metal(random.Uniform(1800, 3600), 0.25, 0.05), 0.02 + 0.04 * i, 0.25);
    return out;
}

// The lollipop hammer: a bonk, then a tiny sparkle.
Buffer SingleBooster() {
    Buffer out = Pop(300, 120, 0.18);
    Buffer knock = Noise(37).White(0.03);
    Filter(knock, FilterMode::BAND_PASS, 1500, 800, 1.5);
    Percussive(knock, 0.0005, 0.006);
    Mix(out, knock, 0, 0.7);
    Mix(out, Bell(Midi(88), 0.3, 0.5), 0.06, 0.3);
    Mix(out, Sparkle(0.3, 5, 3000, 6000, 38), 0.08, 0.15);
    return out;
}

// Shared by the row and column boosters, which swap the two frequencies. The whoosh follows the
// tone at 1.5 times its pitch: 350 to 2000 Hz gives 525 to 3000 Hz, and the column's sweep gives
// 3000 to 525 Hz.
Buffer LineBooster(double fromHz, double toHz, std::uint32_t seed) {
    Buffer zap = Oscillator(Wave::SAW, {fromHz, toHz, 0.35, 0, 0}, 0.5);
    Filter(zap, FilterMode::LOW_PASS, 3500, 1500);
    Adsr(zap, 0.01, 0.15, 0.3, 0.15);
    Buffer whoosh = Whoosh(fromHz * 1.5, toHz * 1.5, 0.5, seed);
    Mix(zap, whoosh, 0, 0.6);
    Echo(zap, 0.08, 0.25, 2);
    return zap;
}

// Sweeps up for a row, down for a column.
Buffer RowBooster() {
    return LineBooster(350, 2000, 39);
}
Buffer ColumnBooster() {
    return LineBooster(2000, 350, 40);
}

Buffer RainbowBooster() {
    Buffer out = Whoosh(600, 4500, 0.8, 41);
    Gain(out, 0.3);
    const double pentatonic[] = {72, 74, 76, 79, 81, 84, 86, 88, 91, 93, 96};
    // Eleven bells 50 ms apart: the last starts at 0.5 s and ends at 0.8 s, together with the
    // whoosh.
    for (int i = 0; i < 11; ++i)
        Mix(out, Bell(Midi(pentatonic[i]), 0.3, 0.6), 0.05 * i, 0.4);
    Mix(out, Sparkle(0.8, 14, 3000, 7000, 42), 0.1, 0.2);
    Echo(out, 0.1, 0.25, 2);
    return out;
}

// The oven: a warm roar of heat, then its timer's ding.
Buffer OvenBooster() {
    Buffer out = Noise(43).White(0.5);
    Filter(out, FilterMode::LOW_PASS, 300, 1500, 1.2);
    Swell(out, 0.6);
    Gain(out, 0.6);
    // The metal ping and the bell below form one ding: both start at 0.3 s, while the roar is
    // still sounding, and have the same pitch, since note 93 is two octaves above 440 Hz, that is
    // 1760 Hz.
    Buffer ding = Metal(1760, 0.5, 0.18);
    Mix(out, ding, 0.3, 0.5);
    Mix(out, Bell(Midi(93), 0.5, 0.3), 0.3, 0.4);
    return out;
}

} // namespace

// A row without a third value keeps the default peak of -3 dBFS. The strings are clip names and
// need not resemble the function names: "bomb" is the sound of a bomb being created, "bombExplode"
// that of its blast.
std::vector<CueRecipe> BoardCues() {
    return {
        {"swap", Swap},
        {"swapBack", SwapBack},
        {"donutCrush", DonutCrush},
        {"bomb", BombCreated},
        {"bombExplode", BombExplode},
        {"colRowBreaker", ColRowBreakerCreated, -5},
        {"colRowBreakerExplode", ColRowBreakerExplode},
        {"rainbow", RainbowCreated},
        {"rainbowExplode", RainbowExplode},
        {"drop", Drop, -9},
        {"waffleExplode", WaffleExplode},
        {"cageExplode", CageExplode},
        {"gingerbreadExplode", GingerbreadExplode},
        {"gingerbread", Gingerbread, -5},
        {"marshmallowExplode", MarshmallowExplode},
        {"collectibleExplode", CollectibleExplode},
        {"chocolateExplode", ChocolateExplode},
        {"rockCandyExplode", RockCandyExplode},
        {"singleBooster", SingleBooster},
        {"rowBooster", RowBooster},
        {"columnBooster", ColumnBooster},
        {"rainbowBooster", RainbowBooster},
        {"ovenBooster", OvenBooster},
    };
}

} // namespace sprinkles::synth
