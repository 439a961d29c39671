#pragma once

#include "core/item_types.hpp"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace sprinkles {

// Tile id (decimal text, from 0) to tile name, as a level's tileset gives them.
using TileNames = std::map<std::string, std::string>;

// The four cell layers of a level document.
enum class LevelLayer { TILE, WAFFLE, ITEM, CAGE };

// Layer names as level documents spell them.
std::string_view LayerName(LevelLayer layer);
// The layer a document layer name denotes, if it is one of the four.
bool LayerFromName(std::string_view name, LevelLayer& layer);

// The tile a tileset image path names: its last segment cut at the first dot.
std::string TileNameFromImage(std::string_view imagePath);

// Tile names of the tile layer; names not listed give NONE.
TILE_TYPE TileTypeFromName(std::string_view name);
// Tile names of the waffle layer; names not listed give NONE.
WAFFLE_TYPE WaffleTypeFromName(std::string_view name);
// Tile names of the cage layer; names not listed give NONE.
CAGE_TYPE CageTypeFromName(std::string_view name);
// Tile names of the item layer; names not listed give NONE.
ITEM_TYPE ItemTypeFromName(std::string_view name);
// The value a tile name gives in a layer, as an int.
int LayerValueFromName(LevelLayer layer, std::string_view name);
// True when the name means something in the layer (none_tile counts for the tile layer).
bool NameBelongsToLayer(LevelLayer layer, std::string_view name);
// True when the name means something in any layer.
bool IsKnownTileName(std::string_view name);

// The item-layer tile name of a type ("green_row_breaker"); empty for NONE.
std::string ItemTileName(ITEM_TYPE type);
// Every tile name the loader knows, tiles first, then pieces, waffles and cages. This is also the
// id order of the shared tileset (id = index), which every level file uses: the game keeps the
// first name it sees for an id, so all levels must agree on it.
const std::vector<std::string>& KnownTileNames();

} // namespace sprinkles
