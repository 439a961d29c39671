#include "platform/engine.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sprinkles {

namespace {
constexpr std::int64_t NEVER = std::numeric_limits<std::int64_t>::max();

// Frames k >= 1 before the first one whose clock `start + k * step` (microseconds) satisfies
// `due(clock)`; the estimate from the division is corrected with the exact test.
template <class Due>
std::int64_t FramesBefore(std::int64_t start, std::int64_t step, double target, Due due) {
    if (step <= 0 || std::isinf(target))
        return NEVER;
    const double estimate = (target * 1e6 - static_cast<double>(start)) / static_cast<double>(step);
    if (estimate > 1e12)
        return NEVER;
    std::int64_t k = std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(estimate)));
    while (k > 1 && due(start + (k - 1) * step))
        --k;
    while (!due(start + k * step))
        ++k;
    return k - 1;
}

// Frames before an animation event that is `remaining` microseconds of its own clock away.
std::int64_t FramesBeforeTicks(std::int64_t remaining, std::int64_t step) {
    if (remaining == NEVER || step <= 0)
        return NEVER;
    return remaining <= 0 ? 0 : (remaining - 1) / step;
}

std::int64_t MicrosOf(double seconds, float scale) {
    if (std::isinf(seconds) || scale <= 0)
        return NEVER;
    return std::max<std::int64_t>(0, static_cast<std::int64_t>(seconds * 1e6 / scale));
}
} // namespace

FrameDemand Engine::NextDue(std::int64_t frameMicros) const {
    FrameDemand demand;
    const std::int64_t scaledStep =
        static_cast<std::int64_t>(static_cast<double>(frameMicros) * time.timeScale);
    const FrameWaits waits = routines.WaitsForFrames();
    if (input.HasQueued() || quitRequested || !screenshotFile.empty() || waits.nextFrame)
        return demand;
    std::int64_t frames = NEVER;
    std::int64_t micros = NEVER;
    // A routine waiting for a fixed step needs the first frame that runs one; a window keeps
    // awake for it, as that frame is at most a frame or two away.
    if (waits.fixedStep) {
        frames = FramesBeforeFixedStep(scaledStep);
        micros = 0;
    }
    // Once the next frame is known to have work, nothing asked later can change the answer (the
    // components' demand is the dearest question).
    if (frames == 0)
        return demand;

    if (script)
        if (const auto next = script->NextTime()) {
            frames =
                std::min(frames, FramesBefore(time.unscaledTicks, frameMicros, *next, [&](std::int64_t t) {
                             return *next <= t * 1e-6 + InputScript::DueSlack;
                         }));
            micros = std::min(micros, MicrosOf(*next - time.unscaledTime, 1));
        }

    if (adService) {
        const double adEvent = adService->NextEventTime();
        frames = std::min(frames, FramesBefore(time.unscaledTicks, frameMicros, adEvent,
                                               [&](std::int64_t t) { return adEvent <= t * 1e-6; }));
        micros = std::min(micros, MicrosOf(adEvent - time.unscaledTime, 1));
    }

    // A poll whose condition holds finds it unchanged until something else is due; a window
    // still wakes for it (its frames are not skipped, only slept through).
    // Named copies, not a structured binding: the browser build's clang cannot capture those.
    const auto wakeTimes = routines.NextWakeTimes();
    const double due = wakeTimes.first;
    frames = std::min(frames, FramesBefore(time.ticks, scaledStep, due, [&](std::int64_t t) {
                          return due <= t * 1e-6 + Scheduler::WakeSlack;
                      }));
    micros = std::min(micros, MicrosOf(wakeTimes.second - time.time, time.timeScale));
    if (frames == 0)
        return demand;

    const TweenDemand tween = tweens.Demand();
    frames = std::min(frames, FramesBeforeTicks(tween.scaledTicks, scaledStep));
    frames = std::min(frames, FramesBeforeTicks(tween.unscaledTicks, frameMicros));
    if (tween.scaledTicks != NEVER)
        micros = std::min(micros, MicrosOf(static_cast<double>(tween.scaledTicks) * 1e-6, time.timeScale));
    micros = std::min(micros, tween.unscaledTicks);
    if (frames == 0)
        return demand;

    // Components keep float clocks: leave a margin well above their rounding so that a frame
    // that might just reach a threshold is always stepped.
    const UpdateDemand components = scene.Demand();
    if (!std::isinf(components.quietSeconds) && scaledStep > 0) {
        const double usable = components.quietSeconds - 1e-4;
        frames = std::min(frames, usable <= 0 ? 0
                                              : static_cast<std::int64_t>(std::floor(
                                                    usable / (static_cast<double>(scaledStep) * 1e-6))));
    }
    micros = std::min(micros, MicrosOf(components.quietSeconds, time.timeScale));

    demand.quietFrames = std::max<std::int64_t>(0, frames);
    demand.quietMicros = micros;
    demand.animating = tween.running || components.animating || routines.Animating();
    return demand;
}

std::int64_t Engine::FramesBeforeFixedStep(std::int64_t scaledStep) const {
    // The accumulator's own arithmetic, as StepMicros and SkipSpan add to it. A frame is rarely
    // shorter than a fixed step, so a few frames ahead settle it; after them the frames can go on
    // being asked about.
    constexpr std::int64_t LOOK_AHEAD = 8;
    const float dt = static_cast<float>(scaledStep * 1e-6);
    double accumulator = fixedAccumulator;
    for (std::int64_t k = 0; k < LOOK_AHEAD; ++k) {
        accumulator += dt;
        if (accumulator >= time.fixedDeltaTime)
            return k;
    }
    return LOOK_AHEAD;
}

std::int64_t Engine::SkipIdleFrames(std::int64_t limit) {
    if (!backend->Headless() || limit <= 0)
        return 0;
    const std::int64_t frameMicros = backend->FrameMicros();
    const std::int64_t frames = std::min(limit, NextDue(frameMicros).quietFrames);
    if (frames <= 0)
        return 0;
    // The last skipped frame goes on its own while a component copies what animations moved (an
    // anchor following a piece): it then reads the frame before it, as when every frame is stepped.
    if (frames > 1 && scene.FollowsAnimations()) {
        SkipSpan(frames - 1, frameMicros);
        SkipSpan(1, frameMicros);
    } else {
        SkipSpan(frames, frameMicros);
    }
    skippedFrames += frames;
    return frames;
}

void Engine::SkipSpan(std::int64_t frames, std::int64_t micros) {
    // The same integer and float steps as StepMicros, without the work of the frames; animation
    // routines are still stepped frame by frame, so they need the clock of each frame.
    const auto scaled = static_cast<std::int64_t>(static_cast<double>(micros) * time.timeScale);
    const float dt = static_cast<float>(scaled * 1e-6);
    const bool animating = routines.Animating();
    const std::int64_t startTicks = time.ticks;
    for (std::int64_t i = 0; i < frames; ++i) {
        if (animating || i == frames - 1) {
            const std::int64_t passed = animating ? 1 : frames;
            time.unscaledTicks += passed * micros;
            time.ticks += passed * scaled;
            time.unscaledDeltaTime = static_cast<float>(micros * 1e-6);
            time.deltaTime = dt;
            time.time = time.ticks * 1e-6;
            time.unscaledTime = time.unscaledTicks * 1e-6;
            time.frameCount += static_cast<std::uint64_t>(passed);
            routines.BeginFrame(time.time, time.frameCount);
        }
        fixedAccumulator += dt;
        while (fixedAccumulator >= time.fixedDeltaTime) {
            fixedAccumulator -= time.fixedDeltaTime;
            routines.SkipFixedStep();
        }
        if (animating)
            routines.SkipTimed();
    }
    routines.SkipPolls(startTicks, scaled, frames);
    input.BeginFrame();
    scene.SkipFrames(static_cast<int>(frames), dt);
    tweens.Skip(frames * scaled, frames * micros);
    // Bursts that ended meanwhile go back to their pools, as the last of the frames would do, and
    // guards that ran out are cleared.
    effects.Collect();
    routines.RunLateWakes();
}

} // namespace sprinkles
