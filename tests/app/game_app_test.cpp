/*
 * Takes a start through its two steps: PrepareStart checks the options and the data folder and
 * gives back a plan or a one-line error, then RunGame plays the plan on a back end and returns the
 * exit status. A plan holds its data folder for as long as it lives, so a test that needs the
 * folder held keeps the plan in a variable. Each test works in a temporary folder of its own,
 * which keeps files and held folders from reaching another test.
 */
#include "app/game_app.hpp"

#include "platform/file_io.hpp"
#include "platform/headless/headless_backend.hpp"
#include "support/headless_engine.hpp"

#include <gtest/gtest.h>

namespace sprinkles {
namespace {

using testing::FreshTempDir;

// Returns the path so that a file can be written and handed to an option in one expression.
// EXPECT_TRUE records a failed write but lets the test go on.
std::filesystem::path WriteText(const std::filesystem::path& file, const std::string& text) {
    EXPECT_TRUE(WriteFileAtomically(file, text));
    return file;
}

// A headless run on this data folder for some frames.
AppOptions HeadlessIn(const std::filesystem::path& dir, long frames) {
    // The frame count matters: a headless start with neither frames nor a script is refused, as
    // the "headless forever" case below shows.
    AppOptions options;
    options.dataDir = dir;
    options.headless = true;
    options.frames = frames;
    return options;
}

TEST(PrepareStart, RefusesWhatCannotWorkBeforeAnyWindowOpens) {
    const auto dir = FreshTempDir("app-prepare");
    // The text breaks off after a comma, so it is not complete JSON.
    const auto brokenLevel = WriteText(dir / "broken.json", "{ \"width\": 9, ");
    const auto badScript = WriteText(dir / "bad.txt", "wait 1\ntap 10\n");
    const auto plainFile = WriteText(dir / "plain", "x");
    struct Case {
        const char* what;
        AppOptions options;
        std::string message;
    };
    // Starts from default options and applies one change, so each row differs from the defaults
    // only in what it names. The lambdas run while the table is being built, so their captures by
    // reference are still valid.
    auto with = [](auto change) {
        AppOptions o;
        change(o);
        return o;
    };
    const Case cases[] = {
        {"missing script", with([&](AppOptions& o) { o.script = dir / "none.txt"; }),
         "none.txt: does not exist"},
        {"script error", with([&](AppOptions& o) { o.script = badScript; }), "bad.txt:2: tap needs X Y"},
        {"headless forever", with([](AppOptions& o) { o.headless = true; }), "--headless needs --frames N"},
        {"broken level file", with([&](AppOptions& o) { o.levelFile = brokenLevel; }), "broken.json"},
        {"missing level file", with([&](AppOptions& o) { o.levelFile = dir / "gone.json"; }), "gone.json"},
        {"missing level", with([](AppOptions& o) { o.level = 424242; }),
         "level 424242 cannot be loaded (Can not load level data)"},
        {"screenshot folder", with([&](AppOptions& o) { o.screenshot = dir / "no" / "shot.png"; }),
         "does not exist"},
        {"window shots folder", with([&](AppOptions& o) { o.windowShots = dir / "no-shots"; }),
         "--window-shots"},
        {"window shots into a file", with([&](AppOptions& o) { o.windowShots = plainFile; }),
         "no such folder"},
        {"data folder is a file", with([&](AppOptions& o) { o.dataDir = plainFile; }), "cannot be made"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new string for each case, so a message left by an earlier one cannot satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(PrepareStart(c.options, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST(PrepareStart, MakesTheDataFolderAndKeepsTheGivenSeed) {
    // Neither "nested" nor "data" exists yet, so the folder check at the end shows that missing
    // parents are made as well.
    const auto dir = FreshTempDir("app-prepare-ok") / "nested" / "data";
    AppOptions options = HeadlessIn(dir, 3);
    options.seed = 77;
    std::string error;
    const auto plan = PrepareStart(options, error);
    // ASSERT rather than EXPECT, because the next line reads through the plan.
    ASSERT_TRUE(plan) << error;
    EXPECT_EQ(plan->seed, 77u);
    EXPECT_TRUE(std::filesystem::is_directory(dir));
}

TEST(PrepareStart, ASecondStartOnTheSameDataFolderIsRefusedWhileTheFirstRuns) {
    const auto dir = FreshTempDir("app-prepare-lock");
    AppOptions options = HeadlessIn(dir, 1);
    std::string error;
    // Not const, because the plan is reset below to let go of the folder.
    auto first = PrepareStart(options, error);
    ASSERT_TRUE(first) << error;
    // The refusal works inside one process too: the living first plan is enough to cause it.
    EXPECT_FALSE(PrepareStart(options, error));
    EXPECT_NE(error.find("another Sprinkles"), std::string::npos) << error;
    // Destroying the plan is all it takes to release the folder; the same options then succeed.
    first.reset();
    EXPECT_TRUE(PrepareStart(options, error)) << error;
}

// A player started from the desktop menu sees no terminal: the data folder's problems, which need
// no option to happen, also come as a notice; an option's problem is the typist's and comes only
// as the line.
TEST(PrepareStart, DataFolderProblemsAlsoComeAsANoticeForThePlayer) {
    const auto dir = FreshTempDir("app-prepare-notice");
    const auto held = dir / "held";
    std::string error;
    // Kept until the end of the test, so that "held" stays taken while the cases run.
    const auto first = PrepareStart(HeadlessIn(held, 1), error);
    ASSERT_TRUE(first) << error;
    const auto plainFile = WriteText(dir / "plain", "x");
    // The folder "free" is neither held nor blocked by a file, which leaves the missing script as
    // the only problem.
    AppOptions badScript = HeadlessIn(dir / "free", 1);
    badScript.script = dir / "none.txt";
    struct Case {
        const char* what;
        AppOptions options;
        std::string title;
        std::string textHas;
    };
    const Case cases[] = {
        {"another game holds the folder", HeadlessIn(held, 1), "Sprinkles is already running", held.string()},
        {"the folder cannot be made", HeadlessIn(plainFile, 1), "Sprinkles cannot start", "cannot be made"},
        {"a missing script", badScript, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case: the missing script must leave the title empty, and a title from
        // the case before would spoil that check.
        PlayerNotice notice;
        EXPECT_FALSE(PrepareStart(c.options, error, &notice));
        EXPECT_EQ(notice.title, c.title);
        EXPECT_NE(notice.text.find(c.textHas), std::string::npos) << notice.text;
    }
}

TEST(PrepareStart, RemovesOnlyTheTemporaryFilesAKilledRunLeftBesideTheSaveAndPreferences) {
    const auto dir = FreshTempDir("app-prepare-leftovers");
    const char* const leftovers[] = {"donut.dat.tmp-a1B2c3", "preferences.json.tmp-XyZ789"};
    // Each name misses the pattern in one way. The leftovers above end in exactly six letters or
    // digits after ".tmp-"; here the ending is absent, has three characters, has seven, follows
    // another file's name, has six with a dot among them, or is that of a damaged copy.
    const char* const kept[] = {"donut.dat",
                                "donut.dat.tmp-abc",
                                "donut.dat.tmp-abc1234",
                                "notes.txt.tmp-a1B2c3",
                                "donut.dat.tmp-ab.c12",
                                "donut.dat.damaged-20260101-120000"};
    for (const char* name : leftovers)
        WriteText(dir / name, "half a save");
    for (const char* name : kept)
        WriteText(dir / name, "keep me");
    // A folder of that name is not a file this game wrote.
    std::filesystem::create_directories(dir / "preferences.json.tmp-Folder");

    AppOptions options = HeadlessIn(dir, 1);
    std::string error;
    // The clearing happens during PrepareStart, so no game has to run before the files are
    // checked.
    auto plan = PrepareStart(options, error);
    ASSERT_TRUE(plan) << error;
    for (const char* name : leftovers)
        EXPECT_FALSE(std::filesystem::exists(dir / name)) << name;
    for (const char* name : kept)
        EXPECT_TRUE(std::filesystem::exists(dir / name)) << name;
    // "Folder" is six letters long, so the name fits the pattern and only being a directory spares
    // it.
    EXPECT_TRUE(std::filesystem::is_directory(dir / "preferences.json.tmp-Folder"));
}

TEST(RunGame, StopsAfterTheFramesAndSavesPreferencesOnQuit) {
    const auto dir = FreshTempDir("app-run");
    AppOptions options = HeadlessIn(dir, 5);
    std::string error;
    const auto plan = PrepareStart(options, error);
    ASSERT_TRUE(plan) << error;
    // The back end is handed over to RunGame, and status 0 stands for a run without trouble. The
    // folder was empty at the start, so the preferences file found next comes from this start and
    // run.
    EXPECT_EQ(RunGame(*plan, std::make_unique<HeadlessBackend>()), 0);
    EXPECT_TRUE(std::filesystem::exists(dir / "preferences.json"));
}

TEST(RunGame, AScriptThatQuitsEndsTheRunAndAFailedScreenshotIsReported) {
    const auto dir = FreshTempDir("app-run-script");
    AppOptions options;
    options.dataDir = dir;
    options.headless = true;
    // No frame count is set: PrepareStart accepts a headless start with a script in its place, and
    // the script's quit line ends the run.
    options.script = WriteText(dir / "quit.txt", "wait 0.1\ntap 360 640\nquit\n");
    options.screenshot = dir / "shot.png";
    std::string error;
    const auto plan = PrepareStart(options, error);
    ASSERT_TRUE(plan) << error;
    // The plain headless back end cannot draw, so the screenshot fails and the status says so.
    EXPECT_EQ(RunGame(*plan, std::make_unique<HeadlessBackend>()), 1);
}

} // namespace
} // namespace sprinkles
