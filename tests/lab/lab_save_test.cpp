// "sprinkles-lab save show": what it prints for a save file and how it refuses a damaged one.
#include "lab_save.hpp"

#include "platform/file_io.hpp"
#include "progress/nrbf.hpp"
#include "progress/progress_data.hpp"
#include "progress/save_file.hpp"
#include "support/headless_engine.hpp"

#include <gtest/gtest.h>

namespace sprinkles {
namespace {

struct LabRun {
    int exitCode = 0;
    std::string out;
    std::string err;
};

// Runs the command inside the test process and takes both streams as text. Googletest allows one
// open capture per stream, so both must be ended before the next call; nothing in between may
// return early.
LabRun RunLab(const std::vector<std::string>& args) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    LabRun run;
    run.exitCode = RunSaveCommand(args);
    run.out = ::testing::internal::GetCapturedStdout();
    run.err = ::testing::internal::GetCapturedStderr();
    return run;
}

class LabSaveTest : public ::testing::Test {
protected:
    std::filesystem::path dir = testing::FreshTempDir("lab-save");
    // Built from dir, so it must stay declared after it: members are initialised in declaration
    // order.
    std::filesystem::path file = dir / "donut.dat";
};

TEST_F(LabSaveTest, ShowPrintsTheProgressAsJson) {
    ProgressData saved;
    saved.playerCoin = 1234;
    // Stored as 0 yet expected as 1 below, which tells output that went through the game's reading
    // rules from a plain echo of the stored JSON.
    saved.openedLevel = 0;
    saved.RecordLevelResult(7, 4200, 3);
    ASSERT_TRUE(WriteFileAtomically(file, EncodeSaveFile(saved.ToJson().dump())));
    const std::string bytes = *ReadFile(file);

    const LabRun run = RunLab({"show", file.string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // ordered_json keeps members as they were printed; plain json would sort them by name and put
    // level_statistics ahead of player_coin, so the check on the first key would fail.
    const auto shown = nlohmann::ordered_json::parse(run.out);
    EXPECT_EQ(shown.at("player_coin"), 1234);
    EXPECT_EQ(shown.at("opened_level"), 1) << "shown as the game reads it";
    EXPECT_EQ(shown.at("level_statistics").dump(),
              R"([{"level_number":7,"level_score":4200,"level_star":3}])");
    EXPECT_EQ(shown.begin().key(), "player_coin") << "members in file order";
    EXPECT_EQ(ReadFile(file), bytes) << "the file is only read";
}

TEST_F(LabSaveTest, ProblemsGiveOneLineNamingTheFileAndAnExitCode) {
    // A well-formed encoded string whose JSON lacks opened_level, so the first case gets past
    // decoding and fails on the content.
    ASSERT_TRUE(WriteFileAtomically(file, EncodeNrbfString(R"({"player_coin":5})")));
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string err;
    };
    // Exit code 1 goes with a path that cannot be shown, 2 with wrong arguments, whose message
    // carries a second line pointing to the help.
    const std::vector<Case> cases = {
        {{"show", file.string()},
         1,
         file.string() + ": cannot be read as a save file: key \"opened_level\" is missing\n"},
        {{"show", (dir / "absent.dat").string()}, 1, (dir / "absent.dat").string() + ": no such file\n"},
        {{"show", dir.string()}, 1, dir.string() + ": is a directory, not a file\n"},
        {{}, 2, "sprinkles-lab save: missing command (show)\nTry 'sprinkles-lab save --help'.\n"},
        {{"dump", "x"}, 2, "sprinkles-lab save: unknown command 'dump'\nTry 'sprinkles-lab save --help'.\n"},
        {{"show"}, 2, "sprinkles-lab save: show needs a FILE\nTry 'sprinkles-lab save --help'.\n"},
        {{"show", "--pretty"},
         2,
         "sprinkles-lab save: unknown option '--pretty'\nTry 'sprinkles-lab save --help'.\n"},
    };
    for (const auto& c : cases) {
        // Empty args are handled first because args[0] needs an element; "show" with "--pretty"
        // gives the label "show --pretty".
        SCOPED_TRACE(c.args.empty() ? "(none)" : c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
        const LabRun run = RunLab(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
    }
}

TEST_F(LabSaveTest, HelpExplainsTheCommand) {
    const LabRun run = RunLab({"show", "--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("Usage: sprinkles-lab save show FILE"), std::string::npos);
}

} // namespace
} // namespace sprinkles
