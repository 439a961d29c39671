/*
 * Builds small level sketches, turns them into documents and compares what the checker reports and
 * what the viewer prints with fixed expectations. Most checker tests start from one sketch that
 * passes, edit it, and look for the message with its row, column or property. They depend on that
 * sketch's layer order and on its counts of cages and waffle layers, so a change to it can alter
 * many expected messages. The viewer tests analyse a document first, then render the loaded fields
 * as JSON or as a text picture.
 */
#include "level/level_check.hpp"
#include "level/level_show.hpp"
#include "level_sketch.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace sprinkles::testing {
namespace {

// A level that passes every check: four colours, a reachable donut target, no fixed line.
LevelSketch Passing() {
    // The cases reach layers by position (0 tiles, 1 waffles, 2 items, 3 cages), so this order
    // must stay. Row 0 is kept from being a line by its one random cell. The board holds one cage
    // and one waffle of two layers, the totals that the target cases go beyond by asking for 2 and
    // 3.
    LevelSketch s;
    s.Layer("tile_layer", {"L D L D", "D L D L", "L D L D"})
        .Layer("waffle_layer", {". . . .", ". w2 . .", ". . . ."})
        .Layer("item_layer", {"b b ? b", "? g g ?", "? ? ? ?"})
        .Layer("cage_layer", {". . . .", ". . . c", ". . . ."});
    return s;
}

std::vector<std::string> Check(const Json& doc) {
    return CheckLevelDocument(doc.dump(), LevelSource{"x.json", {}});
}

TEST(LevelCheck, APlayableLevelPasses) {
    EXPECT_EQ(Check(OlderDocument(Passing())), std::vector<std::string>{});
}

// The edit is applied to a new passing sketch, so cases do not build on one another. The message
// may be just a part of a reported text.
struct CheckCase {
    const char* name;
    std::function<void(LevelSketch&)> change;
    const char* message;
};

const CheckCase CASES[] = {
    {"fixed row of three", [](LevelSketch& s) { s.layers[2].second[0] = "b b b ?"; },
     "item_layer row 0, columns 0-2: fixed pieces already form a line of 3 (blue, blue, blue)"},
    {"breakers and gingerbread match their colour",
     [](LevelSketch& s) {
         // Only column 0 holds fixed pieces, so the line has to be found going down. The three
         // tiles differ but share the colour blue, and that is what makes them a line.
         s.layers[2].second = {"blue_row_breaker ? ? ?", "b ? ? ?", "blue_gingerbread ? ? ?"};
     },
     "item_layer column 0, rows 0-2: fixed pieces already form a line of 3 (blue_row_breaker, blue, "
     "blue_gingerbread)"},
    {"line at the board's edge", [](LevelSketch& s) { s.layers[2].second[2] = "? r r r"; },
     "item_layer row 2, columns 1-3: fixed pieces already form a line of 3 (red, red, red)"},
    {"unknown tile in a layer",
     [](LevelSketch& s) {
         // The known names fill ids 0 to 80, so the added one becomes tile 81 and gives the item
         // cell below an entry to refer to.
         s.tiles.push_back("sprinkle_bomb");
         s.layers[2].second[2] = "? ? sprinkle_bomb ?";
     },
     "layer \"item_layer\" row 2, column 2: tile \"sprinkle_bomb\" is not a tile the game knows"},
    {"unknown tile in the tileset", [](LevelSketch& s) { s.tiles.push_back("sprinkle_bomb"); },
     "tileset tile 81: image names \"sprinkle_bomb\", which is not a tile the game knows"},
    {"tile of another layer", [](LevelSketch& s) { s.layers[1].second[0] = "b . . ."; },
     "layer \"waffle_layer\" row 0, column 0: tile \"blue\" means nothing in this layer"},
    {"ids that differ from the shared tileset", [](LevelSketch& s) { std::swap(s.tiles[5], s.tiles[10]); },
     "tileset tile 5 is \"green\", but the shared tileset gives id 5 to \"blue\""},
    {"layer size", [](LevelSketch& s) { s.layers[3].second.pop_back(); },
     "layer \"cage_layer\" has 8 cells, expected 12 (4 x 3)"},
    {"target type outside 1..13", [](LevelSketch& s) { s.Set("target_2", "14,5"); },
     "property \"target_2\" (\"14,5\"): target type 14 is outside 1..13"},
    {"no colour with a positive weight", [](LevelSketch& s) { s.Set("donuts_weight", "0,0,0,0,9,9"); },
     "property \"donuts\" flags no colour with a positive weight in \"donuts_weight\""},
    {"column marker outside", [](LevelSketch& s) { s.Set("collectible_collect_marker", "1,4"); },
     "property \"collectible_collect_marker\": column 4 is outside the board (columns 0..3)"},
    {"generate marker outside", [](LevelSketch& s) { s.Set("collectible_generate_marker", "-1"); },
     "property \"collectible_generate_marker\": column -1 is outside the board (columns 0..3)"},
    {"gingerbread marker outside", [](LevelSketch& s) { s.Set("gingerbread_generate_marker", "9"); },
     "property \"gingerbread_generate_marker\": column 9 is outside the board (columns 0..3)"},
    {"node marker outside", [](LevelSketch& s) { s.Set("collectible_collect_node_marker", "3,12"); },
     "property \"collectible_collect_node_marker\": cell 12 is outside the board (cells 0..11)"},
    {"piece on a hole",
     [](LevelSketch& s) {
         // Both layers change so that they meet at row 1, column 2: N makes the hole in the tile
         // row, and the item row puts the marshmallow on it.
         s.layers[0].second[1] = "D L N L";
         s.layers[2].second[1] = "? g marshmallow ?";
     },
     "item_layer row 1, column 2: \"marshmallow\" is on a hole, where no piece can stand"},
    {"waffle on a gap", [](LevelSketch& s) { s.layers[0].second[1] = "D ~ D L"; },
     "waffle_layer row 1, column 1: a waffle on a pass-through gap can never be broken"},
    {"cage on a hole", [](LevelSketch& s) { s.layers[0].second[1] = "D L D N"; },
     "cage_layer row 1, column 3: a cage on a hole holds no piece"},
    {"donut target without colour", [](LevelSketch& s) { s.Set("target_1", "2,10"); },
     "property \"target_1\": a donut target needs a colour 1..6, not 0"},
    {"collectible without exit", [](LevelSketch& s) { s.Set("target_1", "5,2,4"); },
     "property \"target_1\": collectibles need an exit"},
    {"no target", [](LevelSketch& s) { s.Set("target_1", ""); },
     "the level has no target to meet, so its first move would win it"},
    {"more cages than the board has", [](LevelSketch& s) { s.Set("target_2", "9,2"); },
     "the targets ask for 2 cages, but the board has only 1"},
    {"more waffle layers than the board has",
     [](LevelSketch& s) { s.Set("target_2", "4,2").Set("target_3", "4,1"); },
     "the targets ask for 3 waffle layers, but the board has only 2"},
    {"gingerbread target without gingerbread", [](LevelSketch& s) { s.Set("target_2", "11,3"); },
     "a gingerbread target needs \"gingerbread_generate_marker\" columns"},
    {"no moves", [](LevelSketch& s) { s.Set("moves", "0"); },
     "property \"moves\" is 0; a level needs at least one move"},
    {"stars out of order", [](LevelSketch& s) { s.Set("score_2_star", "500"); },
     "star scores 1000, 500, 3000 do not rise from one star to three"},
};

// Googletest finds this overload through the argument's namespace and uses it to print the
// parameter; without it a failure would show the raw bytes of the struct.
void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelCheckCase : public ::testing::TestWithParam<CheckCase> {};

TEST_P(LevelCheckCase, ReportsTheProblemWithItsPosition) {
    LevelSketch s = Passing();
    GetParam().change(s);
    const auto messages = Check(OlderDocument(s));
    // One edit can cause several messages, so any match will do. Swapping tile ids 5 and 10, for
    // example, is reported once for each id, and the case names only one of them.
    const bool found = std::any_of(messages.begin(), messages.end(), [&](const std::string& m) {
        return m.find(GetParam().message) != std::string::npos;
    });
    EXPECT_TRUE(found) << ::testing::PrintToString(messages);
}

INSTANTIATE_TEST_SUITE_P(Problems, LevelCheckCase, ::testing::ValuesIn(CASES), [](const auto& info) {
    std::string name = info.param.name;
    // Googletest accepts only letters, digits and underscores in these names, and they must be
    // unique: "line at the board's edge" becomes "line_at_the_board_s_edge", and two names that
    // differ only in punctuation would clash. The cast is needed because isalnum is undefined for
    // negative char values.
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
});

TEST(LevelCheck, AScoreTargetIsMetByScoring) {
    // The board counts a score target down as points come in, so a level may ask for points alone.
    LevelSketch s = Passing();
    // Takes the place of the donut target, the same property that the "no target" case empties to
    // get its error.
    s.Set("target_1", "1,5000");
    EXPECT_TRUE(Check(OlderDocument(s)).empty()) << ::testing::PrintToString(Check(OlderDocument(s)));
}

TEST(LevelCheck, RandomCellsAndGapsBreakLines) {
    LevelSketch s = Passing();
    // Random cells are recoloured at the start and a hole holds nothing, so neither row is a line.
    s.layers[2].second = {"b b ? b", "g . g g", "? ? ? ?"};
    s.layers[0].second[1] = "D N D L";
    // The passing sketch has its waffle at row 1, column 1, which has just become a hole. Emptying
    // the layer leaves the result to depend on the lines alone.
    s.layers[1].second = {". . . .", ". . . .", ". . . ."};
    EXPECT_EQ(Check(OlderDocument(s)), std::vector<std::string>{});
}

TEST(LevelCheck, ReportsEveryProblemNotJustTheFirst) {
    LevelSketch s = Passing();
    s.layers[2].second[0] = "r r r ?";
    // Together with the red line this makes three unrelated problems: target type 15 is above 13,
    // and column 7 is outside columns 0 to 3. The exact count also shows that none of them is
    // reported twice.
    s.Set("target_2", "15,1").Set("collectible_collect_marker", "7");
    EXPECT_EQ(Check(OlderDocument(s)).size(), 3u);
}

TEST(LevelCheck, AnUnreadableDocumentStillHasItsTilesetChecked) {
    LevelSketch s = Passing();
    std::swap(s.tiles[5], s.tiles[10]);
    // Without this property the document cannot be read as a level, yet the swapped tile ids must
    // still be reported after the reading error.
    s.Remove("moves");
    const auto messages = Check(OlderDocument(s));
    ASSERT_EQ(messages.size(), 3u) << ::testing::PrintToString(messages);
    EXPECT_EQ(messages[0], "property \"moves\" is missing");
    // Tile 10 comes before tile 5 because ids are ordered as text, where "10" sorts ahead of "5".
    EXPECT_NE(messages[1].find("tileset tile 10 is \"blue\""), std::string::npos);
    EXPECT_NE(messages[2].find("tileset tile 5 is \"green\""), std::string::npos);
}

LevelAnalysis Analyze(const Json& doc) {
    return AnalyzeLevelDocument(doc.dump(), LevelSource{"any", {}}, {});
}

TEST(LevelShow, OutputDependsOnlyOnTheLevel) {
    const LevelSketch s = RichSketch();
    const auto older = Analyze(OlderDocument(s));
    const auto tiled = Analyze(TiledDocument(s));
    // Both loads must succeed first, since two failed ones could hold equal default data and let
    // the comparisons below pass for nothing.
    ASSERT_TRUE(older.Loadable() && tiled.Loadable());
    EXPECT_EQ(LevelToJson(older.data, older.documentNames), LevelToJson(tiled.data, tiled.documentNames));
    EXPECT_EQ(LevelBoardPicture(older.data), LevelBoardPicture(tiled.data));
}

TEST(LevelShow, JsonHoldsEveryLoaderField) {
    const auto analysis = Analyze(OlderDocument(RichSketch()));
    const Json shown = Json::parse(LevelToJson(analysis.data, analysis.documentNames));
    const LevelData& d = analysis.data;
    EXPECT_EQ(shown["column"], 4);
    EXPECT_EQ(shown["itemLayerData"].size(), 12u);
    // Index 1 is row 0, column 1: the 12 cells of this board, 4 columns wide, are stored row by
    // row.
    EXPECT_EQ(shown["itemLayerData"][1], static_cast<int>(ITEM_TYPE::DONUT_1_ROW_BREAKER));
    EXPECT_EQ(shown["names"]["80"], "cage_1");
    EXPECT_EQ(shown["donutWeight"], Json({10, 10, 5}));
    EXPECT_EQ(shown["target1Type"], 2);
    EXPECT_EQ(shown["target1Color"], 3);
    EXPECT_EQ(shown["target4Type"], 11);
    EXPECT_EQ(shown["targetText"], d.targetText);
    EXPECT_EQ(shown["collectibleCollectNodeMarkers"], Json({5}));
    const char* fields[] = {"row",
                            "moves",
                            "tileLayerData",
                            "waffleLayerData",
                            "cageLayerData",
                            "usingDonuts",
                            "usingColors",
                            "usingGingerbreads",
                            "gingerbreadWeight",
                            "gingerbreadMarkers",
                            "maxGingerbread",
                            "target2Amount",
                            "target3Color",
                            "score1Star",
                            "score2Star",
                            "score3Star",
                            "collectibleCollectColumnMarkers",
                            "collectibleGenerateMarkers",
                            "collectibleMaxOnBoard",
                            "marshmallowMoreThanTarget"};
    for (const char* field : fields)
        EXPECT_TRUE(shown.contains(field)) << field;
    // Catches a member added or dropped that no check above names, so a new field in the JSON has
    // to raise this number too.
    EXPECT_EQ(shown.size(), 36u);
}

TEST(LevelShow, BoardPictureShowsEveryLayer) {
    LevelSketch s;
    s.Layer("tile_layer", {"L D N", "~ L D"})
        .Layer("waffle_layer", {"w2 . .", ". . w3"})
        .Layer("item_layer", {"? green_column_breaker .", ". chocolate_4 collectible_12"})
        .Layer("cage_layer", {". c .", ". . ."});
    // The first marker is a column, the second a cell index counted row by row: on this board of 3
    // columns, 4 is row 1, column 1. They appear in the picture as ^^ under column 2 and as v in
    // that cell.
    s.Set("collectible_collect_marker", "2").Set("collectible_collect_node_marker", "4");
    const auto analysis = Analyze(OlderDocument(s));
    const std::string picture = LevelBoardPicture(analysis.data);
    const std::string board = "       0     1     2\n"
                              "    0  ??2   G| #\n"
                              "    1  ~~    C4  v 123\n"
                              "  exit             ^^\n";
    // Only the start is compared, so whatever the picture prints after the board can change
    // without failing this test.
    EXPECT_EQ(picture.substr(0, board.size()), board);
}

} // namespace
} // namespace sprinkles::testing
