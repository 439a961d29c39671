// The search bot: how it ranks outcomes and which swap it plays on small fixed boards.
#include "lab_search.hpp"

#include "app/headless_play.hpp"
#include "level/level_sketch.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <limits>

namespace sprinkles {
namespace {

using Rank = SearchOutcome::Rank;

TEST(SearchOutcome, RanksWinsThenTargetWorkThenMovesThenScore) {
    struct Case {
        SearchOutcome better, worse;
        const char* why;
    };
    const Case cases[] = {
        {{Rank::WON, 0, 0, 0}, {Rank::PLAYING, 9, 0.1, 9000}, "any win beats a level still playing"},
        {{Rank::PLAYING, 0, 3, 0}, {Rank::LOST, 0, 0.1, 9000}, "playing on beats a loss"},
        {{Rank::LOST, 0, 3, 0}, {Rank::STUCK, 0, 0.1, 9000}, "a loss beats a stuck or failed child"},
        {{Rank::WON, 5, 0, 10}, {Rank::WON, 4, 0, 9000}, "of two wins the one with more moves left"},
        {{Rank::PLAYING, 3, 0.5, 10}, {Rank::PLAYING, 9, 0.6, 9000}, "less target work first"},
        {{Rank::LOST, 0, 0.5, 10}, {Rank::LOST, 0, 0.6, 9000}, "losses too are told apart by work"},
        {{Rank::PLAYING, 4, 0.5, 10}, {Rank::PLAYING, 3, 0.5, 9000}, "then more moves left"},
        {{Rank::PLAYING, 4, 0.5, 11}, {Rank::PLAYING, 4, 0.5, 10}, "then the higher score"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(BetterOutcome(c.better, c.worse)) << c.why;
        EXPECT_FALSE(BetterOutcome(c.worse, c.better)) << c.why;
    }
    const SearchOutcome same{Rank::PLAYING, 4, 0.5, 10};
    EXPECT_FALSE(BetterOutcome(same, same));
}

TEST(SearchOutcome, TravelsThroughTheLineExactly) {
    const SearchOutcome sent{Rank::LOST, 7, 1.0 / 3.0 + std::ldexp(1.0, -50), 123456};
    const auto back = SearchOutcome::FromLine(sent.ToLine());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->rank, sent.rank);
    EXPECT_EQ(back->movesLeft, sent.movesLeft);
    EXPECT_EQ(back->work, sent.work);
    EXPECT_EQ(back->score, sent.score);
    for (const char* broken : {"", "9 1 0x1p+0 5\n", "2 1\n", "2 x 0x1p+0 5\n", "2 1 0x1p+0\n"})
        EXPECT_FALSE(SearchOutcome::FromLine(broken)) << '"' << broken << '"';
}

// A level on a fixed board of plain donuts (new pieces fall in at random).
std::string FixedLevel(const std::vector<std::string>& items, const testing::Properties& extra) {
    testing::LevelSketch sketch;
    std::vector<std::string> tiles(items.size(), "L L L L L L");
    sketch.Layer("tile_layer", tiles).Layer("item_layer", items);
    sketch.Set("donuts", "1,1,1,1,1,1").Set("moves", "20").Set("target_text", "Play for the targets");
    for (const auto& [key, value] : extra)
        sketch.Set(key, value);
    return testing::TiledDocument(sketch).dump();
}

// The first searched decision on the level, the run stopped right after it.
SearchBot::Decision FirstDecision(const std::string& level, SearchOptions options, std::uint64_t seed = 5) {
    SearchBot search(options);
    HeadlessPlayRequest request;
    request.levelText = level;
    request.levelName = "fixed board";
    request.seed = seed;
    request.strategy = &search;
    request.afterFrame = [&search](Engine&) {
        return search.AfterFrame() && (search.PlayingOut() || search.Decisions().empty());
    };
    const BotResult result = PlayLevelHeadless(request);
    EXPECT_EQ(result.movesPlayed, 0) << result.problem;
    EXPECT_FALSE(search.PlayingOut()) << "a child came back from its play-out";
    EXPECT_FALSE(search.Decisions().empty());
    EXPECT_GT(search.Forks(), 1);
    return search.Decisions().empty() ? SearchBot::Decision{} : search.Decisions().front();
}

std::string Swap(const BotMove& m) {
    return fmt::format("({},{})+({},{})", m.i, m.j, m.di, m.dj);
}

// A key stands on the second row above two reds; swapping the blue under them with the red beside
// it clears three and drops the key onto its exit. A yellow swapped up on the top row makes a
// line of five, which the greedy bot plays.
const std::vector<std::string> KEY_ABOVE_REDS = {
    "p y y b y y", "collectible_1 o g y o g", "r p o r g o", "r o b o p g", "b r p g o p",
};

// Two chocolates in the top corners; only the blue line of column 0 touches one. A red line of
// four on the bottom row, the greedy choice, touches neither.
const std::vector<std::string> CHOCOLATE_CORNERS = {
    "chocolate_1 g o p y chocolate_1", "b o g r p g", "b y r o g p", "g b y r o y", "p r r o r g",
};

struct ChoiceCase {
    const char* name;
    const std::vector<std::string>* board;
    testing::Properties properties;
    int depth;
    BotMove greedy;
    BotMove expected;
};

class SearchChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(SearchChoice, PlaysForTheTargetsOverABiggerMatch) {
    const ChoiceCase& c = GetParam();
    SearchOptions options;
    options.depth = c.depth;
    const SearchBot::Decision first = FirstDecision(FixedLevel(*c.board, c.properties), options);
    EXPECT_EQ(Swap(first.greedy), Swap(c.greedy));
    EXPECT_EQ(Swap(first.played), Swap(c.expected));
}

// The key target with a score target beside it, so that landing the key does not end the level.
const testing::Properties KEY_TARGETS = {{"target_1", "5,1,1"},
                                         {"target_2", "1,99999"},
                                         {"collectible_collect_marker", "0"},
                                         {"collectible_max_on_board", "1"}};
const testing::Properties CHOCOLATE_TARGET = {{"target_1", "12,2"}};

INSTANTIATE_TEST_SUITE_P(
    FixedBoards, SearchChoice,
    ::testing::Values(
        ChoiceCase{"KeyNoFollowUp", &KEY_ABOVE_REDS, KEY_TARGETS, 0, {0, 3, 1, 0}, {4, 0, 0, 1}},
        ChoiceCase{"KeyWithFollowUp", &KEY_ABOVE_REDS, KEY_TARGETS, 3, {0, 3, 1, 0}, {4, 0, 0, 1}},
        ChoiceCase{
            "ChocolateNoFollowUp", &CHOCOLATE_CORNERS, CHOCOLATE_TARGET, 0, {3, 3, 1, 0}, {3, 0, 0, 1}},
        ChoiceCase{
            "ChocolateWithFollowUp", &CHOCOLATE_CORNERS, CHOCOLATE_TARGET, 3, {3, 3, 1, 0}, {3, 0, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// A search whose play-outs die at their first decision, as a crash in the rules would.
class DyingPlayOuts : public SearchBot {
public:
    using SearchBot::SearchBot;
    BotMove ChooseMove(Board& board, const BotMove& greedy, const std::vector<BotMove>& candidates) override {
        if (PlayingOut())
            std::raise(SIGKILL);
        return SearchBot::ChooseMove(board, greedy, candidates);
    }
};

TEST(SearchBot, APlayOutThatDiesEndsTheRunWithTheReason) {
    DyingPlayOuts search(SearchOptions{});
    HeadlessPlayRequest request;
    request.levelText = FixedLevel(KEY_ABOVE_REDS, KEY_TARGETS);
    request.levelName = "fixed board";
    request.strategy = &search;
    request.afterFrame = [&search](Engine&) { return search.AfterFrame(); };
    const BotResult result = PlayLevelHeadless(request);
    EXPECT_NE(result.outcome, BotResult::Outcome::WON);
    EXPECT_EQ(search.Forks(), 1);
    EXPECT_TRUE(search.Decisions().empty());
    EXPECT_NE(search.Failure().find("died of signal 9"), std::string::npos) << search.Failure();
}

} // namespace
} // namespace sprinkles
