// Layers and blockers: waffle, cage, marshmallow, chocolate and rock candy.

#include "board/destroy_fixture.hpp"
#include "board/layers.hpp"
#include "platform/components.hpp"

namespace sprinkles::testing {
namespace {

class BlockersTest : public DestroyFixture {
protected:
    float DestroyTime() const { return Configure::instance->destroyTime; }
};

// Waffle.

struct WaffleCase {
    const char* cell;
    WAFFLE_TYPE after; // NONE: the waffle is gone
};

class WaffleTest : public BlockersTest, public ::testing::WithParamInterface<WaffleCase> {};

TEST_P(WaffleTest, LosesOneLayerOnlyUnderDonutsBreakersAndRainbows) {
    BuildBoard({std::string(GetParam().cell) + " y"});
    DestroyAt(0, 0);
    Waffle* waffle = NodeAt(0, 0)->waffle.Get();
    if (GetParam().after == WAFFLE_TYPE::NONE) {
        EXPECT_EQ(waffle, nullptr);
        return;
    }
    ASSERT_NE(waffle, nullptr);
    EXPECT_EQ(waffle->type, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Layers, WaffleTest,
    ::testing::Values(WaffleCase{"b/3", WAFFLE_TYPE::WAFFLE_2}, WaffleCase{"b/2", WAFFLE_TYPE::WAFFLE_1},
                      WaffleCase{"b/1", WAFFLE_TYPE::NONE}, WaffleCase{"g|/3", WAFFLE_TYPE::WAFFLE_2},
                      WaffleCase{"@/2", WAFFLE_TYPE::WAFFLE_1}, WaffleCase{"ox/1", WAFFLE_TYPE::NONE},
                      // Obstacles and gingerbread leave the waffle as it was.
                      WaffleCase{"gr/3", WAFFLE_TYPE::WAFFLE_3}, WaffleCase{"m/2", WAFFLE_TYPE::WAFFLE_2},
                      WaffleCase{"c1/1", WAFFLE_TYPE::WAFFLE_1}, WaffleCase{"kb/3", WAFFLE_TYPE::WAFFLE_3}));

TEST_F(BlockersTest, ThinnerWaffleShowsTheThinnerPicture) {
    BuildBoard({"b/3 y"});
    DestroyAt(0, 0);
    const SpriteRenderer* sprite = NodeAt(0, 0)->waffle->Object().GetComponent<SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->sprite, engine->resources.LoadSprite("Sprites/Board/waffle_2"));
}

TEST_F(BlockersTest, WaffleUnderAnAreaLosesALayerPerPiece) {
    // Every donut of the column breaks its own waffle; the one beside the column keeps its layers.
    BuildBoard({"b|/3 g/3", "o/1 p", "r/2 y"});
    DestroyAt(0, 0);
    EXPECT_EQ(NodeAt(0, 0)->waffle->type, WAFFLE_TYPE::WAFFLE_2);
    EXPECT_FALSE(NodeAt(1, 0)->waffle);
    EXPECT_EQ(NodeAt(2, 0)->waffle->type, WAFFLE_TYPE::WAFFLE_1);
    EXPECT_EQ(NodeAt(0, 1)->waffle->type, WAFFLE_TYPE::WAFFLE_3);
}

// Cage.

TEST_F(BlockersTest, CagedPieceSurvivesAndIsProtectedForAMoment) {
    BuildBoard({"r/c g"});
    Ref<Item> piece = ItemAt(0, 0);
    piece->Destroy(false);
    // Only the cage goes: nothing shrinks, nothing scores.
    EXPECT_FALSE(NodeAt(0, 0)->cage);
    EXPECT_EQ(board->destroyingItems, 0);
    EXPECT_TRUE(piece->destroying);
    EXPECT_TRUE(piece->Movable());
    engine.Run(DestroyTime() * 0.5);
    piece->Destroy(false);
    EXPECT_EQ(board->destroyingItems, 0);
    engine.Run(DestroyTime() * 0.5 + 0.05);
    ASSERT_TRUE(piece);
    EXPECT_FALSE(piece->destroying);
    EXPECT_EQ(board->score, 0);
    piece->Destroy(false);
    EXPECT_EQ(board->destroyingItems, 1);
    ASSERT_TRUE(RunUntilDestroyed());
    EXPECT_EQ(ItemAt(0, 0), nullptr);
    EXPECT_EQ(board->score, POINTS_PER_PIECE);
}

TEST_F(BlockersTest, CageTakesTheHitWithoutTargetsOrExplosion) {
    // The caged red donut counts for no donut target and breaks no neighbour.
    BuildBoard({"r/c m", "kr g"}, [](LevelLoader& l) {
        l.target1Type = TARGET_TYPE::DONUT, l.target1Color = 5, l.target1Amount = 3;
        l.target2Type = TARGET_TYPE::CAGE, l.target2Amount = 2;
    });
    ItemAt(0, 0)->Destroy(false);
    engine.Run(0.5);
    EXPECT_EQ(board->target1Left, 3);
    EXPECT_EQ(board->target2Left, 1);
    EXPECT_EQ(Pieces(), (std::vector<std::string>{"r m", "kr g"}));
}

// Marshmallow, chocolate and rock candy hit by a destroyed neighbour.

TEST_F(BlockersTest, TwoNeighboursBreakAMarshmallowOnce) {
    BuildBoard({"b m g", "o p r"},
               [](LevelLoader& l) { l.target1Type = TARGET_TYPE::MARSHMALLOW, l.target1Amount = 5; });
    ItemAt(0, 0)->Destroy(false);
    ItemAt(0, 2)->Destroy(false);
    ASSERT_TRUE(RunUntilDestroyed());
    EXPECT_EQ(Pieces(), (std::vector<std::string>{". . .", "o p r"}));
    EXPECT_EQ(board->target1Left, 4);
    EXPECT_EQ(board->score, 3 * POINTS_PER_PIECE);
}

struct ChocolateCase {
    const char* before;
    const char* after;
};

class ChocolateTest : public BlockersTest, public ::testing::WithParamInterface<ChocolateCase> {};

TEST_P(ChocolateTest, OneHitTakesOneLayerOnTheSameNode) {
    BuildBoard({std::string(GetParam().before) + " y"});
    DestroyAt(0, 0);
    EXPECT_EQ(Pieces(), (std::vector<std::string>{std::string(GetParam().after) + " y"}));
    if (Item* left = ItemAt(0, 0)) {
        EXPECT_FALSE(left->destroying);
        EXPECT_EQ(left->Object().localScale, (Vec3{1, 1, 1}));
        EXPECT_EQ(left->Object().localPosition, board->NodeLocalPosition(0, 0));
    }
    EXPECT_EQ(board->score, POINTS_PER_PIECE);
}

// Five and six layers step down one layer per hit as well.
INSTANTIATE_TEST_SUITE_P(Layers, ChocolateTest,
                         ::testing::Values(ChocolateCase{"c1", "."}, ChocolateCase{"c2", "c1"},
                                           ChocolateCase{"c3", "c2"}, ChocolateCase{"c4", "c3"},
                                           ChocolateCase{"c5", "c4"}, ChocolateCase{"c6", "c5"}));

TEST_F(BlockersTest, NeighboursOfADestroyedPieceLoseALayer) {
    // A donut breaks the marshmallow above, the chocolate to its right and the rock candy of its own
    // colour below; the rock candy of another colour to its left stays.
    BuildBoard({"b m b", "kb r c3", "o kr g"});
    DestroyAt(1, 1);
    EXPECT_EQ(Pieces(), (std::vector<std::string>{"b . b", "kb . c2", "o . g"}));
}

struct RockCase {
    const char* donut;
    const char* rock;
    bool breaks;
};

class RockCandyTest : public BlockersTest, public ::testing::WithParamInterface<RockCase> {};

TEST_P(RockCandyTest, BreaksOnlyBesideItsOwnColour) {
    const RockCase& c = GetParam();
    BuildBoard({std::string(c.donut) + " " + c.rock});
    DestroyAt(0, 0);
    EXPECT_EQ(ItemAt(0, 1) == nullptr, c.breaks);
}

INSTANTIATE_TEST_SUITE_P(Colours, RockCandyTest,
                         ::testing::Values(RockCase{"r", "kr", true}, RockCase{"b", "kr", false},
                                           RockCase{"r-", "kr", true}, RockCase{"gr", "kr", false},
                                           RockCase{"@", "kr", false}, RockCase{"y*", "kb", true}));

TEST_F(BlockersTest, BlockersDoNotBreakEachOther) {
    // A marshmallow, a chocolate, a rock candy or a gingerbread destroyed breaks no neighbour.
    for (const char* piece : {"m", "c1", "kr", "gr"}) {
        SCOPED_TRACE(piece);
        BuildBoard({std::string(piece) + " m", "c2 kr"});
        DestroyAt(0, 0);
        EXPECT_EQ(Pieces(), (std::vector<std::string>{". m", "c2 kr"}));
        board->Object().Scene().Destroy(&board->Object());
        engine.Frame();
    }
}

TEST_F(BlockersTest, NoNeighbourBreaksDuringThePreWinAutoplay) {
    BuildBoard({"r m", "c2 kr"});
    board->state = GAME_STATE::PRE_WIN_AUTO_PLAYING;
    DestroyAt(0, 0);
    EXPECT_EQ(Pieces(), (std::vector<std::string>{". m", "c2 kr"}));
}

} // namespace
} // namespace sprinkles::testing
