/*
 * Builds each instrument from raw oscillator or noise buffers, shapes them with the toolkit's
 * envelopes and filters, and sums the layers with Mix. Bell, Pluck and Metal differ only in the
 * table of partials they hand to one shared additive routine, and Sparkle is in turn scattered
 * Bell notes. Random choices come from a generator seeded by the caller and drawn in a fixed
 * order, so equal arguments give equal samples. Nothing is normalised here, so summed layers may
 * leave [-1, 1] and the caller has to set the final level.
 */
#include "instruments.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace sprinkles::synth {
namespace {

// The ratio multiplies the fundamental, the level is a linear gain, and decayScale multiplies the
// base time constant, so a value below 1 dies sooner than the fundamental.
struct Partial {
    double ratio;
    double level;
    double decayScale;
};

// Sums decaying sine partials; each decays with the base time constant scaled by its own factor.
Buffer Partials(double hz, double seconds, double decay, const std::vector<Partial>& partials) {
    Buffer out = Silence(seconds);
    for (const Partial& p : partials) {
        // Oscillator caps its frequency near half the sample rate, so a partial above that would
        // sound at a wrong pitch; it is dropped from 9922.5 Hz up. Metal at 2000 Hz keeps 2000 and
        // 5520 Hz but loses 10800 and 17860 Hz.
        if (hz * p.ratio >= SAMPLE_RATE * 0.45)
            continue;
        Buffer tone = Oscillator(Wave::SINE, {hz * p.ratio}, seconds);
        Percussive(tone, 0.002, decay * p.decayScale);
        Mix(out, tone, 0, p.level);
    }
    return out;
}

struct Formants {
    double f1;
    double f2;
    double f3;
};

// A bright, youthful voice: formant frequencies a little above an adult's.
Formants FormantsOf(Vowel vowel) {
    switch (vowel) {
    case Vowel::AH:
        return {950, 1400, 2900};
    case Vowel::EH:
        return {650, 2000, 2900};
    case Vowel::EE:
        return {350, 2600, 3300};
    case Vowel::OH:
        return {560, 950, 2700};
    case Vowel::OO:
        return {380, 900, 2600};
    }
    // Reached only for a value outside the enumerators; it keeps every path returning a usable
    // set.
    return {800, 1300, 2800};
}

// Does not clamp t, so the caller must keep it within 0 to 1.
double Lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

} // namespace

Buffer Bell(double hz, double seconds, double brightness) {
    // With a time constant of 0.3 of the length, the fundamental has fallen to about 4% by the
    // end. Brightness 0 leaves the fundamental alone.
    return Partials(hz, seconds, seconds * 0.3,
                    {{1, 1, 1},
                     {2, 0.3 * brightness, 0.45},
                     {3, 0.12 * brightness, 0.3},
                     {4.2, 0.08 * brightness, 0.18}});
}

Buffer Pluck(double hz, double seconds) {
    std::vector<Partial> partials;
    // Higher harmonics start quieter and fade faster: n = 2 has level 0.33 and 0.57 of the base
    // decay.
    for (int n = 1; n <= 8; ++n)
        partials.push_back({static_cast<double>(n), 1 / std::pow(n, 1.6), 1 / std::pow(n, 0.8)});
    return Partials(hz, seconds, seconds * 0.3, partials);
}

Buffer Metal(double hz, double seconds, double decay) {
    return Partials(hz, seconds, decay, {{1, 1, 1}, {2.76, 0.5, 0.6}, {5.4, 0.25, 0.35}, {8.93, 0.12, 0.2}});
}

Buffer Pop(double fromHz, double toHz, double seconds) {
    // The pitch arrives at toHz after 40% of the length and then holds; a 0.1 s pop glides for
    // 0.04 s.
    Buffer out = Oscillator(Wave::SINE, {fromHz, toHz, seconds * 0.4}, seconds);
    Percussive(out, 0.001, seconds * 0.25);
    return out;
}

Buffer Thump(double fromHz, double toHz, double seconds, double weight, std::uint32_t seed) {
    Buffer out = Oscillator(Wave::SINE, {fromHz, toHz, seconds * 0.35}, seconds);
    Percussive(out, 0.003, seconds * 0.3);
    Buffer crust = Noise(seed).White(seconds);
    Filter(crust, FilterMode::LOW_PASS, 1800, 150);
    Percussive(crust, 0.001, seconds * 0.12);
    Mix(out, crust, 0, 0.5);
    // Weight 0 to 1 maps to a drive of 1 to 3. Zero skips the call because even drive 1 bends the
    // wave, lifting a sample of 0.5 to about 0.61.
    if (weight > 0)
        Saturate(out, 1 + 2 * weight);
    return out;
}

Buffer Whoosh(double fromHz, double toHz, double seconds, std::uint32_t seed) {
    Buffer out = Noise(seed).White(seconds);
    Filter(out, FilterMode::BAND_PASS, fromHz, toHz, 4);
    Swell(out, 0.45);
    return out;
}

Buffer Crackle(double seconds, int grains, double lowHz, double highHz, std::uint32_t seed) {
    Noise random(seed);
    Buffer out = Silence(seconds);
    for (int i = 0; i < grains; ++i) {
        // Early grains are denser and louder, like a crack that spreads and settles.
        const double at = seconds * 0.7 * std::pow(random.Uniform(0, 1), 1.8);
        // The order of draws is part of the sound: adding or moving one changes every later grain
        // for the same seed.
        const double length = random.Uniform(0.006f, 0.03f);
        Buffer grain = random.White(length);
        // Interpolates by ratio so the bands spread evenly in pitch: between 1000 and 4000 Hz a
        // draw of 0.5 gives 2000 Hz. Both limits must be above zero.
        const double centre = lowHz * std::pow(highHz / lowHz, random.Uniform(0, 1));
        Filter(grain, FilterMode::BAND_PASS, centre, centre * 0.8, 1.5);
        Percussive(grain, 0.0005, length * 0.3);
        Mix(out, grain, at, std::exp(-at / (seconds * 0.35)) * random.Uniform(0.5f, 1.0f));
    }
    // In a clip shorter than 0.1 s a late grain can run past the end and make Mix grow the buffer,
    // so the requested length is restored.
    out.resize(static_cast<std::size_t>(SampleCount(seconds)));
    return out;
}

Buffer Sparkle(double seconds, int glints, double lowHz, double highHz, std::uint32_t seed) {
    Noise random(seed);
    Buffer out = Silence(seconds);
    for (int i = 0; i < glints; ++i) {
        // Spread evenly in time, unlike the grains of Crackle, which crowd towards the start.
        const double at = seconds * 0.75 * random.Uniform(0, 1);
        const double hz = lowHz * std::pow(highHz / lowHz, random.Uniform(0, 1));
        Mix(out, Bell(hz, 0.12, 0.2), at, random.Uniform(0.3f, 1.0f));
    }
    out.resize(static_cast<std::size_t>(SampleCount(seconds)));
    return out;
}

Buffer Voice(const std::vector<Syllable>& syllables, std::uint32_t seed) {
    Noise random(seed);
    Buffer out;
    double at = 0;
    for (const Syllable& s : syllables) {
        // Two slightly detuned singers make a soft, choir-like unison.
        Buffer source = Oscillator(Wave::SAW, {s.startHz, s.endHz, s.seconds * 0.6, 5.5, 0.012}, s.seconds);
        // The second singer is 0.6% sharp with its own vibrato rate: 300 Hz against 301.8 Hz beats
        // slowly instead of sounding like one louder voice.
        Mix(source,
            Oscillator(Wave::SAW, {s.startHz * 1.006, s.endHz * 1.006, s.seconds * 0.6, 5.1, 0.01},
                       s.seconds),
            0, 0.8);
        Buffer breath = random.White(s.seconds);
        Mix(source, breath, 0, 0.08);
        const Formants a = FormantsOf(s.from);
        const Formants b = FormantsOf(s.to);
        // Each formant needs its own filter state, as all three run side by side on the same
        // input. New filters per syllable stop the last vowel from ringing into the next.
        std::array<Svf, 3> filters;
        Buffer sung = Silence(s.seconds);
        for (std::size_t i = 0; i < sung.size(); ++i) {
            // The factor 1.4 completes the vowel glide at about 71% of the syllable, and the cap
            // then holds the target vowel.
            const double t = std::min(1.0, 1.4 * static_cast<double>(i) / static_cast<double>(sung.size()));
            const float x = source[i];
            sung[i] = filters[0].Process(x, Lerp(a.f1, b.f1, t), 6, FilterMode::BAND_PASS) +
                      0.6f * filters[1].Process(x, Lerp(a.f2, b.f2, t), 8, FilterMode::BAND_PASS) +
                      0.3f * filters[2].Process(x, Lerp(a.f3, b.f3, t), 10, FilterMode::BAND_PASS);
        }
        Swell(sung, 0.3);
        // Mix grows the phrase from empty, so no total length is needed and no syllables give an
        // empty buffer. A 0.5 s syllable lets the next one start 0.41 s later, while its own swell
        // is still falling.
        Mix(out, sung, at);
        // Syllables overlap a little so the phrase flows instead of stuttering.
        at += s.seconds * 0.82;
    }
    return out;
}

} // namespace sprinkles::synth
