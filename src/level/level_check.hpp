#pragma once

#include "level/level_document.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace sprinkles {

// Everything a designer should fix in a level document, each message naming where the fault is;
// empty when the level passes. Reading problems come first (the ones that stop the game loading it
// and the ones it loads past), then the rules a playable level follows.
std::vector<std::string> CheckLevelDocument(std::string_view text, const LevelSource& source);

// The rules a readable level must follow to play well: the shared tileset's ids, no fixed line of
// three, markers on the board, pieces and layers only on cells that hold them, targets that can be
// met. documentNames are the ids the level's own tileset gives.
std::vector<std::string> CheckLevelRules(const LevelData& level, const TileNames& documentNames);

} // namespace sprinkles
