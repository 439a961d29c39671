#pragma once

#include <cstdint>
#include <optional>

namespace sprinkles {

// Decides how long the window's loop waits before it starts its next frame, so that frames reach
// the display evenly. Up to 60 Hz (or when the rate is unknown) the loop starts at most 60 frames
// a second and the display's vsync holds each present to the next refresh. On a faster display a
// fixed 60 frames a second would fall on its refreshes unevenly (at 75 Hz a frame would stay one
// refresh, then two); there each frame stays a whole number of refreshes instead, as near 60 a
// second as that allows: 75 or 90 a second at 75 or 90 Hz, 72 at 144 Hz, 60 at 120 or 240 Hz.
// Such a frame starts just after its second-to-last refresh, so it must be drawn within one
// refresh (less 1.5 ms); a slower one stays a refresh longer, as any frame that misses vsync.
// Times are in microseconds from any fixed moment.
class FramePacer {
public:
    // The display's refresh rate in Hz as the system reports it; 0 when it is unknown.
    explicit FramePacer(int refreshHz = 0) { SetRefreshRate(refreshHz); }

    // The window moved to a display with another refresh rate (0: unknown).
    void SetRefreshRate(int refreshHz);
    // The refreshes each frame stays on screen on a display faster than 60 Hz; 0 when frames are
    // simply held to 60 a second.
    int RefreshesPerFrame() const { return refreshesPerFrame; }
    // Whole milliseconds to wait at `now` before the next frame starts. `lastStart` is when this
    // frame started; `presentedAt` is when its present returned, or empty when it presented nothing.
    int WaitMillis(std::int64_t now, std::int64_t lastStart, std::optional<std::int64_t> presentedAt) const;

private:
    int refreshesPerFrame = 0;
    double refreshMicros = 0;
};

} // namespace sprinkles
