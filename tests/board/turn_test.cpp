// The turn cycle: touches, cascades, the end of a turn, the level's start and end.

#include "support/board_fixture.hpp"

#include "progress/game_data.hpp"
#include "ui/play_hud.hpp"
#include "ui/popup_opener.hpp"

#include <functional>
#include <set>

namespace sprinkles::testing {
namespace {

// Counts the popups the board asks for instead of building them.
class CountingOpener : public PopupOpener {
public:
    int opened = 0;
    // Looks at the board at the moment the popup is asked for.
    std::function<void()> onOpen;
    void OpenPopup() override {
        ++opened;
        if (onOpen)
            onOpen();
    }
};

// A line of three one swap away: swiping (2,1) down makes "b b b" in the bottom row. The row of
// no-tile cells on top keeps new pieces out, so every turn plays the same way.
const std::vector<std::string> ONE_LINE = {"# # #", "r o p", "o b r", "b g b"};
const std::vector<std::string> ONE_LINE_AFTER = {"# # #", ". . .", "r o p", "o g r"};

// Swiping (3,2) down makes "b b b"; the fall then lines up "g g g" in row 3: two waves.
const std::vector<std::string> TWO_WAVES = {"# # # #", "r o p y", "p g g o", "o r b g", "b b y r"};
const std::vector<std::string> TWO_WAVES_AFTER = {"# # # #", ". . . .", "r . . y", "p o p o", "o r y r"};

// Swiping (4,2) down makes "b b b" in the bottom row; that fall lines up "y y y" there, and the next
// fall "p p p": three waves of three pieces each.
const std::vector<std::string> THREE_WAVES = {"# # # #", "g r o r", "o g r b",
                                              "r p p g", "p y b o", "b b y y"};
// The red donut left alone in the last column slides down beside the emptied cells.
const std::vector<std::string> THREE_WAVES_AFTER = {"# # # #", ". . . .", ". . . .",
                                                    "g . r b", "o r o g", "r g r o"};

class TurnTest : public BoardFixture {
protected:
    CountingOpener* targetOpener = nullptr;
    CountingOpener* completedOpener = nullptr;
    CountingOpener* winOpener = nullptr;
    CountingOpener* loseOpener = nullptr;
    CountingOpener* plus5Opener = nullptr;
    CountingOpener* amazingOpener = nullptr;
    CountingOpener* excellentOpener = nullptr;
    CountingOpener* greatOpener = nullptr;
    // Frames in which the board took swaps while something was still busy.
    int busyWhileWaiting = 0;

    void BuildLevel(const std::vector<std::string>& rows, std::function<void(LevelLoader&)> setup = {}) {
        Build(rows, [&](LevelLoader& l) {
            // A target far from met, so that turns do not end the level unless a test says so.
            l.target1Type = TARGET_TYPE::DONUT;
            l.target1Color = 4;
            l.target1Amount = 99;
            if (setup)
                setup(l);
        });
        auto make = [&](const char* name) {
            return engine->scene.Create(name)->AddComponent<CountingOpener>();
        };
        targetOpener = make("TargetOpener");
        completedOpener = make("CompletedOpener");
        winOpener = make("WinOpener");
        loseOpener = make("LoseOpener");
        plus5Opener = make("Plus5Opener");
        amazingOpener = make("AmazingOpener");
        excellentOpener = make("ExcellentOpener");
        greatOpener = make("GreatOpener");
        PlayHud* hud = engine->scene.Create("HUD")->AddComponent<PlayHud>();
        board->screen = hud;
        hud->targetPopup = targetOpener;
        hud->completedPopup = completedOpener;
        hud->winPopup = winOpener;
        hud->losePopup = loseOpener;
        hud->plus5MovesPopup = plus5Opener;
        hud->amazingPopup = amazingOpener;
        hud->excellentPopup = excellentOpener;
        hud->greatPopup = greatOpener;
    }

    static void TargetBlue(LevelLoader& l, int moves) {
        l.moves = moves;
        l.target1Type = TARGET_TYPE::DONUT;
        l.target1Color = 1;
        l.target1Amount = 3;
    }

    GameData* MakeGameData() { return engine->scene.Create("GameData")->AddComponent<GameData>(); }

    void CheckFrame() {
        engine.Frame();
        if (board->state == GAME_STATE::WAITING_USER_SWAP && !board->lockSwap && !board->Idle())
            ++busyWhileWaiting;
    }

    // Runs frames until `done` holds (at most `seconds`), checking the busy counters every frame.
    bool RunUntil(const std::function<bool()>& done, double seconds = 30) {
        for (int f = 0; f < seconds * 60; ++f) {
            if (done())
                return true;
            CheckFrame();
        }
        return done();
    }

    // Until the board takes swaps again with nothing running.
    bool RunTurn() {
        const bool ok = RunUntil([&] {
            return board->state == GAME_STATE::WAITING_USER_SWAP && !board->lockSwap && board->Idle() &&
                   engine->routines.Count(board.Get()) == 0;
        });
        if (!ok)
            ADD_FAILURE() << "turn did not settle: state " << board->state << " lockSwap " << board->lockSwap
                          << " destroying " << board->destroyingItems << " dropping " << board->droppingItems
                          << " flying " << board->flyingItems << " matching " << board->matching
                          << " routines " << engine->routines.Count(board.Get());
        return ok;
    }

    // Until the level has ended with a popup and every routine of the board is over.
    bool RunToLevelEnd() {
        return RunUntil([&] {
            return board->state == GAME_STATE::OPENING_POPUP && board->Idle() &&
                   engine->routines.Count(board.Get()) == 0;
        });
    }

    void Press(int i, int j) {
        engine->input.Queue({InputState::EventKind::DOWN, CellOnScreen(i, j)});
        engine.Frame();
    }
    void Release(int i, int j) {
        engine->input.Queue({InputState::EventKind::UP, CellOnScreen(i, j)});
        engine.Frame();
    }
    // True when a press on the cell starts a drag; the press is released again.
    bool PressStartsDrag(int i, int j) {
        Press(i, j);
        const bool dragging = ItemAt(i, j) && ItemAt(i, j)->drag;
        Release(i, j);
        return dragging;
    }
};

TEST_F(TurnTest, OneLineIsOneWaveAtTheBaseScore) {
    BuildLevel(ONE_LINE);
    Swipe(2, 1, 1, 0);
    ASSERT_TRUE(RunTurn());
    EXPECT_EQ(Pieces(), ONE_LINE_AFTER);
    EXPECT_EQ(board->dropTime, 1);
    EXPECT_EQ(board->score, 3 * POINTS_PER_PIECE);
    EXPECT_EQ(board->moveLeft, 19);
    EXPECT_EQ(busyWhileWaiting, 0);
}

TEST_F(TurnTest, EachCascadeWaveRaisesTheMultiplier) {
    BuildLevel(TWO_WAVES);
    Swipe(3, 2, 1, 0);
    ASSERT_TRUE(RunTurn());
    EXPECT_EQ(Pieces(), TWO_WAVES_AFTER);
    EXPECT_EQ(board->dropTime, 2);
    const int base = POINTS_PER_PIECE;
    EXPECT_EQ(board->score, 3 * base * 1 + 3 * base * 2);
    EXPECT_EQ(board->moveLeft, 19);
    EXPECT_EQ(busyWhileWaiting, 0);
}

TEST_F(TurnTest, ThreeWavesScoreOnceTwiceAndThreeTimesThePoints) {
    BuildLevel(THREE_WAVES);
    Swipe(4, 2, 1, 0);
    ASSERT_TRUE(RunTurn());
    EXPECT_EQ(Pieces(), THREE_WAVES_AFTER);
    EXPECT_EQ(board->dropTime, 3);
    // Three pieces a wave at the shipped 50 points, times 1, 2 and 3: 150 + 300 + 450.
    EXPECT_EQ(board->score, 900);
    EXPECT_EQ(board->moveLeft, 19);
    EXPECT_EQ(busyWhileWaiting, 0);
}

// The shipped game cheers from the third wave of a turn on (encouragingPopup 3): not after two.
TEST_F(TurnTest, EncouragementShowsOnceWhenTheTurnReachesTheShippedThreshold) {
    struct Case {
        const char* why;
        const std::vector<std::string>* rows;
        int i, j;
        int waves;
        int popups;
    };
    const Case cases[] = {{"two waves", &TWO_WAVES, 3, 2, 2, 0}, {"three waves", &THREE_WAVES, 4, 2, 3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        BuildLevel(*c.rows);
        Swipe(c.i, c.j, 1, 0);
        // The popup stays up for two seconds after the turn has released the board.
        ASSERT_TRUE(
            RunUntil([&] { return board->dropTime == c.waves && !board->lockSwap && board->Idle(); }));
        EXPECT_EQ(amazingOpener->opened + excellentOpener->opened + greatOpener->opened, c.popups);
        EXPECT_EQ(board->showingInspiringPopup, c.popups == 1);
        engine.Run(2.1);
        EXPECT_FALSE(board->showingInspiringPopup);
        engine->scene.Destroy(&board->Object());
        engine.Frame();
    }
}

TEST_F(TurnTest, SwapWithoutLineIsUndoneAndCostsNoMove) {
    BuildLevel(ONE_LINE);
    Swipe(1, 0, 0, 1);
    ASSERT_TRUE(RunTurn());
    EXPECT_EQ(Pieces(), ONE_LINE);
    EXPECT_EQ(board->moveLeft, 20);
    EXPECT_EQ(board->score, 0);
    // The board takes the next swap: this one makes the line and is paid for.
    Swipe(2, 1, 1, 0);
    ASSERT_TRUE(RunTurn());
    EXPECT_EQ(board->moveLeft, 19);
    EXPECT_EQ(busyWhileWaiting, 0);
}

TEST_F(TurnTest, TouchStartsADragOnlyOnAMovablePieceWhileTheBoardWaits) {
    BuildLevel({"b c1 kb g/c", "r g b y"});
    board->movingGingerbread = board->generatingGingerbread = board->skipGenerateGingerbread = true;
    EXPECT_FALSE(PressStartsDrag(0, 1)) << "chocolate";
    EXPECT_FALSE(PressStartsDrag(0, 2)) << "rock candy";
    EXPECT_FALSE(PressStartsDrag(0, 3)) << "caged piece";
    EXPECT_TRUE(board->movingGingerbread);

    // A press on a donut starts the turn's drag and lets gingerbread act again; release ends it.
    Press(0, 0);
    EXPECT_TRUE(ItemAt(0, 0)->drag);
    EXPECT_FALSE(board->movingGingerbread || board->generatingGingerbread || board->skipGenerateGingerbread);
    Release(0, 0);
    EXPECT_FALSE(ItemAt(0, 0)->drag);
    EXPECT_EQ(ItemAt(0, 0)->swapDirection, Vec3{});

    struct Blocked {
        const char* why;
        std::function<void()> set;
        std::function<void()> undo;
    };
    const Blocked blocked[] = {
        {"swap locked", [&] { board->lockSwap = true; }, [&] { board->lockSwap = false; }},
        {"no moves left", [&] { board->moveLeft = 0; }, [&] { board->moveLeft = 20; }},
        {"popup open", [&] { board->state = GAME_STATE::OPENING_POPUP; },
         [&] { board->state = GAME_STATE::WAITING_USER_SWAP; }},
        // The oven's first tap only chooses the piece.
        {"booster armed", [&] { board->booster = BOOSTER_TYPE::OVEN_BREAKER; },
         [&] {
             board->booster = BOOSTER_TYPE::NONE;
             board->ClearOvenTouchItem();
         }},
    };
    for (const Blocked& b : blocked) {
        b.set();
        EXPECT_FALSE(PressStartsDrag(1, 0)) << b.why;
        b.undo();
        EXPECT_TRUE(PressStartsDrag(1, 0)) << b.why;
    }
}

TEST_F(TurnTest, TutorialThatSwallowsTouchesKeepsTheBoardStill) {
    BuildLevel({"b g", "r y"});
    Configure::instance->touchIsSwallowed = true;
    SceneObject* help = engine->scene.Create("Help");
    EXPECT_FALSE(PressStartsDrag(0, 0));
    help->SetActive(false);
    EXPECT_TRUE(PressStartsDrag(0, 0));
    help->SetActive(true);
    Configure::instance->touchIsSwallowed = false;
    EXPECT_TRUE(PressStartsDrag(0, 0));
}

TEST_F(TurnTest, ColourClearStateEndsOnceTheBoardIsQuiet) {
    BuildLevel({"b g", "r y"});
    board->state = GAME_STATE::DESTROYING_ITEMS;
    board->flyingItems = 1;
    engine.Frame();
    EXPECT_EQ(board->state, GAME_STATE::DESTROYING_ITEMS);
    board->flyingItems = 0;
    board->lockSwap = true;
    engine.Frame();
    EXPECT_EQ(board->state, GAME_STATE::DESTROYING_ITEMS);
    board->lockSwap = false;
    engine.Frame();
    EXPECT_EQ(board->state, GAME_STATE::WAITING_USER_SWAP);
}

TEST_F(TurnTest, LastMoveThatMeetsTheTargetsWinsWithoutAutoplay) {
    BuildLevel(ONE_LINE, [](LevelLoader& l) {
        TargetBlue(l, 1);
        l.score1Star = 100;
        l.score2Star = 150;
        l.score3Star = 1000;
    });
    GameData* data = MakeGameData();
    const int coins = data->playerCoin;
    const int saves = data->SaveCount();
    bool quietAtWin = false;
    winOpener->onOpen = [&] {
        quietAtWin = board->destroyingItems == 0 && board->droppingItems == 0 && board->flyingItems == 0;
    };
    Swipe(2, 1, 1, 0);
    ASSERT_TRUE(RunToLevelEnd());
    EXPECT_EQ(winOpener->opened, 1);
    EXPECT_EQ(loseOpener->opened, 0);
    EXPECT_EQ(completedOpener->opened, 0);
    EXPECT_EQ(board->moveLeft, 0);
    // A score equal to the two-star score earns two stars and their coins, saved once each.
    EXPECT_EQ(board->star, 2);
    EXPECT_EQ(data->GetLevelScore(1), 150);
    EXPECT_EQ(data->GetLevelStar(1), 2);
    // Two stars pay the shipped 20 coins.
    EXPECT_EQ(data->playerCoin, coins + 20);
    EXPECT_EQ(data->openedLevel, 2);
    EXPECT_EQ(data->SaveCount() - saves, 3);
    // The win waits for the last destruction, fall and flight of the turn.
    EXPECT_TRUE(quietAtWin);
    EXPECT_EQ(busyWhileWaiting, 0);
}

TEST_F(TurnTest, OnlyTheLastOfOverlappingResolutionsDecidesTheTurn) {
    BuildLevel({"# # #", "r o p", "o g r", "b b b"});
    board->moveLeft = 0;
    board->lockSwap = true;
    board->dropTime = 1;
    int runningAtLoss = 0;
    loseOpener->onOpen = [&] { runningAtLoss = board->matching; };
    board->FindMatches();
    engine.Run(0.05);
    // A second resolution starts while the first waits; their polls no longer line up.
    board->FindMatches();
    EXPECT_EQ(board->matching, 2);
    ASSERT_TRUE(RunToLevelEnd());
    EXPECT_EQ(loseOpener->opened, 1);
    EXPECT_EQ(runningAtLoss, 1);
    EXPECT_EQ(board->matching, 0);
    EXPECT_FALSE(board->lockSwap);
    EXPECT_EQ(Pieces(), ONE_LINE_AFTER);
}

TEST_F(TurnTest, RunningOutOfMovesLosesAndKeepPlayingResumes) {
    BuildLevel(ONE_LINE, [](LevelLoader& l) {
        l.moves = 1;
        l.target1Type = TARGET_TYPE::DONUT;
        l.target1Color = 5;
        l.target1Amount = 10;
    });
    GameData* data = MakeGameData();
    Swipe(2, 1, 1, 0);
    ASSERT_TRUE(RunToLevelEnd());
    EXPECT_EQ(loseOpener->opened, 1);
    EXPECT_EQ(winOpener->opened, 0);
    EXPECT_EQ(data->GetLevelScore(1), 0);
    EXPECT_FALSE(board->lockSwap);
    EXPECT_FALSE(PressStartsDrag(2, 0));

    // What the lose popup's keep-playing control does: five moves and back to play.
    board->moveLeft = 5;
    board->state = GAME_STATE::WAITING_USER_SWAP;
    EXPECT_TRUE(PressStartsDrag(2, 0));
    EXPECT_EQ(busyWhileWaiting, 0);
}

TEST_F(TurnTest, MovesLeftAtAWinBecomeBreakersThatAreFiredBeforeTheWinPopup) {
    BuildLevel(ONE_LINE, [](LevelLoader& l) { TargetBlue(l, 4); });
    GameData* data = MakeGameData();
    Swipe(2, 1, 1, 0);
    std::set<std::uint64_t> stars;
    bool autoplayed = false;
    ASSERT_TRUE(RunUntil([&] {
        autoplayed = autoplayed || board->state == GAME_STATE::PRE_WIN_AUTO_PLAYING;
        for (SceneObject* root : engine->scene.Roots())
            if (root->Alive() && root->name == "StarGold(Clone)")
                stars.insert(root->Id());
        return board->state == GAME_STATE::OPENING_POPUP && autoplayed && board->Idle() &&
               engine->routines.Count(board.Get()) == 0;
    }));
    EXPECT_EQ(completedOpener->opened, 1);
    EXPECT_EQ(winOpener->opened, 1);
    EXPECT_EQ(loseOpener->opened, 0);
    // Three moves were left: three stars flew, three donuts became breakers and all went off.
    EXPECT_EQ(stars.size(), 3u);
    EXPECT_EQ(engine->scene.Find("StarGold(Clone)"), nullptr);
    EXPECT_EQ(board->moveLeft, 0);
    EXPECT_TRUE(board->GetAllSpecialItems().empty());
    EXPECT_GT(board->score, 3 * POINTS_PER_PIECE);
    EXPECT_EQ(data->GetLevelScore(1), board->score);
    EXPECT_EQ(busyWhileWaiting, 0);
}

TEST_F(TurnTest, AutoplayConvertsOnlyThePlainDonutsThereAre) {
    // After the line only r and o are plain donuts; collectibles never match or break.
    BuildLevel({"# # #", "r t1 o", "t1 b t1", "b t1 b"}, [](LevelLoader& l) { TargetBlue(l, 5); });
    Swipe(2, 1, 1, 0);
    ASSERT_TRUE(RunUntil([&] {
        return board->state == GAME_STATE::OPENING_POPUP && winOpener->opened == 1 &&
               engine->routines.Count(board.Get()) == 0;
    }));
    EXPECT_EQ(board->moveLeft, 2);
    EXPECT_EQ(completedOpener->opened, 1);
    EXPECT_TRUE(board->GetAllSpecialItems().empty());
}

TEST_F(TurnTest, ATapDuringTheAutoplayHurriesItToTheSameEnd) {
    BuildLevel(ONE_LINE, [](LevelLoader& l) { TargetBlue(l, 5); });
    Swipe(2, 1, 1, 0);
    EXPECT_EQ(engine->time.timeScale, 1) << "a tap in play changes nothing";
    ASSERT_TRUE(RunUntil([&] { return board->preWinAutoPlaying; }));
    const double gameStart = engine->time.time;
    Press(0, 0);
    Release(0, 0);
    EXPECT_GT(engine->time.timeScale, 1) << "the tap should speed the autoplay up";
    ASSERT_TRUE(RunToLevelEnd());
    // The same steps: every move left became a breaker and went off before the win popup.
    EXPECT_EQ(completedOpener->opened, 1);
    EXPECT_EQ(winOpener->opened, 1);
    EXPECT_EQ(board->moveLeft, 0);
    EXPECT_TRUE(board->GetAllSpecialItems().empty());
    // Faster: the player waited a fraction of the game time the autoplay took.
    const double gameSeconds = engine->time.time - gameStart;
    EXPECT_LT(board->preWinAutoPlaySeconds, gameSeconds * 0.5) << gameSeconds << " s of game time";
    EXPECT_EQ(engine->time.timeScale, 1) << "the win popup runs at normal speed";
}

TEST_F(TurnTest, LevelStartShowsTheTargetsThenWaitsForASwap) {
    BuildLevel({"b g", "r y"});
    Configure::instance->beginFiveMoves = true;
    board->TargetPopup();
    EXPECT_EQ(board->state, GAME_STATE::OPENING_POPUP);
    engine.Run(0.4);
    EXPECT_EQ(targetOpener->opened, 0);
    engine.Run(0.2);
    EXPECT_EQ(targetOpener->opened, 1);
    EXPECT_EQ(board->state, GAME_STATE::OPENING_POPUP);
    engine.Run(1.5);
    EXPECT_EQ(board->state, GAME_STATE::WAITING_USER_SWAP);
    EXPECT_EQ(plus5Opener->opened, 1);
    EXPECT_FALSE(Configure::instance->beginFiveMoves);
    EXPECT_TRUE(PressStartsDrag(0, 0));
}

TEST_F(TurnTest, LevelResultGivesStarsCoinsAndTheNextLevel) {
    struct Case {
        int score;
        int level;
        int openedBefore;
        int maxLevel;
        int stars;
        int coinBonus;
        int openedAfter;
    };
    const Case cases[] = {
        {999, 1, 1, 100, 0, 0, 2},         // below one star: stats still saved, no coins
        {1000, 1, 1, 100, 1, 10, 2},       // exactly one star
        {2000, 4, 4, 100, 2, 20, 5},       // exactly two stars
        {3500, 2, 4, 100, 3, 30, 4},       // an older level opens nothing
        {3000, 100, 100, 100, 3, 30, 100}, // the last level opens nothing
    };
    BuildLevel({"b g", "r y"});
    GameData* data = MakeGameData();
    for (const Case& c : cases) {
        LevelLoader::instance->level = c.level;
        Configure::instance->maxLevel = c.maxLevel;
        data->openedLevel = c.openedBefore;
        const int coins = data->playerCoin;
        board->score = c.score;
        board->SaveLevelInfo();
        EXPECT_EQ(board->star, c.stars) << c.score;
        EXPECT_EQ(data->playerCoin - coins, c.coinBonus) << c.score;
        EXPECT_EQ(data->openedLevel, c.openedAfter) << c.score;
        EXPECT_EQ(data->GetLevelScore(c.level), c.score) << c.score;
        EXPECT_EQ(data->GetLevelStar(c.level), c.stars) << c.score;
    }
}

TEST_F(TurnTest, LevelResultWithoutSavedProgressOnlyCountsStars) {
    BuildLevel({"b g", "r y"});
    board->score = 2500;
    board->SaveLevelInfo();
    EXPECT_EQ(board->star, 2);
}

TEST_F(TurnTest, RandomNextTypeIsOneOfTheThreeBreakersOfTheDonutsColour) {
    BuildLevel({"g b|"});
    Item* donut = ItemAt(0, 0);
    std::set<int> seen;
    for (int k = 0; k < 60; ++k) {
        donut->SetRandomNextType();
        seen.insert(donut->next);
    }
    EXPECT_EQ(seen, (std::set<int>{ITEM_TYPE::DONUT_2_COLUMN_BREAKER, ITEM_TYPE::DONUT_2_ROW_BREAKER,
                                   ITEM_TYPE::DONUT_2_BOMB_BREAKER}));
    Item* breaker = ItemAt(0, 1);
    breaker->SetRandomNextType();
    EXPECT_EQ(breaker->next, ITEM_TYPE::NONE);
}

} // namespace
} // namespace sprinkles::testing

namespace sprinkles::testing {
namespace {

TEST_F(TurnTest, ColourClearOfARainbowHitDuringACascadeKeepsTheBoardLockedToTheEnd) {
    // Moving the green at (1, 3) down makes g g- g g in row 2; the row breaker's blast catches the
    // rainbow, whose colour clear outlasts the cascade that set it off.
    BuildLevel({"b o p r y o", "o p r g b y", "r g g- y g @", "y b o p r b"});
    Swipe(1, 3, 1, 0);
    ASSERT_TRUE(RunTurn());
    EXPECT_EQ(busyWhileWaiting, 0) << "the board took swaps while pieces were still being cleared";
    EXPECT_EQ(board->moveLeft, 19);
}

} // namespace
} // namespace sprinkles::testing
