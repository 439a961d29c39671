#pragma once

#include "level/level_data.hpp"
#include "level/tile_names.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sprinkles {

// Where a level document came from: its name in messages ("Levels/12" or a file path) and the
// folder that external tilesets are resolved against (empty when there is none).
struct LevelSource {
    std::string name;
    std::filesystem::path directory;
};

// One thing wrong with a level document. Blocking problems stop the load; the others (a tile that
// means nothing in its layer, a flag that is not 0 or 1) load but are reported by the lab.
struct LevelProblem {
    std::string message;
    bool blocking = true;
};

// Everything found while reading a document: the level as far as it could be read, the tile names
// and every problem in document order.
struct LevelAnalysis {
    LevelData data;
    // The names table after this document (the given table plus the ids it did not know yet).
    TileNames names;
    // The ids this document's own tileset gives.
    TileNames documentNames;
    std::vector<LevelProblem> problems;
    // A tileset was read from a separate file, which may change while the program runs.
    bool readOtherFiles = false;

    // True when no problem stops the load.
    bool Loadable() const;
    // The first blocking problem, prefixed with the source name; empty when loadable.
    std::string FirstError(const LevelSource& source) const;
};

// Reads a whole level document and collects every problem instead of stopping at the first.
LevelAnalysis AnalyzeLevelDocument(std::string_view text, const LevelSource& source, const TileNames& names);

// A level document read for play: the level, or one message naming the document and the fault.
struct ParsedLevel {
    std::optional<LevelData> level;
    std::string error;
};

// Reads a level document for play. The names table gains the document's new tile ids only when the
// level loads, so a broken document leaves everything as it was. The last few documents read are
// kept for the process: the same text read with the same names table gives its level at once.
ParsedLevel ParseLevelDocument(std::string_view text, const LevelSource& source, TileNames& names);

} // namespace sprinkles
