/*
 * Sums frame costs over a window of at least a second, then logs them as one line. BeginFrame and
 * Drawn store ticks, and Presented or Skipped closes the frame through EndFrame, which measures,
 * logs and resets.
 */
#include "platform/sdl/sdl_frame_stats.hpp"

#include "platform/log.hpp"

#include <SDL.h>

#include <algorithm>
#include <fmt/format.h>

namespace sprinkles {

FrameStats::FrameStats()
    : frequency(SDL_GetPerformanceFrequency()), windowStart(SDL_GetPerformanceCounter()) {}

void FrameStats::BeginFrame() {
    frameStart = SDL_GetPerformanceCounter();
    // Zero means nothing drawn yet, so a skipped frame is timed to its end; an older tick would
    // wrap the unsigned subtraction.
    drawnAt = 0;
}

void FrameStats::Drawn() {
    drawnAt = SDL_GetPerformanceCounter();
}

void FrameStats::Presented(const PaintStats& paint, std::size_t bytes) {
    // The latest size, not a sum: the reset leaves it, so a window of skipped frames still reports
    // it.
    textureBytes = bytes;
    if (!anyPresented) {
        anyPresented = true;
        Log(fmt::format("Frame stats: first frame presented, {} draw calls", paint.drawCalls));
    }
    ++presented;
    drawCalls += paint.drawCalls;
    coveredPixels += paint.coveredPixels;
    EndFrame();
}

void FrameStats::Skipped() {
    ++skipped;
    EndFrame();
}

void FrameStats::Slept(double seconds) {
    sleptSeconds += seconds;
}

void FrameStats::EndFrame() {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const auto seconds = [&](std::uint64_t end) {
        return static_cast<double>(end - frameStart) / static_cast<double>(frequency);
    };
    if (frameStart != 0) {
        worstFrameSeconds = std::max(worstFrameSeconds, seconds(drawnAt != 0 ? drawnAt : now));
        worstPresentedSeconds = std::max(worstPresentedSeconds, seconds(now));
    }
    // Checked only as a frame ends, so a long sleep stretches the window.
    if (now - windowStart < frequency)
        return;
    // 1000 draw calls over 50 presented frames log as 20; with none presented, the averages are
    // zero.
    const double perFrame = presented > 0 ? 1.0 / presented : 0;
    Log(fmt::format("Frame stats: {} presented, {} skipped a second; {:.0f} draw calls and {:.2f} Mpx a "
                    "presented frame; slowest frame {:.1f} ms ({:.1f} ms until presented); asleep {:.0f} ms; "
                    "textures {:.1f} MB",
                    presented, skipped, drawCalls * perFrame, coveredPixels * perFrame / 1e6,
                    worstFrameSeconds * 1e3, worstPresentedSeconds * 1e3, sleptSeconds * 1e3,
                    static_cast<double>(textureBytes) / (1 << 20)));
    windowStart = now;
    presented = skipped = 0;
    drawCalls = coveredPixels = worstFrameSeconds = worstPresentedSeconds = sleptSeconds = 0;
}

} // namespace sprinkles
