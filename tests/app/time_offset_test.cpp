/*
 * Checks that ParseCommandLine turns --time-offset into signed seconds and fails on a value it
 * cannot read as a duration.
 */
#include "app/command_line.hpp"

#include <gtest/gtest.h>

namespace sprinkles {
namespace {

TEST(TimeOffsetOption, MovesTheClockByADurationAndRefusesAnythingElse) {
    // 90 minutes are 90 * 60 = 5400 seconds.
    EXPECT_DOUBLE_EQ(ParseCommandLine({"--time-offset", "90m"}).options.timeOffsetSeconds, 5400);
    EXPECT_DOUBLE_EQ(ParseCommandLine({"--time-offset=-2h"}).options.timeOffsetSeconds, -7200);
    EXPECT_DOUBLE_EQ(ParseCommandLine({}).options.timeOffsetSeconds, 0);
    // A number without a unit, a word and an unaccepted unit must each fail.
    for (const char* bad : {"90", "soon", "2w"}) {
        const CommandLine result = ParseCommandLine({"--time-offset", bad});
        EXPECT_EQ(result.action, CommandLine::Action::FAIL) << bad;
        EXPECT_NE(result.error.find("--time-offset needs a duration"), std::string::npos) << result.error;
    }
    EXPECT_EQ(ParseCommandLine({"--time-offset"}).error, "--time-offset needs a value (see --help)");
}

} // namespace
} // namespace sprinkles
