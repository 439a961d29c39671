/*
 * Translates between the tile names used by tilesets and the numeric values stored in the level's
 * layers. One table of item names, built on first use, feeds the name lookup, the reverse lookup
 * and the list of known names, so an item added there reaches all three. Tiles, waffles and cages
 * are compared by hand instead, and their names are repeated in KnownTileNames. Unknown names give
 * the layer's NONE value, and NameBelongsToLayer turns that into a yes or no.
 */
#include "level/tile_names.hpp"

#include <array>

namespace sprinkles {

namespace {

// Indexed by the numeric value of LevelLayer, so the order here must follow that enumeration.
constexpr std::array<std::string_view, 4> layerNames = {"tile_layer", "waffle_layer", "item_layer",
                                                        "cage_layer"};

// Item tile names with their types, in the order the shared tileset lists them.
std::vector<std::pair<std::string, ITEM_TYPE>> BuildItemNames() {
    std::vector<std::pair<std::string, ITEM_TYPE>> names;
    auto add = [&](std::string name, int type) {
        names.emplace_back(std::move(name), static_cast<ITEM_TYPE>(type));
    };
    add("random_item", ITEM_TYPE::DONUT_RAMDOM);
    // Each colour owns four consecutive values: colour 1 has 3 to 6 and colour 6 has 23 to 26. The
    // x breakers lie apart, at 48 to 53.
    for (int c = 1; c <= 6; ++c) {
        const std::string word(ItemKind::ColorWord(c));
        add(word, 4 * c - 1);
        add(word + "_column_breaker", 4 * c);
        add(word + "_row_breaker", 4 * c + 1);
        add(word + "_bomb_breaker", 4 * c + 2);
        add(word + "_x_breaker", 47 + c);
    }
    add("rainbow", ITEM_TYPE::DONUT_RAINBOW);
    add("marshmallow", ITEM_TYPE::MARSHMALLOW);
    // Chocolate takes 35 to 40, rock candy below 42 to 47 and gingerbread 29 to 34, so the ranges
    // do not overlap.
    for (int n = 1; n <= 6; ++n)
        add("chocolate_" + std::to_string(n), 34 + n);
    add("generic_rock_candy", ITEM_TYPE::ROCK_CANDY_RANDOM);
    for (int c = 1; c <= 6; ++c)
        add(std::string(ItemKind::ColorWord(c)) + "_rock_candy", 41 + c);
    add("generic_gingerbread", ITEM_TYPE::GINGERBREAD_RANDOM);
    for (int c = 1; c <= 6; ++c)
        add(std::string(ItemKind::ColorWord(c)) + "_gingerbread", 28 + c);
    // Gives 54 to 73; the board picture subtracts the same 53 to print the number.
    for (int n = 1; n <= 20; ++n)
        add("collectible_" + std::to_string(n), 53 + n);
    return names;
}

const std::vector<std::pair<std::string, ITEM_TYPE>>& ItemNames() {
    static const auto names = BuildItemNames();
    return names;
}

// The transparent comparison std::less<> lets ItemTypeFromName search with a string_view without
// building a string first.
const std::map<std::string, ITEM_TYPE, std::less<>>& ItemNameIndex() {
    static const auto index = [] {
        std::map<std::string, ITEM_TYPE, std::less<>> m;
        for (const auto& [name, type] : ItemNames())
            m.emplace(name, type);
        return m;
    }();
    return index;
}

} // namespace

std::string_view LayerName(LevelLayer layer) {
    // There is no range check, so the layer must be one of the four listed.
    return layerNames[static_cast<int>(layer)];
}

// Needs an exact match; on failure layer keeps its former value.
bool LayerFromName(std::string_view name, LevelLayer& layer) {
    for (std::size_t k = 0; k < layerNames.size(); ++k)
        if (layerNames[k] == name) {
            layer = static_cast<LevelLayer>(k);
            return true;
        }
    return false;
}

// Cuts at the first dot after the last slash, so dots in folder names do not matter:
// "../items/red.png" gives "red", and "red.big.png" does too. A name without a dot is kept whole.
std::string TileNameFromImage(std::string_view imagePath) {
    const std::size_t slash = imagePath.rfind('/');
    std::string_view last = slash == std::string_view::npos ? imagePath : imagePath.substr(slash + 1);
    return std::string(last.substr(0, last.find('.')));
}

// "none_tile" gives NONE just as an unknown name does; NameBelongsToLayer is what tells them
// apart.
TILE_TYPE TileTypeFromName(std::string_view name) {
    if (name == "pass_through_tile")
        return TILE_TYPE::PASS_THROUGH;
    if (name == "light_tile")
        return TILE_TYPE::LIGHT_TILE;
    if (name == "dark_tile")
        return TILE_TYPE::DARD_TILE;
    return TILE_TYPE::NONE;
}

WAFFLE_TYPE WaffleTypeFromName(std::string_view name) {
    if (name == "waffle_1")
        return WAFFLE_TYPE::WAFFLE_1;
    if (name == "waffle_2")
        return WAFFLE_TYPE::WAFFLE_2;
    if (name == "waffle_3")
        return WAFFLE_TYPE::WAFFLE_3;
    return WAFFLE_TYPE::NONE;
}

CAGE_TYPE CageTypeFromName(std::string_view name) {
    return name == "cage_1" ? CAGE_TYPE::CAGE_1 : CAGE_TYPE::NONE;
}

ITEM_TYPE ItemTypeFromName(std::string_view name) {
    const auto& index = ItemNameIndex();
    const auto it = index.find(name);
    return it == index.end() ? ITEM_TYPE::NONE : it->second;
}

// The value means something only together with its layer, since each layer has its own
// enumeration. Zero stands for no match.
int LayerValueFromName(LevelLayer layer, std::string_view name) {
    switch (layer) {
    case LevelLayer::TILE:
        return TileTypeFromName(name);
    case LevelLayer::WAFFLE:
        return WaffleTypeFromName(name);
    case LevelLayer::ITEM:
        return ItemTypeFromName(name);
    case LevelLayer::CAGE:
        return CageTypeFromName(name);
    }
    return 0;
}

bool NameBelongsToLayer(LevelLayer layer, std::string_view name) {
    // "none_tile" is a valid name whose value is zero, so the value test alone would reject it.
    return LayerValueFromName(layer, name) != 0 || (layer == LevelLayer::TILE && name == "none_tile");
}

bool IsKnownTileName(std::string_view name) {
    for (LevelLayer layer : {LevelLayer::TILE, LevelLayer::WAFFLE, LevelLayer::ITEM, LevelLayer::CAGE})
        if (NameBelongsToLayer(layer, name))
            return true;
    return false;
}

// Searches the table from the start and returns an empty string for a type that has no entry.
std::string ItemTileName(ITEM_TYPE type) {
    for (const auto& [name, t] : ItemNames())
        if (t == type)
            return name;
    return "";
}

// Built once and then shared. Tile, waffle and cage names are written out here, so a new one must
// be added both here and in its lookup function above.
const std::vector<std::string>& KnownTileNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all = {"light_tile", "dark_tile", "none_tile", "pass_through_tile"};
        for (const auto& entry : ItemNames())
            all.push_back(entry.first);
        for (const char* extra : {"waffle_1", "waffle_2", "waffle_3", "cage_1"})
            all.emplace_back(extra);
        return all;
    }();
    return names;
}

} // namespace sprinkles
