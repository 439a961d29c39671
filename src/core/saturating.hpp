#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace sprinkles {

// Sums and products of game amounts (coins, scores, target counts) that stop at the ends of the
// int range instead of wrapping: amounts come from files, and a wrapped coin balance turns negative.
constexpr int SaturatingAdd(int a, int b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The product of two amounts, held at the ends of the int range.
constexpr int SaturatingMultiply(int a, int b) {
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    return static_cast<int>(
        std::clamp<std::int64_t>(product, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace sprinkles
