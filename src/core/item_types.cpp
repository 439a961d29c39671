/*
 * Converts between piece values and colours by arithmetic on the ITEM_TYPE numbering. A table
 * built at compile time gives a donut-family value its colour, and the breaker getters feed that
 * colour into a formula for the wanted sibling. Other helpers turn a colour into a piece or a
 * word, and input out of range yields NONE, 0 or an empty result. Renumbering the enumeration
 * breaks these formulas.
 */
#include "core/item_types.hpp"

#include <array>

namespace sprinkles {

namespace {

constexpr std::array<std::string_view, 6> colorWords = {"blue", "green", "orange", "purple", "red", "yellow"};
constexpr std::array<std::string_view, 6> colorTitles = {"Blue",   "Green", "Orange",
                                                         "Purple", "Red",   "Yellow"};

// Donut colour of every value from 0 to 53: the four consecutive values 4c-1 .. 4c+2 and the X
// breaker 47+c. Marshmallow, gingerbread, chocolate and rock candy sit inside the range with no colour.
constexpr std::array<int, 54> BuildFamilyColors() {
    std::array<int, 54> colors{};
    for (int c = 1; c <= 6; ++c) {
        // For c = 2 this fills 7 to 10 (plain, column, row, bomb), and the line after the loop
        // fills 49, the X breaker.
        for (int k = -1; k <= 2; ++k)
            colors[4 * c + k] = c;
        colors[47 + c] = c;
    }
    return colors;
}
constexpr std::array<int, 54> familyColors = BuildFamilyColors();

bool InRange(int v, int lo, int hi) {
    return v >= lo && v <= hi;
}

} // namespace

int ItemKind::DonutFamilyColor(int check) {
    // The range test also keeps the index inside the 54-entry table, so callers may pass arbitrary
    // ints.
    return InRange(check, 3, 53) ? familyColors[check] : 0;
}

namespace {
// Applies a formula to the donut colour of a value; NONE when the value has none.
template <typename Formula> ITEM_TYPE FromFamily(int check, Formula formula) {
    const int c = ItemKind::DonutFamilyColor(check);
    return c == 0 ? ITEM_TYPE::NONE : static_cast<ITEM_TYPE>(formula(c));
}
} // namespace

ITEM_TYPE ItemKind::GetColumnBreaker(int check) {
    return FromFamily(check, [](int c) { return 4 * c; });
}
ITEM_TYPE ItemKind::GetRowBreaker(int check) {
    return FromFamily(check, [](int c) { return 4 * c + 1; });
}
ITEM_TYPE ItemKind::GetBombBreaker(int check) {
    return FromFamily(check, [](int c) { return 4 * c + 2; });
}
ITEM_TYPE ItemKind::GetXBreaker(int check) {
    return FromFamily(check, [](int c) { return 47 + c; });
}
ITEM_TYPE ItemKind::GetDonut(int check) {
    return FromFamily(check, [](int c) { return 4 * c - 1; });
}

ITEM_TYPE ItemKind::GetColRowBreaker(int check, Vec3 direction) {
    // A tie, including a zero direction, falls through to the column breaker.
    if (std::fabs(direction.x) > std::fabs(direction.y))
        return GetRowBreaker(check);
    return GetColumnBreaker(check);
}

int ItemKind::ColorOf(int type) {
    if (const int c = DonutFamilyColor(type); c != 0)
        return c;
    // Each offset is one below the first value of its group: gingerbread 31 gives 3, rock candy 44
    // gives 3 and collectible 73 gives 20.
    if (IsGingerbread(type))
        return type - 28;
    if (IsRockCandy(type))
        return type - 41;
    if (IsCollectible(type))
        return type - 53;
    return 0;
}

ITEM_TYPE ItemKind::DonutOfColor(int color) {
    return InRange(color, 1, 6) ? static_cast<ITEM_TYPE>(4 * color - 1) : ITEM_TYPE::NONE;
}
ITEM_TYPE ItemKind::GingerbreadOfColor(int color) {
    return InRange(color, 1, 6) ? static_cast<ITEM_TYPE>(28 + color) : ITEM_TYPE::NONE;
}
ITEM_TYPE ItemKind::RockCandyOfColor(int color) {
    return InRange(color, 1, 6) ? static_cast<ITEM_TYPE>(41 + color) : ITEM_TYPE::NONE;
}

std::string_view ItemKind::ColorWord(int color) {
    return InRange(color, 1, 6) ? colorWords[color - 1] : "";
}
std::string_view ItemKind::ColorTitle(int color) {
    return InRange(color, 1, 6) ? colorTitles[color - 1] : "";
}

std::optional<int> ItemKind::ColorFromWord(std::string_view word) {
    for (int c = 1; c <= 6; ++c)
        if (colorWords[c - 1] == word)
            return c;
    return std::nullopt;
}

} // namespace sprinkles
