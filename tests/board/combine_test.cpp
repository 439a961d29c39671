// The nine combinations of a swap: two special pieces, or a rainbow with a donut or a special.

#include "board/match_fixture.hpp"

namespace sprinkles::testing {
namespace {

// Swaps two pieces on a filled board and checks which cells the combination clears, in what order
// and at what pace. The plain area cases run from one table, while combinations with growth,
// changed pieces or staggered clears have tests of their own. Pieces are picked up by cell before
// the drag and followed by handle afterwards, because the swap and the later drops move them. A
// snapshot taken before the drag is what the cleared masks are compared with. Waiting for
// destruction to end must come before reading a mask, and settling before reading the final state.
class CombineTest : public MatchFixture {
protected:
    // The frame (counted from the call) at which each piece started to go; -1 if it never did.
    std::vector<int> DestroyStarts(const std::vector<Ref<Item>>& pieces, double seconds = 10) {
        // The check runs before the frame does, so 0 means the piece was already going at the
        // call.
        std::vector<int> starts(pieces.size(), -1);
        std::vector<Ref<Item>> held = pieces;
        const int frames = static_cast<int>(seconds * 60);
        for (int f = 0; f < frames; ++f) {
            bool all = true;
            for (std::size_t k = 0; k < held.size(); ++k) {
                // An emptied handle counts as started too, so a piece that is already gone still
                // gets a frame.
                if (starts[k] < 0 && (!held[k] || held[k]->destroying))
                    starts[k] = f;
                all = all && starts[k] >= 0;
            }
            if (all)
                break;
            engine.Frame();
        }
        return starts;
    }
};

// Every case swaps the piece at (2, 3) down into (3, 3) on a 7 x 7 board; the masks mark, by the
// cells the pieces stood on before the swap, what the combination cleared.
struct ComboCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    const char* dragged;
    const char* other;
    // One string for each board row, top row first, with x for a cleared cell.
    std::vector<std::string> cleared;
};

// After the swap the dragged piece is at (3, 3) and the other at (2, 3). Two bombs each clear 3 x
// 3 around their own cell, rows 2 to 4 and rows 1 to 3, which together give rows 1 to 4. A bomb
// with an X has a single centre instead: the square and both diagonals of (3, 3).
const ComboCase COMBOS[] = {
    {"ColumnAndRowBreakerClearTheDraggedCross",
     "b|",
     "r-",
     {"...x...", "...x...", "...x...", "xxxxxxx", "...x...", "...x...", "...x..."}},
    {"TwoRowBreakersClearTheDraggedCross",
     "b-",
     "r-",
     {"...x...", "...x...", "...x...", "xxxxxxx", "...x...", "...x...", "...x..."}},
    {"TwoBombsClearASquareEach",
     "b*",
     "r*",
     {".......", "..xxx..", "..xxx..", "..xxx..", "..xxx..", ".......", "......."}},
    {"TwoXBreakersClearTheirDiagonals",
     "bx",
     "rx",
     {"xx...xx", ".xx.xx.", "..xxx..", "..xxx..", ".xx.xx.", "xx...xx", "x.....x"}},
    {"RowBreakerAndBombClearThreeRows",
     "b-",
     "r*",
     {".......", ".......", "xxxxxxx", "xxxxxxx", "xxxxxxx", ".......", "......."}},
    {"BombAndColumnBreakerClearThreeColumns",
     "b*",
     "r|",
     {"..xxx..", "..xxx..", "..xxx..", "..xxx..", "..xxx..", "..xxx..", "..xxx.."}},
    {"ColumnBreakerAndXClearCrossAndDiagonals",
     "b|",
     "rx",
     {"x..x..x", ".x.x.x.", "..xxx..", "xxxxxxx", "..xxx..", ".x.x.x.", "x..x..x"}},
    {"XAndRowBreakerClearCrossAndDiagonals",
     "bx",
     "r-",
     {"x..x..x", ".x.x.x.", "..xxx..", "xxxxxxx", "..xxx..", ".x.x.x.", "x..x..x"}},
    {"BombAndXClearSquareAndDiagonals",
     "b*",
     "rx",
     {"x.....x", ".x...x.", "..xxx..", "..xxx..", "..xxx..", ".x...x.", "x.....x"}},
    {"XAndBombClearSquareAndDiagonals",
     "bx",
     "r*",
     {"x.....x", ".x...x.", "..xxx..", "..xxx..", "..xxx..", ".x...x.", "x.....x"}},
};

class Combination : public CombineTest, public ::testing::WithParamInterface<ComboCase> {};

TEST_P(Combination, ClearsItsArea) {
    const ComboCase& c = GetParam();
    BuildFilled(Blank(7, {{{2, 3}, c.dragged}, {{3, 3}, c.other}}));
    // Taken before the drag, since the masks refer to where the pieces stood then.
    const auto shot = Take();
    Drag(2, 3, 1, 0);
    ASSERT_TRUE(RunUntilDestructionEnds());
    EXPECT_EQ(Cleared(shot), c.cleared);
    ASSERT_TRUE(Settle());
    // The combination costs one move, however much it clears.
    EXPECT_EQ(board->moveLeft, 19);
}

INSTANTIATE_TEST_SUITE_P(Pairs, Combination, ::testing::ValuesIn(COMBOS),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CombineTest, RowBreakerWithBombGrowsFirstAndTheBombBecomesADonut) {
    BuildFilled(Blank(7, {{{2, 3}, "b-"}, {{3, 3}, "r*"}}));
    Item* breaker = ItemAt(2, 3);
    Item* bomb = ItemAt(3, 3);
    Drag(2, 3, 1, 0);
    ASSERT_TRUE(RunUntil([&] { return breaker->changing; }, 1));
    // The bomb turns into a plain red donut, so it adds no blast of its own to the three rows.
    EXPECT_EQ(bomb->type, ITEM_TYPE::DONUT_5);
    EXPECT_EQ(breaker->effect, BREAKER_EFFECT::BIG_ROW_BREAKER);
    EXPECT_EQ(board->destroyingItems, 0) << "nothing goes while the breaker grows";
    // Halfway through the growth the breaker must be visibly larger but not yet going.
    engine.Run(Configure::instance->changingTime * 0.5);
    EXPECT_GT(breaker->Object().localScale.x, 1.2f);
    EXPECT_FALSE(breaker->destroying);
    ASSERT_TRUE(Settle());
}

TEST_F(CombineTest, RainbowWithADonutClearsItsColourOneAfterAnother) {
    BuildFilled(Blank(7, {{{2, 3}, "@"}, {{3, 3}, "r"}, {{0, 0}, "r"}, {{5, 1}, "r"}, {{6, 6}, "r"}}));
    const auto shot = Take();
    // In board order once the swap is done: (0, 0), then the swapped red at (2, 3), (5, 1), (6, 6).
    const std::vector<Ref<Item>> reds = {ItemAt(0, 0), ItemAt(3, 3), ItemAt(5, 1), ItemAt(6, 6)};
    // The red at (3, 3) moves up to (2, 3), which puts it second in board order; the list above
    // holds it by handle, so its place there still fits.
    Drag(2, 3, 1, 0);
    const auto starts = DestroyStarts(reds);
    // At 60 frames a second, 0.1 s is 6 frames.
    for (std::size_t k = 1; k < starts.size(); ++k)
        EXPECT_GE(starts[k] - starts[k - 1], 6) << "a tenth of a second apart, piece " << k;
    // The starts are complete as soon as the last red begins to shrink, so its cell is not empty
    // yet.
    ASSERT_TRUE(RunUntil([&] { return board->destroyingItems == 0; }));
    EXPECT_EQ(Cleared(shot), (std::vector<std::string>{"x......", ".......", "...x...", "...x...", ".......",
                                                       ".x.....", "......x"}));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(board->moveLeft, 19);
}

// The mirror of the swap above: either piece may be the dragged one, and both swapped cells are
// cleared.
TEST_F(CombineTest, ADonutDraggedOntoARainbowClearsItsColour) {
    BuildFilled(Blank(7, {{{2, 3}, "r"}, {{3, 3}, "@"}, {{0, 0}, "r"}, {{6, 6}, "r"}}));
    const auto shot = Take();
    Drag(2, 3, 1, 0);
    ASSERT_TRUE(RunUntilDestructionEnds());
    EXPECT_EQ(Cleared(shot), (std::vector<std::string>{"x......", ".......", "...x...", "...x...", ".......",
                                                       ".......", "......x"}));
    ASSERT_TRUE(Settle());
}

// The changed pieces stand in the bottom row, where no X blast of another one reaches them.
TEST_F(CombineTest, RainbowWithABreakerChangesTheDonutsOfItsColourAndSetsThemOffInTurn) {
    // From the bottom row an X at (1, 3) reaches (0, 2) and (0, 4), and those at columns 1 and 5
    // likewise hit even columns. The partner is swapped into column 1, out of reach even if it
    // drops there.
    BuildFilled({". @ rx . . . .", ". r . r . r ."});
    Item* rainbow = ItemAt(0, 1);
    const Ref<Item> partner = ItemAt(0, 2);
    const std::vector<Ref<Item>> reds = {ItemAt(1, 1), ItemAt(1, 3), ItemAt(1, 5)};
    Drag(0, 1, 0, 1);
    ASSERT_TRUE(RunUntil([&] { return rainbow->destroying; }, 1));

    for (const auto& red : reds)
        EXPECT_EQ(CodeFromPiece(red->type), "rx");
    EXPECT_EQ(CodeFromPiece(partner->type), "rx");
    EXPECT_FALSE(partner->destroying) << "the partner breaker stays on the board";
    // The partner is a red X breaker as well, but it is not queued with the three changed donuts.
    EXPECT_EQ(board->changingList.size(), 3u);
    EXPECT_EQ(board->state, GAME_STATE::DESTROYING_ITEMS);

    // One goes off only once the one before has gone and the board has dropped.
    std::vector<int> starts(reds.size(), -1);
    // Whether the board came to rest at some frame between the previous start and this one.
    std::vector<bool> quietBefore(reds.size(), false);
    bool quiet = false;
    for (int f = 0; f < 60 * 20 && starts.back() < 0; ++f) {
        engine.Frame();
        for (std::size_t k = 0; k < reds.size(); ++k)
            if (starts[k] < 0 && (!reds[k] || reds[k]->destroying)) {
                starts[k] = f;
                quietBefore[k] = quiet;
                // Cleared at each start, so a second piece starting in the same frame would record
                // false and fail.
                quiet = false;
            }
        // Stays set once both counters have been zero together, even if the board gets busy again
        // before the next start.
        quiet = quiet || (board->destroyingItems == 0 && board->droppingItems == 0);
    }
    for (std::size_t k = 0; k < reds.size(); ++k) {
        EXPECT_GE(starts[k], 0) << "piece " << k;
        if (k > 0) {
            EXPECT_GT(starts[k], starts[k - 1]) << "piece " << k;
            EXPECT_TRUE(quietBefore[k]) << "piece " << k << " went before the board settled";
        }
    }
    // The busy state lasts through the last piece's start and is given up only when the board
    // settles.
    EXPECT_EQ(board->state, GAME_STATE::DESTROYING_ITEMS);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(board->changingList.empty());
    EXPECT_EQ(board->state, GAME_STATE::WAITING_USER_SWAP);
    EXPECT_TRUE(partner) << "no blast of the changed pieces reaches the partner";
    EXPECT_EQ(board->moveLeft, 19);
}

TEST_F(CombineTest, TwoRainbowsClearTheBoardColumnByColumnButNotCollectibles) {
    BuildFilled(Blank(7, {{{2, 3}, "@"}, {{3, 3}, "@"}, {{0, 6}, "t1"}}));
    const auto shot = Take();
    std::vector<Ref<Item>> firstColumn, secondColumn;
    for (int i = 0; i < 7; ++i) {
        firstColumn.push_back(ItemAt(i, 0));
        secondColumn.push_back(ItemAt(i, 1));
    }
    const Ref<Item> collectible = ItemAt(0, 6);
    Drag(2, 3, 1, 0);
    std::vector<Ref<Item>> both = firstColumn;
    // Indices 0 to 6 are column 0 and 7 to 13 are column 1, hence the 7 + i below.
    both.insert(both.end(), secondColumn.begin(), secondColumn.end());
    const auto starts = DestroyStarts(both);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(starts[static_cast<std::size_t>(i)], starts[0]) << "column 0 goes at once";
        // 0.2 s is 12 frames; 11 leaves one frame of slack.
        EXPECT_GE(starts[static_cast<std::size_t>(7 + i)] - starts[0], 11) << "column 1 goes 0.2 s later";
    }
    ASSERT_TRUE(RunUntil([&] { return board->destroyingItems == 0; }));
    std::vector<std::string> everything(7, "xxxxxxx");
    // The collectible at (0, 6) is the one cell left standing.
    everything[0] = "xxxxxx.";
    EXPECT_EQ(Cleared(shot), everything);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(collectible);
}

} // namespace
} // namespace sprinkles::testing
