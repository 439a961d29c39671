#pragma once

namespace sprinkles {

// Easing curves of timed animations.
enum class Ease {
    LINEAR,
    EASE_IN_QUAD,
    EASE_OUT_QUAD,
    EASE_IN_OUT_QUAD,
    EASE_IN_CUBIC,
    EASE_OUT_CUBIC,
    EASE_IN_OUT_CUBIC,
    EASE_IN_SINE,
    EASE_OUT_SINE,
    EASE_IN_OUT_SINE,
    EASE_IN_EXPO,
    EASE_OUT_EXPO,
    EASE_IN_OUT_EXPO,
    EASE_IN_BACK,
    EASE_OUT_BACK,
    EASE_IN_OUT_BACK,
    EASE_OUT_BOUNCE,
    SPRING,
};

// The eased progress for t in [0, 1]; every curve maps 0 to 0 and 1 to 1.
float Evaluate(Ease ease, float t);

} // namespace sprinkles
