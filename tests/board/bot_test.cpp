// The lab's greedy bot: which swaps it sees, which it prefers, and where it aims a booster.

#include "board/board_bot.hpp"
#include "platform/random.hpp"
#include "support/board_fixture.hpp"

#include <algorithm>

namespace sprinkles::testing {
namespace {

class BotTest : public BoardFixture {
protected:
    bool Has(const std::vector<BotMove>& moves, int i, int j, int di, int dj) const {
        return std::any_of(moves.begin(), moves.end(), [&](const BotMove& m) {
            return m.i == i && m.j == j && m.di == di && m.dj == dj;
        });
    }
};

TEST_F(BotTest, OnlySwapsThatFormALineAreCandidates) {
    // Moving the red at (1, 2) up lines up r r r in row 0; nothing else does anything.
    Build({"r r g b", "b g r p", "g b p g"});
    const auto moves = BoardBot::CandidateMoves(*board);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_TRUE(Has(moves, 0, 2, 1, 0));
    EXPECT_EQ(moves[0].clears, 3);
}

// A swap's clears are the cells of the lines it forms through either moved piece, each once.
TEST_F(BotTest, ClearsCountEveryCellOfTheFormedLinesOnce) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        BotMove swap;
        int clears;
    };
    const Case cases[] = {
        {"a row from corner to corner", {"r r b r", "g b r g", "b g o p"}, {0, 2, 1, 0}, 4},
        {"a row and a column crossing on the moved piece",
         {"g r g b", "r b r p", "o r o y", "p r p g"},
         {0, 1, 1, 0},
         5},
        {"a column through each moved piece", {"g b r g", "o r b o", "p b r p"}, {1, 1, 0, 1}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(c.rows);
        const auto moves = BoardBot::CandidateMoves(*board);
        const auto found = std::find_if(moves.begin(), moves.end(), [&](const BotMove& m) {
            return m.i == c.swap.i && m.j == c.swap.j && m.di == c.swap.di && m.dj == c.swap.dj;
        });
        ASSERT_NE(found, moves.end());
        EXPECT_EQ(found->clears, c.clears);
        engine->scene.Destroy(&board->Object());
        engine.Frame();
    }
}

TEST_F(BotTest, BlockedPiecesAreNeverSwapped) {
    // The same line, but the red that would complete it is caged.
    Build({"r r g b", "b g r/c p", "g b p g"});
    EXPECT_TRUE(BoardBot::CandidateMoves(*board).empty());
}

TEST_F(BotTest, TheBiggestClearWinsAndCombinationsCount) {
    // A rainbow beside a blue and a swap making three greens: the colour clear takes every blue.
    Build({"@ b g b", "g p g b", "b r o p"});
    Random random(1);
    const auto move = BoardBot::ChooseMove(*board, random);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->i, 0);
    EXPECT_EQ(move->j, 0);
    EXPECT_EQ(move->clears, 4) << "every blue on the board";
}

TEST_F(BotTest, TiesAreBrokenByTheSeededRandom) {
    Build({"r r g r r", "b g b g b", "g b g b g"});
    std::vector<int> firstColumns;
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        Random random(seed);
        const auto move = BoardBot::ChooseMove(*board, random);
        ASSERT_TRUE(move);
        Random again(seed);
        const auto replay = BoardBot::ChooseMove(*board, again);
        EXPECT_EQ(move->j, replay->j) << "the same seed picks the same move";
        firstColumns.push_back(move->j);
    }
    std::sort(firstColumns.begin(), firstColumns.end());
    EXPECT_NE(firstColumns.front(), firstColumns.back()) << "equal moves are all taken in turn";
}

TEST_F(BotTest, BoostersAimWhereTheyPayMost) {
    Build({"b b r b b", "g c2 g r g", "b r b r o"});
    const auto rainbow = BoardBot::ChooseBoosterTarget(*board, BOOSTER_TYPE::RAINBOW_BREAKER);
    ASSERT_TRUE(rainbow);
    EXPECT_EQ(ItemAt(rainbow->i, rainbow->j)->color, 1) << "blue is the commonest colour";
    const auto single = BoardBot::ChooseBoosterTarget(*board, BOOSTER_TYPE::SINGLE_BREAKER);
    ASSERT_TRUE(single);
    EXPECT_EQ(single->i, 1);
    EXPECT_EQ(single->j, 1) << "the single booster breaks the chocolate";
    const auto row = BoardBot::ChooseBoosterTarget(*board, BOOSTER_TYPE::ROW_BREAKER);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->clears, 5);
    EXPECT_FALSE(BoardBot::ChooseBoosterTarget(*board, BOOSTER_TYPE::OVEN_BREAKER));
}

} // namespace
} // namespace sprinkles::testing
