#pragma once

#include "platform/math.hpp"

#include <optional>
#include <string>
#include <string_view>

// The game's vocabulary. Each enumeration is unscoped (its values read as plain ints in rule
// arithmetic such as "4 * color - 1") but lives in its own namespace so that every one of them can
// have a NONE; write ITEM_TYPE::DONUT_1, TILE_TYPE::NONE and so on. Turning an int back into a
// type needs a static_cast, and comparing two different enumerations is a compile error.
namespace sprinkles {

namespace item_type {
// Every kind of piece; the values are stored in level files and computed with by the rules.
enum ITEM_TYPE : int {
    NONE = 0,
    DONUT_RAMDOM = 1,
    DONUT_RAINBOW = 2,
    DONUT_1 = 3,
    DONUT_1_COLUMN_BREAKER = 4,
    DONUT_1_ROW_BREAKER = 5,
    DONUT_1_BOMB_BREAKER = 6,
    DONUT_2 = 7,
    DONUT_2_COLUMN_BREAKER = 8,
    DONUT_2_ROW_BREAKER = 9,
    DONUT_2_BOMB_BREAKER = 10,
    DONUT_3 = 11,
    DONUT_3_COLUMN_BREAKER = 12,
    DONUT_3_ROW_BREAKER = 13,
    DONUT_3_BOMB_BREAKER = 14,
    DONUT_4 = 15,
    DONUT_4_COLUMN_BREAKER = 16,
    DONUT_4_ROW_BREAKER = 17,
    DONUT_4_BOMB_BREAKER = 18,
    DONUT_5 = 19,
    DONUT_5_COLUMN_BREAKER = 20,
    DONUT_5_ROW_BREAKER = 21,
    DONUT_5_BOMB_BREAKER = 22,
    DONUT_6 = 23,
    DONUT_6_COLUMN_BREAKER = 24,
    DONUT_6_ROW_BREAKER = 25,
    DONUT_6_BOMB_BREAKER = 26,
    MARSHMALLOW = 27,
    GINGERBREAD_RANDOM = 28,
    GINGERBREAD_1 = 29,
    GINGERBREAD_2 = 30,
    GINGERBREAD_3 = 31,
    GINGERBREAD_4 = 32,
    GINGERBREAD_5 = 33,
    GINGERBREAD_6 = 34,
    CHOCOLATE_1_LAYER = 35,
    CHOCOLATE_2_LAYER = 36,
    CHOCOLATE_3_LAYER = 37,
    CHOCOLATE_4_LAYER = 38,
    CHOCOLATE_5_LAYER = 39,
    CHOCOLATE_6_LAYER = 40,
    ROCK_CANDY_RANDOM = 41,
    ROCK_CANDY_1 = 42,
    ROCK_CANDY_2 = 43,
    ROCK_CANDY_3 = 44,
    ROCK_CANDY_4 = 45,
    ROCK_CANDY_5 = 46,
    ROCK_CANDY_6 = 47,
    DONUT_1_X_BREAKER = 48,
    DONUT_2_X_BREAKER = 49,
    DONUT_3_X_BREAKER = 50,
    DONUT_4_X_BREAKER = 51,
    DONUT_5_X_BREAKER = 52,
    DONUT_6_X_BREAKER = 53,
    COLLECTIBLE_1 = 54,
    COLLECTIBLE_2 = 55,
    COLLECTIBLE_3 = 56,
    COLLECTIBLE_4 = 57,
    COLLECTIBLE_5 = 58,
    COLLECTIBLE_6 = 59,
    COLLECTIBLE_7 = 60,
    COLLECTIBLE_8 = 61,
    COLLECTIBLE_9 = 62,
    COLLECTIBLE_10 = 63,
    COLLECTIBLE_11 = 64,
    COLLECTIBLE_12 = 65,
    COLLECTIBLE_13 = 66,
    COLLECTIBLE_14 = 67,
    COLLECTIBLE_15 = 68,
    COLLECTIBLE_16 = 69,
    COLLECTIBLE_17 = 70,
    COLLECTIBLE_18 = 71,
    COLLECTIBLE_19 = 72,
    COLLECTIBLE_20 = 73,
};
} // namespace item_type
using item_type::ITEM_TYPE;

namespace tile_type {
// What a cell is: absent, a gap pieces fall through, or a playable cell drawn light or dark.
enum TILE_TYPE : int { NONE = 0, PASS_THROUGH = 1, LIGHT_TILE = 2, DARD_TILE = 3 };
} // namespace tile_type
using tile_type::TILE_TYPE;

namespace waffle_type {
// Waffle layers left under a cell.
enum WAFFLE_TYPE : int { NONE = 0, WAFFLE_1 = 1, WAFFLE_2 = 2, WAFFLE_3 = 3 };
} // namespace waffle_type
using waffle_type::WAFFLE_TYPE;

namespace cage_type {
// A cage over a cell's piece.
enum CAGE_TYPE : int { NONE = 0, CAGE_1 = 1 };
} // namespace cage_type
using cage_type::CAGE_TYPE;

namespace target_type {
// Kind of a level target; level files store these numbers.
enum TARGET_TYPE : int {
    NONE = 0,
    SCORE = 1,
    DONUT = 2,
    MARSHMALLOW = 3,
    WAFFLE = 4,
    COLLECTIBLE = 5,
    COLUMN_ROW_BREAKER = 6,
    BOMB_BREAKER = 7,
    X_BREAKER = 8,
    CAGE = 9,
    RAINBOW = 10,
    GINGERBREAD = 11,
    CHOCOLATE = 12,
    ROCK_CANDY = 13,
};
} // namespace target_type
using target_type::TARGET_TYPE;

namespace booster_type {
// Boosters: 1-5 are armed during play, 6-8 are bought before a level starts.
enum BOOSTER_TYPE : int {
    NONE = 0,
    SINGLE_BREAKER = 1,
    COLUMN_BREAKER = 2,
    ROW_BREAKER = 3,
    RAINBOW_BREAKER = 4,
    OVEN_BREAKER = 5,
    BEGIN_FIVE_MOVES = 6,
    BEGIN_RAINBOW_BREAKER = 7,
    BEGIN_BOMB_BREAKER = 8,
};
} // namespace booster_type
using booster_type::BOOSTER_TYPE;

namespace find_direction {
// Which lines a match scan follows: both, horizontal only or vertical only.
enum FIND_DIRECTION : int { NONE = 0, ROW = 1, COLUMN = 2 };
} // namespace find_direction
using find_direction::FIND_DIRECTION;

namespace breaker_effect {
// Explosion variant of a special piece, set by special-with-special swaps.
enum BREAKER_EFFECT : int {
    NORMAL = 0,
    BIG_ROW_BREAKER = 1,
    BIG_COLUMN_BREAKER = 2,
    CROSS = 3,
    CROSS_X_BREAKER = 4,
    BOMB_X_BREAKER = 5,
    NONE = 6,
};
} // namespace breaker_effect
using breaker_effect::BREAKER_EFFECT;

namespace swap_direction {
// Direction of a swipe.
enum SWAP_DIRECTION : int { NONE = 0, TOP = 1, RIGHT = 2, BOTTOM = 3, LEFT = 4 };
} // namespace swap_direction
using swap_direction::SWAP_DIRECTION;

namespace map_level_status {
// State of a level button on the map.
enum MAP_LEVEL_STATUS : int { LOCKED = 0, CURRENT = 1, OPENED = 2 };
} // namespace map_level_status
using map_level_status::MAP_LEVEL_STATUS;

// Classification of piece types: pure functions of a type value, shared by the item, the board
// rules, the level loader and the tools.
struct ItemKind {
    // True for a plain donut of any colour (breakers excluded).
    static bool IsDonut(int type);
    // True for a gingerbread man of a colour (the random placeholder excluded).
    static bool IsGingerbread(int type);
    // True for a marshmallow.
    static bool IsMarshmallow(int type);
    // True for chocolate with any number of layers.
    static bool IsChocolate(int type);
    // True for rock candy of a colour (the random placeholder excluded).
    static bool IsRockCandy(int type);
    // True for a collectible.
    static bool IsCollectible(int type);
    // True when the type takes part in lines of its colour.
    static bool Matchable(int type);
    // True when the type can be destroyed on the board; collectibles only leave at exits.
    static bool Destroyable(int type);
    // True when a piece of the type may be swapped, given the cage over its node.
    static bool Movable(int type, CAGE_TYPE cage);

    // True for a column breaker.
    static bool IsColumnBreaker(int check);
    // True for a row breaker.
    static bool IsRowBreaker(int check);
    // True for a bomb breaker.
    static bool IsBombBreaker(int check);
    // True for an X breaker.
    static bool IsXBreaker(int check);
    // True for any of the four breaker kinds; the rainbow piece is not one.
    static bool IsBreaker(int check);

    // The colour 1..6 of a donut-family value (plain or any breaker), 0 for anything else.
    static int DonutFamilyColor(int check);
    // The column breaker of the value's donut colour, or NONE.
    static ITEM_TYPE GetColumnBreaker(int check);
    // The row breaker of the value's donut colour, or NONE.
    static ITEM_TYPE GetRowBreaker(int check);
    // The bomb breaker of the value's donut colour, or NONE.
    static ITEM_TYPE GetBombBreaker(int check);
    // The X breaker of the value's donut colour, or NONE.
    static ITEM_TYPE GetXBreaker(int check);
    // The plain donut of the value's donut colour, or NONE.
    static ITEM_TYPE GetDonut(int check);
    // A row breaker for a mostly horizontal swipe, otherwise a column breaker, of the value's colour.
    static ITEM_TYPE GetColRowBreaker(int check, Vec3 direction);

    // The colour a new piece of the type gets: its donut, gingerbread or rock candy colour, a
    // collectible's number, 0 for the rest.
    static int ColorOf(int type);
    // The plain donut of a colour 1..6, or NONE.
    static ITEM_TYPE DonutOfColor(int color);
    // The gingerbread man of a colour 1..6, or NONE.
    static ITEM_TYPE GingerbreadOfColor(int color);
    // The rock candy of a colour 1..6, or NONE.
    static ITEM_TYPE RockCandyOfColor(int color);

    // "blue" .. "yellow" for colours 1..6; empty for any other value.
    static std::string_view ColorWord(int color);
    // "Blue" .. "Yellow" for colours 1..6, as resource names spell them; empty otherwise.
    static std::string_view ColorTitle(int color);
    // The colour 1..6 of a lower-case colour word.
    static std::optional<int> ColorFromWord(std::string_view word);
};

// Inline: the rules ask these of every cell in every scan of the board.
inline bool ItemKind::IsDonut(int type) {
    return type >= 3 && type <= 26 && (type + 1) % 4 == 0;
}
inline bool ItemKind::IsGingerbread(int type) {
    return type >= 29 && type <= 34;
}
inline bool ItemKind::IsMarshmallow(int type) {
    return type == ITEM_TYPE::MARSHMALLOW;
}
inline bool ItemKind::IsChocolate(int type) {
    return type >= 35 && type <= 40;
}
inline bool ItemKind::IsRockCandy(int type) {
    return type >= 42 && type <= 47;
}
inline bool ItemKind::IsCollectible(int type) {
    return type >= 54 && type <= 73;
}
inline bool ItemKind::Matchable(int type) {
    return type != ITEM_TYPE::DONUT_RAINBOW && !IsMarshmallow(type) && !IsChocolate(type) &&
           !IsRockCandy(type) && !IsCollectible(type);
}
inline bool ItemKind::Destroyable(int type) {
    return !IsCollectible(type);
}
inline bool ItemKind::Movable(int type, CAGE_TYPE cage) {
    return !IsChocolate(type) && !IsRockCandy(type) && cage != CAGE_TYPE::CAGE_1;
}
inline bool ItemKind::IsColumnBreaker(int check) {
    return check >= 4 && check <= 24 && check % 4 == 0;
}
inline bool ItemKind::IsRowBreaker(int check) {
    return check >= 5 && check <= 25 && check % 4 == 1;
}
inline bool ItemKind::IsBombBreaker(int check) {
    return check >= 6 && check <= 26 && check % 4 == 2;
}
inline bool ItemKind::IsXBreaker(int check) {
    return check >= 48 && check <= 53;
}
inline bool ItemKind::IsBreaker(int check) {
    return IsColumnBreaker(check) || IsRowBreaker(check) || IsBombBreaker(check) || IsXBreaker(check);
}

} // namespace sprinkles
