/*
 * Loads level documents into the fixture's loader and compares the fields it fills with what the
 * documents say. LoadText hands over a document directly, while WriteLevel stores one as a
 * resource that LoadLevel then finds by the loader's level number. A successful load replaces the
 * level data, but tile names gather in the loader from one load to the next, and a failed load
 * leaves both as they were. The draw tests rely on the colours, kinds and weights that a load has
 * put in place, so they load first and draw afterwards.
 */
#include "loader_fixture.hpp"

#include "platform/log.hpp"

#include <map>

namespace sprinkles::testing {
namespace {

// A 2 by 2 board whose first item cell is a blue donut. Several tests change only that cell, its
// tile or its image, and then look at itemLayerData[0].
LevelSketch SmallSketch() {
    LevelSketch s;
    s.Layer("tile_layer", {"L D", "~ N"}).Layer("item_layer", {"b ?", ". ."});
    return s;
}

// Layers are flat lists stored row by row, so on this board of 4 columns index 3 is the end of row
// 0 and index 8 is the start of row 2.
TEST_F(LoaderTest, ReadsSizeLayersAndProperties) {
    ASSERT_TRUE(LoadText(OlderDocument(RichSketch()))) << error;
    const LevelLoader& l = *loader;
    EXPECT_EQ(l.column, 4);
    EXPECT_EQ(l.row, 3);
    EXPECT_EQ(l.moves, 25);
    using T = TILE_TYPE;
    EXPECT_EQ(l.tileLayerData,
              (std::vector<TILE_TYPE>{T::LIGHT_TILE, T::DARD_TILE, T::LIGHT_TILE, T::DARD_TILE, T::DARD_TILE,
                                      T::NONE, T::PASS_THROUGH, T::LIGHT_TILE, T::LIGHT_TILE, T::DARD_TILE,
                                      T::LIGHT_TILE, T::DARD_TILE}));
    EXPECT_EQ(l.waffleLayerData[0], WAFFLE_TYPE::WAFFLE_1);
    EXPECT_EQ(l.waffleLayerData[3], WAFFLE_TYPE::WAFFLE_3);
    EXPECT_EQ(l.waffleLayerData[8], WAFFLE_TYPE::WAFFLE_2);
    using I = ITEM_TYPE;
    EXPECT_EQ(
        l.itemLayerData,
        (std::vector<ITEM_TYPE>{I::DONUT_RAMDOM, I::DONUT_1_ROW_BREAKER, I::DONUT_RAINBOW,
                                I::CHOCOLATE_3_LAYER, I::MARSHMALLOW, I::NONE, I::NONE, I::ROCK_CANDY_RANDOM,
                                I::COLLECTIBLE_7, I::GINGERBREAD_2, I::DONUT_5_X_BREAKER, I::DONUT_RAMDOM}));
    EXPECT_EQ(l.cageLayerData[3], CAGE_TYPE::CAGE_1);
    EXPECT_EQ(l.cageLayerData[8], CAGE_TYPE::CAGE_1);
    // Weights are kept only for flagged kinds, so this list and the weights below run in parallel:
    // entry 0 of one belongs to entry 0 of the other.
    EXPECT_EQ(l.usingGingerbreads, (std::vector<ITEM_TYPE>{I::GINGERBREAD_2}));
    EXPECT_EQ(l.gingerbreadWeight, (std::vector<int>{2}));
    EXPECT_EQ(l.gingerbreadMarkers, (std::vector<int>{1, 3}));
    EXPECT_EQ(l.maxGingerbread, 2);
    EXPECT_EQ(l.score1Star, 1500);
    EXPECT_EQ(l.score3Star, 4500);
    EXPECT_EQ(l.targetText, "Everything at once, \"quoted\" & <bracketed>");
    EXPECT_EQ(l.collectibleCollectColumnMarkers, (std::vector<int>{0, 3}));
    EXPECT_EQ(l.collectibleCollectNodeMarkers, (std::vector<int>{5}));
    EXPECT_TRUE(l.collectibleGenerateMarkers.empty());
    EXPECT_EQ(l.collectibleMaxOnBoard, 3);
    EXPECT_EQ(l.marshmallowMoreThanTarget, 1);
    EXPECT_EQ(l.names.at("5"), "blue");
}

TEST_F(LoaderTest, ColourFlagsPickDonutsColoursAndWeights) {
    LevelSketch s = SmallSketch();
    // Flags and weights match by position, and positions count from 1 as colours. Flags 1, 2 and 4
    // are set, so the weights 10, 10 and 5 stay and the entries for 3, 5 and 6 are dropped.
    s.Set("donuts", "1,1,0,1,0,0").Set("donuts_weight", "10,10,10,5,10,10");
    ASSERT_TRUE(LoadText(OlderDocument(s))) << error;
    EXPECT_EQ(loader->usingDonuts,
              (std::vector<ITEM_TYPE>{ITEM_TYPE::DONUT_1, ITEM_TYPE::DONUT_2, ITEM_TYPE::DONUT_4}));
    EXPECT_EQ(loader->usingColors, (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(loader->donutWeight, (std::vector<int>{10, 10, 5}));

    // The weights say 5 of 25: a fifth of the draws, and every draw a colour in play.
    std::map<ITEM_TYPE, int> counts;
    // With 20000 draws the share of a colour strays by about 0.003 as a standard deviation. The
    // tolerance of 0.015 is more than four of those, so a chance failure is very rare while a
    // wrong weight still shows.
    constexpr int draws = 20000;
    for (int k = 0; k < draws; ++k)
        ++counts[loader->RandomDonut()];
    // This has to come before the lookups below, because operator[] on a map adds a missing key
    // and would change the size.
    EXPECT_EQ(counts.size(), 3u);
    EXPECT_NEAR(counts[ITEM_TYPE::DONUT_4] / double(draws), 0.2, 0.015);
    EXPECT_NEAR(counts[ITEM_TYPE::DONUT_1] / double(draws), 0.4, 0.015);
    // RandomColor is checked only for staying among the flagged colours, not for how often it
    // gives each one.
    for (int k = 0; k < 200; ++k) {
        const int color = loader->RandomColor();
        EXPECT_TRUE(color == 1 || color == 2 || color == 4) << color;
    }
}

TEST_F(LoaderTest, ZeroWeightKeepsTheColourButNeverDrawsIt) {
    LevelSketch s = SmallSketch();
    // Two weights are enough for six flags, since only the flagged positions need one. Colour 1
    // stays in usingColors with weight 0, and the whole weight of 3 lies on colour 2, so each draw
    // must give DONUT_2.
    s.Set("donuts", "1,1,0,0,0,0").Set("donuts_weight", "0,3");
    ASSERT_TRUE(LoadText(OlderDocument(s))) << error;
    EXPECT_EQ(loader->usingColors, (std::vector<int>{1, 2}));
    for (int k = 0; k < 100; ++k)
        EXPECT_EQ(loader->RandomDonut(), ITEM_TYPE::DONUT_2);
}

TEST_F(LoaderTest, GingerbreadDrawsFollowTheirOwnWeights) {
    LevelSketch s = SmallSketch();
    // Kinds 3 and 6 are flagged, with weights 0 and 4. The 9s belong to kinds that are not
    // flagged, and if they were counted or the positions slipped, a draw could give something
    // other than GINGERBREAD_6.
    s.Set("gingerbread", "0,0,1,0,0,1").Set("gingerbread_weight", "9,9,0,9,9,4");
    ASSERT_TRUE(LoadText(OlderDocument(s))) << error;
    EXPECT_EQ(loader->usingGingerbreads,
              (std::vector<ITEM_TYPE>{ITEM_TYPE::GINGERBREAD_3, ITEM_TYPE::GINGERBREAD_6}));
    for (int k = 0; k < 100; ++k)
        EXPECT_EQ(loader->RandomGingerbread(), ITEM_TYPE::GINGERBREAD_6);
}

// One target text with the type, amount and colour it should be read as.
struct TargetCase {
    const char* text;
    TARGET_TYPE type;
    int amount;
    int color;
};

TEST_F(LoaderTest, TargetTextsGiveTypeAmountAndColour) {
    // A text needs a type and an amount, so "7" alone reads as no target. A type outside 1..13
    // becomes NONE but the amount is kept, as "14,5" shows. The colour is taken from exactly three
    // numbers: "2,30,3" gives colour 3, while the four numbers in "2,5,1,9" leave it at 0. A space
    // after a comma does no harm.
    const TargetCase cases[] = {
        {"", TARGET_TYPE::NONE, 0, 0},
        {"7", TARGET_TYPE::NONE, 0, 0},
        {"2,30,3", TARGET_TYPE::DONUT, 30, 3},
        {"14,5", TARGET_TYPE::NONE, 5, 0},
        {"5,4", TARGET_TYPE::COLLECTIBLE, 4, 0},
        {"0,3", TARGET_TYPE::NONE, 3, 0},
        {"13, 6", TARGET_TYPE::ROCK_CANDY, 6, 0},
        {"2,5,1,9", TARGET_TYPE::DONUT, 5, 0},
    };
    for (const auto& c : cases) {
        LevelSketch s = SmallSketch();
        // The text under test goes into slot 3, with an empty slot 1 and a waffle target in slot
        // 4, so values read into the wrong slot would show up in the checks below.
        s.Set("target_1", "").Set("target_3", c.text).Set("target_4", "4,1");
        ASSERT_TRUE(LoadText(OlderDocument(s))) << c.text << ": " << error;
        EXPECT_EQ(loader->target3Type, c.type) << c.text;
        EXPECT_EQ(loader->target3Amount, c.amount) << c.text;
        EXPECT_EQ(loader->target3Color, c.color) << c.text;
        EXPECT_EQ(loader->target1Type, TARGET_TYPE::NONE);
        EXPECT_EQ(loader->target1Amount, 0);
        EXPECT_EQ(loader->target4Type, TARGET_TYPE::WAFFLE);
    }
}

// A name gives a value only in the kind of layer it belongs to. In any other layer the cell reads
// as NONE and the load still succeeds, so a misplaced tile is no error here.
TEST_F(LoaderTest, NamesArePerLayerKind) {
    LevelSketch s;
    // Value 0 is empty everywhere; a tile-layer name in the item layer means nothing there.
    s.Layer("tile_layer", {". L"})
        .Layer("waffle_layer", {". blue"})
        .Layer("item_layer", {". pass_through_tile"})
        .Layer("cage_layer", {". waffle_1"});
    ASSERT_TRUE(LoadText(OlderDocument(s))) << error;
    EXPECT_EQ(loader->tileLayerData, (std::vector<TILE_TYPE>{TILE_TYPE::NONE, TILE_TYPE::LIGHT_TILE}));
    EXPECT_EQ(loader->waffleLayerData, (std::vector<WAFFLE_TYPE>{WAFFLE_TYPE::NONE, WAFFLE_TYPE::NONE}));
    EXPECT_EQ(loader->itemLayerData, (std::vector<ITEM_TYPE>{ITEM_TYPE::NONE, ITEM_TYPE::NONE}));
    EXPECT_EQ(loader->cageLayerData, (std::vector<CAGE_TYPE>{CAGE_TYPE::NONE, CAGE_TYPE::NONE}));
    // The Data operations read the same table.
    const int passThrough = 4;
    // The arguments are cell values, not tile ids: 0 is an empty cell, and with firstgid 1 a
    // tile's value is one above its id. The same value gives different answers by layer kind, so
    // 80 is WAFFLE_3 as a waffle and NONE as a cage.
    EXPECT_EQ(loader->DataToTileType(passThrough), TILE_TYPE::PASS_THROUGH);
    EXPECT_EQ(loader->DataToItemType(passThrough), ITEM_TYPE::NONE);
    EXPECT_EQ(loader->DataToItemType(0), ITEM_TYPE::NONE);
    EXPECT_EQ(loader->DataToWaffleType(80), WAFFLE_TYPE::WAFFLE_3);
    EXPECT_EQ(loader->DataToCageType(81), CAGE_TYPE::CAGE_1);
    EXPECT_EQ(loader->DataToCageType(80), CAGE_TYPE::NONE);
    // Target types need no tile names, so this works without a loader object. 13 is the last type,
    // and both 14 and 0 give NONE.
    EXPECT_EQ(LevelLoader::DataToTargetType(13), TARGET_TYPE::ROCK_CANDY);
    EXPECT_EQ(LevelLoader::DataToTargetType(14), TARGET_TYPE::NONE);
    EXPECT_EQ(LevelLoader::DataToTargetType(0), TARGET_TYPE::NONE);
}

TEST_F(LoaderTest, TileNameIsTheImageFileNameUpToItsFirstDot) {
    EXPECT_EQ(TileNameFromImage("images/items/red_rock_candy.old.png"), "red_rock_candy");
    EXPECT_EQ(TileNameFromImage("blue.png"), "blue");
    // The dots in the folder part must not count, so the folders have to be cut off before the
    // first dot is looked for.
    EXPECT_EQ(TileNameFromImage("../Tiled/images/cage_1.png"), "cage_1");

    LevelSketch s = SmallSketch();
    Json doc = OlderDocument(s);
    // Giving id 5 a new image changes what the first item cell means, although its value stays the
    // same. The part after the first dot, "old", must not reach the name, or the piece would not
    // be recognised.
    doc["tilesets"][0]["tiles"]["5"]["image"] = "images/items/red_rock_candy.old.png";
    ASSERT_TRUE(LoadText(doc)) << error;
    EXPECT_EQ(loader->names.at("5"), "red_rock_candy");
    EXPECT_EQ(loader->itemLayerData[0], ITEM_TYPE::ROCK_CANDY_5);
}

TEST_F(LoaderTest, AnIdKeepsTheFirstNameItWasGiven) {
    LevelSketch three = SmallSketch();
    WriteLevel(3, OlderDocument(three));
    LevelSketch four;
    // Level 4 gives id 5 another name than level 3 does. The order of the two loads decides which
    // name wins, so levels that share a loader have to agree on their tile ids.
    four.tiles[5] = "green";
    four.Layer("tile_layer", {"L D", "~ N"}).Layer("item_layer", {"g ?", ". ."});
    WriteLevel(4, OlderDocument(four));

    loader->level = 3;
    ASSERT_TRUE(loader->LoadLevel(false));
    loader->level = 4;
    ASSERT_TRUE(loader->LoadLevel(false));
    EXPECT_EQ(loader->names.at("5"), "blue");
    // Level 4 meant green, but id 5 is blue for the rest of the run.
    EXPECT_EQ(loader->itemLayerData[0], ITEM_TYPE::DONUT_1);
}

TEST_F(LoaderTest, ClearKeepsSizeMovesScoresTextAndNames) {
    ASSERT_TRUE(LoadText(OlderDocument(RichSketch()))) << error;
    loader->level = 7;
    // After Clear the size still says 4 by 3 while the layers are empty. Code that walks the board
    // by row and column must wait for the next load, or it would index past the end of these
    // lists.
    loader->Clear();
    const LevelLoader& l = *loader;
    EXPECT_EQ(l.level, 7);
    EXPECT_EQ(l.column, 4);
    EXPECT_EQ(l.row, 3);
    EXPECT_EQ(l.moves, 25);
    EXPECT_EQ(l.score2Star, 3000);
    EXPECT_FALSE(l.targetText.empty());
    EXPECT_FALSE(l.names.empty());
    EXPECT_TRUE(l.tileLayerData.empty() && l.waffleLayerData.empty() && l.itemLayerData.empty() &&
                l.cageLayerData.empty());
    EXPECT_TRUE(l.usingDonuts.empty() && l.usingColors.empty() && l.donutWeight.empty());
    EXPECT_TRUE(l.usingGingerbreads.empty() && l.gingerbreadWeight.empty() && l.gingerbreadMarkers.empty());
    EXPECT_TRUE(l.collectibleCollectColumnMarkers.empty() && l.collectibleCollectNodeMarkers.empty() &&
                l.collectibleGenerateMarkers.empty());
    EXPECT_EQ(l.maxGingerbread, 0);
    EXPECT_EQ(l.target1Type, TARGET_TYPE::NONE);
    EXPECT_EQ(l.target1Amount, 0);
    EXPECT_EQ(l.target1Color, 0);
    EXPECT_EQ(l.target4Type, TARGET_TYPE::NONE);
    EXPECT_EQ(l.collectibleMaxOnBoard, 0);
    EXPECT_EQ(l.marshmallowMoreThanTarget, 0);
}

TEST_F(LoaderTest, AbsentOptionalLayersReadAsEmptyCells) {
    LevelSketch s;
    // Only the tile layer is given, and that is enough for a load. The other three are filled to
    // the board's size of 3 cells.
    s.Layer("tile_layer", {"L D L"});
    ASSERT_TRUE(LoadText(OlderDocument(s))) << error;
    // The board indexes every layer by node order, so each has one entry per cell.
    EXPECT_EQ(loader->itemLayerData, std::vector<ITEM_TYPE>(3, ITEM_TYPE::NONE));
    EXPECT_EQ(loader->waffleLayerData, std::vector<WAFFLE_TYPE>(3, WAFFLE_TYPE::NONE));
    EXPECT_EQ(loader->cageLayerData, std::vector<CAGE_TYPE>(3, CAGE_TYPE::NONE));
}

TEST_F(LoaderTest, OtherLayersAndUnknownKeysAreIgnored) {
    LevelSketch s = SmallSketch();
    s.Layer("decoration", {"b b", "b b"}).Set("designer_note", "anything");
    Json doc = OlderDocument(s);
    // An object layer has no cell data, so it has to be passed over before its cells are asked
    // for, or the load would fail.
    doc["layers"].push_back({{"name", "objects"}, {"type", "objectgroup"}, {"objects", Json::array()}});
    doc["editorsettings"] = {{"export", {{"format", "json"}}}};
    ASSERT_TRUE(LoadText(doc)) << error;
    EXPECT_EQ(loader->itemLayerData[0], ITEM_TYPE::DONUT_1);
}

// The value 0x80000000 + 6 is 2147483654, more than a signed 32-bit int can hold, so it must be
// read in a wider or unsigned type. With the flip bit taken off, 6 is left, which is tile id 5,
// the blue donut.
TEST_F(LoaderTest, FlippedTilesReadAsTheTileItself) {
    LevelSketch s = SmallSketch();
    Json doc = OlderDocument(s);
    // Tiled keeps flips in the top bits of a cell value.
    doc["layers"][1]["data"][0] = 0x80000000u + 6;
    ASSERT_TRUE(LoadText(doc)) << error;
    EXPECT_EQ(loader->itemLayerData[0], ITEM_TYPE::DONUT_1);
}

// Whole numbers are taken as JSON numbers or as text, for the board size as well as for
// properties, and spaces around the digits are ignored.
TEST_F(LoaderTest, NumbersGivenAsTextOrAsNumbers) {
    LevelSketch s = SmallSketch();
    Json doc = OlderDocument(s);
    doc["width"] = "2";
    doc["properties"]["moves"] = 17;
    doc["properties"]["score_1_star"] = " 900 ";
    ASSERT_TRUE(LoadText(doc)) << error;
    EXPECT_EQ(loader->column, 2);
    EXPECT_EQ(loader->moves, 17);
    EXPECT_EQ(loader->score1Star, 900);
}

TEST_F(LoaderTest, LoadLevelReadsTheLevelsResourceByNumber) {
    LevelSketch s = SmallSketch();
    s.Set("moves", "12");
    WriteLevel(12, OlderDocument(s));
    loader->level = 12;
    EXPECT_TRUE(loader->LoadLevel(false));
    EXPECT_EQ(loader->moves, 12);
    EXPECT_EQ(loader->level, 12);
}

TEST_F(LoaderTest, MissingLevelLogsAndKeepsThePreviousLevel) {
    WriteLevel(1, OlderDocument(RichSketch()));
    loader->level = 1;
    ASSERT_TRUE(loader->LoadLevel(false));
    // Copies are taken before the failing load, so the checks compare with the state of level 1
    // and not with the loader itself.
    const LevelData before = Data();
    const TileNames names = loader->names;

    // The capture starts after the good load, so the list checked below holds only what the
    // failing load logs.
    LogCapture log;
    loader->level = 12;
    EXPECT_FALSE(loader->LoadLevel(false));
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Can not load level data"});
    EXPECT_EQ(Data(), before);
    EXPECT_EQ(loader->names, names);
    // The number is not put back on failure. The loader now says 12 while its data is still that
    // of level 1, so a caller has to look at the result before it trusts the number.
    EXPECT_EQ(loader->level, 12);
}

TEST_F(LoaderTest, DebugLoadReadsLevel999) {
    LevelSketch s = SmallSketch();
    s.Set("moves", "99");
    WriteLevel(999, OlderDocument(s));
    loader->level = 4;
    // The true argument overrides the number set above: 4 is replaced by 999 before the resource
    // is looked up.
    ASSERT_TRUE(loader->LoadLevel(true));
    EXPECT_EQ(loader->level, 999);
    EXPECT_EQ(loader->moves, 99);
}

TEST_F(LoaderTest, DebugLoadWithoutLevel999StillSetsTheNumber) {
    LogCapture log;
    loader->level = 4;
    // The number changes even when nothing is loaded, so a failed debug load does not leave the
    // loader at level 4.
    EXPECT_FALSE(loader->LoadLevel(true));
    EXPECT_EQ(loader->level, 999);
    EXPECT_TRUE(log.Contains("Can not load level data"));
}

TEST_F(LoaderTest, ShippedDebugLevelHoldsEveryPieceKindAndLayer) {
    // A default store takes the place of the fixture's own, so the load below finds the level
    // shipped with the game and not one written by a test.
    engine->resources = ResourceStore();
    ASSERT_TRUE(loader->LoadLevel(true));
    const LevelLoader& l = *loader;
    auto has = [](const auto& layer, auto value) {
        return std::find(layer.begin(), layer.end(), value) != layer.end();
    };
    for (TILE_TYPE t :
         {TILE_TYPE::NONE, TILE_TYPE::PASS_THROUGH, TILE_TYPE::LIGHT_TILE, TILE_TYPE::DARD_TILE})
        EXPECT_TRUE(has(l.tileLayerData, t)) << "tile " << static_cast<int>(t);
    for (WAFFLE_TYPE w : {WAFFLE_TYPE::WAFFLE_1, WAFFLE_TYPE::WAFFLE_2, WAFFLE_TYPE::WAFFLE_3})
        EXPECT_TRUE(has(l.waffleLayerData, w)) << "waffle " << static_cast<int>(w);
    EXPECT_TRUE(has(l.cageLayerData, CAGE_TYPE::CAGE_1));
    // Pieces are tried by their enum values from 1 to 73. A kind added after these needs a higher
    // bound here and a place on the debug level.
    for (int type = 1; type <= 73; ++type)
        EXPECT_TRUE(has(l.itemLayerData, static_cast<ITEM_TYPE>(type))) << "piece " << type;
    EXPECT_EQ(l.usingColors, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_FALSE(l.collectibleCollectColumnMarkers.empty());
}

TEST_F(LoaderTest, ASecondLoaderRemovesItself) {
    EXPECT_EQ(LevelLoader::instance.Get(), loader);
    SceneObject* second = engine->scene.Create("LevelLoader");
    second->AddComponent<LevelLoader>();
    // Adding a second loader must not take over the shared instance. Code that reaches the loader
    // through it keeps the level already loaded.
    EXPECT_EQ(LevelLoader::instance.Get(), loader);
}

} // namespace
} // namespace sprinkles::testing
