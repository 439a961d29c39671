// Tap-tap moves: a tap selects a piece, a tap on a neighbour swaps, a tap elsewhere moves the
// selection; the swap obeys every rule of a swipe.

#include "board/match_fixture.hpp"

namespace sprinkles::testing {
namespace {

// Plays taps through the input queue and reads the selection from the board and from the glow
// attached to the piece.
class TapSwapTest : public MatchFixture {
protected:
    // Press and release fall on the same point in two separate frames. Without any travel the
    // press cannot turn into a swipe.
    void Tap(int i, int j) {
        using Kind = InputState::EventKind;
        engine->input.Queue({Kind::DOWN, CellOnScreen(i, j)});
        engine.Frame();
        engine->input.Queue({Kind::UP, CellOnScreen(i, j)});
        engine.Frame();
    }

    Item* Selected() const { return board->selectedItem.Get(); }

    // The glow that shows the selection, or null.
    const SceneObject* Glow(const Item* piece) const {
        // A destroyed glow may still be listed among the children, so it counts only while it is
        // alive.
        for (const SceneObject* child : piece->Object().Children())
            if (child->name == "Selected" && child->Alive())
                return child;
        return nullptr;
    }
};

TEST_F(TapSwapTest, ATapSelectsAndShowsThePiece) {
    BuildFilled({". . .", ". . .", ". . ."});
    Tap(1, 1);
    ASSERT_EQ(Selected(), ItemAt(1, 1));
    const SceneObject* glow = Glow(ItemAt(1, 1));
    ASSERT_NE(glow, nullptr);
    const SpriteRenderer* sprite = glow->GetComponent<SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_NE(sprite->sprite, nullptr) << "the glow has a picture";
    // Selecting is free; a move is spent when a swap stands.
    EXPECT_EQ(board->moveLeft, LevelLoader::instance->moves);

    // Tapping the selected piece again lets it go.
    Tap(1, 1);
    EXPECT_EQ(Selected(), nullptr);
    // The selection is cleared by the tap itself, while the glow is looked for one frame later.
    engine.Frame();
    EXPECT_EQ(Glow(ItemAt(1, 1)), nullptr);
}

// (2, 2) is no neighbour of (0, 0), so the second tap starts a new selection instead of a swap.
// The hole at (3, 0) has no piece to select, which leaves nothing selected.
TEST_F(TapSwapTest, ATapElsewhereMovesTheSelection) {
    BuildFilled({". . . .", ". . . .", ". . . .", "# . . ."});
    Tap(0, 0);
    Tap(2, 2);
    EXPECT_EQ(Selected(), ItemAt(2, 2)) << "a piece that is no neighbour takes the selection";
    engine.Frame();
    EXPECT_EQ(Glow(ItemAt(0, 0)), nullptr);
    EXPECT_NE(Glow(ItemAt(2, 2)), nullptr);
    Tap(3, 0);
    EXPECT_EQ(Selected(), nullptr) << "a tap on a hole drops the selection";
}

TEST_F(TapSwapTest, ATapOnANeighbourSwapsAsASwipeWould) {
    struct Case {
        const char* why;
        std::vector<std::string> rows;
        // The cell tapped first, then the cell tapped second.
        int i, j, ni, nj;
        int movesSpent;
        std::vector<std::string> cleared;
    };
    // The masks mark cells as they were before the taps. In "downward" the blue piece at (2, 1)
    // comes up into row 1 between the blues at (1, 0) and (1, 2). "The neighbour first" makes the
    // same exchange with the taps reversed, so its mask is the same. In "to the right" just two
    // blues meet in column 3, so the swap goes back.
    const Case cases[] = {
        {"upward",
         {". . . . .", "b b . . .", ". . b . .", ". . . . ."},
         2,
         2,
         1,
         2,
         1,
         {".....", "xx...", "..x..", "....."}},
        {"to the right",
         {". . . . .", ". . . b b", ". . b . .", ". . . . ."},
         2,
         2,
         2,
         3,
         0,
         {".....", ".....", ".....", "....."}},
        {"downward",
         {". . . . .", "b . b . .", ". b . . .", ". . . . ."},
         1,
         1,
         2,
         1,
         1,
         {".....", "x.x..", ".x...", "....."}},
        {"the neighbour first",
         {". . . . .", "b . b . .", ". b . . .", ". . . . ."},
         2,
         1,
         1,
         1,
         1,
         {".....", "x.x..", ".x...", "....."}},
        {"nothing forms: swapped back, no move spent",
         {". . .", ". b .", ". . ."},
         1,
         1,
         1,
         2,
         0,
         {"...", "...", "..."}},
    };
    for (const Case& c : cases) {
        BuildFilled(c.rows);
        // Taken before the taps, because the masks refer to this position.
        const auto shot = Take();
        Tap(c.i, c.j);
        Tap(c.ni, c.nj);
        // The second tap uses up the selection, whether the swap will stand or go back.
        EXPECT_EQ(Selected(), nullptr) << c.why;
        ASSERT_TRUE(Settle()) << c.why;
        EXPECT_EQ(board->moveLeft, LevelLoader::instance->moves - c.movesSpent) << c.why;
        // The line goes; a cascade from the refill may take more.
        const auto cleared = Cleared(shot);
        // A dot is checked just in the cases that spend no move, where no piece may disappear.
        // After a real move, the cells marked x are the ones that count.
        for (std::size_t i = 0; i < c.cleared.size(); ++i)
            for (std::size_t j = 0; j < c.cleared[i].size(); ++j)
                if (c.cleared[i][j] == 'x' || c.movesSpent == 0) {
                    EXPECT_EQ(cleared[i][j], c.cleared[i][j]) << c.why << " at " << i << "," << j;
                }
        // The next case builds its own board, so the old one is removed and given a frame to go.
        engine->scene.Destroy(&board->Object());
        engine.Frame();
    }
}

// Tries both obstacles: a chocolate as the second tap and a caged piece as the first. The refused
// swap also drops the selection, so the later tap starts afresh.
TEST_F(TapSwapTest, ASwapWithAPieceThatCannotMoveIsRefused) {
    BuildFilled({". . .", ". b c1", ". b/c ."});
    Tap(1, 1);
    Tap(1, 2);
    EXPECT_EQ(Selected(), nullptr);
    engine.Run(1);
    // The first cell was filled in by the fixture, so its code is not fixed. The last four
    // characters cover the two cells that matter.
    EXPECT_EQ(Pieces()[1].substr(Pieces()[1].size() - 4), "b c1") << "the chocolate stays";
    Tap(2, 1);
    EXPECT_EQ(Selected(), nullptr) << "a caged piece cannot be selected";
    EXPECT_EQ(board->moveLeft, LevelLoader::instance->moves);
}

TEST_F(TapSwapTest, TheTutorialsOneSwapHoldsForTapsToo) {
    BuildFilled(std::vector<std::string>(9, ". . . . . . . . ."));
    StartTutorial(4, 1);
    // Cell (4, 0) is node order 36, which this step lets move to the right and no other way.
    Item* shown = ItemAt(4, 0);
    TweenService& tweens = engine->tweens;
    Tap(4, 0);
    Tap(3, 0);
    EXPECT_EQ(tweens.Count(&shown->Object()), 0) << "up is not the shown swap";
    EXPECT_EQ(Selected(), nullptr);
    // The refused swap cleared the selection, so the piece has to be tapped again before the right
    // neighbour can be tried.
    Tap(4, 0);
    Tap(4, 1);
    EXPECT_EQ(tweens.Count(&shown->Object()), 1) << "right is the shown swap";
}

// During a step even the selection is limited: a piece outside the shown pair neither becomes
// selected nor glows, also when it lies next to the pair.
TEST_F(TapSwapTest, OnlyTheTutorialsTwoCellsLightUpWhenTapped) {
    BuildFilled(std::vector<std::string>(9, ". . . . . . . . ."));
    StartTutorial(4, 1);
    struct Case {
        const char* why;
        int i, j;
        bool selected;
    };
    const Case cases[] = {
        {"a dimmed piece far from the step", 0, 0, false},
        {"a dimmed neighbour of the shown cells", 3, 0, false},
        {"the piece the step moves", 4, 0, true},
        {"the piece it swaps with", 4, 1, true},
    };
    for (const Case& c : cases) {
        Tap(c.i, c.j);
        engine.Frame();
        EXPECT_EQ(Selected() != nullptr, c.selected) << c.why;
        EXPECT_EQ(Glow(ItemAt(c.i, c.j)) != nullptr, c.selected) << c.why;
        // A second tap lets the piece go. Otherwise the tap on (4, 1) would follow a selected (4,
        // 0) and make the tutorial's swap instead of selecting.
        if (Selected())
            Tap(c.i, c.j);
    }
}

TEST_F(TapSwapTest, ASwipeOrABusyBoardDropsTheSelection) {
    BuildFilled({". . . . .", "b b . . .", ". . b . .", ". . . . ."});
    Tap(0, 4);
    ASSERT_EQ(Selected(), ItemAt(0, 4));
    // The swipe is made far from the selected piece at (0, 4), so the selection is lost because a
    // move began and not because its piece took part.
    Swipe(2, 2, -1, 0);
    EXPECT_EQ(Selected(), nullptr) << "the swipe's move began";
    ASSERT_TRUE(Settle());
    Tap(3, 4);
    ASSERT_NE(Selected(), nullptr);
    // The state is set directly to stand in for an opening popup. One frame is enough for the
    // board to react.
    board->state = GAME_STATE::OPENING_POPUP;
    engine.Frame();
    EXPECT_EQ(Selected(), nullptr) << "a popup took the screen";
}

} // namespace
} // namespace sprinkles::testing
