#include "platform/file_io.hpp"

#include "support/headless_engine.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace sprinkles {
namespace {

// The browser build copies the data folder to lasting storage from this hook: it must follow
// every completed write, and only completed ones.
TEST(AfterWriteHook, FollowsEachCompletedWriteOnly) {
    const auto dir = testing::FreshTempDir("write-hook");
    std::vector<std::filesystem::path> written;
    SetAfterWriteHook([&](const std::filesystem::path& file) { written.push_back(file); });
    EXPECT_TRUE(WriteFileAtomically(dir / "donut.dat", "one"));
    EXPECT_TRUE(WriteFileAtomically(dir / "preferences.json", "{}"));
    // A folder stands where the file should go: the write fails and nothing is announced.
    std::filesystem::create_directories(dir / "blocked");
    EXPECT_FALSE(WriteFileAtomically(dir / "blocked", "three"));
    SetAfterWriteHook(nullptr);
    EXPECT_TRUE(WriteFileAtomically(dir / "donut.dat", "four"));
    EXPECT_EQ(written, (std::vector<std::filesystem::path>{dir / "donut.dat", dir / "preferences.json"}));
}

} // namespace
} // namespace sprinkles
