/*
 * Turns two scores written out as note tables into looping tunes. Each tune function builds a
 * score and a new Arranger, which places melody, harmony and drums on a timeline in beats and
 * converts beats to seconds. The melody collects in its own buffer so that it alone gets the echo,
 * then joins the rest, and whatever rings past the loop end is folded onto the start. Rendering
 * adds into the Arranger's buffers, so one object serves for one render.
 */
#include "music_recipes.hpp"

#include "instruments.hpp"

#include <utility>

namespace sprinkles::synth {
namespace {

// A note of a tune, placed in beats.
struct Step {
    // Counted from 0 at the start of the tune, not from the start of a bar.
    double beat;
    double beats;
    int midi;
};

// A chord held for a span of beats, with its bass root.
struct Chord {
    double beat;
    double beats;
    // Must hold at least one note, as Arpeggio takes an index modulo its size.
    std::vector<int> notes;
    int bass;
};

// Everything a tune is made of; the instruments are shared by both tunes.
struct Score {
    double bpm;
    int bars;
    std::vector<Step> melody;
    std::vector<Chord> chords;
    // Chooses the bass pattern, the arpeggio rhythm and the drum parts.
    bool bouncy;
};

// Reverb and note tails spill past the loop end; this much is folded back onto the start.
constexpr double TAIL_SECONDS = 3;

class Arranger {
public:
    explicit Arranger(Score source)
        : score(std::move(source)), beat(60.0 / score.bpm), length(score.bars * 4 * beat),
          mix(Silence(length + TAIL_SECONDS)), lead(Silence(length + TAIL_SECONDS)) {}

    Buffer Render() {
        Melody();
        Harmony();
        Drums();
        // Has to come after the melody is complete and before it joins mix, or bass and drums
        // would echo too. At 100 bpm the delay is 0.45 s; the lead grows by three delays and the
        // next Mix grows mix to match.
        Echo(lead, beat * 0.75, 0.28, 3);
        Mix(mix, lead, 0, 1);
        BlockDc(mix);
        return Folded();
    }

private:
    double At(double beats) const { return beats * beat; }

    void Melody() {
        for (const Step& s : score.melody) {
            // Half a second beyond the written length lets a note ring over the next one.
            const double ring = At(s.beats) + 0.5;
            Mix(lead, Pluck(Midi(s.midi), ring), At(s.beat), 0.35);
            Mix(lead, Bell(Midi(s.midi), ring, 0.35), At(s.beat), 0.3);
        }
    }

    void Harmony() {
        for (const Chord& c : score.chords) {
            // The extra 0.4 s equals the release time in Pad, so a chord starts to fade exactly
            // when its span ends and overlaps the next.
            for (int note : c.notes)
                Mix(mix, Pad(Midi(note), At(c.beats) + 0.4), At(c.beat), 0.05);
            if (score.bouncy)
                BouncyBass(c);
            else
                CalmBass(c);
            Arpeggio(c);
        }
    }

    // Root on the first beat, fifth halfway: room for the melody to breathe.
    void CalmBass(const Chord& c) {
        // A four-beat chord on 48 plays 48 at beat 0 and 55, seven semitones up, at beat 2. Each
        // note lasts 1.8 beats, leaving a small gap before the next.
        for (double b = 0; b < c.beats; b += 2)
            Mix(mix, Bass(Midi(c.bass + (static_cast<int>(b) % 4 == 2 ? 7 : 0)), At(1.8)), At(c.beat + b),
                0.4);
    }

    // Root and octave on eighths for the livelier play screen.
    void BouncyBass(const Chord& c) {
        // Steps of 0.5 are exact in binary, so the odd and even test cannot drift. A bass of 43
        // alternates 43, 55, 43, 55.
        for (double b = 0; b < c.beats; b += 0.5) {
            const int note = c.bass + (static_cast<int>(b * 2) % 2 == 1 ? 12 : 0);
            Mix(mix, Bass(Midi(note), At(0.45)), At(c.beat + b), 0.32);
        }
    }

    // A quiet music-box figure of the chord tones, an octave up.
    void Arpeggio(const Chord& c) {
        const int order[] = {0, 1, 2, 1};
        const double step = score.bouncy ? 1.0 : 0.5;
        int i = 0;
        // The bouncy version plays only between the beats, four notes in a four-beat chord; the
        // calm one plays on every half beat, eight notes.
        for (double b = score.bouncy ? 0.5 : 0; b < c.beats; b += step, ++i) {
            // The modulo by the chord size keeps the index valid for chords with fewer than three
            // notes.
            const int note = c.notes[static_cast<std::size_t>(order[i % 4]) % c.notes.size()] + 12;
            Mix(mix, Pluck(Midi(note), At(0.9)), At(c.beat + b), 0.09);
        }
    }

    void Drums() {
        // The fixed seed makes the drums repeat exactly from run to run. Hats and claps share this
        // one generator, so each hit differs, and reordering the calls changes the noise of later
        // hits.
        Noise random(7);
        const int beats = score.bars * 4;
        for (int b = 0; b < beats; ++b) {
            if (b % 2 == 0)
                Mix(mix, Kick(), At(b), score.bouncy ? 0.45 : 0.35);
            if (score.bouncy && b % 2 == 1)
                Mix(mix, Clap(random), At(b), 0.16);
            Mix(mix, Hat(random, 0.012), At(b + 0.5), score.bouncy ? 0.09 : 0.07);
            if (score.bouncy)
                Mix(mix, Hat(random, 0.006), At(b), 0.04);
        }
    }

    static Buffer Pad(double hz, double seconds) {
        // Two triangles 0.3% below and above the note beat slowly for width: 440 Hz becomes 438.7
        // and 441.3 Hz.
        Buffer out = Oscillator(Wave::TRIANGLE, {hz * 0.997}, seconds);
        Mix(out, Oscillator(Wave::TRIANGLE, {hz * 1.003}, seconds), 0);
        Filter(out, FilterMode::LOW_PASS, 1400, 1400);
        Adsr(out, 0.35, 1, 0.8, 0.4);
        return out;
    }

    static Buffer Bass(double hz, double seconds) {
        Buffer out = Oscillator(Wave::SINE, {hz}, seconds);
        Buffer body = Oscillator(Wave::TRIANGLE, {hz}, seconds);
        Filter(body, FilterMode::LOW_PASS, 900, 500);
        Mix(out, body, 0, 0.5);
        Adsr(out, 0.008, 0.25, 0.6, 0.06);
        return out;
    }

    static Buffer Kick() {
        Buffer out = Oscillator(Wave::SINE, {130, 48, 0.06}, 0.22);
        Percussive(out, 0.002, 0.07);
        return out;
    }

    static Buffer Hat(Noise& random, double decay) {
        Buffer out = random.White(0.06);
        Filter(out, FilterMode::HIGH_PASS, 7000, 7000);
        Percussive(out, 0.001, decay);
        return out;
    }

    static Buffer Clap(Noise& random) {
        // Starts empty and grows to about 0.108 s as three bursts land 9 ms apart; only the last
        // has the longer decay, which forms the tail of the clap.
        Buffer out;
        for (int i = 0; i < 3; ++i) {
            Buffer burst = random.White(0.09);
            Filter(burst, FilterMode::BAND_PASS, 1600, 1300, 1.2);
            Percussive(burst, 0.001, i == 2 ? 0.03 : 0.006);
            Mix(out, burst, 0.009 * i);
        }
        return out;
    }

    // Adds what rang past the loop end onto its start, so the loop point is seamless.
    Buffer Folded() const {
        // The loop must be at least one sample long for the modulo and no longer than mix; the
        // added tail seconds ensure the second. At 100 bpm, eight bars last 19.2 s or 423360
        // samples, so sample 423360 is added to sample 0.
        const std::size_t loop = static_cast<std::size_t>(SampleCount(length));
        Buffer out(mix.begin(), mix.begin() + static_cast<std::ptrdiff_t>(loop));
        for (std::size_t i = loop; i < mix.size(); ++i)
            out[(i - loop) % loop] += mix[i];
        // Comes after the fold because the added tail can raise the peak. A level of -6 dB is
        // about 0.5.
        Normalise(out, -6);
        return out;
    }

    // Declaration order matters: members are initialised in this order, and beat, length and both
    // buffers are computed from the ones above them.
    Score score;
    double beat;
    double length;
    Buffer mix;
    Buffer lead;
};

Score MapScore() {
    // C, Am, F, G twice; the last G leans back into the first bar.
    const std::vector<int> c = {60, 64, 67};
    const std::vector<int> am = {57, 60, 64};
    // Shares 57 and 60 with the chord before it, so only the top note moves, from 64 to 65.
    const std::vector<int> f = {57, 60, 65};
    const std::vector<int> g = {55, 59, 62};
    Score s{100, 8, {}, {}, false};
    // The second pass starts at beat 16, and together they fill the 32 beats of eight bars.
    for (int half = 0; half < 2; ++half) {
        const double at = half * 16;
        s.chords.push_back({at, 4, c, 48});
        s.chords.push_back({at + 4, 4, am, 45});
        s.chords.push_back({at + 8, 4, f, 41});
        s.chords.push_back({at + 12, 4, g, 43});
    }
    s.melody = {{0, 1, 76},    {1, 1, 79},      {2, 1.5, 84}, {3.5, 0.5, 83}, {4, 2, 81},  {6, 1, 79},
                {7, 1, 76},    {8, 1, 77},      {9, 1, 81},   {10, 1, 84},    {11, 1, 81}, {12, 3, 79},
                {16, 0.5, 76}, {16.5, 0.5, 77}, {17, 1, 79},  {18, 1, 84},    {19, 1, 79}, {20, 1, 81},
                {21, 1, 84},   {22, 1, 83},     {23, 1, 81},  {24, 1, 77},    {25, 1, 76}, {26, 1, 74},
                {27, 1, 72},   {28, 2, 74},     {30, 1, 71},  {31, 1, 74}};
    return s;
}

Score PlayScore() {
    // G, D, Em, C twice, turning round on C and D at the end.
    const std::vector<int> g = {55, 59, 62};
    const std::vector<int> d = {54, 57, 62};
    const std::vector<int> em = {52, 55, 59};
    const std::vector<int> c = {52, 55, 60};
    Score s{112, 8, {}, {}, true};
    // The last bar is split into two chords of two beats. The spans must cover 32 beats without
    // gaps, or the harmony and bass fall silent there.
    s.chords = {{0, 4, g, 43},  {4, 4, d, 38},   {8, 4, em, 40}, {12, 4, c, 36}, {16, 4, g, 43},
                {20, 4, d, 38}, {24, 4, em, 40}, {28, 2, c, 36}, {30, 2, d, 38}};
    s.melody = {{0, 0.5, 74},    {0.5, 0.5, 79},  {1, 0.5, 78},    {1.5, 0.5, 79},  {2, 1, 83},
                {3, 1, 79},      {4, 0.5, 81},    {4.5, 0.5, 79},  {5, 0.5, 78},    {5.5, 0.5, 76},
                {6, 2, 74},      {8, 0.5, 76},    {8.5, 0.5, 78},  {9, 1, 79},      {10, 0.5, 83},
                {10.5, 0.5, 81}, {11, 1, 79},     {12, 1.5, 76},   {13.5, 0.5, 74}, {14, 1, 72},
                {15, 1, 74},     {16, 0.5, 79},   {16.5, 0.5, 79}, {17, 1, 83},     {18, 1, 86},
                {19, 1, 83},     {20, 1, 81},     {21, 0.5, 78},   {21.5, 0.5, 81}, {22, 2, 86},
                {24, 0.5, 83},   {24.5, 0.5, 81}, {25, 0.5, 79},   {25.5, 0.5, 78}, {26, 1, 76},
                {27, 1, 79},     {28, 1, 76},     {29, 1, 72},     {30, 1, 78},     {31, 1, 81}};
    return s;
}

Buffer MapTune() {
    return Arranger(MapScore()).Render();
}
Buffer PlayTune() {
    return Arranger(PlayScore()).Render();
}

} // namespace

std::vector<MusicRecipe> MusicTracks() {
    // Nothing is rendered here; the entries hold pointers to functions that do the work when
    // called.
    return {{"map", MapTune}, {"play", PlayTune}};
}

} // namespace sprinkles::synth
