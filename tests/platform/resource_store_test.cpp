// Templates, sprites and clips are looked up on disk once per process for a list of roots.
#include "platform/file_io.hpp"
#include "platform/log.hpp"
#include "platform/resource_store.hpp"
#include "support/headless_engine.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

namespace sprinkles {
namespace {

using testing::FreshTempDir;

// A folder of resources holding one picture, one template and one clip of a given size.
std::filesystem::path ResourceFolder(const std::string& name, int width) {
    // The width goes into both the picture and the template, so a test can tell from either one
    // which folder an answer came from.
    const auto dir = FreshTempDir(name);
    std::filesystem::create_directories(dir / "Sprites");
    std::filesystem::create_directories(dir / "Prefabs");
    std::filesystem::create_directories(dir / "Sounds");
    const std::string w = std::to_string(width);
    EXPECT_TRUE(WriteFileAtomically(dir / "Sprites/piece.svg", "<svg width=\"" + w + "\" height=\"20\">"));
    EXPECT_TRUE(WriteFileAtomically(dir / "Prefabs/piece.json", "{\"width\": " + w + "}"));
    // Four bytes are no playable sound, but they are enough here because the tests only look the
    // clip up.
    EXPECT_TRUE(WriteFileAtomically(dir / "Sounds/pop.wav", "RIFF"));
    return dir;
}

// Every kind of resource is loaded once while the files exist, then the folder is removed and a
// second store with the same root must still answer.
TEST(ResourceStore, StoresOfTheSameRootsShareWhatTheDiskHeldOnce) {
    const auto dir = ResourceFolder("store-shared", 40);
    ResourceStore first({dir});
    ASSERT_TRUE(first.LoadSprite("Sprites/piece"));
    ASSERT_TRUE(first.LoadTemplate("Prefabs/piece"));
    ASSERT_TRUE(first.LoadClip("Sounds/pop"));
    // The next engine of the process finds them without the disk (the files are gone now).
    std::filesystem::remove_all(dir);
    ResourceStore second({dir});
    const SpriteRef sprite = second.LoadSprite("Sprites/piece");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->width, 40);
    // Resources are asked for without an extension; the record holds the full path, with the root
    // in front and the extension that was found.
    EXPECT_EQ(sprite->file, dir / "Sprites/piece.svg");
    ASSERT_TRUE(second.LoadTemplate("Prefabs/piece"));
    EXPECT_EQ((*second.LoadTemplate("Prefabs/piece"))["width"], 40);
    ASSERT_TRUE(second.LoadClip("Sounds/pop"));
    EXPECT_EQ(second.LoadClip("Sounds/pop")->file, dir / "Sounds/pop.wav");
    // The records are shared: the next engine makes none of its own.
    EXPECT_EQ(sprite, first.LoadSprite("Sprites/piece"));
    EXPECT_EQ(second.LoadClip("Sounds/pop"), first.LoadClip("Sounds/pop"));
}

// All three stores use the same resource names in one process, so anything shared between stores
// has to be kept apart by their list of roots.
TEST(ResourceStore, OtherRootsFindTheirOwnFiles) {
    const auto small = ResourceFolder("store-small", 10);
    const auto large = ResourceFolder("store-large", 300);
    ResourceStore smallStore({small});
    ResourceStore largeStore({large});
    ResourceStore bothStore({large, small});
    EXPECT_EQ(smallStore.LoadSprite("Sprites/piece")->width, 10);
    EXPECT_EQ(largeStore.LoadSprite("Sprites/piece")->width, 300);
    // Both folders hold this name, and the root listed first wins: {large, small} gives 300, not
    // 10.
    EXPECT_EQ(bothStore.LoadSprite("Sprites/piece")->width, 300);
    EXPECT_EQ((*smallStore.LoadTemplate("Prefabs/piece"))["width"], 10);
    EXPECT_EQ((*largeStore.LoadTemplate("Prefabs/piece"))["width"], 300);
}

TEST(ResourceStore, ForgettingTheFilesLooksThemUpAgain) {
    const auto dir = ResourceFolder("store-forget", 40);
    // A temporary store does the first lookup, so the sprite is already known to the process
    // before the file is removed.
    ResourceStore({dir}).LoadSprite("Sprites/piece");
    ResourceStore before({dir});
    // This pointer is kept across ForgetFiles and read afterwards, so forgetting must not free or
    // overwrite documents already handed out.
    const auto* held = before.LoadTemplate("Prefabs/piece");
    ASSERT_TRUE(held);
    ASSERT_TRUE(WriteFileAtomically(dir / "Prefabs/piece.json", "{\"width\": 64}"));
    std::filesystem::remove(dir / "Sprites/piece.svg");
    // Changes on disk go unnoticed by themselves; this call makes stores created afterwards look
    // again.
    ResourceStore::ForgetFiles();
    // A scene that looked the template up before still reads what it got.
    EXPECT_EQ((*held)["width"], 40);
    LogCapture log;
    ResourceStore after({dir});
    EXPECT_FALSE(after.LoadSprite("Sprites/piece"));
    EXPECT_EQ((*after.LoadTemplate("Prefabs/piece"))["width"], 64);
    EXPECT_TRUE(log.Contains("Missing sprite resource: Sprites/piece"));
}

// Finding nothing may be remembered for the whole process, but the log line belongs to the store.
// The second round uses the same root and must report again.
TEST(ResourceStore, EveryStoreReportsAMissingResourceOnce) {
    const auto dir = FreshTempDir("store-missing");
    for (int engine = 0; engine < 2; ++engine) {
        // A new capture in each round starts with no lines, so the count of one applies to that
        // store alone.
        LogCapture log;
        ResourceStore store({dir});
        EXPECT_FALSE(store.LoadSprite("Sprites/none"));
        EXPECT_FALSE(store.LoadSprite("Sprites/none"));
        EXPECT_FALSE(store.LoadTemplate("Prefabs/none"));
        EXPECT_FALSE(store.LoadClip("Sounds/none"));
        EXPECT_EQ(std::count(log.Lines().begin(), log.Lines().end(), "Missing sprite resource: Sprites/none"),
                  1)
            << "engine " << engine;
        EXPECT_TRUE(log.Contains("Missing clip resource: Sounds/none"));
    }
}

} // namespace
} // namespace sprinkles
