// Every reader of outside input against the same hostile files: a number too large for any type,
// nesting far past the limit, an endless file, a file past the size limit, a directory, and a
// valid file. Each must answer with one message naming the file, never crash, and lose nothing.

#include "app/game_app.hpp"
#include "level/level_sketch.hpp"
#include "platform/file_io.hpp"
#include "platform/pref_store.hpp"
#include "progress/game_data.hpp"
#include "progress/nrbf.hpp"
#include "support/headless_engine.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <unistd.h>

namespace sprinkles {
namespace {

namespace fs = std::filesystem;
using testing::FreshTempDir;
using testing::HeadlessEngine;
using testing::Json;

// ENDLESS and DIRECTORY cannot be opened as ordinary files and must stay where they are; the other
// bad inputs are files whose content or size is refused.
enum class Input { VALID, HUGE_NUMBER, DEEP_NESTING, ENDLESS, OVER_LIMIT, DIRECTORY };

// What a reader made of a file: whether it took it, and the message it gave.
struct Outcome {
    // For a refused file the message must be a single line, as the main test checks.
    bool taken = false;
    std::string message;
};

// Nested(3) gives [[[1]]]: valid JSON whose only fault is its depth.
std::string Nested(int depth, const std::string& inside = "1") {
    return std::string(depth, '[') + inside + std::string(depth, ']');
}

// Puts the input at the path: written text, or one of the files no text can make.
void Place(const fs::path& path, Input input, const std::function<std::string(Input)>& text) {
    // Clears whatever is there, a folder with its content included, so any kind of input can
    // follow another.
    fs::remove_all(path);
    switch (input) {
    case Input::ENDLESS:
        // Reading /dev/zero never reaches an end, so a reader that does not check the file type
        // first would not finish.
        fs::create_symlink("/dev/zero", path);
        return;
    case Input::DIRECTORY:
        // The folder is not empty, so a plain remove of it would fail as well.
        fs::create_directories(path / "inside");
        return;
    case Input::OVER_LIMIT: {
        // Sparse, so the test writes next to nothing.
        std::ofstream(path) << text(Input::VALID);
        // One byte past the limit, the smallest size that must be refused. The stream above is a
        // temporary, already closed when the file is resized.
        fs::resize_file(path, MAX_INPUT_FILE_BYTES + 1);
        return;
    }
    default:
        // ASSERT needs a function returning void and leaves only Place, not the test that called
        // it.
        ASSERT_TRUE(WriteFileAtomically(path, text(input)));
    }
}

testing::LevelSketch SmallLevel() {
    testing::LevelSketch sketch;
    sketch.Layer("tile_layer", {"L L L", "L L L", "L L L"}).Layer("item_layer", {"? ? ?", "? ? ?", "? ? ?"});
    return sketch;
}

// The damage is put into the text and not into the Json object, since 1e400 is beyond a double's
// largest value, about 1.8e308. The replaced piece, "moves":"20", is 12 characters long. If it is
// not in the document, find returns npos and replace throws, so a changed default shows up at
// once.
std::string LevelText(Input input) {
    Json doc = testing::OlderDocument(SmallLevel());
    std::string text = doc.dump();
    if (input == Input::HUGE_NUMBER)
        text.replace(text.find("\"moves\":\"20\""), 12, "\"moves\":1e400");
    if (input == Input::DEEP_NESTING)
        text.insert(1, "\"unused\":" + Nested(300'000) + ",");
    return text;
}

// Position 1 is just after the opening brace, so the new member becomes the first and its trailing
// comma joins it to the rest. Both damaged members have names made up for the test: a bad value
// must be refused even under a key that is not needed.
std::string TilesetText(Input input) {
    std::string text = testing::TilesetJson(SmallLevel()).dump();
    if (input == Input::HUGE_NUMBER)
        text.insert(1, "\"tilecount_extra\":1e400,");
    if (input == Input::DEEP_NESTING)
        text.insert(1, "\"unused\":" + Nested(50'000) + ",");
    return text;
}

// The damaged JSON is wrapped in a well-formed NRBF string, so decoding the wrapper succeeds and
// the fault is met in the JSON inside. The valid save is that of a new game.
std::string SaveText(Input input) {
    const std::string json = input == Input::HUGE_NUMBER    ? R"({"player_coin":1e400})"
                             : input == Input::DEEP_NESTING ? R"({"player_coin":)" + Nested(100'000) + "}"
                                                            : ProgressData{}.ToJson().dump();
    return EncodeNrbfString(json);
}

// Each damaged text keeps the sound_on key and spoils only its value, as a number too large or as
// nested arrays in place of the object.
std::string PreferencesText(Input input) {
    if (input == Input::HUGE_NUMBER)
        return R"({"sound_on":{"int":1e400}})";
    if (input == Input::DEEP_NESTING)
        return R"({"sound_on":)" + Nested(100'000) + "}";
    return R"({"sound_on":{"int":0}})";
}

std::string ScriptText(Input input) {
    // A script has no nesting; a number past any screen stands in for both kinds of damage.
    return input == Input::VALID ? "wait 0.5\ntap 360 640\nquit\n" : "wait 0.5\ntap 1e400 640\nquit\n";
}

// Runs the start-up checks the way main() does: a refusal is exit status 2 before any window.
Outcome StartWith(const std::function<void(AppOptions&)>& choose) {
    // One headless frame is set before choose runs, so a reader's row only has to name its file.
    AppOptions options;
    options.headless = true;
    options.frames = 1;
    choose(options);
    std::string error;
    // Only whether a start was prepared is kept; the prepared start is dropped and the game does
    // not run.
    const bool taken = PrepareStart(options, error).has_value();
    return {taken, error};
}

// One row for each kind of outside file: text builds the content for an input, and read hands the
// placed file to the real reader and reports the result in a common form.
struct Reader {
    const char* name;
    std::function<std::string(Input)> text;
    // Reads the input placed at the path inside the folder.
    std::function<Outcome(const fs::path& dir, const fs::path& file)> read;
    const char* fileName;
    // False for line-based text, which has no nesting to try.
    bool nests = true;
};

const Reader READERS[] = {
    {"level document", LevelText,
     [](const fs::path&, const fs::path& file) {
         return StartWith([&](AppOptions& o) { o.levelFile = file; });
     },
     "level.json"},
    {"tileset", TilesetText,
     [](const fs::path& dir, const fs::path&) {
         // The level document itself is valid and refers to tiles.json beside it, so a refusal can
         // only come from the tileset.
         const fs::path level = dir / "uses_tileset.json";
         EXPECT_TRUE(WriteFileAtomically(level, testing::TiledDocument(SmallLevel(), "tiles.json").dump()));
         return StartWith([&](AppOptions& o) { o.levelFile = level; });
     },
     "tiles.json"},
    {"script", ScriptText,
     [](const fs::path&, const fs::path& file) { return StartWith([&](AppOptions& o) { o.script = file; }); },
     "script.txt", false},
    {"preferences", PreferencesText,
     [](const fs::path&, const fs::path& file) {
         // PrefStore reports only through the log, so capturing must start before it is built. No
         // line means the file was taken; otherwise the first line is the message.
         LogCapture log;
         PrefStore prefs(file);
         return Outcome{log.Lines().empty(), log.Lines().empty() ? "" : log.Lines().front()};
     },
     "preferences.json"},
    {"save", SaveText,
     [](const fs::path& dir, const fs::path&) {
         // The engine's data folder is the test's own, which is how GameData finds donut.dat
         // there. Being taken means that no damaged notice is waiting for the player.
         HeadlessEngine engine(dir);
         LogCapture log;
         GameData* data = engine->scene.Create("GameData")->AddComponent<GameData>();
         return Outcome{!data->HasDamagedNotice(), log.Lines().empty() ? "" : log.Lines().front()};
     },
     "donut.dat"},
};

// One input with the words its refusal must contain, so a file refused for the wrong reason also
// fails.
struct Case {
    Input input;
    const char* name;
    // What the message says besides the file's name; empty for a file that must be taken.
    std::string says;
};

const Case CASES[] = {
    {Input::VALID, "valid", ""},
    {Input::HUGE_NUMBER, "huge number", "1e400"},
    {Input::DEEP_NESTING, "deep nesting", "nested more than 64 deep"},
    {Input::ENDLESS, "endless file", "is a device, not a file"},
    {Input::OVER_LIMIT, "over the size limit", "more than the 8388608 bytes"},
    {Input::DIRECTORY, "directory", "is a directory, not a file"},
};

// Pairs the five readers with the six inputs, less the script's nesting: 29 runs. A valid file
// must be taken, which proves that the refusals come from the damage and not from the set-up. Each
// refusal must name the file, give the expected reason and fit on one line.
TEST(BadInput, EveryReaderAnswersEveryHostileFileWithOneMessageNamingIt) {
    for (const Reader& reader : READERS)
        for (const Case& c : CASES) {
            if (c.input == Input::DEEP_NESTING && !reader.nests)
                continue;
            // Names the pair in every failure message, since all pairs share the same checks.
            SCOPED_TRACE(std::string(reader.name) + ", " + c.name);
            const fs::path dir = FreshTempDir(std::string("bad-input-") + reader.fileName);
            const fs::path file = dir / reader.fileName;
            Place(file, c.input, reader.text);
            const Outcome outcome = reader.read(dir, file);
            EXPECT_EQ(outcome.taken, c.input == Input::VALID) << outcome.message;
            if (c.input == Input::VALID)
                continue;
            EXPECT_NE(outcome.message.find(reader.fileName), std::string::npos) << outcome.message;
            EXPECT_NE(outcome.message.find(c.says), std::string::npos) << outcome.message;
            EXPECT_EQ(outcome.message.find('\n'), std::string::npos) << outcome.message;
            if (c.input == Input::DIRECTORY || c.input == Input::ENDLESS) {
                // symlink_status looks at the link itself; status would follow it and report the
                // device.
                EXPECT_EQ(fs::symlink_status(file).type(),
                          c.input == Input::DIRECTORY ? fs::file_type::directory : fs::file_type::symlink)
                    << "what cannot be opened as a file is left where it is";
            }
        }
}

// The files a reader could not use, besides the input itself.
std::vector<fs::path> SetAside(const fs::path& dir, const std::string& name) {
    // Matches donut.dat.damaged as well as numbered copies such as donut.dat.damaged-2. The
    // directory is listed in no fixed order, so callers should not rely on which comes first.
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().starts_with(name + ".damaged"))
            found.push_back(entry.path());
    return found;
}

// Splits the inputs in two groups. A file that opens but is refused is moved aside and a new game
// is saved in its place; one that cannot be opened stays, and nothing is saved over it.
TEST(BadInput, ADamagedSaveIsSetAsideByteForByteAndAnUnopenableOneIsLeftAlone) {
    for (const Case& c : CASES) {
        if (c.input == Input::VALID)
            continue;
        SCOPED_TRACE(c.name);
        const fs::path dir = FreshTempDir("bad-input-save-aside");
        const fs::path file = dir / "donut.dat";
        Place(file, c.input, SaveText);
        const bool unopenable = c.input == Input::DIRECTORY || c.input == Input::ENDLESS;
        // Read before GameData starts, because loading moves the file away. The folder and the
        // endless file have no content to compare.
        const auto before = unopenable ? std::nullopt : ReadFile(file);
        HeadlessEngine engine(dir);
        GameData* data = engine->scene.Create("GameData")->AddComponent<GameData>();
        const auto aside = SetAside(dir, "donut.dat");
        if (unopenable) {
            EXPECT_TRUE(aside.empty()) << "not called damaged, not moved";
            EXPECT_FALSE(data->LastSaveWritten()) << "nothing is written over it";
            EXPECT_NE(data->TakeDamagedNotice().find("left untouched"), std::string::npos);
            continue;
        }
        // ASSERT guards the aside[0] below, which would be out of range if nothing had been set
        // aside.
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadFile(aside[0]), before) << "the copy set aside is the file as it was";
        EXPECT_TRUE(data->LastSaveWritten()) << "the game starts fresh";
        EXPECT_EQ(data->ToJson(), ProgressData{}.ToJson());
    }
}

// Neither text is valid JSON, so each PrefStore moves its file away. The first becomes
// preferences.json.damaged; the second finds that name taken and gets the ending -2, which keeps
// both copies.
TEST(BadInput, APreferencesFileSetAsideNeverReplacesAnOlderCopy) {
    const fs::path dir = FreshTempDir("bad-input-prefs-aside");
    const fs::path file = dir / "preferences.json";
    for (const std::string text : {"{first", "{second"}) {
        ASSERT_TRUE(WriteFileAtomically(file, text));
        PrefStore prefs(file);
    }
    EXPECT_EQ(ReadFile(dir / "preferences.json.damaged"), "{first");
    EXPECT_EQ(ReadFile(dir / "preferences.json.damaged-2"), "{second");
}

TEST(BadInput, ASaveUnreadableForItsPermissionsIsNotCalledDamaged) {
    // Root ignores permission bits, so the file would open and the case could not be produced.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file whatever its permissions";
    const fs::path dir = FreshTempDir("bad-input-save-permission");
    const fs::path file = dir / "donut.dat";
    Place(file, Input::VALID, SaveText);
    // Taken away only after the file is written, so its content is a valid save and permissions
    // are the sole obstacle.
    fs::permissions(file, fs::perms::none);
    HeadlessEngine engine(dir);
    LogCapture log;
    GameData* data = engine->scene.Create("GameData")->AddComponent<GameData>();
    // Given back before the checks, because ReadFile below must open the file to compare it.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(SetAside(dir, "donut.dat").empty());
    EXPECT_EQ(ReadFile(file), SaveText(Input::VALID)) << "the file is not replaced";
    // ASSERT protects the uses of Lines()[0] that follow.
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_NE(log.Lines()[0].find("permission denied"), std::string::npos) << log.Lines()[0];
    EXPECT_EQ(log.Lines()[0].find("damaged"), std::string::npos) << log.Lines()[0];
    // The player's progress is still in the file, so a new game must not be saved over it.
    EXPECT_FALSE(data->LastSaveWritten());
}

} // namespace
} // namespace sprinkles
