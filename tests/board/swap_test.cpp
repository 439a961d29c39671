// A player's swipe: choosing the direction and neighbour, the exchange, the undo of a swap that
// forms nothing, the specials a swap plans, and the tutorial's allowed swaps.

#include "board/match_fixture.hpp"

namespace sprinkles::testing {
namespace {

// Counts what the board asks of the tutorial.
class CountingHelp : public Help {
public:
    // The two hooks are counted apart so that a test can tell an ordinary hide from the one made
    // for a swap that goes back.
    int hides = 0;
    int swapBackHides = 0;
    void Hide() override { ++hides; }
    void HideOnSwapBack() override { ++swapBackHides; }
};

// Base of the swap tests. It measures a swap by its effects: the tweens running on a piece, the
// place where the piece stands, and the time one exchange takes.
class SwapTest : public MatchFixture {
protected:
    // Read from the live configuration at the call, so RunSwap follows whatever swap time is set
    // at that moment.
    float SwapTime() const { return Configure::instance->swapTime; }

    // Runs frames for the length of one swap animation and a little more.
    void RunSwap() { engine.Run(SwapTime() + 0.05); }

    // Looks up the piece that holds the cell now, which is another piece once a swap has
    // completed. The cell must hold a piece, since the result is dereferenced.
    int Tweens(int i, int j) const { return engine.engine->tweens.Count(&ItemAt(i, j)->Object()); }

    // Compares x and y with the place the board computes for the piece's own node, so a piece left
    // halfway by an animation fails. Depth is ignored, and the piece must have a node.
    bool AtItsNode(const Item* piece) const {
        const Vec3 at = piece->Object().Position();
        const Vec3 want = board->NodeLocalPosition(piece->node->i, piece->node->j);
        return std::abs(at.x - want.x) < 1e-4f && std::abs(at.y - want.y) < 1e-4f;
    }
};

// The threshold is strict: a travel of 0.1 decides nothing and leaves the drag on, while 0.1001 on
// the same piece starts the swap.
TEST_F(SwapTest, ATravelOfExactlyOneTenthStartsNothing) {
    BuildFilled({". . .", ". . .", ". . ."});
    Item* piece = ItemAt(1, 1);
    piece->drag = true;
    piece->SwapDirection({0.1f, 0, 0});
    EXPECT_EQ(piece->swapDirection, Vec3{});
    EXPECT_TRUE(piece->drag) << "the decision is retried next frame";
    EXPECT_EQ(Tweens(1, 1), 0);

    // The drag flag is still set from the undecided call above, so this call can decide without a
    // new press.
    piece->SwapDirection({0.1001f, 0, 0});
    // The direction keeps the sign of the travel, start minus now, so +1 in x means left: from (1,
    // 1) the neighbour is (1, 0).
    EXPECT_EQ(piece->swapDirection, (Vec3{1, 0, 0}));
    EXPECT_EQ(piece->neighborNode.Get(), NodeAt(1, 0));
    EXPECT_EQ(piece->swapItem.Get(), ItemAt(1, 0));
    EXPECT_EQ(board->touchedItem.Get(), piece);
    EXPECT_EQ(board->swappedItem.Get(), ItemAt(1, 0));
    // Both pieces of the swap are animated, one tween on the dragged piece and one on its partner.
    EXPECT_EQ(Tweens(1, 1), 1);
    EXPECT_EQ(Tweens(1, 0), 1);
}

// One swipe of the piece at (1, 1): the pointer travel and the cell of the neighbour it must
// choose.
struct DirectionCase {
    const char* name;
    Vec3 delta;
    int i, j;
};

// The travel is start minus now: a positive x is a swipe to the left, a positive y one downward.
const DirectionCase DIRECTIONS[] = {
    {"PositiveXGoesLeft", {0.4f, 0.1f, 0}, 1, 0},
    {"NegativeXGoesRight", {-0.4f, -0.3f, 0}, 1, 2},
    {"PositiveYGoesDown", {0.1f, 0.4f, 0}, 2, 1},
    {"NegativeYGoesUp", {-0.3f, -0.4f, 0}, 0, 1},
};

class SwipeDirection : public SwapTest, public ::testing::WithParamInterface<DirectionCase> {};

// The larger absolute component picks the axis and its sign picks the side. For {-0.3, -0.4} the y
// part wins and is negative, so the swipe goes up, from row 1 to row 0.
TEST_P(SwipeDirection, PicksTheNeighbourOnTheLongerAxis) {
    BuildFilled({". . .", ". . .", ". . ."});
    Item* piece = ItemAt(1, 1);
    piece->drag = true;
    piece->SwapDirection(GetParam().delta);
    EXPECT_EQ(piece->neighborNode.Get(), NodeAt(GetParam().i, GetParam().j));
}

// The case name becomes part of the test's name, so it must be unique in the table and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Directions, SwipeDirection, ::testing::ValuesIn(DIRECTIONS),
                         [](const auto& info) { return std::string(info.param.name); });

// With 0.3 on both axes neither is longer. The travel is past the threshold, so unlike a short one
// it ends the drag instead of waiting for the next frame.
TEST_F(SwapTest, ADiagonalSwipeEndsTheDrag) {
    BuildFilled({". . .", ". . .", ". . ."});
    Item* piece = ItemAt(1, 1);
    piece->drag = true;
    piece->SwapDirection({0.3f, 0.3f, 0});
    EXPECT_FALSE(piece->drag);
    EXPECT_EQ(piece->swapDirection, Vec3{});
    EXPECT_EQ(Tweens(1, 1), 0);
}

struct BlockedCase {
    const char* name;
    // The piece to swipe must stand at (1, 1), and what blocks it one step away in the direction
    // of the swipe.
    std::vector<std::string> rows;
    // The swipe of the piece at (1, 1) as pointer travel (start minus now).
    Vec3 delta;
};

// A travel of -0.5 in x is a swipe to the right, so the obstacle stands at (1, 2). The last case
// swipes down from the bottom row of a two-row board, where there is no cell at all.
const BlockedCase BLOCKED[] = {
    {"Chocolate", {"g o g", "p y c2", "g o g"}, {-0.5f, 0, 0}},
    {"RockCandy", {"g o g", "p y kb", "g o g"}, {-0.5f, 0, 0}},
    {"CagedPiece", {"g o g", "p y b/c", "g o g"}, {-0.5f, 0, 0}},
    {"EmptyCell", {"g o g", "p y .", "g o g"}, {-0.5f, 0, 0}},
    {"Hole", {"g o g", "p y #", "g o g"}, {-0.5f, 0, 0}},
    {"BoardEdge", {"g o g", "p y o"}, {0, 0.5f, 0}},
};

class BlockedSwipe : public SwapTest, public ::testing::WithParamInterface<BlockedCase> {};

TEST_P(BlockedSwipe, EndsTheDragWithoutAnimation) {
    // The board is built without filling, because the empty-cell case needs its "." to stay empty.
    BuildBoard(GetParam().rows);
    const auto before = Pieces();
    Item* piece = ItemAt(1, 1);
    piece->drag = true;
    piece->SwapDirection(GetParam().delta);
    // A refused swipe leaves no trace: neighbour, direction and touched piece are all unset, so
    // nothing can pick up a half-chosen swap later.
    EXPECT_FALSE(piece->drag);
    EXPECT_EQ(piece->neighborNode.Get(), nullptr);
    EXPECT_EQ(piece->swapDirection, Vec3{});
    EXPECT_EQ(Tweens(1, 1), 0);
    EXPECT_FALSE(board->touchedItem);
    // Half a second of frames shows that no delayed swap follows. The move count is still the
    // starting 20.
    engine.Run(0.5);
    EXPECT_EQ(Pieces(), before);
    EXPECT_EQ(board->moveLeft, 20);
}

INSTANTIATE_TEST_SUITE_P(Blocked, BlockedSwipe, ::testing::ValuesIn(BLOCKED),
                         [](const auto& info) { return std::string(info.param.name); });

// Follows a failed swap through its two animations, there and back. The board stays locked until
// the second one ends, and then pieces, parents, drag flag and drawing order are as before.
TEST_F(SwapTest, ASwapThatFormsNothingGoesBackAndCostsNoMove) {
    BuildFilled({". . . .", ". . . .", ". . . .", ". . . ."});
    CountingHelp* help = engine->scene.Create("Help")->AddComponent<CountingHelp>();
    const auto before = Pieces();
    // A value other than 1, so that the restart of the count by the move can be seen.
    board->dropTime = 4;
    Drag(0, 0, 0, 1);
    // The first run ends just after the exchange. By then the swap has been judged and the way
    // back has begun.
    RunSwap();
    EXPECT_TRUE(board->lockSwap) << "the swap-back is still running";
    EXPECT_EQ(board->dropTime, 1) << "every move restarts the cascade count";
    EXPECT_EQ(help->hides, 1);
    EXPECT_EQ(help->swapBackHides, 1);
    // The second run covers the way back, after which the lock must be off or no further swap
    // could start.
    RunSwap();
    EXPECT_FALSE(board->lockSwap);
    EXPECT_EQ(Pieces(), before);
    EXPECT_EQ(board->moveLeft, 20);
    EXPECT_TRUE(AtItsNode(ItemAt(0, 0)));
    EXPECT_TRUE(AtItsNode(ItemAt(0, 1)));
    // Position alone would not show a piece still attached to the other node, so the parent in the
    // scene tree is checked too.
    EXPECT_EQ(ItemAt(0, 0)->Object().Parent(), &NodeAt(0, 0)->Object());
    EXPECT_FALSE(ItemAt(0, 0)->drag);
    EXPECT_EQ(ItemAt(0, 0)->Sprite()->sortingOrder, 0);
}

// With the check off, a swap without a line stays where it is and costs one move, from 20 to 19.
TEST_F(SwapTest, WithoutSwapCheckingASwapThatFormsNothingIsAMove) {
    BuildFilled({". . . .", ". . . .", ". . . .", ". . . ."});
    // The setting lives in the shared configuration object and is put back at the end. Use EXPECT
    // in between: a failing ASSERT returns at once and would skip that last line.
    Configure::instance->checkSwap = false;
    const auto before = Pieces();
    SwapAndSettle(0, 0, 0, 1);
    EXPECT_EQ(board->moveLeft, 19);
    auto swapped = before;
    // Exchanges the first two cells in the text of the row, so "r g b o" becomes "g r b o". This
    // works while both codes are a single character long.
    swapped[0] = before[0].substr(2, 1) + " " + before[0].substr(0, 1) + before[0].substr(3);
    EXPECT_EQ(Pieces(), swapped);
    Configure::instance->checkSwap = true;
}

// The partner vanishes in the middle of the animation. The swap must still finish: the lock is
// released and the remaining piece returns to its own node.
TEST_F(SwapTest, APartnerRemovedDuringTheSwapLeavesTheBoardUsable) {
    BuildFilled({". . . .", ". . . .", ". . . .", ". . . ."});
    Item* piece = ItemAt(0, 0);
    Drag(0, 0, 0, 1);
    // One frame gets the swap going, so the partner is destroyed during the animation and not
    // before it.
    engine.Frame();
    engine->scene.Destroy(&ItemAt(0, 1)->Object());
    RunSwap();
    EXPECT_FALSE(board->lockSwap);
    EXPECT_EQ(ItemAt(0, 0), piece);
    EXPECT_TRUE(AtItsNode(piece));
    EXPECT_FALSE(piece->drag);
}

// Calls Swap directly with its flag set, which skips the judgement by lines: the exchange stands
// without a match and the count stays at 20.
TEST_F(SwapTest, AForcedSwapStaysWithoutAMatchAndCostsNoMove) {
    BuildFilled({". . . .", ". . . .", ". . . .", ". . . ."});
    const auto before = Pieces();
    Item* piece = ItemAt(0, 0);
    // These three fields are what SwapDirection fills in before a swap, so they have to agree: -1
    // in x is to the right, which from (0, 0) is the node and the piece at (0, 1).
    piece->swapDirection = {-1, 0, 0};
    piece->neighborNode = NodeAt(0, 1);
    piece->swapItem = ItemAt(0, 1);
    piece->Swap(true);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(board->moveLeft, 20);
    EXPECT_EQ(ItemAt(0, 1), piece);
    // The former partner must now stand in the first cell, which proves an exchange and not just a
    // move of one piece.
    EXPECT_EQ(SplitCells(Pieces()[0])[0], SplitCells(before[0])[1]);
}

TEST_F(SwapTest, ASwapThatMakesALineSpendsAMoveAndClearsIt) {
    BuildFilled({". . . . .", "b b . . .", ". . b . .", ". . . . ."});
    const auto shot = Take();
    // The blue piece at (2, 2) goes up to (1, 2) and completes row 1 with the two at (1, 0) and
    // (1, 1).
    SwapAndSettle(2, 2, -1, 0);
    EXPECT_EQ(board->moveLeft, 19);
    // The mask uses the cells from before the swap, so the moved piece is marked at (2, 2), where
    // it started, and not at (1, 2), where it was cleared.
    EXPECT_EQ(Cleared(shot), (std::vector<std::string>{".....", "xx...", "..x..", "....."}));
    EXPECT_FALSE(board->lockSwap);
}

TEST_F(SwapTest, ASwipeThroughThePointerMakesTheMove) {
    BuildFilled({". . . . .", "b b . . .", ". . b . .", ". . . . ."});
    const auto shot = Take();
    // The same board and swap as in the test above, so both ways of moving must give the same
    // cleared cells and the same cost.
    Swipe(2, 2, -1, 0);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(board->moveLeft, 19);
    EXPECT_EQ(Cleared(shot), (std::vector<std::string>{".....", "xx...", "..x..", "....."}));
}

// What a swap plans on the pieces it moved, read as the swap completes.
struct PlanCase {
    const char* name;
    std::vector<std::string> rows;
    // The cell of the dragged piece, then the step it takes as rows and columns: 1, 0 is one down
    // and 0, -1 is one to the left.
    int i, j, di, dj;
    // Cell, after the swap, of the piece that must carry the plan, and the plan's code.
    std::pair<int, int> at;
    const char* next;
};

// In the first case the piece at (3, 4) goes to (3, 3) and closes rows 1 to 4 of column 3. In the
// third, blue moving down and red moving up both complete a four, and the dragged blue gets the
// mark. In the last, the piece reaches (5, 1), where a row of three meets a column of three.
const PlanCase PLANS[] = {
    {"HorizontalSwapIntoAVerticalFourGivesARowBreaker",
     {". . . . .", ". . . b .", ". . . b .", ". . . . b", ". . . b ."},
     3,
     4,
     0,
     -1,
     {3, 3},
     "b-"},
    {"VerticalSwapIntoAHorizontalFourGivesAColumnBreaker",
     {". . . . .", ". . b . .", "b b . b .", ". . . . ."},
     1,
     2,
     1,
     0,
     {2, 2},
     "b|"},
    {"BothEndsMakingFourMarkOnlyTheDraggedPiece",
     {". . . . . .", ". . . . . .", ". r r b r .", ". b b r b .", ". . . . . ."},
     2,
     3,
     1,
     0,
     {3, 3},
     "b|"},
    {"OtherPieceMakingFourIsMarked",
     {". . . . . .", ". . . . . .", ". r r b r .", ". . . r . .", ". . . . . ."},
     2,
     3,
     1,
     0,
     {2, 3},
     "r|"},
    {"SwapIntoAFiveGivesARainbow",
     {". . . . . .", ". . b . . .", "b b . b b .", ". . . . . ."},
     1,
     2,
     1,
     0,
     {2, 2},
     "@"},
    {"SwapMakingATLeavesAnXOnTheCrossing",
     {". . . . .", ". . . . .", ". . . . .", ". . . . .", ". b . . .", "b . b . .", ". b . . .", ". b . . .",
      ". . . . ."},
     4,
     1,
     1,
     0,
     {5, 1},
     "bx"},
};

class SwapPlan : public SwapTest, public ::testing::WithParamInterface<PlanCase> {};

TEST_P(SwapPlan, MarksThePieceThatLeavesTheSpecial) {
    const PlanCase& c = GetParam();
    BuildFilled(c.rows);
    // Both pieces are remembered before the drag, since afterwards their cells hold other pieces.
    Item* draggedPiece = ItemAt(c.i, c.j);
    Item* otherPiece = ItemAt(c.i + c.di, c.j + c.dj);
    Drag(c.i, c.j, c.di, c.dj);
    // The change of node marks the moment the exchange is complete. The plan has to be read then,
    // because the clearing that follows uses up the pieces that carry it.
    ASSERT_TRUE(RunUntil([&] { return draggedPiece->node.Get() != NodeAt(c.i, c.j); }, 1));
    Item* marked = ItemAt(c.at.first, c.at.second);
    ASSERT_NE(marked, nullptr);
    EXPECT_EQ(CodeFromPiece(marked->next), c.next);
    for (Item* piece : {draggedPiece, otherPiece}) {
        if (piece != marked) {
            EXPECT_EQ(piece->next, ITEM_TYPE::NONE) << "only one piece of the swap is marked";
        }
    }
    ASSERT_TRUE(Settle());
    EXPECT_EQ(board->moveLeft, 19);
}

INSTANTIATE_TEST_SUITE_P(Plans, SwapPlan, ::testing::ValuesIn(PLANS),
                         [](const auto& info) { return std::string(info.param.name); });

// Carries the first plan of the table through to the end: the special must really stand on the
// settled board.
TEST_F(SwapTest, TheSpecialASwapPlansAppearsOnTheBoard) {
    BuildFilled({". . . . .", ". . . b .", ". . . b .", ". . . . b", ". . . b ."});
    SwapAndSettle(3, 4, 0, -1);
    int rowBreakers = 0, blue = 0;
    for (Item* piece : board->GetListItems()) {
        // The list can hold null for a cell without a piece, hence the guard on both counts.
        rowBreakers += piece && piece->type == ITEM_TYPE::DONUT_1_ROW_BREAKER ? 1 : 0;
        blue += piece && piece->color == 1 ? 1 : 0;
    }
    EXPECT_EQ(rowBreakers, 1);
    // Four blue pieces formed the line, and one blue piece is all that may be left of them.
    EXPECT_EQ(blue, 1);
}

// A rainbow with a piece that is no donut and no breaker is an ordinary swap, judged by lines.
class RainbowWithOther : public SwapTest, public ::testing::WithParamInterface<const char*> {};

// The rainbow at (1, 1) is dragged onto its partner at (1, 2). The two runs cover the way there
// and the way back, so pieces, moves and lock must be as at the start.
TEST_P(RainbowWithOther, IsNoCombinationAndGoesBack) {
    const std::string rows1 = std::string(". @ ") + GetParam() + " .";
    BuildFilled({". . . .", rows1, ". . . .", ". . . ."});
    const auto before = Pieces();
    Drag(1, 1, 0, 1);
    RunSwap();
    RunSwap();
    EXPECT_EQ(Pieces(), before);
    EXPECT_EQ(board->moveLeft, 20);
    EXPECT_FALSE(board->lockSwap);
}

INSTANTIATE_TEST_SUITE_P(Partners, RainbowWithOther, ::testing::Values("gb", "m", "t3"),
                         [](const auto& info) {
                             // Copied into a string so that the comparisons look at the text and
                             // not at pointers.
                             const std::string code = info.param;
                             // A code not listed here falls through to the last name. A new
                             // partner therefore needs its own branch, or two tests would share
                             // one name.
                             return code == "gb"  ? std::string("Gingerbread")
                                    : code == "m" ? std::string("Marshmallow")
                                                  : std::string("Collectible");
                         });

// The tutorial swaps: each row allows its two (direction, node order) pairs and nothing else.
struct TutorialCase {
    // A node order counts cells row by row. In the test's nine columns, 36 is (4, 0) and 37 is (4,
    // 1).
    int level, step;
    SWAP_DIRECTION first;
    int firstOrder;
    SWAP_DIRECTION second;
    int secondOrder;
};

using D = SWAP_DIRECTION;
// The vertical pairs lie 9, 7 or 8 apart, so on the nine-column test board some are no neighbours:
// 10 is (1, 1) and 17 is (1, 8). The test can still use one board, as it asks for order and
// direction without making the swap.
const TutorialCase TUTORIAL[] = {
    {1, 2, D::BOTTOM, 5, D::TOP, 14},  {2, 1, D::BOTTOM, 10, D::TOP, 17}, {2, 2, D::BOTTOM, 19, D::TOP, 26},
    {3, 1, D::BOTTOM, 14, D::TOP, 22}, {3, 2, D::BOTTOM, 38, D::TOP, 46}, {3, 3, D::BOTTOM, 18, D::TOP, 26},
    {3, 4, D::BOTTOM, 26, D::TOP, 34}, {4, 1, D::RIGHT, 36, D::LEFT, 37}, {4, 2, D::RIGHT, 52, D::LEFT, 53},
    {5, 1, D::RIGHT, 42, D::LEFT, 43}, {6, 1, D::RIGHT, 45, D::LEFT, 46},
};

class TutorialSwap : public SwapTest, public ::testing::WithParamInterface<TutorialCase> {};

TEST_P(TutorialSwap, AcceptsOnlyTheSwapItShows) {
    const TutorialCase& c = GetParam();
    BuildFilled(std::vector<std::string>(9, ". . . . . . . . ."));
    StartTutorial(c.level, c.step);
    // Turns a node order into a cell of the nine-column board: 42 gives row 4, column 6.
    auto at = [&](int order) { return ItemAt(order / 9, order % 9); };
    EXPECT_TRUE(at(c.firstOrder)->CheckHelpSwapable(c.first));
    EXPECT_TRUE(at(c.secondOrder)->CheckHelpSwapable(c.second));
    // The right piece with the wrong direction is refused too, so the two halves of a pair cannot
    // be mixed.
    EXPECT_FALSE(at(c.firstOrder)->CheckHelpSwapable(c.second));
    EXPECT_FALSE(at(c.secondOrder)->CheckHelpSwapable(c.first));
    // The piece to the right of the first one. In a sideways pair this is the partner, which may
    // move back toward the first piece but not away from it.
    EXPECT_FALSE(at(c.firstOrder + 1)->CheckHelpSwapable(c.first));
    EXPECT_FALSE(at(0)->CheckHelpSwapable(D::RIGHT));
}

INSTANTIATE_TEST_SUITE_P(Rows, TutorialSwap, ::testing::ValuesIn(TUTORIAL), [](const auto& info) {
    return "Level" + std::to_string(info.param.level) + "Step" + std::to_string(info.param.step);
});

// The restriction belongs to the listed steps. An earlier step of level 1, a later one of level 4
// and a level beyond the table let any piece asked here move.
TEST_F(SwapTest, OtherTutorialStepsAndLevelsAcceptEverySwap) {
    BuildFilled(std::vector<std::string>(9, ". . . . . . . . ."));
    for (auto [level, step] : {std::pair{1, 1}, {4, 3}, {7, 1}}) {
        // The help object of the previous round has to go first, and the frame after it separates
        // its removal from the start of the next step.
        if (SceneObject* previous = engine->scene.Find("Help"))
            engine->scene.Destroy(previous);
        engine.Frame();
        StartTutorial(level, step);
        EXPECT_TRUE(ItemAt(0, 0)->CheckHelpSwapable(D::RIGHT)) << level << "/" << step;
        EXPECT_TRUE(ItemAt(2, 4)->CheckHelpSwapable(D::TOP)) << level << "/" << step;
    }
}

TEST_F(SwapTest, ARefusedTutorialSwipeEndsTheDrag) {
    BuildFilled(std::vector<std::string>(9, ". . . . . . . . ."));
    StartTutorial(4, 1);
    // Cell (4, 0) is node order 36, the piece that level 4 step 1 lets move to the right.
    Item* piece = ItemAt(4, 0);
    piece->drag = true;
    piece->SwapDirection({0, -0.5f, 0});
    EXPECT_FALSE(piece->drag) << "up is not the shown swap";
    EXPECT_EQ(Tweens(4, 0), 0);
    // The refusal ended the drag, so it must be set again before the piece can try the other
    // direction.
    piece->drag = true;
    piece->SwapDirection({-0.5f, 0, 0});
    EXPECT_EQ(Tweens(4, 0), 1) << "right is the shown swap";
}

} // namespace
} // namespace sprinkles::testing

namespace sprinkles::testing {
namespace {

// The release happens over a different piece from the press. The drag must end on the piece that
// was pressed, or a later pointer move would still drag it.
TEST_F(SwapTest, AReleaseOverANeighbourEndsTheDragOfThePressedPiece) {
    BuildFilled({". . .", ". . .", ". . ."});
    const Vec2 left = CellOnScreen(1, 0);
    const Vec2 right = CellOnScreen(1, 1);
    // Distance between the centres of two neighbouring cells, so the border lies at 0.5 of it.
    // Press at 0.47 and release at 0.53 are 0.06 of a cell apart.
    const float cell = right.x - left.x;
    using Kind = InputState::EventKind;
    // Pressed at the right edge of (1, 0), released just across the border over (1, 1): too short a
    // travel to swap.
    const Vec2 press{left.x + cell * 0.47f, left.y};
    const Vec2 release{left.x + cell * 0.53f, left.y};
    // Press and release get a frame of their own, so that the drag can be seen to start before it
    // has to end.
    engine->input.Queue({Kind::DOWN, press});
    engine.Frame();
    ASSERT_TRUE(ItemAt(1, 0)->drag);
    engine->input.Queue({Kind::UP, release});
    engine.Frame();
    EXPECT_FALSE(ItemAt(1, 0)->drag);
    // A later hover far away, with no button held, swaps nothing.
    Item* pressed = ItemAt(1, 0);
    // From the press this is about one and a half cells to the right, enough to swap if the drag
    // were still on.
    engine->input.Queue({Kind::MOVE, CellOnScreen(1, 2)});
    engine.Run(0.5);
    EXPECT_EQ(ItemAt(1, 0), pressed);
    EXPECT_EQ(board->moveLeft, LevelLoader::instance->moves);
}

} // namespace
} // namespace sprinkles::testing
