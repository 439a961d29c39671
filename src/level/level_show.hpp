#pragma once

#include "level/level_data.hpp"
#include "level/tile_names.hpp"

#include <string>

namespace sprinkles {

// The level as a JSON object with every loader field under its own name (enumerations as their
// numbers, layers one board row per line). names are the tile ids the level's tileset gives.
std::string LevelToJson(const LevelData& level, const TileNames& names);

// The level drawn as text, one cell per column, with a legend.
std::string LevelBoardPicture(const LevelData& level);

} // namespace sprinkles
