// Finding lines, planning the special pieces a match leaves, and start boards without lines.

#include "board/line_scan.hpp"
#include "board/match_fixture.hpp"
#include "platform/log.hpp"

#include <random>

namespace sprinkles::testing {
namespace {

using MatchTest = MatchFixture;

// The cells of a line, as (row, column) pairs.
using Cells = std::vector<std::pair<int, int>>;

// Keeps the order of the group, so tests can check the order in which a line was collected as well
// as its members. The cell comes from each piece's own node, so a piece without one must not be
// passed in.
std::vector<std::pair<int, int>> CellsOf(const MatchGroup& group) {
    std::vector<std::pair<int, int>> cells;
    for (const Item* piece : group)
        cells.push_back({piece->node->i, piece->node->j});
    return cells;
}

struct LineCase {
    const char* name;
    const char* row;
    // Column of the piece the search starts from; the board has a single row.
    int j;
    // Number of pieces in the line found, 0 when fewer than three join.
    int expected;
};

// In "b m b b" the search starts at column 3, takes column 2 and stops at the marshmallow. That
// makes 2 pieces, under the minimum of 3, so the result is empty and not 2. In "b| b bx b*" the
// breakers count as blue, which gives 4.
const LineCase LINES[] = {
    {"ThreeDonuts", "b b b", 1, 3},
    {"GingerbreadMatchesItsColour", "g gg g", 0, 3},
    {"BreakersMatchTheirColour", "b| b bx b*", 1, 4},
    {"RainbowBreaksALine", "b b @ b", 0, 0},
    {"MarshmallowBreaksALine", "b m b b", 3, 0},
    {"ChocolateBreaksALine", "b c2 b b", 3, 0},
    {"RockCandyOfTheColourBreaksALine", "b kb b b", 3, 0},
    {"CollectibleOneBreaksALine", "b t1 b b", 3, 0},
    {"TwoAreNoLine", "b b g b", 1, 0},
    {"NotMatchableStartFindsNothing", "kb kb kb", 1, 0},
};

class LineThroughNode : public MatchFixture, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineThroughNode, CountsTheLineOfThePiecesColour) {
    const LineCase& c = GetParam();
    // With one row a vertical line can never reach three, so NONE gives the horizontal line or
    // nothing.
    BuildBoard({c.row});
    EXPECT_EQ(NodeAt(0, c.j)->FindMatches(FIND_DIRECTION::NONE, 3).size(),
              static_cast<std::size_t>(c.expected));
}

// The case names become test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Lines, LineThroughNode, ::testing::ValuesIn(LINES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MatchTest, LineListsTheStartPieceThenTheNearSideThenTheFarSide) {
    BuildBoard({"b b b b b", "g o b p y", "o p b y g"});
    // From column 2 the walk goes left to 1 and 0, then right to 3 and 4, each side from the
    // nearest piece outward.
    EXPECT_EQ(CellsOf(NodeAt(0, 2)->FindMatches(FIND_DIRECTION::ROW, 3)),
              (Cells{{0, 2}, {0, 1}, {0, 0}, {0, 3}, {0, 4}}));
    EXPECT_EQ(CellsOf(NodeAt(1, 2)->FindMatches(FIND_DIRECTION::COLUMN, 3)), (Cells{{1, 2}, {0, 2}, {2, 2}}));
}

TEST_F(MatchTest, ACrossingNodeGivesItsHorizontalLineOnly) {
    BuildBoard({"g b o", "b b b", "o b g"});
    // The centre lies on two blue lines of three. NONE returns the row by itself, neither the
    // column nor the five cells of both joined.
    EXPECT_EQ(CellsOf(NodeAt(1, 1)->FindMatches(FIND_DIRECTION::NONE, 3)), (Cells{{1, 1}, {1, 0}, {1, 2}}));
    // The top cell has no line in its row "g b o", so NONE goes on to its column.
    EXPECT_EQ(CellsOf(NodeAt(0, 1)->FindMatches(FIND_DIRECTION::NONE, 3)), (Cells{{0, 1}, {1, 1}, {2, 1}}));
    EXPECT_EQ(NodeAt(1, 1)->FindMatches(FIND_DIRECTION::COLUMN, 3).size(), 3u);
    EXPECT_TRUE(NodeAt(0, 0)->FindMatches(FIND_DIRECTION::NONE, 3).empty());
}

TEST_F(MatchTest, APieceBeingDestroyedIsPartOfNoLine) {
    BuildBoard({"b b b b"});
    // Without column 1 the four blues split into one on the left and two on the right, both too
    // short for a line.
    ItemAt(0, 1)->destroying = true;
    EXPECT_TRUE(board->GetMatches(FIND_DIRECTION::NONE, 3).empty());
    EXPECT_TRUE(NodeAt(0, 1)->FindMatches(FIND_DIRECTION::NONE, 3).empty());
}

TEST_F(MatchTest, EveryMemberOfALineGivesItsOwnGroupInNodeOrder) {
    BuildFilled({". . . . .", "b b b . .", ". . . . r", ". . . . r", ". . . . r"});
    const auto groups = board->GetMatches(FIND_DIRECTION::NONE, 3);
    // Two lines of three give six groups, because a line is reported once for each member and
    // starts with that member. Groups 0 to 2 belong to the blue row and 3 to 5 to the red column;
    // code that handles groups must expect such repeats.
    ASSERT_EQ(groups.size(), 6u);
    EXPECT_EQ(CellsOf(groups[0]).front(), (std::pair{1, 0}));
    EXPECT_EQ(CellsOf(groups[2]).front(), (std::pair{1, 2}));
    EXPECT_EQ(CellsOf(groups[3]).front(), (std::pair{2, 4}));
    // ROW leaves out the vertical red line, so the three blue groups remain.
    EXPECT_EQ(board->GetMatches(FIND_DIRECTION::ROW, 3).size(), 3u);
}

// The board-wide scan must give exactly the lines of its nodes, group by group and piece by piece,
// on crowded boards of three colours where lines cross, blockers and specials interrupt them, some
// pieces are already on their way out and, on some boards, a piece is listed on two cells.
class BoardScan : public MatchFixture, public ::testing::WithParamInterface<int> {};

TEST_P(BoardScan, ListsEachNodesLineInNodeOrder) {
    // Half of the codes are plain donuts of three colours, which makes lines frequent, while the
    // rest add breakers and pieces that interrupt a line.
    const char* const codes[] = {"b", "g", "o", "b", "g", "o", "b|", "gx", "o*", "m", "@", "kb"};
    std::mt19937 draw(static_cast<unsigned>(GetParam()));
    {
        std::vector<std::string> rows;
        for (int i = 0; i < 7; ++i) {
            std::string row;
            for (int j = 0; j < 7; ++j)
                row += (j ? " " : "") + std::string(codes[draw() % std::size(codes)]);
            rows.push_back(row);
        }
        BuildBoard(rows, "bgo");
        // The same cell may be drawn twice, so up to four pieces are marked.
        for (int k = 0; k < 4; ++k)
            if (Item* piece = ItemAt(static_cast<int>(draw() % 7), static_cast<int>(draw() % 7)))
                piece->destroying = true;
        // Some boards also list one piece on a second cell of its row, which a line counts once.
        if (GetParam() % 3 == 0) {
            // The column stops at 5 so that j + 1 still lies on the board of 7 columns.
            const int i = static_cast<int>(draw() % 7), j = static_cast<int>(draw() % 6);
            NodeAt(i, j + 1)->item = ItemAt(i, j);
        }
        for (const FIND_DIRECTION direction :
             {FIND_DIRECTION::NONE, FIND_DIRECTION::ROW, FIND_DIRECTION::COLUMN})
            for (const int minimum : {0, 3, 4}) {
                // The reference asks each node in row order and drops empty lines, which matters
                // at minimum 0, where an empty line would pass the size check.
                std::vector<MatchGroup> expected;
                for (int i = 0; i < 7; ++i)
                    for (int j = 0; j < 7; ++j)
                        if (MatchGroup line = NodeAt(i, j)->FindMatches(direction, minimum);
                            !line.empty() && static_cast<int>(line.size()) >= minimum)
                            expected.push_back(line);
                SCOPED_TRACE(::testing::Message()
                             << "direction " << static_cast<int>(direction) << " minimum " << minimum);
                // Groups hold pointers and are compared in sequence, so a different order of
                // groups or pieces fails even when the same cells are found.
                EXPECT_EQ(board->GetMatches(direction, minimum), expected);
            }
    }
}

// A node's own line, however short the minimum, is the line the plain collection walks to: the
// shortcut for nodes that stand alone must never drop a pair kept at 2 or a lone piece kept at 1.
TEST_P(BoardScan, NodeLinesMatchTheFullCollectionAtEveryMinimum) {
    // Two colours instead of three make pairs and longer runs common, which the larger minimums
    // need.
    const char* const codes[] = {"b", "g", "b", "g", "b|", "m", "@"};
    // The offset gives seeds 101 to 112, apart from those of the scan test above.
    std::mt19937 draw(static_cast<unsigned>(GetParam()) + 100);
    std::vector<std::string> rows;
    for (int i = 0; i < 6; ++i) {
        std::string row;
        for (int j = 0; j < 6; ++j)
            row += (j ? " " : "") + std::string(codes[draw() % std::size(codes)]);
        rows.push_back(row);
    }
    BuildBoard(rows, "bg");
    if (Item* piece = ItemAt(static_cast<int>(draw() % 6), static_cast<int>(draw() % 6)))
        piece->destroying = true;
    // Here the second listing lies one row below, so a column meets the same piece twice. The row
    // draw stops at 4 to keep i + 1 on the board.
    if (GetParam() % 2 == 0) {
        const int i = static_cast<int>(draw() % 5), j = static_cast<int>(draw() % 6);
        NodeAt(i + 1, j)->item = ItemAt(i, j);
    }
    // A cell off the board, an empty cell and a piece that cannot join a line all read as null, so
    // the walk needs just one test to know where to stop.
    const auto cells = [this](int i, int j) -> Item* {
        const Node* node = board->GetNode(i, j);
        Item* piece = node ? node->item.Get() : nullptr;
        return line_scan::CanJoinLine(piece) ? piece : nullptr;
    };
    for (const FIND_DIRECTION direction : {FIND_DIRECTION::NONE, FIND_DIRECTION::ROW, FIND_DIRECTION::COLUMN})
        for (const int minimum : {-1, 0, 1, 2, 3, 5})
            for (int i = 0; i < 6; ++i)
                for (int j = 0; j < 6; ++j) {
                    MatchGroup expected;
                    // The start piece is passed as it stands, without the CanJoinLine check that
                    // its neighbours go through, so cells with a blocker or a piece on its way out
                    // are compared too.
                    line_scan::LineThrough(cells, NodeAt(i, j)->item.Get(), i, j, direction, minimum,
                                           expected);
                    EXPECT_EQ(NodeAt(i, j)->FindMatches(direction, minimum), expected)
                        << "cell " << i << "," << j << " direction " << static_cast<int>(direction)
                        << " minimum " << minimum;
                }
}

// The upper end is excluded, so the seeds are 1 to 12. Seeds 3, 6, 9 and 12 get the doubled piece
// in the scan test, and the six even ones get it in the node test.
INSTANTIATE_TEST_SUITE_P(RandomBoards, BoardScan, ::testing::Range(1, 13));

// One wave over a 9 x 9 board: the blue cells form the shapes, nothing else is blue.
struct ShapeCase {
    const char* name;
    Cells blue;
    // The cell left holding a special, and its code; row -1 for none.
    std::pair<int, int> at;
    // Piece code in the notation of the board rows, left empty when no special is expected.
    const char* special;
};

// Where the lines cross decides the special. In the L the row and the column meet at (5, 2), an
// end of both, which gives a bomb; in the T they meet at (5, 1), the middle of the row, which
// gives an X. A T in the top row still gives a bomb. A four with a column of three from its end
// depends on direction: going down leaves the column breaker, going up a bomb.
const ShapeCase SHAPES[] = {
    {"ThreeInARowLeavesNothing", {{5, 0}, {5, 1}, {5, 2}}, {-1, -1}, ""},
    {"LineAndUnrelatedVerticalLeaveNothing", {{1, 0}, {1, 1}, {1, 2}, {5, 6}, {6, 6}, {7, 6}}, {-1, -1}, ""},
    {"LShapeLeavesABombAtTheCorner", {{5, 0}, {5, 1}, {5, 2}, {6, 2}, {7, 2}}, {5, 2}, "b*"},
    {"TShapeLeavesAnXAtTheCrossing", {{5, 0}, {5, 1}, {5, 2}, {6, 1}, {7, 1}}, {5, 1}, "bx"},
    {"UpsideDownTLeavesAnX", {{3, 1}, {4, 1}, {5, 0}, {5, 1}, {5, 2}}, {5, 1}, "bx"},
    {"SideTLeavesAnX", {{4, 0}, {5, 0}, {6, 0}, {5, 1}, {5, 2}}, {5, 0}, "bx"},
    {"TShapeInTheTopRowLeavesABomb", {{0, 0}, {0, 1}, {0, 2}, {1, 1}, {2, 1}}, {0, 1}, "b*"},
    {"LShapeInTheBottomRowLeavesABomb", {{6, 2}, {7, 2}, {8, 0}, {8, 1}, {8, 2}}, {8, 2}, "b*"},
    {"PlusShapeLeavesAnX", {{4, 1}, {5, 0}, {5, 1}, {5, 2}, {6, 1}}, {5, 1}, "bx"},
    {"HorizontalFourLeavesAColumnBreakerOnTheLeft", {{5, 0}, {5, 1}, {5, 2}, {5, 3}}, {5, 0}, "b|"},
    {"VerticalFourLeavesARowBreakerOnTop", {{3, 4}, {4, 4}, {5, 4}, {6, 4}}, {3, 4}, "b-"},
    {"HorizontalFiveLeavesARainbowInTheMiddle", {{5, 0}, {5, 1}, {5, 2}, {5, 3}, {5, 4}}, {5, 2}, "@"},
    {"VerticalFiveLeavesARainbowOnTop", {{2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4}}, {2, 4}, "@"},
    {"FourWithThreeDownFromItsEndLeavesAColumnBreaker",
     {{5, 0}, {5, 1}, {5, 2}, {5, 3}, {6, 0}, {7, 0}},
     {5, 0},
     "b|"},
    {"FourWithThreeUpFromItsEndLeavesABomb", {{3, 0}, {4, 0}, {5, 0}, {5, 1}, {5, 2}, {5, 3}}, {5, 0}, "b*"},
};

class ShapeWave : public MatchFixture, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ShapeWave, LeavesItsSpecialAndClearsTheRest) {
    const ShapeCase& c = GetParam();
    std::vector<std::pair<std::pair<int, int>, std::string>> put;
    for (const auto& cell : c.blue)
        put.push_back({cell, "b"});
    // The background letter depends on the cell alone, so filling again for the expectation gives
    // the same letters. Cell (5, 3), for example, gets index (5 + 6) % 4 = 3, yellow, both times.
    const auto before = Fill(Blank(9, put));
    BuildBoard(before, "gopy");
    board->dropTime = 1;

    board->DestroyMatchesWave();
    // The board is read right after the destruction ends, because pieces that fall later would
    // fill the gaps and hide which cells were cleared.
    ASSERT_TRUE(RunUntilDestructionEnds());

    std::vector<std::pair<std::pair<int, int>, std::string>> after;
    for (const auto& cell : c.blue)
        after.push_back({cell, cell == c.at ? std::string(c.special) : std::string("#")});
    // "#" marks an emptied cell in the expectation; the board shows it as ".".
    auto expected = Fill(Blank(9, after));
    // The dots go in after Fill, which would have turned them into background colours.
    for (auto& row : expected)
        for (auto at = row.find('#'); at != std::string::npos; at = row.find('#'))
            row[at] = '.';
    EXPECT_EQ(Pieces(), expected);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeWave, ::testing::ValuesIn(SHAPES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MatchTest, APlannedGroupIsLeftAloneByThePlanners) {
    BuildFilled({". . . . . .", "b b b b b .", ". . . . . .", ". . . . . ."});
    // Five blues in a row would normally leave a rainbow in the middle, but one member already has
    // its successor.
    ItemAt(1, 4)->next = ITEM_TYPE::DONUT_1_ROW_BREAKER;
    board->DestroyMatchesWave();
    // The other four get no successor, so the line leaves one special and not two.
    for (int j = 0; j < 4; ++j)
        EXPECT_EQ(ItemAt(1, j)->next, ITEM_TYPE::NONE) << "column " << j;
    EXPECT_EQ(ItemAt(1, 4)->next, ITEM_TYPE::DONUT_1_ROW_BREAKER);
    // A successor does not spare its piece: the planned one is destroyed along with the others.
    for (int j = 0; j < 5; ++j)
        EXPECT_TRUE(ItemAt(1, j)->destroying);
}

// A line that pieces falling into place complete: a vertical red line goes, the blue above it
// drops into the row of blues. Refills are never blue, so the special is the only blue left.
struct FallCase {
    const char* name;
    std::vector<std::string> rows;
    const char* special;
};

// In the first case the reds in rows 1 to 3 of column 1 clear and the blue at (0, 1) falls three
// cells to (3, 1), which turns "b r b b" into four blues. The second case does the same in column
// 2 and makes five.
const FallCase FALLS[] = {
    {"FourByFallLeaveAColumnBreaker", {". b . . .", ". r . . .", ". r . . .", "b r b b ."}, "b|"},
    {"FiveByFallLeaveARainbow", {". . b . .", ". . r . .", ". . r . .", "b b r b b"}, "@"},
};

class LineByFall : public MatchFixture, public ::testing::WithParamInterface<FallCase> {};

TEST_P(LineByFall, LeavesTheSpecialOfItsLength) {
    BuildFilled(GetParam().rows, "gopy");
    // Starts from the red line, the one match on the board at this point; the blue line forms
    // during the cycle.
    board->FindMatches();
    ASSERT_TRUE(Settle());
    int specials = 0, blue = 0;
    for (Item* piece : board->GetListItems()) {
        specials += piece && CodeFromPiece(piece->type) == GetParam().special ? 1 : 0;
        blue += piece && piece->color == 1 ? 1 : 0;
    }
    EXPECT_EQ(specials, 1) << ::testing::PrintToString(Pieces());
    // A rainbow is not of colour 1, so no blue remains beside it, while a column breaker is itself
    // the one blue piece.
    EXPECT_EQ(blue, std::string(GetParam().special) == "@" ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Falls, LineByFall, ::testing::ValuesIn(FALLS),
                         [](const auto& info) { return std::string(info.param.name); });

// GenerateColor avoids the excluded colour and the top, left and right neighbours; below is ignored.
TEST_F(MatchTest, GenerateColorAvoidsTheNeighboursAboveAndBeside) {
    // Blue above, green on the left and orange on the right leave yellow, colour 6, of the four
    // level colours. The yellow below would rule that out too if it counted.
    BuildBoard({"o b o", "g y o", "p y p"}, "bgoy");
    Item* piece = ItemAt(1, 1);
    for (int k = 0; k < 20; ++k) {
        piece->GenerateColor(0);
        EXPECT_EQ(piece->color, 6) << "draw " << k;
        EXPECT_EQ(piece->type, ITEM_TYPE::DONUT_6);
    }
}

TEST_F(MatchTest, GenerateColorWithNoCandidateStillTakesAColourOfTheLevel) {
    // The three neighbours take blue, green and orange, and the argument 6 takes yellow, so no
    // colour of the level is left to choose.
    BuildBoard({"o b p", "g y o", "p p o"}, "bgoy");
    Item* piece = ItemAt(1, 1);
    std::set<int> seen;
    for (int k = 0; k < 40; ++k) {
        piece->GenerateColor(6);
        seen.insert(piece->color);
        EXPECT_EQ(piece->type, ItemKind::DonutOfColor(piece->color));
    }
    // The level has colours 1, 2, 3 and 6; 4 and 5 are purple and red, which it does not use.
    for (int color : seen)
        EXPECT_TRUE(color >= 1 && color != 4 && color != 5) << color;
    // More than one colour must turn up, so the fallback is a draw and not a fixed choice.
    EXPECT_GT(seen.size(), 1u);
}

TEST_F(MatchTest, ChangeSpriteAndTypeMakesAPlainDonutOfTheColourOnly) {
    BuildBoard({"r* b"});
    Item* piece = ItemAt(0, 0);
    piece->ChangeSpriteAndType(2);
    EXPECT_EQ(piece->type, ITEM_TYPE::DONUT_2);
    // Type and colour disagree after the call, green against red, until the caller sets the colour
    // as well.
    EXPECT_EQ(piece->color, 5) << "the caller sets the colour";
    ASSERT_NE(piece->Sprite(), nullptr);
    ASSERT_NE(piece->Sprite()->sprite, nullptr);
    EXPECT_EQ(piece->Sprite()->sprite->resourcePath, "Sprites/Board/green");
    // Colours 0 and 7 lie just outside 1 to 6 and must leave the piece as it was.
    piece->ChangeSpriteAndType(0);
    piece->ChangeSpriteAndType(7);
    EXPECT_EQ(piece->type, ITEM_TYPE::DONUT_2);
}

TEST_F(MatchTest, GenerateNoMatchesRecoloursOnlyRandomCellsUntilNoLineStands) {
    std::vector<std::string> rows(8, "? ? ? ? ? ? ? ?");
    // The fixed pairs are set so that one random cell completes a line: a blue at (0, 2) or a
    // green at (4, 4). Those lines can go only by recolouring the random cell.
    rows[0] = "b b ? ? ? ? ? ?";
    rows[4] = "? ? ? g ? g ? ?";
    BuildBoard(rows, "bgo");
    // Checks that there is something to repair; on a board without lines the call below would
    // prove nothing.
    ASSERT_FALSE(board->GetMatches(FIND_DIRECTION::NONE, 3).empty())
        << "three colours on 8 x 8 should form a line";
    board->GenerateNoMatches();
    EXPECT_TRUE(board->GetMatches(FIND_DIRECTION::NONE, 3).empty());
    for (Item* piece : board->GetListItems()) {
        ASSERT_NE(piece, nullptr);
        EXPECT_TRUE(piece->color >= 1 && piece->color <= 3);
        EXPECT_EQ(piece->type, ItemKind::DonutOfColor(piece->color));
    }
    // The four written pieces must keep their colour, even though they may have stood in a line.
    EXPECT_EQ(CodeFromPiece(ItemAt(0, 0)->type), "b");
    EXPECT_EQ(CodeFromPiece(ItemAt(0, 1)->type), "b");
    EXPECT_EQ(CodeFromPiece(ItemAt(4, 3)->type), "g");
    EXPECT_EQ(CodeFromPiece(ItemAt(4, 5)->type), "g");
}

TEST_F(MatchTest, GenerateNoMatchesTurnsARecolouredBreakerIntoADonut) {
    BuildBoard({"? ? ? ?", "? ? ? ?", "? ? ? ?"}, "bgo");
    board->GenerateNoMatches();
    // Puts a blue line by hand on three random cells, with a row breaker as its third piece. The
    // first call has cleared other lines, so this one is known to be there.
    for (int j = 0; j < 3; ++j) {
        Item* piece = ItemAt(0, j);
        piece->color = 1;
        piece->type = j == 2 ? ITEM_TYPE::DONUT_1_ROW_BREAKER : ITEM_TYPE::DONUT_1;
    }
    board->GenerateNoMatches();
    EXPECT_TRUE(board->GetMatches(FIND_DIRECTION::NONE, 3).empty());
    // Recolouring another cell could break the line too, but the breaker itself is expected to be
    // redrawn, and then as a plain donut.
    EXPECT_TRUE(ItemAt(0, 2)->IsDonut());
}

TEST_F(MatchTest, GenerateNoMatchesEndsWhenFixedPiecesFormALine) {
    // The three reds are fixed and form a line that no recolouring can remove, so the call has to
    // give up instead of looping forever. Red is not a level colour, so no random piece can make
    // the line longer.
    BuildBoard({"r r r ? ?", "? ? ? ? ?", "? ? ? ? ?"}, "bgo");
    // Starts after the board is built, so messages from loading do not count toward the single
    // line expected below.
    LogCapture log;
    board->GenerateNoMatches();
    EXPECT_EQ(Pieces()[0].substr(0, 5), "r r r");
    // Every line left is the fixed one.
    for (const auto& group : board->GetMatches(FIND_DIRECTION::NONE, 3))
        for (const Item* piece : group)
            EXPECT_EQ(piece->node->i, 0);
    // Giving up is reported once, not once per attempt, and the message names the level.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("Levels/1")) << log.Lines()[0];
}

} // namespace
} // namespace sprinkles::testing
