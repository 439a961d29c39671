/*
 * Maps linear progress to eased progress with one closed formula per curve. Evaluate settles both
 * ends before it picks a curve, so the formulas only see values strictly between 0 and 1. No state
 * is kept, so calls are independent of each other.
 */
#include "platform/ease.hpp"

#include <cmath>

namespace sprinkles {

namespace {
constexpr float PI = 3.14159265358979f;

float OutBounce(float t) {
    // Four parabolas of equal steepness meet at height 1: 7.5625 is 2.75 squared, so the first
    // reaches 1 at t = 1 / 2.75. The later ones dip to 0.75, 0.9375 and 0.984375.
    if (t < 1 / 2.75f)
        return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
} // namespace

float Evaluate(Ease ease, float t) {
    // Some formulas miss their ends, so this makes them exact: EASE_IN_EXPO at 0 would give about
    // 0.001.
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1;
    constexpr float s = 1.70158f;
    switch (ease) {
    case Ease::LINEAR:
        return t;
    case Ease::EASE_IN_QUAD:
        return t * t;
    case Ease::EASE_OUT_QUAD:
        return t * (2 - t);
    case Ease::EASE_IN_OUT_QUAD:
        return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::EASE_IN_CUBIC:
        return t * t * t;
    case Ease::EASE_OUT_CUBIC: {
        const float u = t - 1;
        return u * u * u + 1;
    }
    case Ease::EASE_IN_OUT_CUBIC:
        return t < 0.5f ? 4 * t * t * t : 1 + 4 * (t - 1) * (t - 1) * (t - 1);
    case Ease::EASE_IN_SINE:
        return 1 - std::cos(t * PI / 2);
    case Ease::EASE_OUT_SINE:
        return std::sin(t * PI / 2);
    case Ease::EASE_IN_OUT_SINE:
        return -(std::cos(PI * t) - 1) / 2;
    case Ease::EASE_IN_EXPO:
        return std::pow(2.f, 10 * (t - 1));
    case Ease::EASE_OUT_EXPO:
        return 1 - std::pow(2.f, -10 * t);
    case Ease::EASE_IN_OUT_EXPO:
        return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
    case Ease::EASE_IN_BACK:
        // Dips below 0 first, about -0.088 at t = 0.5, so callers must accept values outside 0 to
        // 1.
        return t * t * ((s + 1) * t - s);
    case Ease::EASE_OUT_BACK: {
        const float u = t - 1;
        return u * u * ((s + 1) * u + s) + 1;
    }
    case Ease::EASE_IN_OUT_BACK: {
        const float s2 = s * 1.525f;
        if (t < 0.5f)
            return (2 * t) * (2 * t) * ((s2 + 1) * 2 * t - s2) / 2;
        const float u = 2 * t - 2;
        return (u * u * ((s2 + 1) * u + s2) + 2) / 2;
    }
    case Ease::EASE_OUT_BOUNCE:
        return OutBounce(t);
    case Ease::SPRING:
        // The power of 1 - t fades the swing out; on the way the value passes 1, about 1.05 at t =
        // 0.5.
        return (std::sin(t * PI * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t) *
               (1 + 1.2f * (1 - t));
    }
    return t;
}

} // namespace sprinkles
