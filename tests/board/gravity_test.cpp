// Straight drops, refill from the top, diagonal slides and the fall animations.

#include "support/board_fixture.hpp"

#include <cmath>

namespace sprinkles::testing {
namespace {

// Falls are checked in two stages: LandAll runs frames until the board counts no falling piece,
// then PiecesOffTheirCell compares where each piece stands with the place of the node that holds
// it. A piece belongs to its new node as soon as Drop returns, long before it gets there on
// screen.
class GravityTest : public BoardFixture {
protected:
    // Runs frames until every fall has landed (at most `seconds`).
    bool LandAll(double seconds = 5) {
        // Counts 60 frames to the second, so the default of 5 allows 300 frames. The check comes
        // before the frame, so a board already at rest runs none.
        for (int f = 0; f < seconds * 60; ++f) {
            if (board->droppingItems == 0)
                return true;
            engine.Frame();
        }
        // The last frame of the loop may have landed the last piece, so the count is read once
        // more.
        return board->droppingItems == 0;
    }

    // Cells whose piece does not stand on its own node's place, as "(i,j)" texts.
    std::vector<std::string> PiecesOffTheirCell() const {
        std::vector<std::string> off;
        const LevelLoader& l = *LevelLoader::instance;
        for (int i = 0; i < l.row; ++i)
            for (int j = 0; j < l.column; ++j)
                if (Item* piece = ItemAt(i, j)) {
                    const Vec3 at = piece->Object().Position();
                    const Vec3 home = board->NodeLocalPosition(i, j);
                    // A piece still marked as dropping is reported even when it happens to be at
                    // the right place, because its fall has not been finished.
                    if (std::abs(at.x - home.x) > 0.01f || std::abs(at.y - home.y) > 0.01f || piece->dropping)
                        off.push_back("(" + std::to_string(i) + "," + std::to_string(j) + ")");
                }
        return off;
    }

    // Negative rows are valid and lie above the board: RowY(-1) is one cell above row 0, where new
    // pieces enter.
    float RowY(int i) { return board->NodeLocalPosition(i, 0).y; }

    // Callers refill straight afterwards without running a frame, so the cell has to count as
    // empty as soon as its piece is destroyed. The assertion leaves only this helper; the calling
    // test goes on.
    void Remove(int i, int j) {
        Item* piece = ItemAt(i, j);
        ASSERT_NE(piece, nullptr);
        engine->scene.Destroy(&piece->Object());
    }
};

// Boards are written from the top row down, one string per row with a space between cells.
struct DropCase {
    const char* name;
    std::vector<std::string> before;
    // The only colour new pieces can have.
    const char* refill;
    std::vector<std::string> after;
};

class DropCases : public GravityTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropCases, OneRefillStepLandsEveryPieceOnItsCell) {
    const DropCase& c = GetParam();
    Build(c.before, c.refill);
    board->Drop();
    // Compared before any frame runs: Drop settles at once which node owns which piece, and the
    // animation only catches up.
    EXPECT_EQ(Pieces(), c.after);
    ASSERT_TRUE(LandAll());
    EXPECT_EQ(PiecesOffTheirCell(), std::vector<std::string>{});
    for (Item* piece : board->GetListItems()) {
        // Cells without a piece give empty entries, as in the cases that keep a hole or a gap.
        if (piece) {
            EXPECT_TRUE(piece->dropPath.empty());
        }
    }
}

// In StraightDropKeepsOrder, b and g sink to rows 2 and 3 and two y fill the rows above. In
// DiagonalThroughAGapUnderABlocker, r leaves (0,0), passes the gap at (1,1) and ends in (2,1),
// while p refills (0,0). In FallStopsAboveACagedPieceWhoseHoleStaysOpen, a single column has no
// diagonal neighbours, so nothing can reach row 3 past the cage.
INSTANTIATE_TEST_SUITE_P(
    Gravity, DropCases,
    ::testing::Values(
        DropCase{"StraightDropKeepsOrder", {"b", ".", "g", "."}, "y", {"y", "y", "b", "g"}},
        DropCase{"FallsThroughAGapIntoAHole", {"b", "~", "."}, "y", {"y", "~", "b"}},
        DropCase{"GapWithNothingStorableBelowKeepsThePiece", {"b", "~", "#"}, "y", {"b", "~", "#"}},
        DropCase{"NoTileCellsAreNeverFilled", {"b # g", ". # ."}, "y", {"y # y", "b # g"}},
        DropCase{"HoleUnderChocolateTakesTopLeft", {"b c1 g", "r . y"}, "p", {"p c1 g", "r b y"}},
        DropCase{"TopRightWhenTopLeftIsFixed", {"c1 c1 g", "r . y"}, "p", {"c1 c1 p", "r g y"}},
        DropCase{"HoleUnderCagedPiece", {"b g/c r", "o . y"}, "p", {"p g r", "o b y"}},
        DropCase{
            "FallStopsAboveACagedPieceWhoseHoleStaysOpen", {"b", ".", "g/c", "."}, "y", {"y", "b", "g", "."}},
        DropCase{
            "FallPassesPiecesAlreadyDown", {"b g", ". .", "r o", ". ."}, "y", {"y y", "y y", "b g", "r o"}},
        DropCase{"RockCandyColumnFilledOnlyDiagonally",
                 {"r kb g", "y . p", "b . o"},
                 "o",
                 {"o kb g", "y o p", "b r o"}},
        DropCase{"DiagonalThroughAGapUnderABlocker",
                 {"r c1 g", "y ~ p", "o . b"},
                 "p",
                 {"p c1 g", "y ~ p", "o r b"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GravityTest, NewPiecesEnterAboveTheColumnAndFallOneCellPerDropTime) {
    Build({"b", "g", "o", "p", ".", ".", ".", "g", "b"}, "y");
    Item* top = ItemAt(0, 0);
    board->Drop();
    EXPECT_EQ(Pieces(), (std::vector<std::string>{"y", "y", "y", "b", "g", "o", "p", "g", "b"}));
    EXPECT_EQ(ItemAt(3, 0), top);
    // The three new pieces keep their spacing above row 0.
    EXPECT_FLOAT_EQ(ItemAt(0, 0)->Object().Position().y, RowY(-3));
    EXPECT_FLOAT_EQ(ItemAt(1, 0)->Object().Position().y, RowY(-2));
    EXPECT_FLOAT_EQ(ItemAt(2, 0)->Object().Position().y, RowY(-1));
    // The four old pieces above the holes and the three new ones fall; g and b in rows 7 and 8 are
    // already down.
    EXPECT_EQ(board->droppingItems, 7);

    // All seven pieces fall exactly three cells, so they land together. The counts are taken 0.05
    // seconds before and after that moment.
    const float threeCells = 3 * Configure::instance->dropTime;
    engine.Run(threeCells - 0.05);
    EXPECT_EQ(board->droppingItems, 7);
    engine.Run(0.1);
    EXPECT_EQ(board->droppingItems, 0);
    EXPECT_EQ(PiecesOffTheirCell(), std::vector<std::string>{});
}

TEST_F(GravityTest, NewPiecesStartBelowPassThroughCellsAtTheTop) {
    Build({"~", "~", ".", ".", "b"}, "y");
    board->Drop();
    EXPECT_EQ(Pieces(), (std::vector<std::string>{"~", "~", "y", "y", "b"}));
    // Row 2 is the first cell that can hold a piece, so the two new pieces queue up directly above
    // it, in rows 1 and 0, and fall two cells each.
    EXPECT_NEAR(ItemAt(3, 0)->Object().Position().y, RowY(1), 1e-4);
    EXPECT_NEAR(ItemAt(2, 0)->Object().Position().y, RowY(0), 1e-4);
}

TEST_F(GravityTest, DiagonalSlidesFollowTheirPathAndRefillTheSourceColumnFromAbove) {
    Build({"r c1 g", "y ~ p", "o . b"}, "p");
    Item* slider = ItemAt(0, 0);
    const Vec3 start = slider->Object().Position();
    board->Drop();
    ASSERT_EQ(ItemAt(2, 1), slider);
    // The path starts with the cell the piece leaves, then lists the gap it passes and the cell
    // where it ends.
    EXPECT_EQ(slider->dropPath,
              (std::vector<Vec3>{board->NodeLocalPosition(0, 0), board->NodeLocalPosition(1, 1),
                                 board->NodeLocalPosition(2, 1)}));
    EXPECT_EQ(slider->Object().Position(), start);
    // The source column's new piece starts one cell above the column's first piece as it stood.
    EXPECT_FLOAT_EQ(ItemAt(0, 0)->Object().Position().y, start.y + Board::NodeSize());
    engine.Frame();
    engine.Frame();
    EXPECT_LT(slider->Object().Position().y, start.y);
    EXPECT_GT(slider->Object().Position().x, start.x);
    ASSERT_TRUE(LandAll());
    EXPECT_EQ(PiecesOffTheirCell(), std::vector<std::string>{});
}

TEST_F(GravityTest, ResolvedBoardStartsNoFall) {
    Build({"b g", "r y"});
    board->Drop();
    EXPECT_EQ(board->droppingItems, 0);
    EXPECT_EQ(engine->tweens.Running(), 0u);
    // The board is full, so each entry holds a piece and needs no null check.
    for (Item* piece : board->GetListItems()) {
        EXPECT_FALSE(piece->dropping);
    }
}

TEST_F(GravityTest, PieceMovedOnWhileFallingStillEndsOnItsNewCell) {
    Build({"b", "g", ".", "y", "o"}, "r");
    Item* b = ItemAt(0, 0);
    Item* g = ItemAt(1, 0);
    board->Drop();
    engine.Frame();
    engine.Frame();
    // A second refill while the first falls are running moves every falling piece one cell further.
    Remove(4, 0);
    board->Drop();
    // The first refill gave r b g y o. With o gone, b goes on to row 2 and g to row 3, and y,
    // which was at rest, starts to fall as well.
    EXPECT_EQ(Pieces(), (std::vector<std::string>{"r", "r", "b", "g", "y"}));
    EXPECT_EQ(ItemAt(2, 0), b);
    EXPECT_EQ(ItemAt(3, 0), g);
    // A replaced fall must not stay in the count, or droppingItems would never reach zero and this
    // would time out.
    ASSERT_TRUE(LandAll());
    EXPECT_EQ(PiecesOffTheirCell(), std::vector<std::string>{});
}

// Levels with collectible targets: new collectibles enter at the top of marked columns.
class CollectibleSupplyTest : public GravityTest {
protected:
    // The target is always two collectibles of colour 3; the cases vary the limit on the board and
    // the pieces already there. Markers are column indices.
    void BuildWithTarget(const std::vector<std::string>& rows, int maxOnBoard,
                         std::vector<int> markers = {0}) {
        Build(
            rows,
            [&](LevelLoader& l) {
                l.target1Type = TARGET_TYPE::COLLECTIBLE;
                l.target1Color = 3;
                l.target1Amount = 2;
                l.collectibleMaxOnBoard = maxOnBoard;
                l.collectibleGenerateMarkers = markers;
            },
            "b");
    }
};

TEST_F(CollectibleSupplyTest, SupplyListCountsWhatTheTargetStillNeeds) {
    const ITEM_TYPE c3 = Board::ColorToCollectible(3);
    struct Case {
        std::vector<std::string> rows;
        int maxOnBoard;
        // No value means that nothing may be supplied now, which differs from an empty list, where
        // the board already holds all that the target needs.
        std::optional<std::vector<ITEM_TYPE>> expected;
    };
    // With one t3 on the board and a target of two, a limit of 5 leaves one to supply, but a limit
    // of 1 is already reached. A t7 has another colour and does not reduce the need.
    const Case cases[] = {
        {{"b g"}, 1, std::vector<ITEM_TYPE>{c3, c3}},  {{"t3 g"}, 1, std::nullopt},
        {{"t3 g"}, 5, std::vector<ITEM_TYPE>{c3}},     {{"t3 t3"}, 5, std::vector<ITEM_TYPE>{}},
        {{"t7 g"}, 5, std::vector<ITEM_TYPE>{c3, c3}},
    };
    for (const Case& c : cases) {
        BuildWithTarget(c.rows, c.maxOnBoard);
        EXPECT_EQ(board->CheckGenerateCollectible(), c.expected) << c.rows[0] << " max " << c.maxOnBoard;
        engine->scene.Destroy(&board->Object());
        engine.Frame();
    }
}

TEST_F(CollectibleSupplyTest, NoCollectibleTargetMeansNoSupply) {
    Build({"t3 g"});
    EXPECT_EQ(board->CheckGenerateCollectible(), std::nullopt);
    EXPECT_EQ(Board::ColorToCollectible(0), ITEM_TYPE::NONE);
    EXPECT_EQ(Board::ColorToCollectible(20), ITEM_TYPE::COLLECTIBLE_20);
    EXPECT_EQ(Board::ColorToCollectible(21), ITEM_TYPE::NONE);
}

TEST_F(CollectibleSupplyTest, OnlyTheTopCellOfAMarkedColumnGetsOneAndNeverBeyondTheMaximum) {
    BuildWithTarget({". .", ". ."}, 1);
    for (int trial = 0; trial < 60; ++trial) {
        board->GenerateNewItems(false, Vec3{});
        EXPECT_LE(board->CollectibleOnBoard(0), 1);
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j) {
                Item* piece = ItemAt(i, j);
                ASSERT_NE(piece, nullptr);
                if (!piece->IsCollectible()) {
                    // Only collectibles stay, so the other cells are open again for the next trial
                    // and a collectible that came early tests the limit in all later ones.
                    Remove(i, j);
                    continue;
                }
                EXPECT_EQ(i, 0);
                EXPECT_EQ(j, 0);
                EXPECT_EQ(piece->type, Board::ColorToCollectible(3));
            }
    }
    // A half chance per empty marked top cell: one comes within 60 refills and then stays alone.
    EXPECT_EQ(board->CollectibleOnBoard(3), 1);
}

TEST_F(GravityTest, MarshmallowSupplyStopsAtTargetPlusAllowance) {
    Build(
        {"m m m m", ". . . ."},
        [](LevelLoader& l) {
            l.target1Type = TARGET_TYPE::MARSHMALLOW;
            l.target1Amount = 3;
            l.marshmallowMoreThanTarget = 1;
        },
        "b");
    // Target 3 plus allowance 1 makes 4, and four marshmallows are already on the board.
    EXPECT_FALSE(board->CheckGenerateMarshmallow());
    board->GenerateNewItems(false, Vec3{});
    EXPECT_EQ(board->MarshmallowOnBoard(), 4);
    EXPECT_EQ(Pieces(), (std::vector<std::string>{"m m m m", "b b b b"}));
}

TEST_F(GravityTest, AtMostOneMarshmallowEntersPerRefill) {
    // Room for five more marshmallows, but each call brings at most one.
    Build(
        {"m m m .", ". . . .", ". . . ."},
        [](LevelLoader& l) {
            l.target1Type = TARGET_TYPE::MARSHMALLOW;
            l.target1Amount = 3;
            l.marshmallowMoreThanTarget = 5;
        },
        "b");
    int callsWithOne = 0;
    for (int trial = 0; trial < 40; ++trial) {
        ASSERT_TRUE(board->CheckGenerateMarshmallow());
        board->GenerateNewItems(false, Vec3{});
        const int created = board->MarshmallowOnBoard() - 3;
        EXPECT_LE(created, 1);
        callsWithOne += created;
        // Clears all but the three marshmallows of the starting board, so each trial begins with
        // the same nine holes and the same room.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 4; ++j)
                if (i > 0 || j == 3)
                    Remove(i, j);
    }
    // Without this, a supply that never brings a marshmallow would pass the upper limit above.
    EXPECT_GT(callsWithOne, 0);
}

} // namespace
} // namespace sprinkles::testing
