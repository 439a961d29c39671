/*
 * Supplies the sample-level tools that instruments and tunes are built from: generators return new
 * buffers, while envelopes, filters and level tools change a buffer in place. Durations become
 * lengths through SampleCount, so parts made from the same number of seconds line up exactly.
 * Oscillator, filter and echo steps depend on earlier samples and must run from first to last.
 * Only Noise and Svf objects carry state from one call to the next.
 */
#include "synth_toolkit.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sprinkles::synth {
namespace {

constexpr double TAU = 2 * std::numbers::pi;

// Smooths the jump of a saw or square across one sample, removing most aliasing.
double PolyBlep(double phase, double step) {
    // Just after the wrap the correction runs from -1 to 0, and just before it from 0 to 1. A saw
    // at phase 0 thus gives -1 + 1 = 0, the middle of its jump.
    if (phase < step) {
        const double t = phase / step;
        return t + t - t * t - 1;
    }
    if (phase > 1 - step) {
        const double t = (phase - 1) / step;
        return t * t + t + t + 1;
    }
    return 0;
}

double Shape(Wave wave, double phase, double step) {
    switch (wave) {
    case Wave::SINE:
        return std::sin(TAU * phase);
    case Wave::TRIANGLE:
        // Runs from -1 at phase 0 to 1 at phase 0.5 and back. It has no jumps, so it needs no
        // correction.
        return 1 - 4 * std::abs(phase - 0.5);
    case Wave::SQUARE: {
        const double naive = phase < 0.5 ? 1 : -1;
        // A square jumps up at phase 0 and down at 0.5; the second term is the same correction
        // moved by half a cycle with its sign reversed.
        return naive + PolyBlep(phase, step) - PolyBlep(std::fmod(phase + 0.5, 1.0), step);
    }
    case Wave::SAW:
        return 2 * phase - 1 - PolyBlep(phase, step);
    }
    return 0;
}

} // namespace

int SampleCount(double seconds) {
    // A negative duration counts as zero, which also makes a negative offset in Mix start at the
    // beginning.
    return std::max(0, static_cast<int>(std::lround(seconds * SAMPLE_RATE)));
}

Buffer Silence(double seconds) {
    return Buffer(static_cast<std::size_t>(SampleCount(seconds)), 0.0f);
}

double Midi(double note) {
    // Twelve notes double the frequency: 57 gives 220 Hz and 81 gives 880 Hz. Fractions of a note
    // work too.
    return 440.0 * std::pow(2.0, (note - 69) / 12);
}

Noise::Noise(std::uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}

float Noise::Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // The divisor is the largest 32-bit value, which maps the state onto -1 to 1.
    return static_cast<float>(state / 4294967295.0 * 2 - 1);
}

float Noise::Uniform(float a, float b) {
    return a + (b - a) * (Next() + 1) * 0.5f;
}

Buffer Noise::White(double seconds) {
    Buffer out = Silence(seconds);
    for (float& s : out)
        s = Next();
    return out;
}

double FrequencyAt(const Pitch& pitch, double time, double seconds) {
    const double end = pitch.endHz > 0 ? pitch.endHz : pitch.startHz;
    const double glide = pitch.glideSeconds > 0 ? pitch.glideSeconds : seconds;
    // With no glide length at all the pitch counts as arrived, which avoids dividing by zero.
    const double progress = glide > 0 ? std::clamp(time / glide, 0.0, 1.0) : 1.0;
    double hz = end;
    // Glides by equal ratios, as the ear hears pitch: 200 to 800 Hz passes 400 Hz halfway. The
    // start frequency must be above zero here.
    if (end != pitch.startHz && progress < 1)
        hz = pitch.startHz * std::pow(end / pitch.startHz, progress);
    if (pitch.vibratoDepth > 0) {
        const double depth =
            pitch.vibratoDepth * (pitch.vibratoDecay > 0 ? std::exp(-time / pitch.vibratoDecay) : 1.0);
        hz *= 1 + depth * std::sin(TAU * pitch.vibratoHz * time);
    }
    return hz;
}

Buffer Oscillator(Wave wave, const Pitch& pitch, double seconds) {
    Buffer out = Silence(seconds);
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        // The step is the fraction of a cycle per sample, capped just under one half, the highest
        // frequency the sample rate can carry.
        const double step =
            std::min(FrequencyAt(pitch, static_cast<double>(i) / SAMPLE_RATE, seconds) / SAMPLE_RATE, 0.49);
        out[i] = static_cast<float>(Shape(wave, phase, step));
        // Adding up steps, rather than computing the phase from the time, keeps the wave
        // continuous while the pitch moves.
        phase += step;
        // Keeps the phase in [0, 1), the range Shape and PolyBlep expect.
        phase -= std::floor(phase);
    }
    return out;
}

void Percussive(Buffer& buffer, double attack, double decay) {
    const std::size_t attackEnd = static_cast<std::size_t>(SampleCount(attack));
    // The factor per sample that leaves 37% of the level after decay seconds; decay must be above
    // zero.
    const double fall = std::exp(-1.0 / (decay * SAMPLE_RATE));
    double level = 1;
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        // The decay starts only after the attack, so the peak reaches full level. An attack that
        // rounds to zero samples never enters this branch, so nothing is divided by zero.
        if (i < attackEnd) {
            buffer[i] *= static_cast<float>(i) / static_cast<float>(attackEnd);
            continue;
        }
        buffer[i] *= static_cast<float>(level);
        level *= fall;
    }
    // A note cut short must not end on a step, or it clicks.
    const std::size_t taper = std::min(buffer.size() / 5, static_cast<std::size_t>(SampleCount(0.015)));
    for (std::size_t i = 0; i < taper; ++i)
        buffer[buffer.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(taper);
}

void Adsr(Buffer& buffer, double attack, double decay, double sustain, double release) {
    const double length = static_cast<double>(buffer.size()) / SAMPLE_RATE;
    const double releaseAt = std::max(0.0, length - release);
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        // The decay is a time constant towards the sustain level, not a duration: with decay 1 and
        // sustain 0.8 the level is still 0.87 one second after the attack.
        double level = t < attack ? t / attack : sustain + (1 - sustain) * std::exp(-(t - attack) / decay);
        if (t > releaseAt && release > 0)
            level *= std::max(0.0, 1 - (t - releaseAt) / release);
        buffer[i] *= static_cast<float>(level);
    }
}

void Swell(Buffer& buffer, double peakFraction) {
    const double peak = std::max(1.0, peakFraction * static_cast<double>(buffer.size()));
    const double fall = std::max(1.0, static_cast<double>(buffer.size()) - peak);
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        const double x = static_cast<double>(i);
        // The phase runs 0 to 1 up to the peak and 1 to 2 after it. With 1000 samples and a peak
        // at 0.45, sample 725 has phase 1.5 and gain 0.5.
        const double phase = x < peak ? x / peak : 1 + (x - peak) / fall;
        buffer[i] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * phase));
    }
}

void Fade(Buffer& buffer, double inSeconds, double outSeconds) {
    // Limiting both fades to the buffer length keeps the indices in range. In a short clip they
    // may overlap, and their gains then multiply.
    const std::size_t in = std::min(buffer.size(), static_cast<std::size_t>(SampleCount(inSeconds)));
    const std::size_t out = std::min(buffer.size(), static_cast<std::size_t>(SampleCount(outSeconds)));
    for (std::size_t i = 0; i < in; ++i)
        buffer[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (std::size_t i = 0; i < out; ++i)
        buffer[buffer.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

void Tremolo(Buffer& buffer, double hz, double depth) {
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        // The gain swings between 1 - depth and 1, so it never boosts: depth 0.4 gives 0.6 to 1.
        buffer[i] *= static_cast<float>(1 - depth * (0.5 + 0.5 * std::sin(TAU * hz * t)));
    }
}

float Svf::Process(float input, double cutoffHz, double q, FilterMode mode) {
    // The tangent below grows without bound towards half the sample rate, so the cutoff stops at
    // 45% of it.
    const double hz = std::clamp(cutoffHz, 10.0, SAMPLE_RATE * 0.45);
    const double g = std::tan(std::numbers::pi * hz / SAMPLE_RATE);
    const double k = 1 / std::max(q, 0.05);
    const double a1 = 1 / (1 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = input - ic2;
    const double v1 = a1 * ic1 + a2 * v3;
    const double v2 = ic2 + a2 * ic1 + a3 * v3;
    // Both states change only after v1 and v2 are computed, since v2 still needs the old ic1.
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    switch (mode) {
    case FilterMode::LOW_PASS:
        return static_cast<float>(v2);
    case FilterMode::HIGH_PASS:
        return static_cast<float>(input - k * v1 - v2);
    case FilterMode::BAND_PASS:
        return static_cast<float>(k * v1);
    }
    return input;
}

void Filter(Buffer& buffer, FilterMode mode, double fromHz, double toHz, double q) {
    Svf svf;
    // Dividing by one less than the size puts the last sample exactly on toHz; the minimum of 1
    // covers a single sample. Both frequencies must be above zero for the ratio.
    const double count = static_cast<double>(std::max<std::size_t>(1, buffer.size() - 1));
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        const double hz = fromHz * std::pow(toHz / fromHz, static_cast<double>(i) / count);
        buffer[i] = svf.Process(buffer[i], hz, q, mode);
    }
}

void Mix(Buffer& into, const Buffer& part, double atSeconds, double gain) {
    const std::size_t offset = static_cast<std::size_t>(SampleCount(atSeconds));
    if (into.size() < offset + part.size())
        into.resize(offset + part.size(), 0.0f);
    for (std::size_t i = 0; i < part.size(); ++i)
        into[offset + i] += static_cast<float>(part[i] * gain);
}

void Gain(Buffer& buffer, double gain) {
    for (float& s : buffer)
        s = static_cast<float>(s * gain);
}

void Saturate(Buffer& buffer, double drive) {
    // Dividing by this keeps a full-scale sample at 1 while quieter ones rise: at drive 3, 0.5
    // becomes about 0.91. Drive must not be zero.
    const double norm = std::tanh(drive);
    for (float& s : buffer)
        s = static_cast<float>(std::tanh(drive * s) / norm);
}

void Echo(Buffer& buffer, double delaySeconds, double feedback, int repeats) {
    // At least one sample, so the loop reads only samples it has already finished.
    const std::size_t delay = static_cast<std::size_t>(std::max(1, SampleCount(delaySeconds)));
    const std::size_t dry = buffer.size();
    buffer.resize(dry + delay * static_cast<std::size_t>(std::max(0, repeats)), 0.0f);
    // Darken each repeat a little, as a real room would.
    double smooth = 0;
    // Working forwards in place makes the echo feed itself: with feedback 0.28 the repeats come in
    // at about 0.28, 0.078 and 0.022, before the darkening. The resized length decides where they
    // stop.
    for (std::size_t i = delay; i < buffer.size(); ++i) {
        smooth += 0.5 * (buffer[i - delay] - smooth);
        buffer[i] += static_cast<float>(feedback * smooth);
    }
}

void BlockDc(Buffer& buffer) {
    double previousIn = 0;
    double previousOut = 0;
    for (float& s : buffer) {
        // A constant input gives no difference, so its offset dies away by 0.5% per sample, while
        // audible frequencies pass almost unchanged.
        const double out = s - previousIn + 0.995 * previousOut;
        previousIn = s;
        previousOut = out;
        s = static_cast<float>(out);
    }
}

void Normalise(Buffer& buffer, double peakDb) {
    float peak = 0;
    for (float s : buffer)
        peak = std::max(peak, std::abs(s));
    // A silent buffer is left alone, as it has no peak to divide by.
    if (peak > 0)
        Gain(buffer, std::pow(10.0, peakDb / 20) / peak);
}

void TrimTail(Buffer& buffer, double belowPeakDb) {
    float peak = 0;
    for (float s : buffer)
        peak = std::max(peak, std::abs(s));
    // At -60 dB this is a thousandth of the peak. In a silent buffer it is zero, no sample lies
    // below it, and the length stays.
    const float floor = peak * static_cast<float>(std::pow(10.0, belowPeakDb / 20));
    std::size_t end = buffer.size();
    while (end > 0 && std::abs(buffer[end - 1]) < floor)
        --end;
    buffer.resize(end);
}

void FinishEffect(Buffer& buffer, double peakDb) {
    // The offset goes first, because it could hold the tail above the trim level. Normalise goes
    // last, because the fades and cuts before it can lower the peak.
    BlockDc(buffer);
    TrimTail(buffer, -60);
    if (buffer.size() > static_cast<std::size_t>(SampleCount(MAX_EFFECT_SECONDS))) {
        buffer.resize(static_cast<std::size_t>(SampleCount(MAX_EFFECT_SECONDS)));
        // A cut at 1.2 s can land in the middle of a loud sound, so it gets a longer fade than the
        // 15 ms that every clip receives next.
        Fade(buffer, 0, 0.08);
    }
    Fade(buffer, 0.002, 0.015);
    Normalise(buffer, peakDb);
}

} // namespace sprinkles::synth
