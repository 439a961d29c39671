#pragma once

#include <cstdint>
#include <vector>

namespace sprinkles::synth {

// Every clip and tune is rendered at this rate; small files, and plenty for toy-like sounds.
constexpr int SAMPLE_RATE = 22050;

// Mono samples, nominally in [-1, 1].
using Buffer = std::vector<float>;

// The number of samples in a duration, rounded to the nearest sample.
int SampleCount(double seconds);
// A silent buffer of the given length.
Buffer Silence(double seconds);
// The frequency of a MIDI note number (69 is A4, 440 Hz).
double Midi(double note);

// Seeded xorshift noise, so that every build writes bit-identical clips.
class Noise {
public:
    // Starts the sequence from a seed; zero is replaced, as xorshift would stay at zero.
    explicit Noise(std::uint32_t seed);

    // A uniform draw in [-1, 1].
    float Next();
    // A uniform draw in [a, b].
    float Uniform(float a, float b);
    // White noise of the given length.
    Buffer White(double seconds);

private:
    std::uint32_t state;
};

// Oscillator shapes; square and saw are band-limited so high sweeps stay clean.
enum class Wave { SINE, TRIANGLE, SQUARE, SAW };

// The frequency path of an oscillator.
struct Pitch {
    // Frequency at the start, in Hz.
    double startHz = 440;
    // Frequency reached after the glide; zero keeps the start frequency.
    double endHz = 0;
    // Length of the exponential glide in seconds; zero glides over the whole buffer.
    double glideSeconds = 0;
    // Vibrato rate in Hz.
    double vibratoHz = 0;
    // Vibrato depth as a fraction of the frequency.
    double vibratoDepth = 0;
    // Time constant over which the vibrato dies away, like a spring settling; zero keeps it steady.
    double vibratoDecay = 0;
};

// An oscillator following a pitch path at full level.
Buffer Oscillator(Wave wave, const Pitch& pitch, double seconds);
// The instantaneous frequency of a pitch path at a time, for a buffer of the given length.
double FrequencyAt(const Pitch& pitch, double time, double seconds);

// Linear attack, then exponential decay with the given time constant, tapering to silence at the very end.
void Percussive(Buffer& buffer, double attack, double decay);
// Attack, decay to a sustain level, and a release that ends with the buffer.
void Adsr(Buffer& buffer, double attack, double decay, double sustain, double release);
// A smooth raised-cosine rise to a peak at a fraction of the length, then a smooth fall to silence.
void Swell(Buffer& buffer, double peakFraction);
// Short linear fades at both ends, so a clip never starts or stops with a click.
void Fade(Buffer& buffer, double inSeconds, double outSeconds);
// Amplitude wobble at a rate, depth 0 (none) to 1 (full).
void Tremolo(Buffer& buffer, double hz, double depth);

// Responses of the state-variable filter.
enum class FilterMode { LOW_PASS, HIGH_PASS, BAND_PASS };

// A state-variable filter that may change its cutoff every sample without zipper noise.
class Svf {
public:
    // Filters one sample; band pass is scaled to unity gain at its centre.
    float Process(float input, double cutoffHz, double q, FilterMode mode);

private:
    double ic1 = 0;
    double ic2 = 0;
};

// Filters a buffer with a cutoff gliding exponentially between two frequencies.
void Filter(Buffer& buffer, FilterMode mode, double fromHz, double toHz, double q = 0.707);

// Adds a part into a buffer at a time offset, growing the buffer when the part runs past its end.
void Mix(Buffer& into, const Buffer& part, double atSeconds, double gain = 1);
// Scales every sample.
void Gain(Buffer& buffer, double gain);
// Soft saturation for weight on thumps; drive 1 is mild.
void Saturate(Buffer& buffer, double drive);
// A feedback echo; the buffer grows to hold the repeats.
void Echo(Buffer& buffer, double delaySeconds, double feedback, int repeats);
// Removes any DC offset left by asymmetric shapes.
void BlockDc(Buffer& buffer);
// Scales so that the highest peak sits at the given level in dBFS.
void Normalise(Buffer& buffer, double peakDb);
// Longest effect clip; anything longer is faded out at this point.
constexpr double MAX_EFFECT_SECONDS = 1.2;

// Cuts the inaudible tail: everything after the last sample above a level relative to the peak, in dB.
void TrimTail(Buffer& buffer, double belowPeakDb);
// Final touch for an effect: DC removal, tail trim, a length cap, the peak level in dBFS and short fades.
void FinishEffect(Buffer& buffer, double peakDb = -3);

} // namespace sprinkles::synth
