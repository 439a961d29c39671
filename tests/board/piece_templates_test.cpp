/*
 * Checks the resource paths that the lookup functions give for effects, animations and pieces. The
 * table below calls them with valid and out-of-range arguments, and the loop then compares each
 * answer with its full path. Colours run from 1 to 6, so 0 and 7 give an empty path, as do piece
 * types outside the enum and those without a template.
 */
#include "board/piece_templates.hpp"
#include "core/item_types.hpp"

#include <gtest/gtest.h>

namespace sprinkles {
namespace {

TEST(PieceTemplates, EachTypeAndColourHasItsOwnPathAndTheRestNone) {
    using T = ITEM_TYPE;
    struct Case {
        // Held as strings, so the comparison is by text and not by address.
        std::string got, want;
    };
    // Asked twice and in mixed order: the paths are kept per table, and one table must never
    // answer for another of the same size.
    const Case cases[] = {
        {StripedEffect(2), "Effects/Striped (Green)"},
        {DonutExplosionEffect(1), "Effects/Donut Explosion (Blue)"},
        {BreakerExplosionEffect(6), "Effects/Explosion (Yellow)"},
        {StripeAnimation(3), "StripeAnim/StripeAnim3"},
        {BigStripeAnimation(3), "StripeAnim/BigStripeAnim3"},
        {DonutExplosionEffect(1), "Effects/Donut Explosion (Blue)"},
        {StripedEffect(2), "Effects/Striped (Green)"},
        {DonutExplosionEffect(0), ""},
        {StripedEffect(7), ""},
        {PieceTemplate(T::DONUT_1), "Prefabs/Parts/blue"},
        {PieceTemplate(T::DONUT_2_COLUMN_BREAKER), "Prefabs/Parts/green_column_breaker"},
        {PieceTemplate(T::DONUT_6_BOMB_BREAKER), "Prefabs/Parts/yellow_bomb_breaker"},
        {PieceTemplate(T::DONUT_RAINBOW), "Prefabs/Parts/rainbow"},
        {PieceTemplate(T::COLLECTIBLE_20), "Prefabs/Items/collectible_20"},
        {PieceTemplate(T::NONE), ""},
        {PieceTemplate(T::DONUT_RAMDOM), ""},
        {PieceTemplate(-1), ""},
        {PieceTemplate(T::COLLECTIBLE_20 + 1), ""},
    };
    // The answers were all collected before this loop, so a wrong one does not stop later lookups.
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.want);
}

} // namespace
} // namespace sprinkles
