// Amounts at the top of the int range in play: coins, scores and the marshmallow allowance stop at
// the limit instead of wrapping into negative numbers.

#include "support/board_fixture.hpp"

#include "progress/game_data.hpp"
#include "progress/save_file.hpp"

#include <climits>

namespace sprinkles::testing {
namespace {

class LimitsTest : public BoardFixture {};

TEST_F(LimitsTest, CoinsAtTheLimitStayThereAfterAWinsBonusAndAreSavedSo) {
    Build({"b g", "g b"}, [](LevelLoader& l) {
        // Limits of 1, 2 and 3 are all passed by the score of 10 set below, which gives three
        // stars.
        l.score1Star = 1;
        l.score2Star = 2;
        l.score3Star = 3;
    });
    GameData* data = engine->scene.Create("GameData")->AddComponent<GameData>();
    // Only 5 short of the limit: the win must add at least 5 coins for the total to read INT_MAX.
    data->SavePlayerCoin(INT_MAX - 5);
    board->score = 10;
    board->SaveLevelInfo();
    EXPECT_EQ(board->star, 3);
    EXPECT_EQ(data->playerCoin, INT_MAX);
    ProgressData disk;
    // The file is read back because memory and disk could differ.
    ASSERT_EQ(ReadSaveFile(data->SavePath(), disk).status, SaveFileRead::LOADED);
    EXPECT_EQ(disk.playerCoin, INT_MAX);
}

TEST_F(LimitsTest, TheScoreStopsAtTheLimitInALateCascadeWave) {
    Build({"b g", "g b"});
    board->score = INT_MAX - 10;
    // With 10 points of room left, the piece must earn at least 10 for the score to end on the
    // limit.
    board->dropTime = 1000;
    ItemAt(0, 0)->Destroy(false);
    engine.Run(0.5);
    EXPECT_EQ(ItemAt(0, 0), nullptr);
    EXPECT_EQ(board->score, INT_MAX);
}

TEST_F(LimitsTest, AHugeMarshmallowAllowanceStillLetsMarshmallowsIn) {
    Build(
        {"m .", ". ."},
        [](LevelLoader& l) {
            l.target1Type = TARGET_TYPE::MARSHMALLOW;
            l.target1Amount = INT_MAX;
            // Target plus allowance is INT_MAX + INT_MAX, which would wrap to -2 in 32 bits and
            // make the allowance look used up.
            l.marshmallowMoreThanTarget = INT_MAX;
        },
        "b");
    EXPECT_TRUE(board->CheckGenerateMarshmallow());
}

} // namespace
} // namespace sprinkles::testing
