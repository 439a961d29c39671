#include "platform/frame_pacer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace sprinkles {
namespace {

// A loop drawing on a display: each present returns on the first refresh after the frame is drawn
// (vsync), or as soon as it is drawn when the driver ignores vsync. Returns the present times.
struct Display {
    double refreshHz;
    bool vsync = true;
};

std::vector<double> RunLoop(const FramePacer& pacer, const Display& display,
                            const std::vector<double>& drawMicros, int frames) {
    const double refresh = 1e6 / display.refreshHz;
    std::vector<double> presents;
    double start = 333; // the loop starts anywhere between two refreshes
    for (int i = 0; i < frames; ++i) {
        const double drawn = start + drawMicros[i % drawMicros.size()];
        const double presented = display.vsync ? std::ceil(drawn / refresh) * refresh : drawn;
        presents.push_back(presented);
        const double now = presented + 40; // the frame's stats, the heap's upkeep
        const int wait = pacer.WaitMillis(std::llround(now), std::llround(start), std::llround(presented));
        const double oversleep = i % 2 ? 60 : 170; // a millisecond timer wakes a little late
        start = now + wait * 1000.0 + oversleep;
    }
    return presents;
}

// Refreshes between consecutive presents after the loop has settled.
std::vector<long> RefreshesBetweenPresents(const std::vector<double>& presents, double refreshHz,
                                           int settle = 20) {
    std::vector<long> gaps;
    for (size_t i = settle + 1; i < presents.size(); ++i)
        gaps.push_back(std::lround((presents[i] - presents[i - 1]) * refreshHz / 1e6));
    return gaps;
}

TEST(FramePacer, EveryFrameStaysTheSameNumberOfRefreshes) {
    struct Case {
        int reportedHz;
        double actualHz;
        long refreshesPerFrame;
    };
    const Case cases[] = {
        {0, 60, 1},    {60, 60, 1},      {60, 59.94, 1}, {50, 50, 1},   {75, 75, 1},   {90, 90, 1},
        {120, 120, 2}, {144, 143.86, 2}, {144, 144, 2},  {165, 165, 2}, {240, 240, 4},
    };
    for (const Case& c : cases) {
        // Frames that take up to half a refresh to draw: on a display faster than 60 Hz a frame
        // has one refresh less 1.5 ms to draw in, the rest of its share is spent waiting.
        const double refresh = 1e6 / c.actualHz;
        const std::vector<double> draws = {0.2 * refresh, 0.5 * refresh, 0.35 * refresh, 0.05 * refresh};
        const FramePacer pacer(c.reportedHz);
        const auto gaps = RefreshesBetweenPresents(RunLoop(pacer, {c.actualHz}, draws, 200), c.actualHz);
        for (size_t i = 0; i < gaps.size(); ++i)
            ASSERT_EQ(gaps[i], c.refreshesPerFrame)
                << "reported " << c.reportedHz << " Hz, actual " << c.actualHz << " Hz, present " << i;
    }
}

TEST(FramePacer, ASlowFrameMissesOneRefreshAndTheNextFramesAreEvenAgain) {
    const FramePacer pacer(144);
    std::vector<double> draws(60, 2'000);
    draws[30] = 9'000; // longer than the frame's share of two refreshes
    const auto gaps = RefreshesBetweenPresents(RunLoop(pacer, {144}, draws, 60), 144);
    for (size_t i = 0; i < gaps.size(); ++i) {
        const size_t present = i + 21;
        EXPECT_EQ(gaps[i], present == 30 ? 3 : 2) << "present " << present;
    }
}

TEST(FramePacer, ADriverIgnoringVsyncNeverMakesTheLoopSpin) {
    for (const int hz : {0, 60, 75, 144, 240}) {
        const FramePacer pacer(hz);
        const auto presents = RunLoop(pacer, {hz ? double(hz) : 60.0, false}, {500}, 120);
        const double perSecond = (presents.size() - 1) * 1e6 / (presents.back() - presents.front());
        const double refreshesPerFrame = pacer.RefreshesPerFrame() ? pacer.RefreshesPerFrame() : 1;
        const double limit = hz > 60 ? 1.4 * hz / refreshesPerFrame : 64;
        EXPECT_LE(perSecond, limit) << hz << " Hz";
        EXPECT_GE(perSecond, 40) << hz << " Hz";
    }
}

TEST(FramePacer, AFrameThatPresentedNothingWaitsItsWholeShare) {
    // 60 a second when the rate is unknown, two refreshes at 144 Hz, counted from the frame's start.
    EXPECT_EQ(FramePacer(0).WaitMillis(4'000, 0, std::nullopt), 12);
    EXPECT_EQ(FramePacer(144).WaitMillis(4'000, 0, std::nullopt), 9);
    EXPECT_EQ(FramePacer(75).WaitMillis(20'000, 0, std::nullopt), 0);
    EXPECT_EQ(FramePacer(144).RefreshesPerFrame(), 2);
    EXPECT_EQ(FramePacer(60).RefreshesPerFrame(), 0);
    EXPECT_EQ(FramePacer(5'000).RefreshesPerFrame(), 0) << "not a display's rate";
}

} // namespace
} // namespace sprinkles
