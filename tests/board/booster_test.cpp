// Boosters applied to the board: the five armed boosters and the start-of-level boosters.

#include "support/board_fixture.hpp"

#include "progress/game_data.hpp"

#include <set>

namespace sprinkles::testing {
namespace {

// Tests build a board, arm a booster, tap cells through the input queue, let the board settle and
// compare the piece codes. Boards topped by a row of # are expected to keep their cleared cells
// empty, so the result can be worked out by hand.
class BoosterTest : public BoardFixture {
protected:
    // Set only when BuildLevel creates the GameData. Later boards in the same test find the
    // existing instance and keep using it, so stock carries over from one pass of a loop to the
    // next.
    Ref<GameData> progress;

    // A board whose turns never complete the level; only blue is drawn as the random colour.
    void BuildLevel(const std::vector<std::string>& rows, int level = 30, const std::string& colors = "b") {
        if (!GameData::instance)
            progress = engine->scene.Create("GameData")->AddComponent<GameData>();
        Build(
            rows,
            [level](LevelLoader& l) {
                l.level = level;
                l.target1Type = TARGET_TYPE::DONUT;
                l.target1Color = 4;
                l.target1Amount = 99;
            },
            colors);
    }

    // Presses and releases on a cell, one frame each.
    void Tap(int i, int j) {
        using Kind = InputState::EventKind;
        // Press and release are queued in separate frames, so one Tap moves the clock on by two
        // frames; tests that measure time have to count them.
        engine->input.Queue({Kind::DOWN, CellOnScreen(i, j)});
        engine.Frame();
        engine->input.Queue({Kind::UP, CellOnScreen(i, j)});
        engine.Frame();
    }

    // Arms the board directly, without touching the stock. The oven gets a dropTime of 0 and the
    // others 1, which is why a line made by the oven scores nothing.
    void Arm(BOOSTER_TYPE type) {
        board->booster = type;
        board->dropTime = type == BOOSTER_TYPE::OVEN_BREAKER ? 0 : 1;
    }
};

TEST_F(BoosterTest, RowBoosterOnARainbowClearsARandomColourAndThenTheRow) {
    // Blue is the level's only colour, so the rainbow's random colour is blue.
    BuildLevel({"# # # #", "g o b p", "o @ r b", "b p o g"});
    // In column 0 the orange goes with the row and the blue with the colour, so the green from row
    // 1 drops to row 3. In column 1 the rainbow goes and the orange above it drops one cell.
    const int moves = board->moveLeft;
    Arm(BOOSTER_TYPE::ROW_BREAKER);
    Tap(2, 1);
    ASSERT_TRUE(Settle());
    // Blue went everywhere and the whole row went; what stood above fell in.
    EXPECT_EQ(Pieces(), (std::vector<std::string>{"# # # #", ". . . .", ". o . p", "g p o g"}));
    EXPECT_EQ(board->moveLeft, moves) << "a booster costs no move";
    EXPECT_EQ(board->booster, BOOSTER_TYPE::NONE);
}

TEST_F(BoosterTest, RowAndColumnBoostersTakeATenthOfASecondPerCellEmptyOrNot) {
    struct Case {
        BOOSTER_TYPE booster;
        int tapI, tapJ;
        // The last cell of the line and when the booster reaches it.
        int lastI, lastJ;
        // Counted from the start of the line, not from the tapped cell. Column 3 is tapped at row
        // 2, yet row 4 is due after 4 x 0.1 = 0.4 seconds, the hole in row 0 included. In row 1
        // the two empty cells count as well, giving 0.3.
        double after;
    };
    // Row 1 has two empty cells; column 3 starts with a hole.
    const std::vector<std::string> rows = {"# # # #", "r . . g", "o p y b", "b y p o", "y b o p"};
    for (const Case c : {Case{BOOSTER_TYPE::ROW_BREAKER, 1, 0, 1, 3, 0.3},
                         Case{BOOSTER_TYPE::COLUMN_BREAKER, 2, 3, 4, 3, 0.4}}) {
        BuildLevel(rows);
        Arm(c.booster);
        const Ref<Item> last = ItemAt(c.lastI, c.lastJ);
        // The clock after the first of the two frames in Tap, the one with the press, at 60 frames
        // a second.
        const double tapped = engine->time.time + 1 / 60.0;
        Tap(c.tapI, c.tapJ);
        // Stops 0.04 seconds short of the due time, and the second loop runs until 0.04 past it,
        // so the hit must fall in a window of about 0.08 seconds.
        while (engine->time.time < tapped + c.after - 0.04)
            engine.Frame();
        // The piece is held by a Ref, so this guards the dereference below in case the piece is
        // already gone.
        ASSERT_TRUE(last);
        EXPECT_FALSE(last->destroying) << "booster " << c.booster << ": reached the last cell too early";
        while (engine->time.time < tapped + c.after + 0.04)
            engine.Frame();
        ASSERT_TRUE(last);
        EXPECT_TRUE(last->destroying) << "booster " << c.booster << ": the last cell is not reached in time";
        ASSERT_TRUE(Settle());
        // The board is removed and a frame is run before the next pass builds its own.
        engine->scene.Destroy(&board->Object());
        engine.Frame();
    }
}

TEST_F(BoosterTest, SingleAndRainbowBoostersDestroyWhatTheySay) {
    struct Case {
        BOOSTER_TYPE booster;
        std::vector<std::string> after;
    };
    // Tapping the orange donut at (2, 1).
    const std::vector<std::string> rows = {"# # # #", "o g b p", "p o r o", "b p o g"};
    // The single booster takes only (2, 1), and the green above drops into its place. The rainbow
    // booster takes all four orange donuts, one in each column, so every column ends one piece
    // shorter.
    for (const Case& c :
         {Case{BOOSTER_TYPE::SINGLE_BREAKER, {"# # # #", "o . b p", "p g r o", "b p o g"}},
          Case{BOOSTER_TYPE::RAINBOW_BREAKER, {"# # # #", ". . . .", "p g b p", "b p r g"}}}) {
        BuildLevel(rows);
        Arm(c.booster);
        Tap(2, 1);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Pieces(), c.after) << "booster " << c.booster;
        engine->scene.Destroy(&board->Object());
        engine.Frame();
    }
}

TEST_F(BoosterTest, TapsThatABoosterCannotTakeKeepItArmed) {
    struct Case {
        BOOSTER_TYPE booster;
        // A collectible at (1, 0), a breaker at (1, 1), a chocolate at (1, 2).
        int j;
    };
    // The single and row boosters refuse the collectible, the rainbow booster refuses breakers and
    // chocolate, and the oven refuses chocolate.
    for (const Case c : {Case{BOOSTER_TYPE::SINGLE_BREAKER, 0}, Case{BOOSTER_TYPE::ROW_BREAKER, 0},
                         Case{BOOSTER_TYPE::RAINBOW_BREAKER, 1}, Case{BOOSTER_TYPE::RAINBOW_BREAKER, 2},
                         Case{BOOSTER_TYPE::OVEN_BREAKER, 2}}) {
        BuildLevel({"# # #", "t1 b| c2", "o p y"});
        // The sum covers every booster used in the cases, so one unit spent from any of them would
        // show.
        const int stock =
            progress->singleBreaker + progress->rowBreaker + progress->rainbowBreaker + progress->ovenBreaker;
        const auto before = Pieces();
        Arm(c.booster);
        Tap(1, c.j);
        // A full second gives a delayed effect time to appear before the board is compared.
        engine.Run(1);
        EXPECT_EQ(board->booster, c.booster) << "booster " << c.booster << " on column " << c.j;
        EXPECT_FALSE(board->lockSwap);
        EXPECT_EQ(Pieces(), before);
        EXPECT_EQ(progress->singleBreaker + progress->rowBreaker + progress->rainbowBreaker +
                      progress->ovenBreaker,
                  stock);
        engine->scene.Destroy(&board->Object());
        engine.Frame();
    }
}

TEST_F(BoosterTest, OvenSecondTapOnTheChosenPieceLetsItGoAndStaysArmed) {
    BuildLevel({"# # #", "o g b", "p y r"});
    const int stock = progress->ovenBreaker;
    Arm(BOOSTER_TYPE::OVEN_BREAKER);
    Tap(1, 1);
    engine.Frame();
    EXPECT_EQ(board->ovenTouchItem.Get(), ItemAt(1, 1));
    EXPECT_TRUE(NodeAt(1, 1)->ovenActive) << "the chosen cell is marked";
    Tap(1, 1);
    engine.Frame();
    EXPECT_FALSE(board->ovenTouchItem);
    EXPECT_FALSE(NodeAt(1, 1)->ovenActive);
    EXPECT_EQ(board->booster, BOOSTER_TYPE::OVEN_BREAKER);
    EXPECT_EQ(progress->ovenBreaker, stock);
    EXPECT_FALSE(board->lockSwap);

    // The booster is still there for a real exchange.
    Tap(1, 0);
    // The orange from (1, 0) and the red from (2, 2) change places; no line forms, so nothing else
    // moves.
    Tap(2, 2);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Pieces(), (std::vector<std::string>{"# # #", "r g b", "p y o"}));
}

TEST_F(BoosterTest, OvenExchangesDistantPiecesWithoutALineAndSpendsOne) {
    BuildLevel({"# # # #", "o g b p", "p y r o", "b p o g"});
    const int stock = progress->ovenBreaker;
    const int moves = board->moveLeft;
    // Kept as pointers to show that the pieces themselves travel, rather than being turned into
    // each other where they stand.
    Item* first = ItemAt(1, 0);
    Item* second = ItemAt(3, 3);
    Arm(BOOSTER_TYPE::OVEN_BREAKER);
    Tap(1, 0);
    Tap(3, 3);
    // Checked straight after the second tap, before Settle lets the exchange finish.
    EXPECT_TRUE(board->lockSwap) << "no other touch while the pieces travel";
    EXPECT_TRUE(NodeAt(3, 3)->ovenActive && NodeAt(1, 0)->ovenActive);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Pieces(), (std::vector<std::string>{"# # # #", "g g b p", "p y r o", "b p o o"}));
    EXPECT_EQ(ItemAt(1, 0), second);
    EXPECT_EQ(ItemAt(3, 3), first);
    // Node, parent object and position must all follow the piece, or the board and the scene would
    // disagree about where it is.
    EXPECT_EQ(first->node.Get(), NodeAt(3, 3));
    EXPECT_EQ(first->Object().Parent(), &NodeAt(3, 3)->Object());
    EXPECT_EQ(first->Object().Position(), board->NodeLocalPosition(3, 3));
    EXPECT_FALSE(NodeAt(1, 0)->ovenActive);
    EXPECT_FALSE(NodeAt(3, 3)->ovenActive);
    EXPECT_EQ(board->booster, BOOSTER_TYPE::NONE);
    EXPECT_EQ(progress->ovenBreaker, stock - 1);
    EXPECT_EQ(board->moveLeft, moves);
}

TEST_F(BoosterTest, OvenExchangeThatMakesALineScoresFromTheFirstCascadeOnly) {
    // Exchanging (1, 0) and (3, 3) lines up three blue donuts in row 3.
    BuildLevel({"# # # #", "b g o p", "p y r o", "b b o g"});
    Arm(BOOSTER_TYPE::OVEN_BREAKER);
    Tap(1, 0);
    // The blue from (1, 0) lands on (3, 2) beside the two blues in row 3, and the orange goes up
    // to (1, 0). Once the line is gone, columns 0 to 2 each drop by one cell.
    Tap(3, 2);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Pieces(), (std::vector<std::string>{"# # # #", ". . . p", "o g o o", "p y r g"}));
    EXPECT_EQ(board->score, 0) << "the oven's wave scores with a multiplier of 0";
}

TEST_F(BoosterTest, StartBoostersLandOnDifferentMovableDonuts) {
    // Two movable plain donuts, (0, 2) and (2, 1), among pieces that cannot take a start booster.
    const std::vector<std::string> rows = {"c1 b| o", "g/c @ kr", "m p c2"};
    std::set<std::string> outcomes;
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        // Seeded before the board is built, so each pass repeats exactly, including any draws made
        // while building.
        engine->random.Seed(seed);
        BuildLevel(rows);
        Configure& settings = *Configure::instance;
        settings.beginFiveMoves = settings.beginRainbow = settings.beginBombBreaker = true;
        const int moves = board->moveLeft;
        progress->SaveBeginFiveMoves(3);
        progress->SaveBeginRainbow(3);
        progress->SaveBeginBombBreaker(3);
        board->BeginBooster();
        const std::string first = CodeFromPiece(ItemAt(0, 2)->type);
        const std::string second = CodeFromPiece(ItemAt(2, 1)->type);
        // Rainbow and bomb must take different donuts, which leaves just two outcomes: either one
        // on the orange and the other on the purple.
        EXPECT_TRUE((first == "@" && second == "p*") || (first == "o*" && second == "@"))
            << "seed " << seed << ": " << first << " and " << second;
        outcomes.insert(first + " " + second);
        EXPECT_EQ(Pieces()[1], "g @ kr") << "the caged donut is not movable";
        EXPECT_EQ(board->moveLeft, moves + settings.plusMoves);
        EXPECT_TRUE(settings.beginFiveMoves) << "cleared by the popup that announces the moves";
        EXPECT_FALSE(settings.beginRainbow);
        EXPECT_FALSE(settings.beginBombBreaker);
        EXPECT_EQ(progress->beginFiveMoves, 2);
        EXPECT_EQ(progress->beginRainbow, 2);
        EXPECT_EQ(progress->beginBombBreaker, 2);
        engine->scene.Destroy(&board->Object());
        engine.Frame();
        // BeginBooster leaves this flag set, unlike the other two, so it is cleared by hand before
        // the next pass.
        settings.beginFiveMoves = false;
    }
    // Both outcomes must turn up within the eight fixed seeds; a change in the order or number of
    // random draws can alter which seed gives which.
    EXPECT_EQ(outcomes.size(), 2u) << "the donuts are drawn at random";
}

TEST_F(BoosterTest, StartBoostersWithoutAMovableDonutPlaceNothingAndStockStaysAtZero) {
    // Chocolate, a column breaker, a caged donut and rock candy: none of them is a plain donut
    // that can move.
    BuildLevel({"c1 b|", "b/c kr"});
    Configure& settings = *Configure::instance;
    settings.beginRainbow = settings.beginBombBreaker = true;
    // Only the rainbow stock is set. The bomb stock keeps the value GameData starts with, and the
    // check for 2 at the end depends on that.
    progress->SaveBeginRainbow(0);
    const auto before = Pieces();
    board->BeginBooster();
    EXPECT_EQ(Pieces(), before);
    EXPECT_FALSE(settings.beginRainbow);
    EXPECT_FALSE(settings.beginBombBreaker);
    // Using a booster with no stock must not take the count below zero.
    EXPECT_EQ(progress->beginRainbow, 0);
    EXPECT_EQ(progress->beginBombBreaker, 2);
}

} // namespace
} // namespace sprinkles::testing
