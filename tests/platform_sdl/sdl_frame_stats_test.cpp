// The --frame-stats line: a frame's work ends when its picture is drawn, not when a present that
// waits for the display's refresh returns.
#include "platform/log.hpp"
#include "platform/sdl/sdl_frame_stats.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace sprinkles {
namespace {

struct Slowest {
    double work = -1;
    double presented = -1;
};

// Runs frames until the once-a-second line is logged and reads its slowest frame.
template <typename OneFrame> Slowest SlowestOfASecond(OneFrame frame) {
    LogCapture log;
    const std::regex figures(R"(slowest frame ([\d.]+) ms \(([\d.]+) ms until presented\))");
    for (int k = 0; k < 400; ++k) {
        frame();
        std::smatch m;
        if (!log.Lines().empty() && std::regex_search(log.Lines().back(), m, figures))
            return {std::stod(m[1]), std::stod(m[2])};
    }
    return {};
}

TEST(FrameStats, AWaitForTheDisplayAfterDrawingIsNotCountedAsTheFramesWork) {
    FrameStats stats;
    const Slowest slowest = SlowestOfASecond([&] {
        stats.BeginFrame();
        stats.Drawn();
        SDL_Delay(40); // the present waiting for the next refresh
        stats.Presented({}, 0);
    });
    ASSERT_GE(slowest.work, 0);
    EXPECT_GE(slowest.presented, 39);
    EXPECT_LE(slowest.work + 30, slowest.presented);
}

TEST(FrameStats, AFrameWithoutAPictureCountsUntilItsEnd) {
    FrameStats stats;
    const Slowest slowest = SlowestOfASecond([&] {
        stats.BeginFrame();
        SDL_Delay(25);
        stats.Skipped();
    });
    EXPECT_GE(slowest.work, 24);
    EXPECT_EQ(slowest.work, slowest.presented);
}

} // namespace
} // namespace sprinkles
