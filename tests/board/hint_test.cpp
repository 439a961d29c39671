// Hints: which move is found first, that a found colour move is a real one, and the idle shake.

#include "hint_fixture.hpp"

#include <random>

namespace sprinkles::testing {
namespace {

// Plain donuts with exactly one move: (2,2) "r" up into (1,2) lines up "r r r" in row 1.
const std::vector<std::string> ONE_MOVE = {"b g o p", "r r b g", "o p r y", "b g o p"};
const std::vector<Cell> ONE_MOVE_HINT = {{2, 2}, {1, 1}, {1, 0}};

class HintTest : public HintFixture {};

TEST_F(HintTest, ARainbowIsHintedAloneBeforeBreakersAndColours) {
    // Two breakers side by side at the top, a colour move in rows 1-2, a rainbow beside a donut.
    BuildHints({"b| g- o p", "r y r g", "o r p @"});
    board->Hint();
    EXPECT_EQ(HintCells(), (std::vector<Cell>{{2, 3}}));
}

TEST_F(HintTest, TwoBreakersSideBySideAreHintedTogether) {
    // No colour move anywhere: only the two breakers can be swapped to some effect.
    BuildHints({"b| g- o", "p r y", "o b g"});
    ASSERT_EQ(Moves().size(), 1u);
    board->Hint();
    // The neighbour first, then the breaker that the scan met first.
    EXPECT_EQ(HintCells(), (std::vector<Cell>{{0, 1}, {0, 0}}));
    const std::set<Cell> tilted = TiltedDuring(2.5);
    EXPECT_EQ(tilted, (std::set<Cell>{{0, 0}, {0, 1}}));
}

TEST_F(HintTest, OnlyPiecesThatCanBeSwappedToEffectMakeASpecialHint) {
    struct Case {
        std::vector<std::string> rows;
        bool rainbow;
        bool breakers;
    };
    const Case cases[] = {
        {{"@ b"}, true, false},
        {{"@ r|"}, true, false},
        {{"@ @"}, true, false},
        {{"b| r-"}, false, true},
        {{"b* gx"}, false, true},
        {{"r- b|"}, false, true},
        // A rainbow fires only with a donut, a breaker or a rainbow; with anything else it swaps back.
        {{"@ m"}, false, false},
        {{"@ t1"}, false, false},
        {{"@ gb"}, false, false},
        {{"@ c1"}, false, false},
        {{"@ b/c"}, false, false},
        {{"@/c b"}, false, false},
        {{"b| r-/c"}, false, false},
        {{"b| r"}, false, false},
        {{"b| kb"}, false, false},
        {{"b| @", "m m"}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows[0]);
        BuildHints(c.rows);
        EXPECT_EQ(board->GetHintByRainbowItem(), c.rainbow);
        board->hintItems.clear();
        EXPECT_EQ(board->GetHintByBreaker(), c.breakers);
        engine->scene.Destroy(&board->Object());
        engine.Frame();
    }
}

TEST_F(HintTest, ColourHintFollowsThePatternsInTheirOrder) {
    // (1,2) is the first cell of the column scan where a pattern fits: the mover comes from below.
    BuildHints(ONE_MOVE);
    ASSERT_TRUE(board->GetHintByColor());
    EXPECT_EQ(HintCells(), ONE_MOVE_HINT);

    // (1,1) "y" as the middle of a line; a caged piece can be a partner but never the mover.
    struct Case {
        std::vector<std::string> rows;
        std::vector<Cell> hint;
    };
    const Case cases[] = {
        // Two beside, one above: the one above moves down.
        {{"b r b", "r y r", "b o b"}, {{1, 0}, {1, 2}, {0, 1}}},
        // One beside, two above and below: the one beside moves in.
        {{"b r b", "o y r", "b r b"}, {{1, 2}, {0, 1}, {2, 1}}},
        {{"b r b", "o y r/c", "b r b"}, {}},
        // All four sides: the first that can move comes in and the one opposite is left out.
        {{"b r b", "r y r", "b r b"}, {{1, 0}, {0, 1}, {2, 1}}},
        {{"b r b", "r/c y r", "b r b"}, {{1, 2}, {0, 1}, {2, 1}}},
        {{"b r b", "r/c y r/c", "b r b"}, {{1, 0}, {1, 2}, {0, 1}}},
        {{"b r/c b", "r/c y r/c", "b r b"}, {{1, 0}, {1, 2}, {2, 1}}},
        {{"b r/c b", "r/c y r/c", "b r/c b"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows[1]);
        BuildHints(c.rows);
        EXPECT_EQ(board->GetHintByColor(), !c.hint.empty());
        EXPECT_EQ(HintCells(), c.hint);
        engine->scene.Destroy(&board->Object());
        engine.Frame();
    }
}

// True when one of the three cells can swap with a neighbour and so line up with the other two.
bool IsRealMove(const Board& board, const std::vector<Cell>& cells) {
    if (cells.size() != 3)
        return false;
    const auto piece = [&](Cell c) {
        const Node* node = board.GetNode(c.first, c.second);
        return node ? node->item.Get() : nullptr;
    };
    const std::pair<int, int> steps[] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
    for (std::size_t m = 0; m < 3; ++m) {
        if (!piece(cells[m]) || !piece(cells[m])->Movable())
            continue;
        for (auto [di, dj] : steps) {
            const Cell to{cells[m].first + di, cells[m].second + dj};
            if (!piece(to) || !piece(to)->Movable() ||
                std::find(cells.begin(), cells.end(), to) != cells.end())
                continue;
            std::vector<Cell> line = {to};
            for (std::size_t k = 0; k < 3; ++k)
                if (k != m)
                    line.push_back(cells[k]);
            std::sort(line.begin(), line.end());
            const bool row = line[0].first == line[2].first && line[1].second == line[0].second + 1 &&
                             line[2].second == line[0].second + 2;
            const bool column = line[0].second == line[2].second && line[1].first == line[0].first + 1 &&
                                line[2].first == line[0].first + 2;
            if (row || column)
                return true;
        }
    }
    return false;
}

TEST_F(HintTest, ColourHintIsFoundExactlyWhenAColourMoveExists) {
    // Random boards with blockers, cages and gingerbread; no specials, so every move is a colour move.
    std::mt19937 generator(2024);
    const std::vector<std::string> codes = {"b", "g",  "o",  "p",  "b",  "g",   "o",   "p",
                                            "m", "c1", "gb", "kg", "t1", "b/c", "g/c", "#"};
    int withMove = 0, withoutMove = 0;
    for (int round = 0; round < 300; ++round) {
        std::vector<std::string> rows;
        for (int i = 0; i < 5; ++i) {
            std::string row;
            for (int j = 0; j < 5; ++j)
                row += (j ? " " : "") + codes[generator() % codes.size()];
            rows.push_back(row);
        }
        Build(rows, "bgop");
        if (!board->GetMatches(FIND_DIRECTION::NONE, 3).empty()) {
            engine->scene.Destroy(&board->Object());
            engine.Frame();
            continue;
        }
        const bool exists = !Moves().empty();
        SCOPED_TRACE(::testing::PrintToString(rows));
        ASSERT_EQ(board->GetHintByColor(), exists);
        if (exists) {
            ++withMove;
            const std::vector<Cell> cells = HintCells();
            ASSERT_TRUE(IsRealMove(*board, cells));
            const int color = board->hintItems[0]->color;
            for (const Ref<Item>& piece : board->hintItems)
                EXPECT_EQ(piece->color, color);
        } else {
            ++withoutMove;
            EXPECT_TRUE(board->hintItems.empty());
        }
        engine->scene.Destroy(&board->Object());
        engine.Frame();
    }
    // Both kinds of board were seen, or the comparison proves little.
    EXPECT_GT(withMove, 20);
    EXPECT_GT(withoutMove, 20);
}

TEST_F(HintTest, TheHintShakesAfterTheDelayAndStopsOnASwap) {
    BuildHints(ONE_MOVE);
    board->Hint();
    EXPECT_TRUE(TiltedDuring(1.9).empty());
    const std::set<Cell> hinted(ONE_MOVE_HINT.begin(), ONE_MOVE_HINT.end());
    EXPECT_EQ(TiltedDuring(0.4), hinted);

    // A swap elsewhere (one that makes nothing and goes back) puts the pieces upright at once.
    Swipe(3, 0, 0, 1);
    EXPECT_TRUE(board->hintItems.empty());
    engine.Run(0.25);
    EXPECT_TRUE(TiltedCells().empty());
    EXPECT_TRUE(TiltedDuring(1.5).empty());
    // Idle again: the hint comes back after another delay.
    EXPECT_EQ(TiltedDuring(4), hinted);
}

TEST_F(HintTest, NoHintIsShownOnceTheLastMoveIsMade) {
    // No moves left: nothing is hinted and a board without a move is not reshuffled either.
    BuildHints({"b g o p", "r y b g", "o p r y", "b g o p"});
    board->moveLeft = 0;
    board->Hint();
    EXPECT_TRUE(TiltedDuring(5).empty());
    EXPECT_TRUE(board->hintItems.empty());
    EXPECT_EQ(noMatchesOpener->opened, 0);
    EXPECT_EQ(board->checkHintCall, 0);

    // The last move is made while a hint waits for its delay: the level ends and nothing shakes.
    BuildHints(ONE_MOVE, [](LevelLoader& l) { l.moves = 1; });
    board->Hint();
    engine.Run(0.5);
    Swipe(1, 2, 1, 0);
    // A check asked for while that move is resolved (as a closing tutorial does) waits for it.
    ASSERT_TRUE(board->lockSwap);
    board->Hint();
    ASSERT_TRUE(RunUntil([&] { return loseOpener->opened == 1; }));
    EXPECT_EQ(board->moveLeft, 0);
    EXPECT_TRUE(TiltedDuring(6).empty());
    EXPECT_TRUE(board->hintItems.empty());
}

TEST_F(HintTest, NoHintIsLookedForWhileTheMovesLeftArePlayedOut) {
    // The one move clears the three reds the level asks for, with moves to spare.
    BuildHints(ONE_MOVE, [](LevelLoader& l) {
        l.moves = 4;
        l.target1Color = 5;
        l.target1Amount = 3;
    });
    Swipe(1, 2, 1, 0);
    ASSERT_TRUE(board->lockSwap);
    board->Hint();
    bool autoplayed = false, hinted = false;
    ASSERT_TRUE(RunUntil([&] {
        autoplayed = autoplayed || board->state == GAME_STATE::PRE_WIN_AUTO_PLAYING;
        hinted = hinted || !board->hintItems.empty();
        return winOpener->opened == 1;
    }));
    EXPECT_TRUE(autoplayed);
    EXPECT_FALSE(hinted);
    EXPECT_EQ(noMatchesOpener->opened, 0);
    EXPECT_TRUE(TiltedDuring(3).empty());
}

} // namespace
} // namespace sprinkles::testing
