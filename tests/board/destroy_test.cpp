// A piece's destruction: the shrink, its counter, the score, what it leaves behind and its explosion.

#include "audio/audio_manager.hpp"
#include "board/destroy_fixture.hpp"

namespace sprinkles::testing {
namespace {

// Destroys pieces directly, without a swap, and follows each one from the first shrinking frame to
// what is left in its cell. The board's count of pieces being destroyed ties the tests together:
// it rises with the call and must be back at zero before cells or the score are read. The fixture
// sets the wave to 1 while building, so a test that needs another wave sets it afterwards. Handles
// are used where a piece may vanish during the test, plain pointers where it is known to be there.
class DestroyTest : public DestroyFixture {};

TEST_F(DestroyTest, ShrinksForTheDestroyTimeThenEmptiesTheNode) {
    BuildBoard({"b g", "g b"});
    Ref<Item> piece = ItemAt(0, 0);
    piece->Destroy(false);
    EXPECT_TRUE(piece->destroying);
    EXPECT_EQ(board->destroyingItems, 1);
    const float destroyTime = Configure::instance->destroyTime;
    // Stops 0.05 s short of the end, and the later run of 0.1 s passes it by as much, so the two
    // checks bracket the moment of removal.
    engine.Run(destroyTime - 0.05);
    ASSERT_TRUE(piece);
    EXPECT_LT(piece->Object().localScale.x, 1);
    EXPECT_GT(piece->Object().localScale.x, 0);
    EXPECT_EQ(board->destroyingItems, 1);
    engine.Run(0.1);
    EXPECT_FALSE(piece);
    EXPECT_EQ(ItemAt(0, 0), nullptr);
    EXPECT_EQ(board->destroyingItems, 0);
    EXPECT_EQ(Pieces(), (std::vector<std::string>{". g", "g b"}));
}

TEST_F(DestroyTest, APieceIsDestroyedAtMostOnce) {
    BuildBoard({"b g"});
    ItemAt(0, 0)->Destroy(false);
    // The second call finds the piece already going and must change neither the counter nor the
    // score.
    ItemAt(0, 0)->Destroy(false);
    EXPECT_EQ(board->destroyingItems, 1);
    ASSERT_TRUE(RunUntilDestroyed());
    EXPECT_EQ(board->score, POINTS_PER_PIECE);
    EXPECT_EQ(board->destroyingItems, 0);
}

TEST_F(DestroyTest, CollectiblesOnlyLeaveWhenForced) {
    BuildBoard({"t4 g"});
    // Without force the call is ignored entirely: no shrink and no count.
    ItemAt(0, 0)->Destroy(false);
    EXPECT_FALSE(ItemAt(0, 0)->destroying);
    EXPECT_EQ(board->destroyingItems, 0);
    ItemAt(0, 0)->Destroy(true);
    ASSERT_TRUE(RunUntilDestroyed());
    EXPECT_EQ(ItemAt(0, 0), nullptr);
}

struct ScoreCase {
    GAME_STATE state;
    // Written to the board's dropTime, which multiplies the points.
    int wave;
    bool finished; // scores finishedScoreItem instead of scoreItem
};

class ScoreTest : public DestroyFixture, public ::testing::WithParamInterface<ScoreCase> {};

// Four pieces are hit once each, so wave 3 gives 12 times the points of one piece. The chocolate
// c3 counts once for its hit. The board has a single row, so the column breaker's blast catches
// nothing that would add to the sum.
TEST_P(ScoreTest, EachPieceScoresItsPointsTimesTheWave) {
    // Obstacles and special pieces score like donuts.
    BuildBoard({"b . c3 . m . b| . . ."});
    board->state = GetParam().state;
    // Must follow the build, which resets it to 1.
    board->dropTime = GetParam().wave;
    for (int j : {0, 2, 4, 6})
        ItemAt(0, j)->Destroy(false);
    ASSERT_TRUE(RunUntilDestroyed());
    const int points = GetParam().finished ? POINTS_PER_PIECE_AT_THE_END : POINTS_PER_PIECE;
    EXPECT_EQ(board->score, 4 * points * GetParam().wave);
}

INSTANTIATE_TEST_SUITE_P(Waves, ScoreTest,
                         ::testing::Values(ScoreCase{GAME_STATE::WAITING_USER_SWAP, 1, false},
                                           ScoreCase{GAME_STATE::WAITING_USER_SWAP, 3, false},
                                           ScoreCase{GAME_STATE::PRE_WIN_AUTO_PLAYING, 2, true}));

struct NextCase {
    const char* donut;
    ITEM_TYPE next;
    bool nextSound;
    const char* left;
    // A pointer to the flag that the cue sets, so one loop can compare all three flags.
    bool AudioManager::*cue; // null: no creation cue
};

class NextTest : public DestroyFixture, public ::testing::WithParamInterface<NextCase> {};

TEST_P(NextTest, LeavesThePlannedSpecialWithItsCue) {
    AudioManager* audio = engine->scene.Create("AudioManager")->AddComponent<AudioManager>();
    BuildBoard({std::string(GetParam().donut) + " y"});
    Item* piece = ItemAt(0, 0);
    // The plan has to be in place before the destruction, which reads it to decide what to leave.
    piece->next = GetParam().next;
    piece->nextSound = GetParam().nextSound;
    DestroyAt(0, 0);
    EXPECT_EQ(Pieces(), (std::vector<std::string>{std::string(GetParam().left) + " y"}));
    Item* left = ItemAt(0, 0);
    ASSERT_NE(left, nullptr);
    EXPECT_FALSE(left->destroying);
    // The new special must not carry the plan on, or its own destruction would leave another
    // piece.
    EXPECT_EQ(left->next, ITEM_TYPE::NONE);
    // Exactly the expected flag may be set; with a null cue no flag matches, so all three must be
    // false.
    for (bool AudioManager::*flag :
         {&AudioManager::playingColRowBreaker, &AudioManager::playingBomb, &AudioManager::playingRainbow})
        EXPECT_EQ(audio->*flag, flag == GetParam().cue);
}

using T = ITEM_TYPE;
// The same row breaker appears with and without its sound to show that the flag silences the cue
// but not the piece. The X breaker shares the bomb's cue.
INSTANTIATE_TEST_SUITE_P(
    Specials, NextTest,
    ::testing::Values(NextCase{"r", T::DONUT_5_ROW_BREAKER, true, "r-", &AudioManager::playingColRowBreaker},
                      NextCase{"r", T::DONUT_5_ROW_BREAKER, false, "r-", nullptr},
                      NextCase{"g", T::DONUT_2_COLUMN_BREAKER, true, "g|",
                               &AudioManager::playingColRowBreaker},
                      NextCase{"o", T::DONUT_3_BOMB_BREAKER, true, "o*", &AudioManager::playingBomb},
                      NextCase{"p", T::DONUT_4_X_BREAKER, true, "px", &AudioManager::playingBomb},
                      NextCase{"b", T::DONUT_RAINBOW, true, "@", &AudioManager::playingRainbow}));

TEST_F(DestroyTest, EachKindShowsItsOwnExplosionEffect) {
    const std::pair<const char*, const char*> cases[] = {
        {"b", "Donut Explosion (Blue)(Clone)"},     {"gr", "Donut Explosion (Red)(Clone)"},
        {"ky", "Donut Explosion (Yellow)(Clone)"},  {"m", "Marshmallow Explosion(Clone)"},
        {"c2", "Chocolate Explosion(Clone)"},       {"@", "Rainbow(Clone)"},
        {"p/c", "Donut Explosion (Purple)(Clone)"}, // the cage breaking
    };
    for (const auto& [code, effect] : cases) {
        SCOPED_TRACE(code);
        engine.Run(1); // let earlier effects finish
        BuildBoard({std::string(code) + " ."});
        // Read before the destruction, while the piece is sure to exist.
        const Vec3 at = ItemAt(0, 0)->Object().Position();
        ItemAt(0, 0)->Destroy(false);
        engine.Frame();
        EXPECT_EQ(CountNamed(effect), 1);
        if (SceneObject* shown = engine->scene.Find(effect)) {
            EXPECT_EQ(shown->Position(), at);
        }
        // Each case builds its own board, so the old one is removed first.
        board->Object().Scene().Destroy(&board->Object());
        engine.Frame();
    }
}

TEST_F(DestroyTest, WorksWithoutHudOrSound) {
    // No audio manager, no HUD, no target icons: the rules still run to the end.
    BuildBoard({"b| g r", "o m c2"}, [](LevelLoader& l) {
        // Colour 3 is orange, the donut under the column breaker, so the blast meets the target of
        // 1.
        l.target1Type = TARGET_TYPE::DONUT, l.target1Color = 3, l.target1Amount = 1;
    });
    ItemAt(0, 0)->Destroy(false);
    ASSERT_TRUE(RunUntilDestroyed());
    EXPECT_EQ(board->target1Left, 0);
    engine.Run(2);
    // The marshmallow is outside the cleared column but next to the orange donut, and goes with
    // it. The chocolate beside the marshmallow stays at c2.
    EXPECT_EQ(Pieces(), (std::vector<std::string>{". g r", ". . c2"}));
    // A count left above zero here would mean the board still waits for a copy that was never
    // made.
    EXPECT_EQ(board->flyingItems, 0);
    EXPECT_EQ(CountNamed("Flying Donut"), 0);
}

} // namespace
} // namespace sprinkles::testing
