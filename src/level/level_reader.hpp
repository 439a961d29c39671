#pragma once

// Internals of the level document reader, shared by its source files.

#include "level/level_document.hpp"
#include "platform/json_text.hpp"

#include <nlohmann/json.hpp>

namespace sprinkles::level_reader {

using Json = nlohmann::ordered_json;

// Largest board side a level may ask for.
constexpr int MAX_BOARD_SIDE = 50;
// Largest draw weight; keeps the sum of six weights far inside an int.
constexpr int MAX_WEIGHT = 1'000'000;
// Largest cell value once Tiled's flip and rotation bits are masked off.
constexpr int MAX_GID = 0x0FFFFFFF;
// Ranges of the numbers a level gives; far beyond any designed level, and small enough that sums
// and products of them never leave an int.
constexpr int MAX_MOVES = 9'999;
constexpr int MAX_TARGET_AMOUNT = 99'999;
constexpr int MAX_STAR_SCORE = 1'000'000'000;
// Counts of pieces on the board: a board has at most 50 x 50 cells.
constexpr int MAX_PIECE_COUNT = MAX_BOARD_SIDE * MAX_BOARD_SIDE;

// An integer from decimal text, surrounding spaces allowed; none for anything else or out of range.
std::optional<int> ParseInteger(std::string_view text);
// A text split at every comma (an empty text gives one empty part).
std::vector<std::string_view> SplitCommas(std::string_view text);
// The integer a JSON value holds, as a number or as decimal text.
std::optional<int> JsonInteger(const Json& value);
// "a number", "text", "a list" ... for messages about a value of the wrong kind.
std::string KindName(const Json& value);
// 1-based line and column of a byte offset in a text.
std::string TextPosition(std::string_view text, std::size_t byte);
// What is wrong with a document that did not parse, with its position when known.
std::string JsonProblemText(std::string_view text, const JsonTextProblem& problem);

// The tile ids and names a tileset lists, or the reason it cannot be read.
struct TilesetTiles {
    TileNames names;
    int firstGid = 1;
};

// Reads one document; the public functions wrap it.
class DocumentReader {
public:
    DocumentReader(const LevelSource& source, const TileNames& names, LevelAnalysis& out);

    // Reads the document in the order the game reads it.
    void Read(std::string_view text);
    // Reads a separate tileset's contents (a .tsx file or JSON) into found; false when it cannot be
    // used. `where` names it in messages.
    bool ReadTilesetText(std::string_view text, const std::string& where, TileNames& found);

private:
    void Problem(std::string message);
    void Warning(std::string message);

    bool ReadSize(const Json& doc);
    void ReadTileset(const Json& doc);
    bool ReadTileList(const Json& tiles, const std::string& where, TileNames& found);
    bool ReadExternalTileset(const std::string& sourcePath, TileNames& found);
    void ReadLayers(const Json& doc, bool sizeKnown);
    void ReadLayer(const Json& layer, LevelLayer kind, bool sizeKnown);
    std::string CellName(std::size_t index) const;

    void ReadProperties(const Json& doc);
    const Json* Property(const char* key, bool required);
    std::optional<std::string> Text(const char* key, bool required);
    std::optional<int> Integer(const char* key, bool required);
    // True when a number lies in its range; otherwise reports it.
    bool InRange(const char* key, int value, int low, int high);
    std::optional<std::vector<int>> IntegerList(const char* key, std::string_view text, bool skipEmpty);
    void ReadColours(const char* flagsKey, const char* weightsKey, bool donuts);
    void ReadTarget(int slot);
    void ReadMarkers(const char* key, std::vector<int>& markers);
    void ReadOptionalCount(const char* key, int& value);

    const LevelSource& source;
    LevelAnalysis& out;
    Json properties;
    int firstGid = 1;
    // False when the tileset could not be read; its cells are then not looked up one by one.
    bool tilesetRead = false;
};

// Reads the tiles of a Tiled .tsx tileset (XML): id to tile name; false with a reason on failure.
bool ReadTsxTiles(std::string_view xml, TileNames& names, std::string& error);

} // namespace sprinkles::level_reader
