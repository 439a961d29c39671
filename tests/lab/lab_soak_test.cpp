// "sprinkles-lab soak": whole levels played with the board checked after every turn, and the
// watchdog that names the level and seed of a turn that does not end.
#include "lab_commands.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace sprinkles {
namespace {

struct SoakRun {
    int exitCode = 0;
    std::string out;
};

// Captures standard output only, so text the command writes to standard error is not part of the
// result and cannot be checked here. The capture must end before the next call begins.
SoakRun Soak(const std::vector<std::string>& args) {
    ::testing::internal::CaptureStdout();
    SoakRun run;
    run.exitCode = RunSoakCommand(args);
    run.out = ::testing::internal::GetCapturedStdout();
    return run;
}

// Also the expected start of the report lines, so the tests match the path exactly as it was
// passed in.
const std::string LEVEL = (std::filesystem::path(SPRINKLES_ASSET_DIR) / "Levels" / "1.json").string();

TEST(LabSoak, ALevelPlaysItsRunsWithEveryTurnChecked) {
    const SoakRun run = Soak({"--runs", "2", "--seed", "5", LEVEL});
    EXPECT_EQ(run.exitCode, LAB_EXIT_OK) << run.out;
    EXPECT_NE(run.out.find(LEVEL + ": 2 runs, "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(", 0 broke a rule"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("turns checked, 0"), std::string::npos) << "turns were checked: " << run.out;
}

TEST(LabSoak, ATurnPastItsTimeNamesTheLevelAndTheSeed) {
    // A limit of one millisecond is over before the first turn ends, and the time in the message
    // comes out as 0 s. No seed is given, so only the text before its number is checked.
    const SoakRun run = Soak({"--runs", "1", "--turn-seconds", "0.001", LEVEL});
    EXPECT_EQ(run.exitCode, LAB_EXIT_PROBLEMS);
    EXPECT_NE(run.out.find(LEVEL + ": seed "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("turn 1 has not ended after 0 s of game time"), std::string::npos) << run.out;
}

TEST(LabSoak, BadArgumentsAndUnreadableFilesAreRefused) {
    EXPECT_EQ(Soak({}).exitCode, LAB_EXIT_USAGE);
    EXPECT_EQ(Soak({"--runs", "0", LEVEL}).exitCode, LAB_EXIT_USAGE);
    EXPECT_EQ(Soak({"--fast", LEVEL}).exitCode, LAB_EXIT_USAGE);
    // Well-formed arguments with an unreadable file give the problems code, not the usage code.
    const SoakRun missing = Soak({"/nonexistent/level.json"});
    EXPECT_EQ(missing.exitCode, LAB_EXIT_PROBLEMS);
    EXPECT_NE(missing.out.find("/nonexistent/level.json: does not exist"), std::string::npos) << missing.out;
}

} // namespace
} // namespace sprinkles
