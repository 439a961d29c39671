/*
 * Feeds argument lists to ParseCommandLine and checks what comes back: an action (RUN, HELP,
 * VERSION or FAIL), the options for a run, and an error text for a failure. The tests share no
 * state, so each list stands for one whole start of the program. Options that were not given are
 * checked too, so that a flag switched on by mistake is noticed.
 */
#include "app/command_line.hpp"

#include <gtest/gtest.h>

namespace sprinkles {
namespace {

using Action = CommandLine::Action;

TEST(CommandLine, ReadsEveryOptionInBothSpellings) {
    // The list mixes both spellings: "--seed=42" carries its value after the equals sign, while
    // "--data-dir" takes the next argument, "saves".
    const CommandLine c = ParseCommandLine({"--fullscreen", "--data-dir", "saves", "--seed=42", "--frames",
                                            "10", "--screenshot=shot.png", "--script", "taps.txt", "--level",
                                            "7", "--window-shots", "frames"});
    ASSERT_EQ(c.action, Action::RUN) << c.error;
    EXPECT_TRUE(c.options.fullscreen);
    EXPECT_EQ(c.options.dataDir, "saves");
    EXPECT_EQ(c.options.seed, 42u);
    EXPECT_EQ(c.options.frames, 10);
    EXPECT_EQ(c.options.screenshot, "shot.png");
    EXPECT_EQ(c.options.windowShots, "frames");
    EXPECT_EQ(c.options.script, "taps.txt");
    EXPECT_EQ(c.options.level, 7);
    // --headless cannot join the list above, because it is refused together with --fullscreen.
    EXPECT_FALSE(c.options.headless);
    EXPECT_FALSE(c.options.autoplay);
    EXPECT_TRUE(ParseCommandLine({"--autoplay"}).options.autoplay);
    EXPECT_FALSE(c.options.frameStats);
    EXPECT_FALSE(c.options.redrawEveryFrame);
    EXPECT_FALSE(c.options.unbatched);
    const CommandLine debug = ParseCommandLine({"--frame-stats", "--redraw-every-frame", "--unbatched"});
    EXPECT_TRUE(debug.options.frameStats);
    EXPECT_TRUE(debug.options.redrawEveryFrame);
    EXPECT_TRUE(debug.options.unbatched);
    // The daily rewards' testers' buttons are off unless asked for, and the flag takes no value.
    EXPECT_FALSE(c.options.testControls);
    EXPECT_TRUE(ParseCommandLine({"--test-controls"}).options.testControls);
    EXPECT_EQ(ParseCommandLine({"--test-controls=1"}).action, Action::FAIL);
}

TEST(CommandLine, WithoutArgumentsStartsTheGameInAWindow) {
    const CommandLine c = ParseCommandLine({});
    EXPECT_EQ(c.action, Action::RUN);
    EXPECT_FALSE(c.options.fullscreen);
    EXPECT_FALSE(c.options.seed);
    EXPECT_TRUE(c.options.dataDir.empty());
}

TEST(CommandLine, TheLastOfWindowedAndFullscreenWins) {
    EXPECT_FALSE(ParseCommandLine({"--fullscreen", "--windowed"}).options.fullscreen);
    EXPECT_TRUE(ParseCommandLine({"--windowed", "--fullscreen"}).options.fullscreen);
}

TEST(CommandLine, HelpAndVersionAnswerWhateverFollows) {
    // Parsing answers at --help, so the unknown option behind it does not turn the result into
    // FAIL.
    EXPECT_EQ(ParseCommandLine({"--help", "--no-such-thing"}).action, Action::HELP);
    EXPECT_EQ(ParseCommandLine({"-h"}).action, Action::HELP);
    EXPECT_EQ(ParseCommandLine({"--version"}).action, Action::VERSION);
    EXPECT_NE(UsageText().find("--level-file FILE"), std::string::npos);
    // rfind with position 0 can match only at the very start, so this checks a prefix.
    EXPECT_EQ(VersionText().rfind("sprinkles ", 0), 0u);
}

TEST(CommandLine, RefusesBadInputWithOneLineNamingTheOption) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Each message is a fragment looked up in the error, so a row may give only the part that
    // matters. "12x" starts with a valid number and must still be refused as a whole; 99999999999
    // is past 2147483647, the largest 32-bit int; "--bogus=1" is named without its value.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"stray"}, "unknown option 'stray'"},
        {{"--bogus=1"}, "unknown option '--bogus'"},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "-1"}, "--seed needs a whole number of at least 0, not '-1'"},
        {{"--frames", "0"}, "--frames needs a whole number of at least 1, not '0'"},
        {{"--frames", "12x"}, "not '12x'"},
        {{"--level", "abc"}, "--level needs a whole number of at least 1, not 'abc'"},
        {{"--level", "99999999999"}, "--level needs a whole number"},
        {{"--level", "3", "--level-file", "a.json"}, "cannot be used together"},
        {{"--data-dir="}, "--data-dir needs a file or folder name"},
        {{"--windowed=yes"}, "--windowed takes no value"},
        {{"--headless", "--fullscreen"}, "--fullscreen needs a window"},
    };
    for (const Case& c : cases) {
        const CommandLine result = ParseCommandLine(c.args);
        SCOPED_TRACE(c.args.front());
        EXPECT_EQ(result.action, Action::FAIL);
        EXPECT_NE(result.error.find(c.message), std::string::npos) << result.error;
        EXPECT_EQ(result.error.find('\n'), std::string::npos);
    }
}

} // namespace
} // namespace sprinkles
