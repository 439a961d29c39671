#include "platform/data_lock.hpp"

#include "support/headless_engine.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

namespace sprinkles {
namespace {

TEST(DataFolderLock, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
    const auto dir = testing::FreshTempDir("data-lock");
    std::string error;
    auto first = DataFolderLock::Acquire(dir, error);
    ASSERT_TRUE(first) << error;
    // Each acquisition opens the file anew, so a second one conflicts even inside one process.
    EXPECT_FALSE(DataFolderLock::Acquire(dir, error));
    EXPECT_NE(error.find(dir.string()), std::string::npos) << error;
    EXPECT_NE(error.find("another Sprinkles (process " + std::to_string(::getpid()) + ")"), std::string::npos)
        << error;
    first.reset();
    error.clear();
    EXPECT_TRUE(DataFolderLock::Acquire(dir, error)) << error;
}

TEST(DataFolderLock, AFolderWhereTheLockCannotBeMadeIsNamed) {
    const auto dir = testing::FreshTempDir("data-lock-missing") / "not" / "there";
    std::string error;
    EXPECT_FALSE(DataFolderLock::Acquire(dir, error));
    EXPECT_NE(error.find("the lock file sprinkles.lock cannot be made"), std::string::npos) << error;
}

} // namespace
} // namespace sprinkles
