// Resource paths of the board: cells, tiles, borders, pieces and layers.

#include "core/configure.hpp"

#include <array>

namespace sprinkles {

namespace {

// Colour words in colour-number order (1 blue ... 6 yellow), lower case as piece templates use them.
constexpr std::array<const char*, 6> PIECE_COLOURS{"blue", "green", "orange", "purple", "red", "yellow"};

// Builds a piece path from the colour word and a suffix that brings its own leading underscore.
// Colour must be 1 to 6, because colour - 1 indexes the table without a range check. For example,
// 4 with "_x_breaker" gives "Prefabs/Parts/purple_x_breaker".
std::string Piece(int colour, const char* suffix) {
    return std::string("Prefabs/Parts/") + PIECE_COLOURS[colour - 1] + suffix;
}

// Holds the items folder in one place; the numbered overload below goes through it too, so moving
// the folder means changing only this line.
std::string ItemPath(const std::string& name) {
    return "Prefabs/Items/" + name;
}

// Joins stem and number with nothing between them, so the stem must end in its own underscore:
// "waffle_" with 2 gives "Prefabs/Items/waffle_2". The number is plain decimal without padding,
// and its range is left to the callers.
std::string ItemPath(const std::string& stem, int number) {
    return ItemPath(stem + std::to_string(number));
}

// Shared by whole tile templates and by the border folders, which pass a name ending in a slash.
std::string TileLayer(const char* name) {
    return std::string("Prefabs/PlayScene/TileLayer/") + name;
}

} // namespace

std::string Configure::NodePrefab() {
    return "Prefabs/PlayScene/Node";
}
std::string Configure::LightTilePrefab() {
    return TileLayer("LightTile");
}
std::string Configure::DarkTilePrefab() {
    return TileLayer("DarkTile");
}
std::string Configure::NoneTilePrefab() {
    return TileLayer("NoneTile");
}
// The four border operations return a folder prefix ending in a slash, not a complete template
// path: this one gives "Prefabs/PlayScene/TileLayer/Top/". The caller has to append the name of a
// border piece, without adding another slash.
std::string Configure::TileBorderTop() {
    return TileLayer("Top/");
}
std::string Configure::TileBorderBottom() {
    return TileLayer("Bottom/");
}
std::string Configure::TileBorderLeft() {
    return TileLayer("Left/");
}
std::string Configure::TileBorderRight() {
    return TileLayer("Right/");
}
// An empty suffix selects the plain piece, so colour 1 gives "Prefabs/Parts/blue". The special
// pieces below keep this base and only add to it.
std::string Configure::Donut1() {
    return Piece(1, "");
}
std::string Configure::Donut2() {
    return Piece(2, "");
}
std::string Configure::Donut3() {
    return Piece(3, "");
}
std::string Configure::Donut4() {
    return Piece(4, "");
}
std::string Configure::Donut5() {
    return Piece(5, "");
}
std::string Configure::Donut6() {
    return Piece(6, "");
}
// In each breaker family the digit in the operation's name is the colour number passed to Piece,
// so Donut5BombBreaker gives "Prefabs/Parts/red_bomb_breaker". Keep the two in step, since a
// mismatch would still compile and show the wrong colour.
std::string Configure::Donut1BombBreaker() {
    return Piece(1, "_bomb_breaker");
}
std::string Configure::Donut2BombBreaker() {
    return Piece(2, "_bomb_breaker");
}
std::string Configure::Donut3BombBreaker() {
    return Piece(3, "_bomb_breaker");
}
std::string Configure::Donut4BombBreaker() {
    return Piece(4, "_bomb_breaker");
}
std::string Configure::Donut5BombBreaker() {
    return Piece(5, "_bomb_breaker");
}
std::string Configure::Donut6BombBreaker() {
    return Piece(6, "_bomb_breaker");
}
// Column and row breakers have separate templates for every colour, unlike the striped effects,
// which have one per colour for both.
std::string Configure::Donut1ColumnBreaker() {
    return Piece(1, "_column_breaker");
}
std::string Configure::Donut2ColumnBreaker() {
    return Piece(2, "_column_breaker");
}
std::string Configure::Donut3ColumnBreaker() {
    return Piece(3, "_column_breaker");
}
std::string Configure::Donut4ColumnBreaker() {
    return Piece(4, "_column_breaker");
}
std::string Configure::Donut5ColumnBreaker() {
    return Piece(5, "_column_breaker");
}
std::string Configure::Donut6ColumnBreaker() {
    return Piece(6, "_column_breaker");
}
std::string Configure::Donut1RowBreaker() {
    return Piece(1, "_row_breaker");
}
std::string Configure::Donut2RowBreaker() {
    return Piece(2, "_row_breaker");
}
std::string Configure::Donut3RowBreaker() {
    return Piece(3, "_row_breaker");
}
std::string Configure::Donut4RowBreaker() {
    return Piece(4, "_row_breaker");
}
std::string Configure::Donut5RowBreaker() {
    return Piece(5, "_row_breaker");
}
std::string Configure::Donut6RowBreaker() {
    return Piece(6, "_row_breaker");
}
std::string Configure::Donut1XBreaker() {
    return Piece(1, "_x_breaker");
}
std::string Configure::Donut2XBreaker() {
    return Piece(2, "_x_breaker");
}
std::string Configure::Donut3XBreaker() {
    return Piece(3, "_x_breaker");
}
std::string Configure::Donut4XBreaker() {
    return Piece(4, "_x_breaker");
}
std::string Configure::Donut5XBreaker() {
    return Piece(5, "_x_breaker");
}
std::string Configure::Donut6XBreaker() {
    return Piece(6, "_x_breaker");
}
// Lies in the same folder as the coloured pieces but has no colour number, so it bypasses Piece,
// which would put a colour word in front.
std::string Configure::DonutRainbow() {
    return "Prefabs/Parts/rainbow";
}
std::string Configure::Marshmallow() {
    return ItemPath("marshmallow");
}
// The number is appended as a digit and never passes through the colour table, so the path reads
// "Prefabs/Items/gingerbread_1", not "blue".
std::string Configure::Gingerbread1() {
    return ItemPath("gingerbread_", 1);
}
std::string Configure::Gingerbread2() {
    return ItemPath("gingerbread_", 2);
}
std::string Configure::Gingerbread3() {
    return ItemPath("gingerbread_", 3);
}
std::string Configure::Gingerbread4() {
    return ItemPath("gingerbread_", 4);
}
std::string Configure::Gingerbread5() {
    return ItemPath("gingerbread_", 5);
}
std::string Configure::Gingerbread6() {
    return ItemPath("gingerbread_", 6);
}
// Takes the single-argument overload because "generic" stands where the digit would be; no number
// from the family above leads to this template.
std::string Configure::GingerbreadGeneric() {
    return ItemPath("gingerbread_generic");
}
// Here too the number is only the ending of the template name, and nothing in this path ties it to
// a colour.
std::string Configure::Chocolate1() {
    return ItemPath("chocolate_", 1);
}
std::string Configure::Chocolate2() {
    return ItemPath("chocolate_", 2);
}
std::string Configure::Chocolate3() {
    return ItemPath("chocolate_", 3);
}
std::string Configure::Chocolate4() {
    return ItemPath("chocolate_", 4);
}
std::string Configure::Chocolate5() {
    return ItemPath("chocolate_", 5);
}
std::string Configure::Chocolate6() {
    return ItemPath("chocolate_", 6);
}
std::string Configure::RockCandy1() {
    return ItemPath("rock_candy_", 1);
}
std::string Configure::RockCandy2() {
    return ItemPath("rock_candy_", 2);
}
std::string Configure::RockCandy3() {
    return ItemPath("rock_candy_", 3);
}
std::string Configure::RockCandy4() {
    return ItemPath("rock_candy_", 4);
}
std::string Configure::RockCandy5() {
    return ItemPath("rock_candy_", 5);
}
std::string Configure::RockCandy6() {
    return ItemPath("rock_candy_", 6);
}
// As with gingerbread, the generic form is a template of its own beside the six numbered ones.
std::string Configure::RockCandyGeneric() {
    return ItemPath("rock_candy_generic");
}
// Collectibles run from 1 to 20, well past the six colours, so these numbers must not be used to
// index the colour table.
std::string Configure::Collectible1() {
    return ItemPath("collectible_", 1);
}
std::string Configure::Collectible2() {
    return ItemPath("collectible_", 2);
}
std::string Configure::Collectible3() {
    return ItemPath("collectible_", 3);
}
std::string Configure::Collectible4() {
    return ItemPath("collectible_", 4);
}
std::string Configure::Collectible5() {
    return ItemPath("collectible_", 5);
}
std::string Configure::Collectible6() {
    return ItemPath("collectible_", 6);
}
std::string Configure::Collectible7() {
    return ItemPath("collectible_", 7);
}
std::string Configure::Collectible8() {
    return ItemPath("collectible_", 8);
}
std::string Configure::Collectible9() {
    return ItemPath("collectible_", 9);
}
// Two-digit numbers need no special handling: std::to_string gives "10", and the path becomes
// "Prefabs/Items/collectible_10". Template names must not be zero-padded, or the single-digit ones
// would not match.
std::string Configure::Collectible10() {
    return ItemPath("collectible_", 10);
}
std::string Configure::Collectible11() {
    return ItemPath("collectible_", 11);
}
std::string Configure::Collectible12() {
    return ItemPath("collectible_", 12);
}
std::string Configure::Collectible13() {
    return ItemPath("collectible_", 13);
}
std::string Configure::Collectible14() {
    return ItemPath("collectible_", 14);
}
std::string Configure::Collectible15() {
    return ItemPath("collectible_", 15);
}
std::string Configure::Collectible16() {
    return ItemPath("collectible_", 16);
}
std::string Configure::Collectible17() {
    return ItemPath("collectible_", 17);
}
std::string Configure::Collectible18() {
    return ItemPath("collectible_", 18);
}
std::string Configure::Collectible19() {
    return ItemPath("collectible_", 19);
}
std::string Configure::Collectible20() {
    return ItemPath("collectible_", 20);
}
// The box shares the "collectible_" beginning but ends in a word, so it is spelled out in full.
std::string Configure::CollectibleBox() {
    return ItemPath("collectible_box");
}
// This and the two generic breakers below live in the items folder, not with the coloured pieces
// in "Prefabs/Parts/", and they take no colour.
std::string Configure::ColumnRowBreaker() {
    return ItemPath("column_row_breaker");
}
std::string Configure::GenericBombBreaker() {
    return ItemPath("generic_bomb_breaker");
}
std::string Configure::GenericXBreaker() {
    return ItemPath("generic_x_breaker");
}
// Waffles have three numbered templates, so a caller that picks one by number must stay within 1
// to 3.
std::string Configure::Waffle1() {
    return ItemPath("waffle_", 1);
}
std::string Configure::Waffle2() {
    return ItemPath("waffle_", 2);
}
std::string Configure::Waffle3() {
    return ItemPath("waffle_", 3);
}
// The name keeps its number although there is just one cage, giving "Prefabs/Items/cage_1";
// dropping the digit would change the path.
std::string Configure::Cage1() {
    return ItemPath("cage_", 1);
}

} // namespace sprinkles
