/*
 * Synthesises the interface's sound clips and joins them with the board's into the full list.
 * Tunes are written as note lists that Phrase turns into a music-box sound; the sung praise and
 * the stars each have a shared helper that takes the notes and a noise seed. The other renderers
 * layer instruments and filtered noise directly. InterfaceCues maps clip names to renderers, and
 * AllCues appends that list to BoardCues.
 */
#include "cue_recipes.hpp"

#include "instruments.hpp"

namespace sprinkles::synth {
namespace {

// One note of a phrase: at is its start in seconds from the beginning of the phrase, midi its note
// number, and gain its loudness relative to the other notes. Notes with the same start form a
// chord.
struct Note {
    double at;
    double midi;
    double seconds;
    double gain;
};

// A phrase for a sweet music-box lead: a pluck with a bell on top.
Buffer Phrase(const std::vector<Note>& notes) {
    // Starts empty, so the clip's length comes from the notes mixed into it. A note of gain 0.8
    // gets a pluck at 0.56 and a bell at 0.4.
    Buffer out;
    for (const Note& n : notes) {
        Mix(out, Pluck(Midi(n.midi), n.seconds), n.at, 0.7 * n.gain);
        Mix(out, Bell(Midi(n.midi), n.seconds, 0.4), n.at, 0.5 * n.gain);
    }
    return out;
}

Buffer CoinPay() {
    Buffer click = Noise(51).White(0.01);
    Filter(click, FilterMode::HIGH_PASS, 3000, 3000);
    Percussive(click, 0.0003, 0.0015);
    Buffer out = Metal(Midi(88), 0.16, 0.04);
    // Applied before the second ping and the click are mixed in, so only the first ping is dulled.
    Filter(out, FilterMode::LOW_PASS, 5000, 2500);
    Mix(out, Metal(Midi(83), 0.2, 0.05), 0.06, 0.7);
    Mix(out, click, 0, 0.8);
    return out;
}

// "Cha": a bright shake of noise; "ching": a ringing pair of coin pings.
Buffer CoinAdd() {
    Buffer cha = Noise(52).White(0.08);
    Filter(cha, FilterMode::HIGH_PASS, 4000, 6000);
    Percussive(cha, 0.002, 0.02);
    Buffer out = Metal(Midi(95), 0.1, 0.03);
    // The ring starts at 0.08 s, just as the shake of noise ends. The bell on the next line has
    // the same pitch and start, so the two are heard as one coin.
    Mix(out, Metal(Midi(100), 0.5, 0.15), 0.08);
    Mix(out, Bell(Midi(100), 0.5, 0.2), 0.08, 0.4);
    Mix(out, cha, 0, 0.5);
    Mix(out, Sparkle(0.4, 5, 4000, 7000, 53), 0.1, 0.15);
    return out;
}

Buffer PopupLevelSkipped() {
    Buffer out = Whoosh(400, 3000, 0.3, 54);
    Gain(out, 0.5);
    // The note times already count from the start of the clip, hence the offset of 0: the first
    // note enters at 0.18 s, over the whoosh.
    Mix(out, Phrase({{0.18, 79, 0.3, 1}, {0.3, 86, 0.35, 1}}), 0);
    return out;
}

Buffer CollectTarget() {
    Buffer out = Bell(Midi(88), 0.3, 0.7);
    Mix(out, Bell(Midi(95), 0.25, 0.5), 0.03, 0.6);
    return out;
}

// Sung praise: wordless vowel swells that rise, with a bell doubling the tune.
Buffer SungPraise(const std::vector<Syllable>& syllables, std::uint32_t seed) {
    Buffer out = Voice(syllables, seed);
    double at = 0;
    // Each bell sounds an octave above the pitch its syllable ends on and starts after 0.82 of the
    // syllable before it. Syllables of 0.22, 0.3 and 0.5 s put the bells at 0, 0.18 and 0.43 s and
    // leave at near 0.84, which becomes the length of the sparkle.
    for (const Syllable& s : syllables) {
        Mix(out, Bell(s.endHz * 2, s.seconds * 1.2, 0.3), at, 0.08);
        at += s.seconds * 0.82;
    }
    // Uses seed + 1, so each praise takes two seeds; that is why the callers pass 55, 57 and 59.
    Mix(out, Sparkle(at, 8, 3000, 6500, seed + 1), 0.1, 0.08);
    Echo(out, 0.12, 0.2, 2);
    return out;
}

Buffer Amazing() {
    return SungPraise({{Midi(69), Midi(69), 0.22, Vowel::AH, Vowel::AH},
                       {Midi(74), Midi(74), 0.3, Vowel::EH, Vowel::EE},
                       {Midi(76), Midi(79), 0.5, Vowel::EE, Vowel::EE}},
                      55);
}

Buffer Exellent() {
    return SungPraise({{Midi(76), Midi(76), 0.26, Vowel::EH, Vowel::EH},
                       {Midi(72), Midi(72), 0.22, Vowel::EH, Vowel::EH},
                       {Midi(79), Midi(79.5), 0.45, Vowel::EH, Vowel::AH}},
                      57);
}

Buffer Great() {
    return SungPraise({{Midi(72), Midi(77), 0.6, Vowel::EH, Vowel::EE}}, 59);
}

// Each star rings a step higher than the one before; the third adds the octave.
Buffer Star(double midi, bool crown, std::uint32_t seed) {
    Buffer out = Bell(Midi(midi), 0.55, 0.7);
    Mix(out, Pluck(Midi(midi - 12), 0.4), 0, 0.4);
    // Only Star3 sets crown: 91 + 5 gives note 96, the octave of Star1's 84 rather than of its own
    // note.
    if (crown)
        Mix(out, Bell(Midi(midi + 5), 0.5, 0.5), 0.06, 0.6);
    Mix(out, Sparkle(0.5, crown ? 10 : 6, 3500, 7000, seed), 0.03, 0.2);
    return out;
}

Buffer Star1() {
    return Star(84, false, 61);
}
Buffer Star2() {
    return Star(88, false, 62);
}
Buffer Star3() {
    return Star(91, true, 63);
}

Buffer ButtonClick() {
    Buffer out = Pop(2200, 1300, 0.06);
    Buffer tick = Noise(64).White(0.006);
    Filter(tick, FilterMode::HIGH_PASS, 4000, 4000);
    Percussive(tick, 0.0002, 0.001);
    Mix(out, tick, 0, 0.6);
    return out;
}

Buffer PopupTarget() {
    Buffer bloop = Oscillator(Wave::SINE, {380, 950, 0.1, 0, 0}, 0.16);
    Percussive(bloop, 0.005, 0.05);
    Buffer out = bloop;
    Mix(out, Phrase({{0.1, 79, 0.35, 0.8}, {0.2, 84, 0.4, 1}}), 0);
    return out;
}

// The last two notes share the start 0.42 and form the closing chord; the sparkle begins just
// before them, at 0.4 s.
Buffer PopupCompleted() {
    Buffer out = Phrase({{0, 72, 0.3, 0.7},
                         {0.08, 74, 0.3, 0.7},
                         {0.16, 76, 0.3, 0.8},
                         {0.24, 79, 0.3, 0.8},
                         {0.32, 81, 0.3, 0.9},
                         {0.42, 84, 0.5, 1},
                         {0.42, 88, 0.5, 0.6}});
    Mix(out, Sparkle(0.5, 10, 3000, 7000, 65), 0.4, 0.2);
    return out;
}

// A cheerful little fanfare that lands on a bright major chord.
Buffer PopupWin() {
    // The run pauses on 83, a semitone below its goal, and then four notes land together at 0.55 s
    // as the final chord.
    Buffer out = Phrase({{0, 72, 0.25, 0.8},
                         {0.1, 76, 0.25, 0.8},
                         {0.2, 79, 0.25, 0.85},
                         {0.3, 84, 0.3, 0.9},
                         {0.45, 83, 0.2, 0.8},
                         {0.55, 84, 0.5, 1},
                         {0.55, 88, 0.5, 0.7},
                         {0.55, 91, 0.5, 0.6},
                         {0.55, 72, 0.5, 0.5}});
    Mix(out, Sparkle(0.5, 14, 3000, 7500, 66), 0.5, 0.2);
    Echo(out, 0.1, 0.2, 1);
    return out;
}

// A gentle, mellow descent that ends softly in the minor.
Buffer PopupLose() {
    Buffer out;
    const Note notes[] = {{0, 79, 0.3, 1}, {0.22, 76, 0.3, 1}, {0.44, 72, 0.3, 1}, {0.66, 69, 0.45, 1}};
    for (const Note& n : notes) {
        // Only the note at 0.66 s passes the n.at > 0.6 test and gets the 0.006; if the timing
        // changes, the threshold must still separate the last note from the rest.
        Buffer tone = Oscillator(Wave::TRIANGLE, {Midi(n.midi), 0, 0, 5, n.at > 0.6 ? 0.006 : 0}, n.seconds);
        Filter(tone, FilterMode::LOW_PASS, 1600, 900);
        Adsr(tone, 0.03, 0.2, 0.5, 0.12);
        Mix(out, tone, n.at, 0.8);
        Mix(out, Bell(Midi(n.midi), n.seconds, 0.1), n.at, 0.3);
    }
    return out;
}

Buffer PopupNoMatches() {
    Buffer out = Phrase({{0, 74, 0.3, 1}, {0.18, 69, 0.4, 1}});
    Buffer shuffle = Whoosh(1500, 700, 0.3, 67);
    // The shuffle enters under the second note, which lasts until 0.58 s, and ends just after it,
    // at 0.62 s.
    Mix(out, shuffle, 0.32, 0.35);
    return out;
}

// The lucky wheel's peg passing the pointer: a dry wooden tick with a faint metal ping, short
// enough to repeat thirty times a second at the wheel's top speed.
Buffer WheelTick() {
    // Thirty ticks a second leave about 33 ms for each. The longest layer is the 30 ms ping, so a
    // longer one would run into the next tick.
    Buffer out = Pop(3200, 1800, 0.018);
    Buffer click = Noise(71).White(0.004);
    Filter(click, FilterMode::BAND_PASS, 2500, 1500);
    Percussive(click, 0.0002, 0.0012);
    Mix(out, click, 0, 0.8);
    Mix(out, Metal(Midi(96), 0.03, 0.008), 0, 0.15);
    return out;
}

} // namespace

// The names are matched as text, so their spelling, "exellent" included, has to stay the same as
// where the clips are loaded.
std::vector<CueRecipe> InterfaceCues() {
    return {
        {"coinPay", CoinPay},
        {"coinAdd", CoinAdd},
        {"UIPopupLevelSkipped", PopupLevelSkipped},
        {"collectTarget", CollectTarget},
        {"amazing", Amazing},
        {"exellent", Exellent},
        {"great", Great},
        {"star1", Star1},
        {"star2", Star2},
        {"star3", Star3},
        {"buttonClick", ButtonClick},
        {"UIPopupTarget", PopupTarget},
        {"UIPopupCompleted", PopupCompleted},
        {"UIPopupWin", PopupWin},
        {"UIPopupLose", PopupLose},
        {"UIPopupNoMatches", PopupNoMatches},
        {"wheelTick", WheelTick, -9},
    };
}

// Joins the two lists without looking for duplicates, so a clip name must be used in only one of
// them.
std::vector<CueRecipe> AllCues() {
    std::vector<CueRecipe> all = BoardCues();
    const std::vector<CueRecipe> interface = InterfaceCues();
    all.insert(all.end(), interface.begin(), interface.end());
    return all;
}

} // namespace sprinkles::synth
