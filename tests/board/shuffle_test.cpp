// Boards without a move: the reshuffle, the board on which no move can ever be made, and the
// piece pickers of the pre-win autoplay.

#include "hint_fixture.hpp"

#include <map>
#include <random>

namespace sprinkles::testing {
namespace {

// Plain donuts without a single move.
const std::vector<std::string> NO_MOVE = {"b g o p", "r y b g", "o p r y", "b g o p"};

// Donuts walled in by chocolate: no recolouring can ever line three of them up.
const std::vector<std::string> WALLED_IN = {"b c1 g", "c1 r c1", "y c1 o"};

class ShuffleTest : public HintFixture {
protected:
    // Runs until the board takes swaps again with nothing running, noting how far it slid away.
    bool RunUntilPlayable(double seconds = 30) {
        return RunUntil(
            [&] {
                leftmost = std::min(leftmost, board->Object().Position().x);
                sawRegenerating = sawRegenerating || board->state == GAME_STATE::NO_MATCHES_REGENERATING;
                return board->state == GAME_STATE::WAITING_USER_SWAP && !board->lockSwap && board->Idle();
            },
            seconds);
    }
    float leftmost = 0;
    bool sawRegenerating = false;
};

TEST_F(ShuffleTest, ABoardWithoutAMoveIsRecolouredUntilItHasOne) {
    BuildHints(NO_MOVE, {}, "bgop");
    ASSERT_TRUE(Moves().empty());
    // Two checks at once: only one of them announces and reshuffles.
    board->Hint();
    board->Hint();
    EXPECT_EQ(board->state, GAME_STATE::NO_MATCHES_REGENERATING);
    EXPECT_TRUE(board->lockSwap);
    EXPECT_EQ(noMatchesOpener->opened, 1);
    ASSERT_TRUE(RunUntilPlayable());

    // It slid a whole screen width to the left (the camera shows 6.4 units above and below) and back.
    EXPECT_LT(leftmost, -2 * (720.f / 1280.f) * 6.4f + 0.01f);
    EXPECT_EQ(board->Object().Position().x, 0);
    EXPECT_EQ(noMatchesOpener->opened, 1);
    EXPECT_EQ(loseOpener->opened, 0);
    EXPECT_FALSE(board->deadBoard);
    // Lines the new colours formed were cleared by the match cycle; a move is there to be made.
    EXPECT_TRUE(board->GetMatches(FIND_DIRECTION::NONE, 3).empty());
    EXPECT_FALSE(Moves().empty());
    EXPECT_EQ(board->moveLeft, 20);
}

TEST_F(ShuffleTest, TheMatchCycleAfterAReshuffleKeepsTheBoardLocked) {
    BuildHints(NO_MOVE, {}, "bgop");
    board->Hint();
    engine.Frame();
    ASSERT_EQ(board->state, GAME_STATE::NO_MATCHES_REGENERATING);
    // Two resolutions of a gingerbread turn end together: the later one releases the board just
    // after the reshuffle it started took it.
    board->lockSwap = false;
    int unlockedWhileBusy = 0;
    ASSERT_TRUE(RunUntil([&] {
        unlockedWhileBusy +=
            board->state == GAME_STATE::WAITING_USER_SWAP && !board->lockSwap && !board->Idle() ? 1 : 0;
        return board->state == GAME_STATE::WAITING_USER_SWAP && board->Idle() && !board->lockSwap;
    }));
    EXPECT_EQ(unlockedWhileBusy, 0) << "frames in which a swap would have been taken mid-cascade";
}

TEST_F(ShuffleTest, RecolouringTouchesOnlyMovablePlainDonutsAndDrawsOnlyWeightedColours) {
    // Blue has no weight: every recoloured donut turns green, the red one included.
    BuildHints(
        {"b b| @ m gb c1", "kb t1 b/c r bx b*"},
        [](LevelLoader& l) {
            l.donutWeight = {0, 1};
        },
        "bg");
    for (int round = 0; round < 5; ++round)
        board->NoMoveRegenerate();
    EXPECT_EQ(Pieces(), (std::vector<std::string>{"g b| @ m gb c1", "kb t1 b g bx b*"}));
    EXPECT_EQ(ItemAt(0, 0)->color, 2);
    EXPECT_EQ(ItemAt(1, 3)->color, 2);
}

TEST_F(ShuffleTest, WithTheNoMovesPopupAlreadyOpenNoSecondReshuffleStarts) {
    BuildHints(NO_MOVE, {}, "bgop");
    engine->scene.Create("NoMatchesdPopup(Clone)");
    board->Hint();
    engine.Run(3);
    EXPECT_EQ(noMatchesOpener->opened, 0);
    EXPECT_EQ(board->state, GAME_STATE::WAITING_USER_SWAP);
    EXPECT_FALSE(board->lockSwap);
    EXPECT_EQ(Pieces(), NO_MOVE);
    EXPECT_EQ(board->checkHintCall, 0);
}

TEST_F(ShuffleTest, ABoardThatCanNeverHaveAMoveEndsTheLevelOnce) {
    struct Case {
        const char* name;
        int targetLeft;
        int lost;
        int won;
    };
    for (const Case c : {Case{"targets open", 99, 1, 0}, Case{"targets met", 0, 0, 1}}) {
        SCOPED_TRACE(c.name);
        BuildHints(WALLED_IN, [&](LevelLoader& l) { l.target1Amount = c.targetLeft; });
        board->Hint();
        ASSERT_TRUE(RunUntil([&] { return board->state == GAME_STATE::OPENING_POPUP; }, 5));
        // Announced, but the board never left: there was nothing recolouring could do.
        EXPECT_EQ(noMatchesOpener->opened, 1);
        EXPECT_EQ(Pieces(), WALLED_IN);
        EXPECT_EQ(board->Object().Position().x, 0);
        EXPECT_EQ(loseOpener->opened, c.lost);
        EXPECT_EQ(winOpener->opened, c.won);
        EXPECT_TRUE(board->deadBoard);
        EXPECT_FALSE(board->lockSwap);
        // And it stays ended: no second announcement, no hint loop.
        engine.Run(20);
        EXPECT_EQ(noMatchesOpener->opened, 1);
        EXPECT_EQ(loseOpener->opened + winOpener->opened, 1);
        EXPECT_EQ(engine->routines.Count(board.Get()), 0);
        EXPECT_EQ(board->checkHintCall, 0);
        engine->scene.Destroy(&board->Object());
        engine.Frame();
    }
}

TEST_F(ShuffleTest, RecolouringIsGivenUpFirstOnlyWhereItCouldNeverGiveAMove) {
    // Sparse random boards: where a colour move is possible at all, a few hundred recolourings find
    // one; where it is not, none does.
    std::mt19937 generator(77);
    const std::vector<std::string> codes = {"b", "g",  "o",  "p",   "c1", "c1",
                                            "m", "t1", "kb", "b/c", "gg", "#"};
    int possible = 0, impossible = 0;
    for (int round = 0; round < 150; ++round) {
        std::vector<std::string> rows;
        for (int i = 0; i < 4; ++i) {
            std::string row;
            for (int j = 0; j < 4; ++j)
                row += (j ? " " : "") + codes[generator() % codes.size()];
            rows.push_back(row);
        }
        Build(rows, "bgop");
        const bool canArise = board->ColorMoveCanArise();
        bool found = false;
        for (int attempt = 0; attempt < 300 && !found; ++attempt) {
            board->NoMoveRegenerate();
            found = board->GetHintByColor();
        }
        EXPECT_EQ(canArise, found) << ::testing::PrintToString(rows);
        (canArise ? possible : impossible) += 1;
        engine->scene.Destroy(&board->Object());
        engine.Frame();
    }
    EXPECT_GT(possible, 20);
    EXPECT_GT(impossible, 20);
}

TEST_F(ShuffleTest, RecolouringThatOnlyLuckCouldFixIsGivenUpAfterTenSeconds) {
    // Only a green donut at (1,2) would line up with the two green gingerbread men, and green is
    // drawn about once in two billion.
    BuildHints(
        {"gg gg b", "c1 c1 r"},
        [](LevelLoader& l) {
            l.donutWeight = {2'000'000'000, 1};
        },
        "bg");
    ASSERT_TRUE(board->ColorMoveCanArise());
    board->Hint();
    const double start = engine->time.time;
    ASSERT_TRUE(RunUntil(
        [&] {
            leftmost = std::min(leftmost, board->Object().Position().x);
            return loseOpener->opened == 1;
        },
        20));
    const double took = engine->time.time - start;
    // Popup and slide out (2 s), ten seconds of recolouring, the slide back (0.5 s).
    EXPECT_GT(took, 12);
    EXPECT_LT(took, 13);
    EXPECT_LT(leftmost, -7);
    EXPECT_EQ(board->Object().Position().x, 0);
    EXPECT_EQ(board->state, GAME_STATE::OPENING_POPUP);
    EXPECT_TRUE(board->deadBoard);
}

TEST_F(ShuffleTest, AutoplayPickersTakePlainDonutsAndSpecialPieces) {
    BuildHints({"b r| @ m", "g/c y* o bx", "gb t1 c1 kb"});
    std::map<Item*, int> picked;
    for (Item* piece : board->GetRandomItems(5))
        ++picked[piece];
    // Only three plain donuts (the caged one too), each once.
    EXPECT_EQ(picked, (std::map<Item*, int>{{ItemAt(0, 0), 1}, {ItemAt(1, 0), 1}, {ItemAt(1, 2), 1}}));
    EXPECT_EQ(board->GetRandomItems(2).size(), 2u);
    EXPECT_TRUE(board->GetRandomItems(0).empty());
    EXPECT_EQ(board->GetAllSpecialItems(),
              (std::vector<Item*>{ItemAt(0, 1), ItemAt(0, 2), ItemAt(1, 1), ItemAt(1, 3)}));
}

TEST_F(ShuffleTest, ShuffleReordersTheListInPlaceAndCanGiveEveryOrder) {
    BuildHints({"b g"});
    std::set<std::vector<int>> orders;
    for (int round = 0; round < 500; ++round) {
        std::vector<int> list = {1, 2, 3, 4};
        std::vector<int>& shuffled = Board::Shuffle(list);
        EXPECT_EQ(&shuffled, &list);
        orders.insert(list);
    }
    EXPECT_EQ(orders.size(), 24u);
    std::vector<int> empty;
    EXPECT_TRUE(Board::Shuffle(empty).empty());
}

} // namespace
} // namespace sprinkles::testing
