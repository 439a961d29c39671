// Gingerbread men: climbing after a move, escaping at the top, appearing in the bottom row.

#include "support/board_fixture.hpp"

#include "platform/engine.hpp"

#include <functional>

namespace sprinkles::testing {
namespace {

class GingerbreadTest : public BoardFixture {
protected:
    // A level whose target is to stop `amount` gingerbread men of any colour, at most `maxOnBoard`
    // at once, appearing on the `markers` columns. Escaped men and refills use `colors`.
    void BuildLevel(const std::vector<std::string>& rows, std::vector<int> markers = {}, int maxOnBoard = 0,
                    const std::string& colors = "bgopry", int amount = 5) {
        Build(
            rows,
            [&](LevelLoader& l) {
                l.target1Type = TARGET_TYPE::GINGERBREAD;
                l.target1Amount = amount;
                l.maxGingerbread = maxOnBoard;
                l.gingerbreadMarkers = markers;
                for (int c = 1; c <= 6; ++c) {
                    l.usingGingerbreads.push_back(ItemKind::GingerbreadOfColor(c));
                    l.gingerbreadWeight.push_back(1);
                }
            },
            colors);
    }

    // What a press on a piece does for gingerbread: a new move begins.
    void BeginMove() {
        board->movingGingerbread = board->generatingGingerbread = board->skipGenerateGingerbread = false;
    }

    // Lets the climbing animations finish.
    void RunClimb() { engine.Run(Configure::instance->swapTime + 0.05); }

    int GingerbreadCount() const { return static_cast<int>(board->GingerbreadOnBoard().size()); }

    // Puts a plain donut back on every bottom-row cell that holds a gingerbread man.
    void ClearBottomRow() {
        const int bottom = LevelLoader::instance->row - 1;
        for (int j = 0; j < LevelLoader::instance->column; ++j)
            if (Item* piece = ItemAt(bottom, j); piece && piece->IsGingerbread()) {
                piece->color = 1;
                piece->ChangeSpriteAndType(1);
            }
    }

    void Press(int i, int j) {
        engine->input.Queue({InputState::EventKind::DOWN, CellOnScreen(i, j)});
        engine.Frame();
        engine->input.Queue({InputState::EventKind::UP, CellOnScreen(i, j)});
        engine.Frame();
    }
};

// Each column is a case for the gingerbread man (or the piece) standing in the given row.
TEST_F(GingerbreadTest, UpperItemIsTheMovablePieceAboveLookingThroughGaps) {
    BuildLevel({
        "b  b  b    c1 b  b  b  c1 .  ~  gp",
        "r  c1 r/c  gb .  ~  #  ~  ~  #  b",
        "gp gp gp   gp gp gp gp gp gp gp b",
    });
    struct Case {
        const char* why;
        int j;
        int row;
        // Row of the expected piece in the same column; -1 for none.
        int expectedRow;
    };
    const Case cases[] = {
        {"movable piece above", 0, 2, 1},
        {"chocolate above blocks", 1, 2, 2},
        {"caged piece above blocks", 2, 2, 2},
        {"gingerbread above is the piece above", 3, 2, 1},
        {"empty cell above blocks", 4, 2, 2},
        {"a gap is looked through", 5, 2, 0},
        {"a hole is looked through", 6, 2, 0},
        {"chocolate beyond a gap blocks", 7, 2, 2},
        {"empty cell beyond a gap blocks", 8, 2, 2},
        {"gaps up to the top edge: nothing", 9, 2, -1},
        {"top row: nothing", 10, 0, -1},
    };
    for (const Case& c : cases) {
        const Item* expected = c.expectedRow < 0 ? nullptr : ItemAt(c.expectedRow, c.j);
        EXPECT_EQ(board->GetUpperItem(NodeAt(c.row, c.j)), expected) << c.why;
    }
    EXPECT_EQ(board->GetUpperItem(nullptr), nullptr);
}

// One call of the climb over a board of cases, one per column.
TEST_F(GingerbreadTest, EveryGingerbreadClimbsOneRowUnlessBlockedAndEscapesAtTheTop) {
    // Escaped men become a donut of the level's one colour, so the outcome is fixed.
    BuildLevel(
        {
            "b  b  b    c1 b  b  b  c1 .  ~  b    gp",
            "r  c1 r/c  gb .  ~  #  ~  ~  #  b    b",
            "gp gp gp   gp gp gp gp gp gp gp gp/c b",
        },
        {}, 0, "y");
    Item* climber = ItemAt(2, 0);
    Item* overtaken = ItemAt(1, 0);
    Item* escapedInPlace = ItemAt(0, 11);
    const Vec3 climberStart = climber->Object().localPosition;

    EXPECT_TRUE(board->MoveGingerbread());
    // The pieces exchange nodes at once and move there over one swap's time.
    EXPECT_EQ(ItemAt(1, 0), climber);
    EXPECT_EQ(ItemAt(2, 0), overtaken);
    EXPECT_EQ(climber->Object().localPosition, climberStart);
    EXPECT_EQ(climber->Sprite()->sortingOrder, 1);
    RunClimb();
    EXPECT_EQ(climber->Object().localPosition, board->NodeLocalPosition(1, 0));
    EXPECT_EQ(overtaken->Object().localPosition, board->NodeLocalPosition(2, 0));

    EXPECT_EQ(Pieces(), (std::vector<std::string>{
                            "b b b c1 b gp gp c1 . ~ b y",
                            "gp c1 r gb . ~ # ~ ~ # b b",
                            "r gp gp gp gp b b gp gp y gp b",
                        }));
    // An escape keeps the piece and its node, counts for nothing and stops this move's generation.
    EXPECT_EQ(ItemAt(0, 11), escapedInPlace);
    EXPECT_EQ(escapedInPlace->color, 6);
    EXPECT_EQ(board->target1Left, 5);
    EXPECT_EQ(board->flyingItems, 0);
    EXPECT_TRUE(board->skipGenerateGingerbread);
}

TEST_F(GingerbreadTest, ClimbReportsWhetherTheTurnShouldPause) {
    struct Case {
        const char* why;
        std::vector<std::string> rows;
        bool gingerbreadTarget;
        bool result;
    };
    const Case cases[] = {
        {"under chocolate: nothing moves, the turn still pauses", {"c1 b", "gp b"}, true, true},
        {"caged: nothing moves, the turn still pauses", {"b b", "gp/c b"}, true, true},
        {"no gingerbread on the board", {"b g", "r y"}, true, false},
        {"level without a gingerbread target", {"b g", "gp y"}, false, false},
    };
    for (const Case& c : cases) {
        Build(c.rows, [&](LevelLoader& l) {
            l.target1Type = c.gingerbreadTarget ? TARGET_TYPE::GINGERBREAD : TARGET_TYPE::DONUT;
            l.target1Amount = 5;
        });
        const auto before = Pieces();
        EXPECT_EQ(board->MoveGingerbread(), c.result) << c.why;
        RunClimb();
        EXPECT_EQ(Pieces(), before) << c.why;
        EXPECT_FALSE(board->skipGenerateGingerbread) << c.why;
        engine->scene.Destroy(&board->Object());
        engine.Frame();
    }
}

TEST_F(GingerbreadTest, GingerbreadClimbsOncePerMove) {
    BuildLevel({"b", "r", "o", "gp"});
    EXPECT_TRUE(board->MoveGingerbread());
    EXPECT_FALSE(board->MoveGingerbread()) << "a second end of turn in the same move";
    RunClimb();
    EXPECT_EQ(Pieces(), (std::vector<std::string>{"b", "r", "gp", "o"}));

    // A press on a piece starts the next move.
    Press(0, 0);
    EXPECT_FALSE(board->movingGingerbread);
    EXPECT_TRUE(board->MoveGingerbread());
    RunClimb();
    EXPECT_EQ(Pieces(), (std::vector<std::string>{"b", "gp", "r", "o"}));
}

TEST_F(GingerbreadTest, GenerationUsesOnlyMarkerColumnsAndEveryChanceCounts) {
    BuildLevel({"r r r r r", "b g b g b"}, {1, 3}, 10);
    for (int chance = 0; chance < 40; ++chance) {
        BeginMove();
        // Past two skips the chance is always taken, so each call picks a marker column.
        board->skipGingerbreadCount = 2;
        // A marker column that already has its man still uses up the chance.
        EXPECT_TRUE(board->GenerateGingerbread()) << "chance " << chance;
        EXPECT_TRUE(board->generatingGingerbread);
        EXPECT_EQ(board->skipGingerbreadCount, 0);
        EXPECT_FALSE(board->GenerateGingerbread()) << "second chance in one move";
    }
    const auto rows = Pieces();
    EXPECT_EQ(rows[0], "r r r r r");
    const auto bottom = SplitCells(rows[1]);
    EXPECT_EQ(bottom[0], "b");
    EXPECT_EQ(bottom[2], "b");
    EXPECT_EQ(bottom[4], "b");
    EXPECT_TRUE(ItemAt(1, 1)->IsGingerbread());
    EXPECT_TRUE(ItemAt(1, 3)->IsGingerbread());
}

TEST_F(GingerbreadTest, NoGingerbreadBelowAnother) {
    // Column 0 has a man right above its bottom cell, column 1 one beyond a gap.
    const std::vector<std::string> rows = {"r gb", "gb ~", "b b"};
    BuildLevel(rows, {0, 1}, 10);
    for (int chance = 0; chance < 20; ++chance) {
        BeginMove();
        board->skipGingerbreadCount = 2;
        EXPECT_TRUE(board->GenerateGingerbread()) << "the chance is used all the same";
    }
    EXPECT_EQ(Pieces(), (std::vector<std::string>{"r gb", "gb ~", "b b"}));
    engine->scene.Destroy(&board->Object());
    engine.Frame();
    // With a donut beyond the gap nothing stops a new man.
    BuildLevel({"r r", "r ~", "b b"}, {1}, 10);
    board->skipGingerbreadCount = 2;
    EXPECT_TRUE(board->GenerateGingerbread());
    EXPECT_TRUE(ItemAt(2, 1)->IsGingerbread());
}

TEST_F(GingerbreadTest, GenerationTurnsOnlyPlainDonutsIntoMen) {
    // A collectible, a chocolate, a marshmallow, a rock candy and a breaker: none may become a man.
    const std::vector<std::string> rows = {"r r r r r", "t1 c1 m kg b|"};
    BuildLevel(rows, {0, 1, 2, 3, 4}, 10);
    for (int chance = 0; chance < 30; ++chance) {
        BeginMove();
        board->skipGingerbreadCount = 2;
        EXPECT_TRUE(board->GenerateGingerbread()) << "the chance is used all the same";
    }
    EXPECT_EQ(Pieces(), rows);
}

TEST_F(GingerbreadTest, GenerationStopsAtTheMostOnTheBoard) {
    struct Case {
        int maxOnBoard;
        bool generates;
    };
    for (const Case c : {Case{1, false}, Case{2, false}, Case{3, true}}) {
        BuildLevel({"gb r r", "r gy r", "b b b"}, {2}, c.maxOnBoard);
        board->skipGingerbreadCount = 2;
        EXPECT_EQ(board->GenerateGingerbread(), c.generates) << "max " << c.maxOnBoard;
        EXPECT_EQ(GingerbreadCount(), c.generates ? 3 : 2) << "max " << c.maxOnBoard;
        // A refused chance is not a skip.
        EXPECT_EQ(board->skipGingerbreadCount, c.generates ? 0 : 2);
        engine->scene.Destroy(&board->Object());
        engine.Frame();
    }
}

TEST_F(GingerbreadTest, NoGenerationWhenNotWanted) {
    struct Case {
        const char* why;
        std::function<void(Board&)> set;
    };
    const Case cases[] = {
        {"an escape this move", [](Board& b) { b.skipGenerateGingerbread = true; }},
        {"already generated this move", [](Board& b) { b.generatingGingerbread = true; }},
        {"target met", [](Board& b) { b.target1Left = 0; }},
        {"level without a gingerbread target",
         [](Board&) { LevelLoader::instance->target1Type = TARGET_TYPE::SCORE; }},
    };
    for (const Case& c : cases) {
        BuildLevel({"r r r", "b b b"}, {0, 1, 2}, 5);
        board->skipGingerbreadCount = 2;
        c.set(*board);
        EXPECT_FALSE(board->GenerateGingerbread()) << c.why;
        EXPECT_EQ(GingerbreadCount(), 0) << c.why;
        EXPECT_EQ(board->skipGingerbreadCount, 2) << c.why;
        engine->scene.Destroy(&board->Object());
        engine.Frame();
    }
}

TEST_F(GingerbreadTest, GingerbreadTargetsAddUpInEverySlot) {
    BuildLevel({"r r r", "b b b"}, {1}, 5);
    LevelLoader& l = *LevelLoader::instance;
    l.target2Type = TARGET_TYPE::DONUT;
    l.target3Type = TARGET_TYPE::GINGERBREAD;
    board->target1Left = 0;
    board->target2Left = 4;
    board->target3Left = 0;
    board->skipGingerbreadCount = 2;
    EXPECT_FALSE(board->GenerateGingerbread()) << "only a donut target is open";
    board->target3Left = 1;
    EXPECT_TRUE(board->GenerateGingerbread()) << "the second gingerbread target is open";
    EXPECT_TRUE(ItemAt(1, 1)->IsGingerbread());
}

TEST_F(GingerbreadTest, RandomSkipsNeverReachThreeInARow) {
    BuildLevel({"r r r", "b b b"}, {0, 1, 2}, 5);
    // Per skip count before the chance: how often it generated and how often it skipped.
    int generated[3] = {}, skipped[3] = {};
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        engine->random.Seed(seed);
        board->skipGingerbreadCount = 0;
        int chances = 0;
        while (true) {
            const int before = board->skipGingerbreadCount;
            BeginMove();
            ClearBottomRow();
            ++chances;
            if (board->GenerateGingerbread()) {
                ++generated[before];
                EXPECT_EQ(board->skipGingerbreadCount, 0);
                break;
            }
            ++skipped[before];
            EXPECT_EQ(board->skipGingerbreadCount, before + 1);
            ASSERT_LT(chances, 3) << "seed " << seed << ": the third chance must generate";
        }
    }
    EXPECT_EQ(skipped[2], 0);
    EXPECT_GT(generated[2], 0);
    // The draw really decides the first two chances.
    for (int count : {0, 1}) {
        EXPECT_GT(generated[count], 0) << "after " << count << " skips";
        EXPECT_GT(skipped[count], 0) << "after " << count << " skips";
    }
}

TEST_F(GingerbreadTest, ChangeToGingerbreadKeepsThePieceAndChangesItsKind) {
    struct Case {
        const char* code;
        ITEM_TYPE check;
        const char* expected;
        // Effects spawned: the burst of a plain donut's colour.
        int effects;
    };
    const Case cases[] = {
        {"b", ITEM_TYPE::GINGERBREAD_3, "go", 1},
        {"r", ITEM_TYPE::GINGERBREAD_6, "gy", 1},
        {"b/c", ITEM_TYPE::GINGERBREAD_2, "gg", 1},
        {"b", ITEM_TYPE::DONUT_2, "b", 0},
        {"b", ITEM_TYPE::NONE, "b", 0},
        {"gb", ITEM_TYPE::GINGERBREAD_4, "gb", 0},
        // Anything but a plain donut would be lost with whatever target or special it carries.
        {"b|", ITEM_TYPE::GINGERBREAD_1, "b|", 0},
        {"r*", ITEM_TYPE::GINGERBREAD_1, "r*", 0},
        {"@", ITEM_TYPE::GINGERBREAD_1, "@", 0},
        {"m", ITEM_TYPE::GINGERBREAD_2, "m", 0},
        {"c2", ITEM_TYPE::GINGERBREAD_2, "c2", 0},
        {"kb", ITEM_TYPE::GINGERBREAD_1, "kb", 0},
        {"t3", ITEM_TYPE::GINGERBREAD_1, "t3", 0},
    };
    for (const Case& c : cases) {
        BuildLevel({"r", c.code});
        Item* piece = ItemAt(1, 0);
        piece->effect = BREAKER_EFFECT::CROSS;
        const int effectsBefore = engine->effects.Created();
        piece->ChangeToGingerbread(c.check);
        EXPECT_EQ(ItemAt(1, 0), piece) << c.code;
        EXPECT_EQ(Pieces()[1], c.expected) << c.code << " to " << c.check;
        EXPECT_EQ(engine->effects.Created() - effectsBefore, c.effects) << c.code << " to " << c.check;
        const bool changed = std::string(c.expected) != std::string(c.code).substr(0, 2);
        if (changed) {
            EXPECT_EQ(piece->color, ItemKind::ColorOf(c.check));
            EXPECT_EQ(piece->effect, BREAKER_EFFECT::NORMAL);
            EXPECT_EQ(piece->Sprite()->sprite,
                      engine->resources.LoadSprite("Sprites/Board/" +
                                                   std::string(ItemKind::ColorWord(piece->color)) +
                                                   "_gingerbread"));
        } else {
            EXPECT_EQ(piece->effect, BREAKER_EFFECT::CROSS) << c.code << " is left alone";
        }
        engine->scene.Destroy(&board->Object());
        engine.Frame();
    }
}

// Two moves on a board that takes no new pieces (the top row has no tiles): the man in the right
// column climbs one row per move, although each move ends its turn more than once.
TEST_F(GingerbreadTest, TurnCycleLetsGingerbreadClimbOnePerMove) {
    BuildLevel({"# # # #", "p r o y", "o y r g", "r o y b", "o b r g", "b g b gp"}, {}, 1);
    Swipe(4, 1, 1, 0);
    ASSERT_TRUE(Settle());
    engine.Run(1);
    EXPECT_EQ(Pieces(),
              (std::vector<std::string>{"# # # #", ". . . y", "p r o g", "o y r b", "r o y gp", "o g r g"}));
    EXPECT_EQ(board->moveLeft, 19);

    // Lines up three orange in the left column.
    Swipe(4, 0, 0, 1);
    ASSERT_TRUE(Settle());
    engine.Run(1);
    EXPECT_EQ(Pieces(),
              (std::vector<std::string>{"# # # #", ". . . y", ". . o g", ". y r gp", "r r y b", "p g r g"}));
    EXPECT_EQ(board->moveLeft, 18);
}

TEST_F(GingerbreadTest, EscapeDuringATurnStopsThatMovesGeneration) {
    BuildLevel({"# # # #", "r o y gp", "o b r g", "b g b y"}, {0, 1, 2}, 5, "bgory");
    Item* escaping = ItemAt(1, 3);
    // Without the escape this move's chance would certainly generate.
    board->skipGingerbreadCount = 2;
    Swipe(2, 1, 1, 0);
    ASSERT_TRUE(Settle());
    engine.Run(1);
    EXPECT_EQ(ItemAt(1, 3), escaping);
    EXPECT_TRUE(escaping->IsDonut());
    EXPECT_EQ(GingerbreadCount(), 0);
    EXPECT_EQ(board->skipGingerbreadCount, 2);
    EXPECT_EQ(board->target1Left, 5) << "an escaped man is not stopped";
}

TEST_F(GingerbreadTest, TurnCycleGeneratesOncePerMove) {
    BuildLevel({"# # # #", "p r o y", "o y r g", "r o y b", "o b r g", "b g b gp"}, {0}, 5);
    // A purple man in the bottom-left corner lines up with nothing.
    LevelLoader::instance->usingGingerbreads = {ITEM_TYPE::GINGERBREAD_4};
    LevelLoader::instance->gingerbreadWeight = {1};
    board->skipGingerbreadCount = 2;
    Swipe(4, 1, 1, 0);
    for (int frame = 0; frame < 600 && GingerbreadCount() < 2; ++frame)
        engine.Frame();
    ASSERT_EQ(GingerbreadCount(), 2);
    // The climb ends the turn a second time; a second chance taken now would certainly generate.
    board->skipGingerbreadCount = 2;
    ASSERT_TRUE(Settle());
    engine.Run(1);
    EXPECT_EQ(Pieces(),
              (std::vector<std::string>{"# # # #", ". . . y", "p r o g", "o y r b", "r o y gp", "gp g r g"}));
    EXPECT_EQ(board->skipGingerbreadCount, 2) << "no second chance in the same move";
}

// The climb lines the man up with two purple donuts: the board stays locked until that line has
// been cleared and everything has fallen.
TEST_F(GingerbreadTest, BoardTakesNoSwapWhileTheClimbsLineResolves) {
    BuildLevel({"# # # #", "r r o b", "o b r g", "p p o y", "b g gp r"});
    Swipe(1, 2, 1, 0);
    int busyWhileWaiting = 0;
    for (int frame = 0; frame < 600; ++frame) {
        engine.Frame();
        if (board->state == GAME_STATE::WAITING_USER_SWAP && !board->lockSwap && !board->Idle())
            ++busyWhileWaiting;
    }
    EXPECT_EQ(busyWhileWaiting, 0);
    EXPECT_EQ(Pieces(), (std::vector<std::string>{"# # # #", ". . . .", ". . b g", "o b o y", "b g o r"}));
    EXPECT_EQ(board->target1Left, 4) << "the man cleared by the line is stopped";
    EXPECT_FALSE(board->lockSwap);
}

} // namespace
} // namespace sprinkles::testing
