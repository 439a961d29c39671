/*
 * Runs SkipComposeTable and RestoreComposeTable as a pair on XCOMPOSEFILE. A variable the player
 * has set stays as it is, an unset one reads /dev/null in between, and the flag from the first
 * call tells the second whether to undo that. The environment belongs to the whole process, so the
 * test puts back what it found.
 */
#include "platform/sdl/sdl_process_tuning.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace sprinkles {
namespace {

// An unset variable gives nullopt and a set one its text, so the cases can tell the two apart.
std::optional<std::string> Compose() {
    const char* value = std::getenv("XCOMPOSEFILE");
    return value ? std::optional<std::string>(value) : std::nullopt;
}

TEST(ProcessTuning, SkipsTheComposeTableOnlyUntilTheWindowIsOpenAndKeepsThePlayersOwn) {
    const std::optional<std::string> before = Compose();
    struct Case {
        const char* what;
        std::optional<std::string> players;
        bool skipped;
    };
    const Case cases[] = {
        {"nothing set", std::nullopt, true},
        {"the player's own table", std::string("/home/player/.XCompose"), false},
        {"set empty by the player", std::string(""), false},
    };
    for (const Case& c : cases) {
        if (c.players)
            setenv("XCOMPOSEFILE", c.players->c_str(), 1);
        else
            unsetenv("XCOMPOSEFILE");
        const bool skipped = SkipComposeTable();
#if defined(__linux__) && !defined(__ANDROID__)
        EXPECT_EQ(skipped, c.skipped) << c.what;
        EXPECT_EQ(Compose(), c.skipped ? std::optional<std::string>("/dev/null") : c.players) << c.what;
#endif
        RestoreComposeTable(skipped);
        EXPECT_EQ(Compose(), c.players) << c.what << ": afterwards";
    }
    if (before)
        setenv("XCOMPOSEFILE", before->c_str(), 1);
    else
        unsetenv("XCOMPOSEFILE");
}

} // namespace
} // namespace sprinkles
