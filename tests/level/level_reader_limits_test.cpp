// Each limit of the level reader, tried on both sides: the last value it takes and the first it
// refuses.

#include "level/level_document.hpp"
#include "level_sketch.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

namespace sprinkles::testing {
namespace {

// A board of plain tiles and random pieces of a size; a side of 0 has no cells at all.
Json Board(int width, int height) {
    LevelSketch s;
    std::vector<std::string> tiles, items;
    // The sketch gets at least one row and one column even when a side of 0 is asked for. The true
    // size is written over it afterwards.
    for (int i = 0; i < std::max(height, 1); ++i) {
        std::string tileRow, itemRow;
        for (int j = 0; j < std::max(width, 1); ++j) {
            tileRow += j ? " L" : "L";
            itemRow += j ? " ?" : "?";
        }
        tiles.push_back(tileRow);
        items.push_back(itemRow);
    }
    s.Layer("tile_layer", tiles).Layer("item_layer", items);
    Json doc = OlderDocument(s);
    doc["width"] = width;
    doc["height"] = height;
    // The cells drawn for the sketch are removed, so the layers agree with a size of 0 and the
    // side itself is what the reader refuses.
    if (width == 0 || height == 0)
        for (Json& layer : doc["layers"])
            layer["data"] = Json::array();
    return doc;
}

// Changes one property of a valid 2 by 2 level. The value is passed as text, even where it stands
// for a number.
Json WithProperty(const char* key, const std::string& value) {
    Json doc = Board(2, 2);
    doc["properties"][key] = value;
    return doc;
}

// Sets the first item cell. The 64-bit parameter lets a value past 32 bits, such as 4294967296,
// reach the reader whole.
Json WithCell(std::int64_t value) {
    Json doc = Board(2, 2);
    doc["layers"][1]["data"][0] = value;
    return doc;
}

// A case expects either a blocking error, a warning on a level that still loads, or neither. The
// warning has a default, so most rows can leave it out.
struct LimitCase {
    const char* why;
    std::function<Json()> document;
    // The blocking problem expected, or "" when the level loads.
    std::string error;
    // A warning expected when the level loads ("" for none).
    std::string warning = "";
};

// Starts with no tile names from earlier levels, so each cell is judged by the document's own
// tileset.
LevelAnalysis Analyze(const Json& doc) {
    return AnalyzeLevelDocument(doc.dump(), LevelSource{"limits.json", {}}, TileNames{});
}

TEST(LevelReaderLimits, EachLimitTakesItsLastValueAndRefusesTheNext) {
    // Sizes, weights and the number of colours block the level, while a bad target type or a
    // negative count only warns. Seven flags are refused even when the last is 0, since entries
    // are counted and not set flags. For cells the top four bits are taken off first: 0xF0000005
    // leaves 5, a random piece, and 0xFFFFFFFF leaves 268435455, which is tile id 268435454 with
    // firstgid 1.
    const LimitCase cases[] = {
        {"no columns", [] { return Board(0, 3); }, "\"width\" 0 is outside 1..50"},
        {"one column", [] { return Board(1, 3); }, ""},
        {"fifty columns", [] { return Board(50, 3); }, ""},
        {"fifty-one columns", [] { return Board(51, 3); }, "\"width\" 51 is outside 1..50"},
        {"no rows", [] { return Board(3, 0); }, "\"height\" 0 is outside 1..50"},
        {"one row", [] { return Board(3, 1); }, ""},
        {"fifty rows", [] { return Board(3, 50); }, ""},
        {"fifty-one rows", [] { return Board(3, 51); }, "\"height\" 51 is outside 1..50"},
        {"weight 0 beside positive ones", [] { return WithProperty("donuts_weight", "0,10,10,10"); }, ""},
        {"weight -1", [] { return WithProperty("donuts_weight", "-1,10,10,10"); },
         "property \"donuts_weight\" entry 1 is -1; weights run from 0 to 1000000"},
        {"weight one million", [] { return WithProperty("donuts_weight", "1000000,10,10,10"); }, ""},
        {"weight one million and one", [] { return WithProperty("donuts_weight", "1000001,10,10,10"); },
         "property \"donuts_weight\" entry 1 is 1000001; weights run from 0 to 1000000"},
        {"six colours", [] { return WithProperty("donuts", "1,1,1,1,1,1"); }, ""},
        {"seven colours", [] { return WithProperty("donuts", "1,1,1,1,1,1,0"); },
         "property \"donuts\" has 7 entries; there are six colours"},
        {"target type 1", [] { return WithProperty("target_2", "1,500"); }, ""},
        {"target type 13", [] { return WithProperty("target_2", "13,5"); }, ""},
        {"target type 0", [] { return WithProperty("target_2", "0,5"); }, "",
         "property \"target_2\" (\"0,5\"): target type 0 is outside 1..13"},
        {"target type 14", [] { return WithProperty("target_2", "14,5"); }, "",
         "property \"target_2\" (\"14,5\"): target type 14 is outside 1..13"},
        {"count 0", [] { return WithProperty("collectible_max_on_board", "0"); }, ""},
        {"count -1", [] { return WithProperty("collectible_max_on_board", "-1"); }, "",
         "property \"collectible_max_on_board\" is -1; counts are 0 or more"},
        {"a random piece with every flip bit", [] { return WithCell(0xF0000005LL); }, ""},
        {"the largest cell value is read as a tile", [] { return WithCell(0xFFFFFFFFLL); },
         "layer \"item_layer\" row 0, column 0: tile id 268435454 is not in the tileset"},
        {"a cell value past 32 bits", [] { return WithCell(0x100000000LL); },
         "layer \"item_layer\" row 0, column 0: value 4294967296 is not a tile"},
        {"a negative cell value", [] { return WithCell(-1); },
         "layer \"item_layer\" row 0, column 0: value -1 is not a tile"},
    };
    for (const LimitCase& c : cases) {
        const LevelAnalysis analysis = Analyze(c.document());
        // Messages are joined by kind, so a case can look for its text anywhere among them and a
        // failure prints the full list.
        std::string blocking, warnings;
        for (const LevelProblem& problem : analysis.problems)
            (problem.blocking ? blocking : warnings) += problem.message + "\n";
        if (c.error.empty()) {
            EXPECT_TRUE(analysis.Loadable()) << c.why << ": " << blocking;
        } else {
            EXPECT_FALSE(analysis.Loadable()) << c.why;
            EXPECT_NE(blocking.find(c.error), std::string::npos) << c.why << ": " << blocking;
        }
        // A case that should load without a warning must have none at all. Where an error is
        // expected, further warnings are let through, because a refused level may well have both.
        if (!c.warning.empty()) {
            EXPECT_NE(warnings.find(c.warning), std::string::npos) << c.why << ": " << warnings;
        } else if (c.error.empty()) {
            EXPECT_EQ(warnings, "") << c.why;
        }
    }
}

// Both sides at their limit together give 50 x 50 = 2500 cells, which the cases above do not reach
// because they stretch one side at a time. Each layer must keep one entry per cell.
TEST(LevelReaderLimits, TheLargestBoardKeepsEveryCell) {
    const LevelAnalysis analysis = Analyze(Board(50, 50));
    ASSERT_TRUE(analysis.Loadable());
    EXPECT_EQ(analysis.data.column, 50);
    EXPECT_EQ(analysis.data.row, 50);
    EXPECT_EQ(analysis.data.tileLayerData.size(), 2500u);
    EXPECT_EQ(analysis.data.itemLayerData.size(), 2500u);
}

} // namespace
} // namespace sprinkles::testing
