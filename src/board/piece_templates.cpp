/*
 * Turns piece types and colour numbers into the resource paths of their templates. Tables of
 * Configure functions, ordered by colour, layer count or collectible number, are the source;
 * BuildPieceTemplate picks the table and the place in it from the numeric layout of ITEM_TYPE.
 * Each public function fills its own array of finished strings on its first call and afterwards
 * only indexes it. Results are references to strings that live until the program ends, and a
 * number out of range gives a shared empty string.
 */
#include "board/piece_templates.hpp"

#include "core/configure.hpp"
#include "core/item_types.hpp"

#include <array>

namespace sprinkles {

namespace {
using PathFn = std::string (*)();

// N is deduced from the table, so the range check follows the table's length. Numbers start at 1
// and array places at 0: color 1 reads table[0], while 0 or N + 1 gives an empty string. For
// chocolates and collectibles the number passed as color is a layer count or a collectible number.
template <std::size_t N> std::string ByColor(const PathFn (&table)[N], int color) {
    return color >= 1 && color <= static_cast<int>(N) ? table[color - 1]() : std::string{};
}

// The order of entries is the mapping in this and the following tables: place k belongs to number
// k + 1, so moving an entry gives a piece another colour's template.
const PathFn DONUTS[] = {Configure::Donut1, Configure::Donut2, Configure::Donut3,
                         Configure::Donut4, Configure::Donut5, Configure::Donut6};
const PathFn COLUMNS[] = {Configure::Donut1ColumnBreaker, Configure::Donut2ColumnBreaker,
                          Configure::Donut3ColumnBreaker, Configure::Donut4ColumnBreaker,
                          Configure::Donut5ColumnBreaker, Configure::Donut6ColumnBreaker};
const PathFn ROWS[] = {Configure::Donut1RowBreaker, Configure::Donut2RowBreaker, Configure::Donut3RowBreaker,
                       Configure::Donut4RowBreaker, Configure::Donut5RowBreaker, Configure::Donut6RowBreaker};
const PathFn BOMBS[] = {Configure::Donut1BombBreaker, Configure::Donut2BombBreaker,
                        Configure::Donut3BombBreaker, Configure::Donut4BombBreaker,
                        Configure::Donut5BombBreaker, Configure::Donut6BombBreaker};
const PathFn XS[] = {Configure::Donut1XBreaker, Configure::Donut2XBreaker, Configure::Donut3XBreaker,
                     Configure::Donut4XBreaker, Configure::Donut5XBreaker, Configure::Donut6XBreaker};
const PathFn GINGERBREADS[] = {Configure::Gingerbread1, Configure::Gingerbread2, Configure::Gingerbread3,
                               Configure::Gingerbread4, Configure::Gingerbread5, Configure::Gingerbread6};
const PathFn CHOCOLATES[] = {Configure::Chocolate1, Configure::Chocolate2, Configure::Chocolate3,
                             Configure::Chocolate4, Configure::Chocolate5, Configure::Chocolate6};
const PathFn ROCK_CANDIES[] = {Configure::RockCandy1, Configure::RockCandy2, Configure::RockCandy3,
                               Configure::RockCandy4, Configure::RockCandy5, Configure::RockCandy6};
// Here the names carry colours instead of numbers, so the order fixes them: 1 is blue, 2 green, 3
// orange, 4 purple, 5 red and 6 yellow.
const PathFn DONUT_EXPLOSIONS[] = {Configure::BlueDonutExplosion,   Configure::GreenDonutExplosion,
                                   Configure::OrangeDonutExplosion, Configure::PurpleDonutExplosion,
                                   Configure::RedDonutExplosion,    Configure::YellowDonutExplosion};
const PathFn BREAKER_EXPLOSIONS[] = {Configure::BreakerExplosion1, Configure::BreakerExplosion2,
                                     Configure::BreakerExplosion3, Configure::BreakerExplosion4,
                                     Configure::BreakerExplosion5, Configure::BreakerExplosion6};
const PathFn STRIPED[] = {Configure::ColRowBreaker1, Configure::ColRowBreaker2, Configure::ColRowBreaker3,
                          Configure::ColRowBreaker4, Configure::ColRowBreaker5, Configure::ColRowBreaker6};
const PathFn STRIPES[] = {Configure::ColumnBreakerAnimation1, Configure::ColumnBreakerAnimation2,
                          Configure::ColumnBreakerAnimation3, Configure::ColumnBreakerAnimation4,
                          Configure::ColumnBreakerAnimation5, Configure::ColumnBreakerAnimation6};
const PathFn BIG_STRIPES[] = {Configure::BigColumnBreakerAnimation1, Configure::BigColumnBreakerAnimation2,
                              Configure::BigColumnBreakerAnimation3, Configure::BigColumnBreakerAnimation4,
                              Configure::BigColumnBreakerAnimation5, Configure::BigColumnBreakerAnimation6};
const PathFn COLLECTIBLES[] = {
    Configure::Collectible1,  Configure::Collectible2,  Configure::Collectible3,  Configure::Collectible4,
    Configure::Collectible5,  Configure::Collectible6,  Configure::Collectible7,  Configure::Collectible8,
    Configure::Collectible9,  Configure::Collectible10, Configure::Collectible11, Configure::Collectible12,
    Configure::Collectible13, Configure::Collectible14, Configure::Collectible15, Configure::Collectible16,
    Configure::Collectible17, Configure::Collectible18, Configure::Collectible19, Configure::Collectible20};

// The arithmetic below relies on the values of ITEM_TYPE; renumbering the enum means changing the
// divisors and offsets here too.
std::string BuildPieceTemplate(int type) {
    using T = ITEM_TYPE;
    if (type == T::DONUT_RAINBOW)
        return Configure::DonutRainbow();
    if (type == T::MARSHMALLOW)
        return Configure::Marshmallow();
    // Donut types come in groups of four per colour: plain, column, row, bomb. Adding 1 lines the
    // groups up with multiples of four, so the quotient is the colour and the remainder the kind.
    // Type 3 gives 4 / 4 = 1 with remainder 0, the plain donut of colour 1; type 9 gives 10 / 4 =
    // 2 with remainder 2, the row breaker of colour 2.
    if (type >= T::DONUT_1 && type <= T::DONUT_6_BOMB_BREAKER) {
        const int color = (type + 1) / 4;
        switch ((type + 1) % 4) {
        case 0:
            return ByColor(DONUTS, color);
        case 1:
            return ByColor(COLUMNS, color);
        case 2:
            return ByColor(ROWS, color);
        default:
            return ByColor(BOMBS, color);
        }
    }
    // Each offset from here on is one less than the first type of its family, so that the first
    // member becomes number 1: gingerbread type 29 gives 29 - 28 = 1 and type 34 gives 6.
    if (type >= T::GINGERBREAD_1 && type <= T::GINGERBREAD_6)
        return ByColor(GINGERBREADS, type - 28);
    if (type >= T::CHOCOLATE_1_LAYER && type <= T::CHOCOLATE_6_LAYER)
        return ByColor(CHOCOLATES, type - 34);
    if (type >= T::ROCK_CANDY_1 && type <= T::ROCK_CANDY_6)
        return ByColor(ROCK_CANDIES, type - 41);
    if (type >= T::DONUT_1_X_BREAKER && type <= T::DONUT_6_X_BREAKER)
        return ByColor(XS, type - 47);
    if (type >= T::COLLECTIBLE_1 && type <= T::COLLECTIBLE_20)
        return ByColor(COLLECTIBLES, type - 53);
    // Types between the families, such as 41, end up here and get no template.
    return {};
}

// Functions that return a reference need an empty string that outlives the call; a local one would
// dangle.
const std::string NO_PATH;

// A colour table's paths built once: a refill asks for one per new piece and effect.
template <std::size_t N> std::array<std::string, N> PathsOf(const PathFn (&table)[N]) {
    std::array<std::string, N> all;
    for (std::size_t k = 0; k < N; ++k)
        all[k] = table[k]();
    return all;
}

template <std::size_t N> const std::string& Pick(const std::array<std::string, N>& paths, int color) {
    return color >= 1 && color <= static_cast<int>(N) ? paths[color - 1] : NO_PATH;
}
} // namespace

const std::string& PieceTemplate(int type) {
    // One more than the highest type, so that a type can be used directly as an index.
    constexpr int TYPES = ITEM_TYPE::COLLECTIBLE_20 + 1;
    // The lambda runs once, on the first call, and the language makes other threads wait until the
    // array is complete. After that a lookup builds no string.
    static const auto paths = [] {
        std::array<std::string, TYPES> all;
        for (int t = 0; t < TYPES; ++t)
            all[t] = BuildPieceTemplate(t);
        return all;
    }();
    return type >= 0 && type < TYPES ? paths[type] : NO_PATH;
}

// This and the four functions below differ only in their table. Each instantiation of PathsOf
// takes its size from that table, and Pick checks the colour against the same size.
const std::string& DonutExplosionEffect(int color) {
    static const auto paths = PathsOf(DONUT_EXPLOSIONS);
    return Pick(paths, color);
}
const std::string& BreakerExplosionEffect(int color) {
    static const auto paths = PathsOf(BREAKER_EXPLOSIONS);
    return Pick(paths, color);
}
const std::string& StripedEffect(int color) {
    static const auto paths = PathsOf(STRIPED);
    return Pick(paths, color);
}
const std::string& StripeAnimation(int color) {
    static const auto paths = PathsOf(STRIPES);
    return Pick(paths, color);
}
const std::string& BigStripeAnimation(int color) {
    static const auto paths = PathsOf(BIG_STRIPES);
    return Pick(paths, color);
}

} // namespace sprinkles
