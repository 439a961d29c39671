/*
 * Expands one 64-bit seed into four state words, which Next steps once per draw. The integer and
 * real draws use only the high bits of Next, and all share its sequence, so the order of calls
 * decides their results. Derive works from its arguments alone and leaves generators untouched.
 */
#include "platform/random.hpp"

namespace sprinkles {

namespace {

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k) {
    // k must be 1 to 63: at 0 the right shift would be by 64, which is undefined.
    return (x << k) | (x >> (64 - k));
}

} // namespace

Random::Random(std::uint64_t seed) {
    Seed(seed);
}

void Random::Seed(std::uint64_t seed) {
    seedValue = seed;
    std::uint64_t x = seed;
    for (auto& s : state)
        s = SplitMix(x);
}

std::uint64_t Random::Next() {
    const std::uint64_t result = Rotl(state[1] * 5, 7) * 9;
    const std::uint64_t t = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = Rotl(state[3], 45);
    return result;
}

int Random::Range(int a, int b) {
    if (b <= a)
        return a;
    // Widened before subtracting, since b - a can overflow int; the span still fits 32 bits.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    // Lemire's multiply-shift with rejection keeps the draw unbiased.
    std::uint64_t x = Next() >> 32;
    std::uint64_t m = x * span;
    std::uint32_t low = static_cast<std::uint32_t>(m);
    if (low < span) {
        // This is 2^32 mod span: for span 10 it is 6, so low values 0 to 5 are redrawn.
        const std::uint32_t threshold = static_cast<std::uint32_t>((0x100000000ull - span) % span);
        while (low < threshold) {
            x = Next() >> 32;
            m = x * span;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<int>(a + static_cast<std::int64_t>(m >> 32));
}

float Random::Value() {
    // 24 bits over (2^24 - 1) reaches both 0 and 1 exactly.
    return static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float a, float b) {
    return a + (b - a) * Value();
}

std::uint64_t Random::Derive(std::uint64_t seed, std::uint64_t index) {
    std::uint64_t x = seed ^ (index * 0xD1B54A32D192ED03ull);
    SplitMix(x);
    return SplitMix(x);
}

} // namespace sprinkles
