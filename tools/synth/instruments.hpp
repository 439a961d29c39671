#pragma once

#include "synth_toolkit.hpp"

#include <cstdint>
#include <vector>

namespace sprinkles::synth {

// A glockenspiel-like note: a pure fundamental with quickly fading upper partials; brightness 0 to 1.
Buffer Bell(double hz, double seconds, double brightness = 0.5);
// A soft plucked note, like a harp or a kalimba, whose upper harmonics die first.
Buffer Pluck(double hz, double seconds);
// A struck metal bar: inharmonic partials that ring like a coin, a cage bar or a triangle.
Buffer Metal(double hz, double seconds, double decay);
// A short pitched pop, a sine that drops from one frequency to another within a few hundredths of a second.
Buffer Pop(double fromHz, double toHz, double seconds);
// A deep thump: a falling sine with a soft noise crust; weight 0 to 1 adds saturation.
Buffer Thump(double fromHz, double toHz, double seconds, double weight, std::uint32_t seed);
// Air rushing past: noise through a resonant band pass that glides between two frequencies.
Buffer Whoosh(double fromHz, double toHz, double seconds, std::uint32_t seed);
// Cracks and crunches: short noise grains scattered in time, each with its own pitch band.
Buffer Crackle(double seconds, int grains, double lowHz, double highHz, std::uint32_t seed);
// Tiny high glints scattered in time, for sparkle on top of another sound.
Buffer Sparkle(double seconds, int glints, double lowHz, double highHz, std::uint32_t seed);

// Vowel sounds for the formant voice.
enum class Vowel { AH, EH, EE, OH, OO };

// One sung syllable of the formant voice.
struct Syllable {
    // Pitch at the start of the syllable.
    double startHz;
    // Pitch at its end.
    double endHz;
    // Length in seconds.
    double seconds;
    // Vowel at the start.
    Vowel from;
    // Vowel at the end; the formants glide between the two.
    Vowel to;
};

// A cheerful sung "ah"-like phrase made of syllables, with no words in it.
Buffer Voice(const std::vector<Syllable>& syllables, std::uint32_t seed);

} // namespace sprinkles::synth
