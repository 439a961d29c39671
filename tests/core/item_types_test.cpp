/*
 * Pins the item numbering and the ItemKind functions that sort, convert and colour those numbers.
 * The functions take plain ints and keep no state between the calls made here, so no engine is
 * needed and the tests can run in any order. Donuts fill 3 to 26 in blocks of four per colour, in
 * the order plain, column, row, bomb, while the X breakers sit apart at 48 to 53. Conversions
 * therefore have to join two ranges, and much of the checking is about the numbers that border
 * them.
 */
#include "core/item_types.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace sprinkles {
namespace {

// Values are stored in level files and saves, so spot checks of each group of the numbering.
TEST(ItemTypes, NumberingIsFixed) {
    EXPECT_EQ(ITEM_TYPE::DONUT_RAMDOM, 1);
    // The fourth colour's block starts at 15, and the bomb breaker is three places on, at 18.
    // Inserting a value anywhere before it would shift this number.
    EXPECT_EQ(ITEM_TYPE::DONUT_4_BOMB_BREAKER, 18);
    EXPECT_EQ(ITEM_TYPE::MARSHMALLOW, 27);
    EXPECT_EQ(ITEM_TYPE::GINGERBREAD_6, 34);
    EXPECT_EQ(ITEM_TYPE::CHOCOLATE_1_LAYER, 35);
    EXPECT_EQ(ITEM_TYPE::ROCK_CANDY_RANDOM, 41);
    EXPECT_EQ(ITEM_TYPE::DONUT_1_X_BREAKER, 48);
    EXPECT_EQ(ITEM_TYPE::COLLECTIBLE_20, 73);
    EXPECT_EQ(TILE_TYPE::DARD_TILE, 3);
    EXPECT_EQ(TARGET_TYPE::ROCK_CANDY, 13);
    EXPECT_EQ(BOOSTER_TYPE::BEGIN_BOMB_BREAKER, 8);
    EXPECT_EQ(BREAKER_EFFECT::NONE, 6);
    EXPECT_EQ(SWAP_DIRECTION::LEFT, 4);
    EXPECT_EQ(MAP_LEVEL_STATUS::OPENED, 2);
}

// One input with the five answers expected for it. The input is an int because the functions
// accept numbers that are not valid item types too.
struct GetCase {
    int check;
    ITEM_TYPE column, row, bomb, x, donut;
};

TEST(ItemTypes, GetOperationsFollowTheDonutFamily) {
    using enum ITEM_TYPE;
    // Each row starts from a different kind of piece, since any member of a colour must lead to
    // the others. DONUT_3_X_BREAKER is 50, the third X breaker; colour 3 has its block at 11, so
    // the answers are column 12, row 13, bomb 14, X 50 and plain 11.
    const std::vector<GetCase> cases = {
        {DONUT_1, DONUT_1_COLUMN_BREAKER, DONUT_1_ROW_BREAKER, DONUT_1_BOMB_BREAKER, DONUT_1_X_BREAKER,
         DONUT_1},
        {DONUT_3_X_BREAKER, DONUT_3_COLUMN_BREAKER, DONUT_3_ROW_BREAKER, DONUT_3_BOMB_BREAKER,
         DONUT_3_X_BREAKER, DONUT_3},
        {DONUT_6_BOMB_BREAKER, DONUT_6_COLUMN_BREAKER, DONUT_6_ROW_BREAKER, DONUT_6_BOMB_BREAKER,
         DONUT_6_X_BREAKER, DONUT_6},
        {DONUT_2_ROW_BREAKER, DONUT_2_COLUMN_BREAKER, DONUT_2_ROW_BREAKER, DONUT_2_BOMB_BREAKER,
         DONUT_2_X_BREAKER, DONUT_2},
        {DONUT_5_COLUMN_BREAKER, DONUT_5_COLUMN_BREAKER, DONUT_5_ROW_BREAKER, DONUT_5_BOMB_BREAKER,
         DONUT_5_X_BREAKER, DONUT_5},
    };
    for (const GetCase& c : cases) {
        // Adds the input to a failure message, because five checks share one row.
        SCOPED_TRACE(c.check);
        EXPECT_EQ(ItemKind::GetColumnBreaker(c.check), c.column);
        EXPECT_EQ(ItemKind::GetRowBreaker(c.check), c.row);
        EXPECT_EQ(ItemKind::GetBombBreaker(c.check), c.bomb);
        EXPECT_EQ(ItemKind::GetXBreaker(c.check), c.x);
        EXPECT_EQ(ItemKind::GetDonut(c.check), c.donut);
    }
}

// Values inside 3..53 that are not donuts must not borrow a neighbour's colour.
TEST(ItemTypes, GetOperationsGiveNoneOutsideTheFamily) {
    using enum ITEM_TYPE;
    // The neighbours matter most: MARSHMALLOW at 27 follows the last bomb breaker at 26, while
    // ROCK_CANDY_6 at 47 and COLLECTIBLE_1 at 54 enclose the X breakers. The values -1, 74 and
    // 1000 lie outside the numbering and must also give NONE.
    const std::vector<int> others = {-1,
                                     NONE,
                                     DONUT_RAMDOM,
                                     DONUT_RAINBOW,
                                     MARSHMALLOW,
                                     GINGERBREAD_RANDOM,
                                     GINGERBREAD_2,
                                     CHOCOLATE_6_LAYER,
                                     ROCK_CANDY_RANDOM,
                                     ROCK_CANDY_6,
                                     COLLECTIBLE_1,
                                     COLLECTIBLE_20,
                                     74,
                                     1000};
    for (int v : others) {
        SCOPED_TRACE(v);
        EXPECT_EQ(ItemKind::GetColumnBreaker(v), NONE);
        EXPECT_EQ(ItemKind::GetRowBreaker(v), NONE);
        EXPECT_EQ(ItemKind::GetBombBreaker(v), NONE);
        EXPECT_EQ(ItemKind::GetXBreaker(v), NONE);
        EXPECT_EQ(ItemKind::GetDonut(v), NONE);
    }
}

TEST(ItemTypes, ColRowBreakerFollowsTheSwipe) {
    struct Case {
        Vec3 direction;
        ITEM_TYPE expected;
    };
    // A clearly sideways swipe gives the row breaker, whichever way it points. The column breaker
    // is the fallback, so it also covers no movement at all and an exact diagonal.
    const std::vector<Case> cases = {
        {{0.96f, 0, 0}, ITEM_TYPE::DONUT_4_ROW_BREAKER},
        {{-0.96f, 0.2f, 0}, ITEM_TYPE::DONUT_4_ROW_BREAKER},
        {{0, -0.96f, 0}, ITEM_TYPE::DONUT_4_COLUMN_BREAKER},
        {{0, 0, 0}, ITEM_TYPE::DONUT_4_COLUMN_BREAKER},
        {{0.5f, -0.5f, 0}, ITEM_TYPE::DONUT_4_COLUMN_BREAKER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.direction.x << "," << c.direction.y);
        EXPECT_EQ(ItemKind::GetColRowBreaker(ITEM_TYPE::DONUT_4, c.direction), c.expected);
    }
    // A clear sideways swipe does not help a piece without a colour family: the answer is still
    // NONE.
    EXPECT_EQ(ItemKind::GetColRowBreaker(ITEM_TYPE::MARSHMALLOW, {1, 0, 0}), ITEM_TYPE::NONE);
}

// Every value 0..73 against the predicates, compared with the ranges as a designer reads them.
TEST(ItemTypes, PredicatesOverEveryValue) {
    // Goes one step past both ends. At -1 and 74 the range predicates must be false, but Matchable
    // and Destroyable are true there because they only rule out certain kinds. A true answer from
    // them does not prove that the number is a real piece.
    for (int t = -1; t <= 74; ++t) {
        SCOPED_TRACE(t);
        const bool plain = t == 3 || t == 7 || t == 11 || t == 15 || t == 19 || t == 23;
        // The bounds are needed along with the remainder: 32 is also divisible by four but is a
        // gingerbread. The same holds for 29 in the row test and 30 in the bomb test.
        const bool column = t >= 4 && t <= 24 && t % 4 == 0;
        const bool row = t >= 5 && t <= 25 && t % 4 == 1;
        const bool bomb = t >= 6 && t <= 26 && t % 4 == 2;
        const bool x = t >= 48 && t <= 53;
        const bool chocolate = t >= 35 && t <= 40;
        const bool rock = t >= 42 && t <= 47;
        const bool collectible = t >= 54 && t <= 73;
        EXPECT_EQ(ItemKind::IsDonut(t), plain);
        EXPECT_EQ(ItemKind::IsColumnBreaker(t), column);
        EXPECT_EQ(ItemKind::IsRowBreaker(t), row);
        EXPECT_EQ(ItemKind::IsBombBreaker(t), bomb);
        EXPECT_EQ(ItemKind::IsXBreaker(t), x);
        // The rainbow donut, 2, is deliberately not part of this union.
        EXPECT_EQ(ItemKind::IsBreaker(t), column || row || bomb || x);
        EXPECT_EQ(ItemKind::IsGingerbread(t), t >= 29 && t <= 34);
        EXPECT_EQ(ItemKind::IsChocolate(t), chocolate);
        EXPECT_EQ(ItemKind::IsRockCandy(t), rock);
        EXPECT_EQ(ItemKind::IsCollectible(t), collectible);
        // Written as a list of exclusions, so a newly added number counts as matchable until it is
        // named here and in the function.
        EXPECT_EQ(ItemKind::Matchable(t), !(t == 2 || t == 27 || chocolate || rock || collectible));
        EXPECT_EQ(ItemKind::Destroyable(t), !collectible);
    }
}

TEST(ItemTypes, MovableMatchableDestroyableByKind) {
    struct Case {
        int type;
        CAGE_TYPE cage;
        bool movable, matchable, destroyable;
    };
    using enum ITEM_TYPE;
    // The two DONUT_2 rows differ only in the cage, which stops movement but not matching.
    // Chocolate and rock candy stay put even without a cage, and a collectible moves but can be
    // neither matched nor destroyed.
    const std::vector<Case> cases = {
        {CHOCOLATE_3_LAYER, CAGE_TYPE::NONE, false, false, true},
        {COLLECTIBLE_7, CAGE_TYPE::NONE, true, false, false},
        {DONUT_2, CAGE_TYPE::CAGE_1, false, true, true},
        {DONUT_2, CAGE_TYPE::NONE, true, true, true},
        {ROCK_CANDY_1, CAGE_TYPE::NONE, false, false, true},
        {DONUT_RAINBOW, CAGE_TYPE::NONE, true, false, true},
        {MARSHMALLOW, CAGE_TYPE::NONE, true, false, true},
        {GINGERBREAD_5, CAGE_TYPE::NONE, true, true, true},
        {DONUT_6_X_BREAKER, CAGE_TYPE::CAGE_1, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(ItemKind::Movable(c.type, c.cage), c.movable);
        EXPECT_EQ(ItemKind::Matchable(c.type), c.matchable);
        EXPECT_EQ(ItemKind::Destroyable(c.type), c.destroyable);
    }
}

TEST(ItemTypes, PlaceholdersAreNotConcretePieces) {
    EXPECT_FALSE(ItemKind::IsGingerbread(ITEM_TYPE::GINGERBREAD_RANDOM));
    EXPECT_FALSE(ItemKind::IsRockCandy(ITEM_TYPE::ROCK_CANDY_RANDOM));
    EXPECT_FALSE(ItemKind::IsDonut(ITEM_TYPE::DONUT_RAMDOM));
    // IsDonut means the plain piece only, although GetDonut accepts this breaker and returns its
    // donut.
    EXPECT_FALSE(ItemKind::IsDonut(ITEM_TYPE::DONUT_1_COLUMN_BREAKER));
    EXPECT_TRUE(ItemKind::IsBreaker(ITEM_TYPE::DONUT_1_COLUMN_BREAKER));
    EXPECT_FALSE(ItemKind::IsBreaker(ITEM_TYPE::DONUT_RAINBOW));
}

TEST(ItemTypes, ColourOfNewPieces) {
    struct Case {
        int type, color;
    };
    using enum ITEM_TYPE;
    // The colour is the place within the kind's own range. DONUT_3_BOMB_BREAKER is 14, which lies
    // in the third block of four counted from 3, hence 3. Collectibles are counted the same way up
    // to 20, so a result is not limited to the six colours. Kinds without a colour give 0.
    const std::vector<Case> cases = {
        {DONUT_1, 1},      {DONUT_3_BOMB_BREAKER, 3}, {DONUT_6_X_BREAKER, 6}, {GINGERBREAD_4, 4},
        {ROCK_CANDY_2, 2}, {COLLECTIBLE_1, 1},        {COLLECTIBLE_20, 20},   {DONUT_RAINBOW, 0},
        {MARSHMALLOW, 0},  {CHOCOLATE_6_LAYER, 0},    {GINGERBREAD_RANDOM, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(ItemKind::ColorOf(c.type), c.color) << c.type;
}

TEST(ItemTypes, ColourWords) {
    EXPECT_EQ(ItemKind::ColorWord(1), "blue");
    EXPECT_EQ(ItemKind::ColorWord(6), "yellow");
    EXPECT_EQ(ItemKind::ColorTitle(3), "Orange");
    // Numbers outside 1 to 6 give empty text, tested on both sides of the range.
    EXPECT_EQ(ItemKind::ColorWord(0), "");
    EXPECT_EQ(ItemKind::ColorTitle(7), "");
    EXPECT_EQ(ItemKind::ColorFromWord("purple"), 4);
    // The match is case sensitive, and an unknown word gives nullopt rather than colour 0.
    EXPECT_EQ(ItemKind::ColorFromWord("Purple"), std::nullopt);
    // A round trip: building a piece from a colour and asking for its colour must return the same
    // number for all three kinds.
    for (int c = 1; c <= 6; ++c) {
        EXPECT_EQ(ItemKind::ColorOf(ItemKind::DonutOfColor(c)), c);
        EXPECT_EQ(ItemKind::ColorOf(ItemKind::GingerbreadOfColor(c)), c);
        EXPECT_EQ(ItemKind::ColorOf(ItemKind::RockCandyOfColor(c)), c);
    }
    EXPECT_EQ(ItemKind::DonutOfColor(0), ITEM_TYPE::NONE);
}

} // namespace
} // namespace sprinkles
