// Runs the real Tiled map editor on levels: a map authored in Tiled's own TMX format, and every
// shipped level opened and saved again, must load exactly as their older-layout originals.
// scripts/install-deps installs Tiled, so a missing editor fails these tests instead of skipping.

#include "level/level_check.hpp"
#include "level/level_loader.hpp"
#include "level/level_show.hpp"
#include "level_sketch.hpp"
#include "platform/file_io.hpp"
#include "support/headless_engine.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace sprinkles::testing {
namespace {

namespace fs = std::filesystem;

std::optional<fs::path> FindOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "";
    while (!rest.empty()) {
        const auto colon = rest.find(':');
        const fs::path candidate = fs::path(std::string(rest.substr(0, colon))) / program;
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
    }
    return std::nullopt;
}

class TiledExport : public ::testing::Test {
protected:
    void SetUp() override {
        dir = FreshTempDir(std::string("TiledExport_") +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        tiled = FindOnPath("tiled");
        ASSERT_TRUE(tiled) << "the Tiled map editor is not installed; scripts/install-deps installs it";
    }

    // Runs Tiled without a display, its settings kept in the test folder; false with its output.
    bool Tiled(const std::vector<std::string>& args, std::string& output) {
        std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen", "HOME=" + dir.string(),
                                        "XDG_CONFIG_HOME=" + (dir / "config").string(),
                                        "XDG_RUNTIME_DIR=" + (dir / "runtime").string()};
        fs::create_directories(dir / "runtime");
        fs::permissions(dir / "runtime", fs::perms::owner_all);
        for (char** e = environ; *e; ++e)
            if (!std::string_view(*e).starts_with("QT_QPA_PLATFORM=") &&
                !std::string_view(*e).starts_with("HOME=") && !std::string_view(*e).starts_with("XDG_"))
                env.emplace_back(*e);
        std::vector<char*> envp, argv = {const_cast<char*>(tiled->c_str())};
        for (auto& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        std::vector<std::string> owned = args;
        for (auto& a : owned)
            argv.push_back(a.data());
        argv.push_back(nullptr);

        const fs::path log = dir / "tiled.log";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, tiled->c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        if (spawned == 0)
            waitpid(pid, &status, 0);
        output = ReadFile(log).value_or("");
        return spawned == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    // Exports a map with Tiled to `out` (JSON); fails the test with Tiled's words when it cannot.
    void Export(const fs::path& map, const fs::path& out, bool embedTilesets) {
        std::vector<std::string> args = {"--export-map"};
        if (embedTilesets)
            args.push_back("--embed-tilesets");
        args.insert(args.end(), {"json", map.string(), out.string()});
        std::string output;
        ASSERT_TRUE(Tiled(args, output)) << output;
        ASSERT_TRUE(fs::exists(out)) << output;
    }

    struct Loaded {
        LevelData data;
        TileNames names;
    };

    // The loaded level of a file, from a loader of its own.
    static Loaded Load(const fs::path& file) {
        LevelLoader loader;
        std::string error;
        EXPECT_TRUE(loader.LoadLevelFile(file, error)) << error;
        return {loader, loader.names};
    }

    static void ExpectSameLevel(const Loaded& a, const Loaded& b, const std::string& what) {
        EXPECT_TRUE(a.data == b.data) << what;
        EXPECT_EQ(a.names, b.names) << what;
        EXPECT_EQ(LevelToJson(a.data, a.names), LevelToJson(b.data, b.names)) << what;
        EXPECT_EQ(LevelBoardPicture(a.data), LevelBoardPicture(b.data)) << what;
    }

    HeadlessEngine engine;
    fs::path dir;
    std::optional<fs::path> tiled;
};

TEST_F(TiledExport, AMapAuthoredInTmxLoadsLikeItsOlderTwin) {
    const LevelSketch sketch = RichSketch();
    const auto sharedTileset = ReadFile(fs::path(SPRINKLES_ASSET_DIR) / "Tiled" / "sprinkles.tsx");
    ASSERT_TRUE(sharedTileset);
    ASSERT_TRUE(WriteFileAtomically(dir / "sprinkles.tsx", *sharedTileset));
    ASSERT_TRUE(WriteFileAtomically(dir / "level.tmx", TmxText(sketch, "sprinkles.tsx")));
    ASSERT_TRUE(WriteFileAtomically(dir / "twin.json", OlderDocument(sketch).dump(1)));

    Export(dir / "level.tmx", dir / "separate.json", false);
    Export(dir / "level.tmx", dir / "embedded.json", true);
    // Tiled wrote today's layout: a property list, and the tileset by reference or as a tile list.
    const Json separate = Json::parse(ReadFile(dir / "separate.json").value_or("null"));
    const Json embedded = Json::parse(ReadFile(dir / "embedded.json").value_or("null"));
    EXPECT_TRUE(separate["properties"].is_array());
    EXPECT_EQ(separate["tilesets"][0]["source"], "sprinkles.tsx");
    EXPECT_TRUE(embedded["tilesets"][0]["tiles"].is_array());

    const Loaded twin = Load(dir / "twin.json");
    ExpectSameLevel(Load(dir / "separate.json"), twin, "separate tileset");
    ExpectSameLevel(Load(dir / "embedded.json"), twin, "embedded tileset");
}

// A designer opens a shipped level in Tiled and saves it: the game reads the same level.
TEST_F(TiledExport, ShippedLevelsSurviveBeingSavedByTiled) {
    int levels = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(SPRINKLES_ASSET_DIR) / "Levels")) {
        if (entry.path().extension() != ".json")
            continue;
        ++levels;
        const fs::path saved = dir / entry.path().filename();
        Export(entry.path(), saved, false);
        const Json doc = Json::parse(ReadFile(saved).value_or("null"));
        EXPECT_TRUE(doc["properties"].is_array()) << saved;
        ExpectSameLevel(Load(saved), Load(entry.path()), entry.path().filename().string());
    }
    EXPECT_GT(levels, 0);
}

// The map a designer starts a new level from exports to a level that passes the lab's check.
TEST_F(TiledExport, TheNewLevelTemplateExportsToAPlayableLevel) {
    const fs::path tiledDir = fs::path(SPRINKLES_ASSET_DIR) / "Tiled";
    for (const char* file : {"new_level.tmx", "sprinkles.tsx"})
        fs::copy_file(tiledDir / file, dir / file);
    Export(dir / "new_level.tmx", dir / "new_level.json", false);
    const auto text = ReadFile(dir / "new_level.json");
    ASSERT_TRUE(text);
    EXPECT_EQ(CheckLevelDocument(*text, LevelSource{"new_level.json", dir}), std::vector<std::string>{});
    EXPECT_EQ(Load(dir / "new_level.json").data.column, 9);
}

} // namespace
} // namespace sprinkles::testing
