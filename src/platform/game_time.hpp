#pragma once

#include <cstdint>

namespace sprinkles {

// The frame clock: counted in integer microseconds so that long runs never drift.
struct GameTime {
    // Microseconds of scaled time since start.
    std::int64_t ticks = 0;
    // Microseconds of real (unscaled) time since start.
    std::int64_t unscaledTicks = 0;
    // Seconds of scaled time since start.
    double time = 0;
    // Seconds of real time since start.
    double unscaledTime = 0;
    // Scaled seconds of the current frame.
    float deltaTime = 0;
    // Unscaled seconds of the current frame.
    float unscaledDeltaTime = 0;
    // Speed of scaled time; 0 pauses play.
    float timeScale = 1;
    // Length of a fixed step in seconds.
    float fixedDeltaTime = 0.02f;
    // Frames started so far.
    std::uint64_t frameCount = 0;
};

} // namespace sprinkles
