// Numbers at the ends of their ranges: every amount and count a level gives is range-checked where
// it is read, and check reports it with the property that holds it; firstgid is honoured.

#include "level/level_check.hpp"
#include "level_sketch.hpp"

#include <gtest/gtest.h>

#include <climits>

namespace sprinkles::testing {
namespace {

// A 3 by 3 board with a tile and a random piece in each cell and one waffle in the top left
// corner. The tests below change one thing at a time, so a reported problem can be put down to
// that change. The single waffle also gives the total of 1 that the target sum test expects.
LevelSketch Passing() {
    LevelSketch s;
    s.Layer("tile_layer", {"L D L", "D L D", "L D L"})
        .Layer("waffle_layer", {"w1 . .", ". . .", ". . ."})
        .Layer("item_layer", {"? ? ?", "? ? ?", "? ? ?"});
    return s;
}

// The document goes through its text form, so numbers are parsed as they would be from a file. An
// empty list means the level passes.
std::vector<std::string> Check(const Json& doc) {
    return CheckLevelDocument(doc.dump(), LevelSource{"x.json", {}});
}

TEST(LevelLimits, EveryNumberPastItsRangeIsReportedWithItsProperty) {
    // The expected messages spell this value out as 2147483647, so they hold where int has 32
    // bits.
    const std::string max = std::to_string(INT_MAX);
    struct Case {
        const char* key;
        std::string value;
        const char* message;
    };
    // Most rows go past one end of a range, such as 2501 where 2500 is the last count taken, which
    // is a full board of 50 x 50. The final row does not fit an int at all, and must be reported
    // as no whole number instead of being cut down to one that might pass.
    const Case cases[] = {
        {"moves", max, "property \"moves\" is 2147483647, outside 0..9999"},
        {"moves", "-1", "property \"moves\" is -1, outside 0..9999"},
        {"target_1", "2," + max + ",1",
         "property \"target_1\" (\"2,2147483647,1\"): the amount 2147483647 is "
         "outside 0..99999"},
        {"target_2", "4,-3", "the amount -3 is outside 0..99999"},
        {"score_3_star", max, "property \"score_3_star\" is 2147483647, outside 0..1000000000"},
        {"marshmallow_more_than_target", max,
         "property \"marshmallow_more_than_target\" is 2147483647; a board holds at most 2500 pieces"},
        {"collectible_max_on_board", "2501", "a board holds at most 2500 pieces"},
        {"gingerbread_max_on_board", max, "a board holds at most 2500 pieces"},
        {"moves", "99999999999", "property \"moves\" is \"99999999999\", expected a whole number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        // A fresh sketch for each case keeps an earlier bad value from being the first problem
        // found.
        LevelSketch s = Passing();
        s.Set(c.key, c.value);
        const auto problems = Check(OlderDocument(s));
        ASSERT_FALSE(problems.empty());
        // Check's messages leave out the source name, so a caller that wants it has to add it.
        EXPECT_EQ(problems[0].find("x.json"), std::string::npos);
        EXPECT_NE(problems[0].find(c.message), std::string::npos) << problems[0];
    }
    // The largest values in range still pass.
    LevelSketch s = Passing();
    s.Set("moves", "9999").Set("score_3_star", "1000000000").Set("marshmallow_more_than_target", "2500");
    EXPECT_EQ(Check(OlderDocument(s)), std::vector<std::string>{});
}

TEST(LevelLimits, TargetSumsOfHugeAmountsDoNotWrapIntoAPossibleTarget) {
    // Amounts set in code, past what the reader allows: the sum of four must still be too many.
    LevelAnalysis analysis = AnalyzeLevelDocument(OlderDocument(Passing()).dump(), {"x.json", {}}, {});
    ASSERT_TRUE(analysis.Loadable());
    LevelData level = analysis.data;
    // Four times 2147483647 is 8589934588. Wrapped to 32 bits that sum would be -4, which is less
    // than the one waffle layer on the board, and the impossible target would go unnoticed.
    for (int slot = 1; slot <= 4; ++slot)
        level.SetTargetSlot(slot, {TARGET_TYPE::WAFFLE, INT_MAX, 0});
    const auto problems = CheckLevelRules(level, {});
    EXPECT_NE(std::find(problems.begin(), problems.end(),
                        "the targets ask for 8589934588 waffle layers, but the board has only 1"),
              problems.end())
        << ::testing::PrintToString(problems);
}

// Today's layout with its first tileset numbered from firstgid, the cells shifted to match.
Json WithFirstGid(const LevelSketch& s, int firstGid, bool shiftCells) {
    Json doc = TiledDocument(s);
    doc["tilesets"][0]["firstgid"] = firstGid;
    // Value 0 means an empty cell and must stay 0. Any other value moves by firstGid - 1, so with
    // firstgid 5 a cell of 1 becomes 5 and still points at the first tile.
    if (shiftCells)
        for (Json& layer : doc["layers"])
            for (Json& cell : layer["data"])
                if (cell.get<int>() != 0)
                    cell = cell.get<int>() + firstGid - 1;
    return doc;
}

TEST(LevelLimits, FirstGidIsHonouredAndCellsBelowItAreReported) {
    const LevelSketch s = Passing();
    const LevelAnalysis plain = AnalyzeLevelDocument(TiledDocument(s).dump(), {"x.json", {}}, {});
    const LevelAnalysis shifted = AnalyzeLevelDocument(WithFirstGid(s, 5, true).dump(), {"x.json", {}}, {});
    ASSERT_TRUE(shifted.Loadable()) << shifted.FirstError({"x.json", {}});
    EXPECT_EQ(shifted.data.tileLayerData, plain.data.tileLayerData);
    EXPECT_EQ(shifted.data.waffleLayerData, plain.data.waffleLayerData);
    EXPECT_EQ(shifted.data.itemLayerData, plain.data.itemLayerData);
    EXPECT_EQ(Check(WithFirstGid(s, 5, true)), std::vector<std::string>{});

    // Here firstgid is 5 but the cells keep their old values, so the first cell, 1, lies below the
    // range of the tileset.
    const auto inconsistent = Check(WithFirstGid(s, 5, false));
    ASSERT_FALSE(inconsistent.empty());
    EXPECT_EQ(inconsistent[0],
              "layer \"tile_layer\" row 0, column 0: value 1 is below the tileset's firstgid 5");

    // Zero, a negative number, text and a number too large for an int must each be reported under
    // the name of the key.
    for (const Json& bad : {Json(0), Json(-2), Json("x"), Json(1e12)}) {
        Json doc = TiledDocument(s);
        doc["tilesets"][0]["firstgid"] = bad;
        const auto problems = Check(doc);
        ASSERT_FALSE(problems.empty()) << bad;
        EXPECT_NE(problems[0].find("\"firstgid\""), std::string::npos) << problems[0];
    }
}

} // namespace
} // namespace sprinkles::testing
