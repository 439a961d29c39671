/*
 * Checks how ResourceManager replaces pictures inside sprites that others already hold. The
 * fixture writes a small resource tree to a temporary directory and builds an engine that looks
 * only there. Start sets the screen height before it adds the component, because the first entry
 * is handled during AddComponent and the choice between full and small images depends on that
 * height. Later entries need one engine step each, which the tests make by hand.
 */
#include "display/resource_manager.hpp"
#include "platform/components.hpp"
#include "platform/file_io.hpp"
#include "support/headless_engine.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace sprinkles {
namespace {

using testing::FreshTempDir;

// The start of a PNG file: signature and header chunk, which is all the size check reads.
std::string PngHeader(int width, int height) {
    std::string png = "\x89PNG\r\n\x1a\n";
    // The explicit length is needed because the literal contains zero bytes; without it the string
    // would end at the first one.
    png += std::string("\0\0\0\x0dIHDR", 8);
    // Both sizes are written with the highest byte first, as PNG requires: 720 is 0x2d0 and
    // becomes the bytes 0, 0, 2, 0xd0.
    for (int value : {width, height})
        for (int shift : {24, 16, 8, 0})
            png += static_cast<char>((value >> shift) & 0xff);
    png += std::string("\x08\x06\0\0\0", 5);
    return png;
}

// An engine whose only resources are a few images at full and at small size.
class ResourceManagerTest : public ::testing::Test {
protected:
    ResourceManagerTest() {
        Write("Textures/map.png", PngHeader(720, 1280));
        Write("360p/Textures/map.png", PngHeader(360, 640));
        Write("Textures/play.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="720" height="1280"/>)");
        Write("360p/Textures/play.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="360" height="640"/>)");
        // Exists but cannot be read as an image, which is a different failure from a missing file.
        Write("Textures/notes.txt", "not a picture");
        EngineConfig config;
        config.resourceRoots = {root};
        engine = std::make_unique<Engine>(config, std::make_unique<HeadlessBackend>(),
                                          std::make_unique<ManualClock>());
    }
    // ASSERT_TRUE needs a function that returns void, so the constructor cannot use it directly. A
    // failed write marks the test as failed, yet the constructor carries on.
    void Write(const std::string& path, const std::string& contents) {
        ASSERT_TRUE(WriteFileAtomically(root / path, contents));
    }
    // A texture as the screen's sprites share it: 720 px wide at 100 px per unit.
    static SpriteRef Texture() {
        auto sprite = std::make_shared<Sprite>();
        sprite->width = 720;
        sprite->height = 1280;
        return sprite;
    }
    ResourceManager& Start(std::vector<MyTexture> list, int pixelHeight) {
        engine->scene.pixelHeight = pixelHeight;
        return *engine->scene.Create("ResourceManager")->AddComponent<ResourceManager>(std::move(list));
    }

    const std::filesystem::path root = FreshTempDir("resource-manager");
    std::unique_ptr<Engine> engine;
};

TEST_F(ResourceManagerTest, ScreensBelowSevenHundredPixelsUseTheSmallImages) {
    struct Case {
        int pixelHeight;
        std::string folder;
        int width;
    };
    // 699 and 700 are the two sides of the limit; 700 itself already takes the full images.
    for (const Case& c : {Case{699, "360p/", 360}, Case{700, "", 720}, Case{1280, "", 720}}) {
        SCOPED_TRACE(c.pixelHeight);
        const SpriteRef texture = Texture();
        Start({{"Textures/map.png", texture}}, c.pixelHeight);
        EXPECT_EQ(texture->file, root / (c.folder + "Textures/map.png"));
        // For the small image to keep its 7.2 units on screen, its 360 pixels have to count at 50
        // per unit instead of 100.
        EXPECT_EQ(texture->width, c.width);
        // Works from left to right, so 360 * 16 / 9 is 640; taking 16 / 9 first would give 1 in
        // whole numbers.
        EXPECT_EQ(texture->height, c.width * 16 / 9);
        // Every holder of the texture sees the new picture at the same size on screen.
        EXPECT_FLOAT_EQ(texture->WorldSize().x, 7.2f);
    }
}

TEST_F(ResourceManagerTest, EntriesAreReplacedInOrderOneFrameApart) {
    const SpriteRef map = Texture();
    const SpriteRef play = Texture();
    ResourceManager& manager = Start({{"Textures/map.png", map}, {"Textures/play.svg", play}}, 480);
    // No step has run yet: the first entry is done inside Start, the second is still waiting.
    EXPECT_EQ(map->width, 360);
    EXPECT_EQ(play->width, 720);
    engine->StepMicros(16'667);
    EXPECT_EQ(play->width, 360);
    EXPECT_EQ(play->file, root / "360p/Textures/play.svg");
    // The routine also waits a frame after its last entry, so it is still counted here and gone
    // one step later.
    EXPECT_EQ(engine->routines.Count(&manager), 1);
    engine->StepMicros(16'667);
    EXPECT_EQ(engine->routines.Count(&manager), 0);
}

TEST_F(ResourceManagerTest, AnEmptyListEndsAtOnce) {
    // Without entries there is no wait either, so the routine is over before any step.
    ResourceManager& manager = Start({}, 480);
    EXPECT_EQ(engine->routines.Count(&manager), 0);
}

TEST_F(ResourceManagerTest, AMissingOrUnreadableImageKeepsTheOldTextureAndTheRestGoOn) {
    const SpriteRef missing = Texture();
    const SpriteRef text = Texture();
    const SpriteRef map = Texture();
    // Must exist before Start, since the message about the first entry is logged during that call.
    LogCapture log;
    // The two bad entries come first, so the map can only be replaced if the routine goes on after
    // both.
    Start({{"Textures/gone.png", missing}, {"Textures/notes.txt", text}, {"Textures/map.png", map}}, 1280);
    engine->StepMicros(16'667);
    engine->StepMicros(16'667);
    for (const SpriteRef& untouched : {missing, text}) {
        // The full images are 720 wide as well, so the empty file path below is the stronger proof
        // that nothing was replaced.
        EXPECT_EQ(untouched->width, 720);
        EXPECT_TRUE(untouched->file.empty());
    }
    EXPECT_EQ(map->file, root / "Textures/map.png");
    EXPECT_TRUE(log.Contains("Textures/gone.png"));
    EXPECT_TRUE(log.Contains("Textures/notes.txt"));
}

} // namespace
} // namespace sprinkles
