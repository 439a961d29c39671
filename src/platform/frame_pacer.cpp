#include "platform/frame_pacer.hpp"

#include <algorithm>
#include <cmath>

namespace sprinkles {
namespace {

constexpr double SHORTEST_FRAME_MICROS = 1e6 / 60.0;
// Rates beyond this are not a display's (a driver reporting nonsense): 60 a second then.
constexpr int FASTEST_REFRESH_HZ = 1000;
// After a present returns on a refresh, the next frame starts this long after the refresh it must
// let pass, so that a millisecond timer's rounding never starts it before that refresh.
constexpr double PAST_REFRESH_MICROS = 1'500;
// However the presents return (a driver that ignores vsync returns at once), frames never start
// closer together than their refreshes less this.
constexpr double SPACING_SLACK_MICROS = 2'000;

int WholeMillis(double micros) {
    // Rounding down: waking a little early lets the present wait for the refresh instead.
    return micros <= 0 ? 0 : static_cast<int>(micros / 1000.0);
}

} // namespace

void FramePacer::SetRefreshRate(int refreshHz) {
    if (refreshHz <= 60 || refreshHz > FASTEST_REFRESH_HZ) {
        refreshesPerFrame = 0;
        refreshMicros = 0;
        return;
    }
    refreshesPerFrame = refreshHz / 60;
    refreshMicros = 1e6 / refreshHz;
}

int FramePacer::WaitMillis(std::int64_t now, std::int64_t lastStart,
                           std::optional<std::int64_t> presentedAt) const {
    const auto sinceStart = static_cast<double>(now - lastStart);
    if (refreshesPerFrame == 0)
        return WholeMillis(SHORTEST_FRAME_MICROS - sinceStart);
    const double frameMicros = refreshesPerFrame * refreshMicros;
    if (!presentedAt)
        return WholeMillis(frameMicros - sinceStart);
    // The present returned on a refresh: the next frame's present must land `refreshesPerFrame`
    // refreshes after it, so the frame starts once all but the last of them have passed.
    double start = static_cast<double>(*presentedAt - now);
    if (refreshesPerFrame > 1)
        start += (refreshesPerFrame - 1) * refreshMicros + PAST_REFRESH_MICROS;
    const double spacing = frameMicros - SPACING_SLACK_MICROS - sinceStart;
    return WholeMillis(std::max(start, spacing));
}

} // namespace sprinkles
