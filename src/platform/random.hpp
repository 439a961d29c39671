#pragma once

#include <cstdint>

namespace sprinkles {

// The one source of randomness: a seeded xoshiro256** generator, the same sequence on every machine.
class Random {
public:
    // Seeds the generator; the same seed always gives the same draws.
    explicit Random(std::uint64_t seed = 1);

    // Restarts the sequence from a seed.
    void Seed(std::uint64_t seed);
    // An integer uniform in [a, b); returns a when b <= a.
    int Range(int a, int b);
    // A real uniform in [a, b], both bounds included.
    float Range(float a, float b);
    // A real uniform in [0, 1].
    float Value();
    // The next raw 64-bit draw.
    std::uint64_t Next();
    // The seed the generator was last started from.
    std::uint64_t SeedValue() const { return seedValue; }

    // Mixes a seed with an index (run k of a batch) into an independent seed.
    static std::uint64_t Derive(std::uint64_t seed, std::uint64_t index);

private:
    std::uint64_t state[4] = {};
    std::uint64_t seedValue = 1;
};

} // namespace sprinkles
