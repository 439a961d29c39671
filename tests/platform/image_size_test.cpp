// Picture sizes read from SVG and PNG headers, and kept while the file stays the same.
#include "platform/file_io.hpp"
#include "platform/resource_store.hpp"
#include "support/headless_engine.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace sprinkles {
namespace {

// An empty `size` says that ImageSize must return no value at all, which is different from a
// picture of zero width.
struct SizeCase {
    const char* name;
    std::string contents;
    std::optional<std::pair<int, int>> size;
};

// Builds just the first 32 bytes of a PNG: 8 of signature, 8 of chunk length and type, 4 each for
// width and height, and 8 zeros. There is no pixel data, so the size has to come from the header
// alone.
std::string Png(int w, int h) {
    std::string d = "\x89PNG\r\n\x1a\n";
    // The explicit count of 8 is needed because the literal begins with zero bytes; without it the
    // string would end up empty.
    d += std::string("\0\0\0\x0dIHDR", 8);
    // PNG stores numbers with the high byte first, so 720 becomes 00 00 02 D0 and 1280 becomes 00
    // 00 05 00.
    for (int v : {w, h})
        for (int shift : {24, 16, 8, 0})
            d += static_cast<char>((v >> shift) & 0xff);
    return d + std::string(8, '\0');
}

class ImageSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ImageSizeTest, ReadsTheHeader) {
    const auto dir = testing::FreshTempDir("image-size");
    // The name has no extension, so the kind of picture can only be told from its contents.
    const auto file = dir / "picture";
    ASSERT_TRUE(WriteFileAtomically(file, GetParam().contents));
    EXPECT_EQ(ResourceStore::ImageSize(file), GetParam().size);
}

INSTANTIATE_TEST_SUITE_P(
    Headers, ImageSizeTest,
    ::testing::Values(
        SizeCase{"Attributes", R"(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="48.5">)",
                 std::make_pair(96, 48)},
        SizeCase{"SpacesAroundEquals", "<svg\n  width = \"30\"\theight=\"20\">", std::make_pair(30, 20)},
        SizeCase{"StrokeWidthIsNotWidth", R"(<svg stroke-width="3" viewBox="0 0 120 80">)",
                 std::make_pair(120, 80)},
        SizeCase{"ViewBoxWithCommasAndOffsets", R"(<svg viewBox="-10,-5, 64,32">)", std::make_pair(64, 32)},
        SizeCase{"NoSize", R"(<svg xmlns="http://www.w3.org/2000/svg">)", std::nullopt},
        SizeCase{"NotAPicture", "plain words", std::nullopt},
        SizeCase{"Png", Png(720, 1280), std::make_pair(720, 1280)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ImageSize, AChangedFileIsReadAgain) {
    const auto dir = testing::FreshTempDir("image-size-change");
    const auto file = dir / "picture.svg";
    ASSERT_TRUE(WriteFileAtomically(file, R"(<svg width="10" height="10">)"));
    EXPECT_EQ(ResourceStore::ImageSize(file), std::make_pair(10, 10));
    // The path was read a moment ago, so a size remembered by path alone would still answer 10 by
    // 10 here.
    ASSERT_TRUE(WriteFileAtomically(file, R"(<svg width="200" height="100">)"));
    EXPECT_EQ(ResourceStore::ImageSize(file), std::make_pair(200, 100));
}

} // namespace
} // namespace sprinkles
