// Jumping over quiet frames plays exactly the game that stepping every frame plays.
#include "app/headless_play.hpp"
#include "platform/file_io.hpp"

#include <gtest/gtest.h>

#include <fmt/format.h>

namespace sprinkles {
namespace {

BotResult Play(const std::string& file, std::uint64_t seed, bool everyFrame, bool boosters = false,
               bool watched = false) {
    const std::string path = std::string(SPRINKLES_TEST_DATA) + "/lab/" + file;
    const auto text = ReadFile(path);
    EXPECT_TRUE(text) << path;
    HeadlessPlayRequest request;
    request.levelText = text.value_or("");
    request.levelName = path;
    request.seed = seed;
    request.everyFrame = everyFrame;
    request.useBoosters = boosters;
    request.watched = watched;
    return PlayLevelHeadless(request);
}

// Everything a designer reads of a run, as one line to compare.
std::string Outcome(const BotResult& r) {
    return fmt::format("outcome {} moves {} left {} score {} stars {} boosters {} frames {} reshuffles {} {}",
                       static_cast<int>(r.outcome), r.movesPlayed, r.movesLeft, r.score, r.stars,
                       r.boostersUsed, r.frames, r.reshuffles, r.problem);
}

struct SkipCase {
    const char* file;
    std::uint64_t seed;
    bool boosters;
};

class FrameSkipping : public ::testing::TestWithParam<SkipCase> {};

TEST_P(FrameSkipping, SameGameAsEveryFrame) {
    const SkipCase c = GetParam();
    const BotResult stepped = Play(c.file, c.seed, true, c.boosters);
    const BotResult skipped = Play(c.file, c.seed, false, c.boosters);
    EXPECT_EQ(Outcome(skipped), Outcome(stepped));
    EXPECT_NE(stepped.outcome, BotResult::Outcome::STUCK) << stepped.problem;
    EXPECT_EQ(stepped.skippedFrames, 0);
    // Most of a move is waiting for falls and flights: far more frames are jumped than stepped.
    EXPECT_GT(skipped.skippedFrames, skipped.frames / 2);
}

// What only shows (the HUD's count-up, beams, particles, the flights' way) is left out of the lab's
// runs: a run played as though watched, every frame stepped, must be the same game.
TEST_P(FrameSkipping, SameGameAsAWatchedRun) {
    const SkipCase c = GetParam();
    const BotResult watched = Play(c.file, c.seed, true, c.boosters, true);
    const BotResult unwatched = Play(c.file, c.seed, false, c.boosters);
    EXPECT_EQ(Outcome(unwatched), Outcome(watched));
}

INSTANTIATE_TEST_SUITE_P(Levels, FrameSkipping,
                         ::testing::Values(SkipCase{"nine_by_nine.json", 1, false},
                                           SkipCase{"nine_by_nine.json", 2, false},
                                           SkipCase{"collectibles.json", 3, false},
                                           SkipCase{"collectibles.json", 4, true}));

} // namespace
} // namespace sprinkles
