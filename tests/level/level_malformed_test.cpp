/*
 * Feeds the loader documents with one fault each and checks the exact message as well as the state
 * left behind. The table pairs a function that builds a faulty document with the error it should
 * give, and one parameterised test runs through the table. Each run first loads a good level, then
 * the faulty one, and compares data and tile names with copies taken in between. Two further tests
 * follow the same faults through LoadLevel, which logs the message, and LoadLevelFile, which hands
 * it back with the file's path.
 */
#include "loader_fixture.hpp"

#include "platform/log.hpp"

#include <functional>

namespace sprinkles::testing {
namespace {

// A valid 2 by 2 level that the cases damage. Its four cells per layer explain the numbers in the
// messages: data index 2 is row 1, column 0, and index 3 is row 1, column 1.
LevelSketch TwoByTwo() {
    LevelSketch s;
    s.Layer("tile_layer", {"L D", "D L"}).Layer("item_layer", {"b ?", "? g"});
    return s;
}

// The document is kept as a function, so it is built when its test runs and not while the table is
// set up. The error leaves out the level's name, which the test puts in front.
struct MalformedCase {
    const char* name;
    std::function<std::string()> document;
    const char* error;
};

// Starts from a new document on each call, so a change made for one case cannot reach another. The
// change is captured by value because the returned function outlives this call. In this layout
// tiles and properties are objects, looked up by id or name.
std::function<std::string()> Older(std::function<void(Json&)> change) {
    return [change] {
        Json doc = OlderDocument(TwoByTwo());
        change(doc);
        return doc.dump();
    };
}

// The same for the layout in which tiles and properties are lists of entries. Faults such as an
// entry without a name, or a property given twice, can only be written in this form.
std::function<std::string()> Tiled(std::function<void(Json&)> change) {
    return [change] {
        Json doc = TiledDocument(TwoByTwo());
        change(doc);
        return doc.dump();
    };
}

// Only the key's pointer is captured, so it must point to text that lasts as long as the table, as
// the string literals used here do.
std::function<std::string()> WithProperty(const char* key, Json value) {
    return Older([key, value](Json& d) { d["properties"][key] = value; });
}

// Messages are compared whole, so a change of wording in the reader has to be made here too. Rows
// and columns count from 0 but list entries from 1: in "1,one,0" the bad flag is entry 2. A cell
// of 500 is reported as tile id 499, because ids lie one below cell values when firstgid is 1.
// Names must stay different from each other after the test name function has replaced spaces and
// signs with underscores.
const MalformedCase CASES[] = {
    {"not JSON", [] { return std::string("{\n  \"width\": 2,\n  oops\n}"); },
     "is not valid JSON (line 3, column 3)"},
    {"not an object", [] { return std::string("[1, 2]"); },
     "is not a level document (expected a JSON object, found a list)"},
    {"width missing", Older([](Json& d) { d.erase("width"); }), "\"width\" is missing"},
    {"height not a number", Older([](Json& d) { d["height"] = "tall"; }), "\"height\" is not an integer"},
    {"board too wide", Older([](Json& d) { d["width"] = 5000; }), "\"width\" 5000 is outside 1..50"},
    {"tilesets missing", Older([](Json& d) { d.erase("tilesets"); }), "\"tilesets\" is missing"},
    {"tilesets empty", Older([](Json& d) { d["tilesets"] = Json::array(); }), "\"tilesets\" is empty"},
    {"tiles not a list", Older([](Json& d) { d["tilesets"][0]["tiles"] = 3; }),
     "the first tileset: \"tiles\" is a number, expected an object or a list"},
    {"tile without image", Older([](Json& d) { d["tilesets"][0]["tiles"]["6"].erase("image"); }),
     "the first tileset: tile 6 has no \"image\""},
    {"tile id not a number", Older([](Json& d) {
         // In this layout the id is the key itself, so a bad id is a key that is not a number.
         d["tilesets"][0]["tiles"]["six"] = {{"image", "a.png"}};
     }),
     "the first tileset: tile id \"six\" is not a whole number from 0"},
    {"one-picture tileset", Older([](Json& d) {
         // The whole tileset is replaced, which leaves an image for the set but no tiles with
         // images of their own.
         d["tilesets"][0] = {{"image", "sheet.png"}, {"firstgid", 1}};
     }),
     "the first tileset is one picture cut into tiles; use a collection of images, one per tile"},
    {"tile list entry without id", Tiled([](Json& d) { d["tilesets"][0]["tiles"][2].erase("id"); }),
     "the first tileset: a tile has no \"id\""},
    {"layers missing", Older([](Json& d) { d.erase("layers"); }), "\"layers\" is missing"},
    {"tile layer missing", Older([](Json& d) { d["layers"].erase(0); }), "layer \"tile_layer\" is missing"},
    {"layer twice", Older([](Json& d) { d["layers"].push_back(d["layers"][1]); }),
     "layer \"item_layer\" appears twice"},
    {"layer too short", Older([](Json& d) { d["layers"][1]["data"].erase(3); }),
     "layer \"item_layer\" has 3 cells, expected 4 (2 x 2)"},
    {"layer encoded", Older([](Json& d) { d["layers"][1]["data"] = "AQAAAAEAAAA="; }),
     "layer \"item_layer\" is encoded; save the layer format as CSV"},
    {"infinite map", Older([](Json& d) {
         // An infinite map stores its cells in chunks instead of data, so both changes are needed
         // to look like one. With data merely gone, the document would not show why.
         d["layers"][1].erase("data");
         d["layers"][1]["chunks"] = Json::array();
     }),
     "layer \"item_layer\" is cut into chunks; the map must not be infinite"},
    {"cell not a number", Older([](Json& d) { d["layers"][1]["data"][2] = "x"; }),
     "layer \"item_layer\" row 1, column 0: value \"x\" is not a tile"},
    {"cell not in the tileset", Older([](Json& d) { d["layers"][1]["data"][3] = 500; }),
     "layer \"item_layer\" row 1, column 1: tile id 499 is not in the tileset"},
    {"properties missing", Older([](Json& d) { d.erase("properties"); }), "\"properties\" is missing"},
    {"properties a number", Older([](Json& d) { d["properties"] = 1; }),
     "\"properties\" is a number, expected an object or a list"},
    {"property entry without name", Tiled([](Json& d) { d["properties"][0].erase("name"); }),
     "\"properties\" entry 1 has no \"name\""},
    {"property entry without value", Tiled([](Json& d) { d["properties"][2].erase("value"); }),
     "property \"moves\" has no \"value\""},
    {"property twice", Tiled([](Json& d) { d["properties"].push_back(d["properties"][0]); }),
     "property \"donuts\" appears twice"},
    {"donuts missing", Older([](Json& d) { d["properties"].erase("donuts"); }),
     "property \"donuts\" is missing"},
    {"donuts a number", WithProperty("donuts", 110100),
     "property \"donuts\" is a number (110100), expected text"},
    {"donut flag not a number", WithProperty("donuts", "1,one,0"),
     "property \"donuts\" entry 2 (\"one\") is not a whole number"},
    {"seven colours", WithProperty("donuts", "1,1,1,1,1,1,1"),
     "property \"donuts\" has 7 entries; there are six colours"},
    {"weight missing for a flag", WithProperty("donuts_weight", "10,10,10"),
     "property \"donuts_weight\" has no entry 4 for the purple flag in \"donuts\""},
    {"weight not a number", WithProperty("donuts_weight", "10,ten"),
     "property \"donuts_weight\" entry 2 (\"ten\") is not a whole number"},
    {"negative weight", WithProperty("donuts_weight", "10,-4,1,1"),
     "property \"donuts_weight\" entry 2 is -4; weights run from 0 to 1000000"},
    {"no colour to draw", WithProperty("donuts_weight", "0,0,0,0,0,0"),
     "property \"donuts\" flags no colour with a positive weight in \"donuts_weight\""},
    {"gingerbread without weights", WithProperty("gingerbread", "1,0,0,0,0,0"),
     "property \"gingerbread_weight\" is missing"},
    {"gingerbread with empty weights", Older([](Json& d) {
         // The weights are present but empty, unlike the case before, where the property is
         // missing. Only the second colour is flagged, so the message asks for entry 2 and not for
         // entry 1.
         d["properties"]["gingerbread"] = "0,1";
         d["properties"]["gingerbread_weight"] = "";
     }),
     "property \"gingerbread_weight\" has no entry 2 for the green flag in \"gingerbread\""},
    {"moves not a number", WithProperty("moves", "many"),
     "property \"moves\" is \"many\", expected a whole number"},
    {"moves missing", Older([](Json& d) { d["properties"].erase("moves"); }),
     "property \"moves\" is missing"},
    {"target missing", Older([](Json& d) { d["properties"].erase("target_4"); }),
     "property \"target_4\" is missing"},
    {"target amount not a number", WithProperty("target_2", "2,x"),
     "property \"target_2\" (\"2,x\"): the amount is not a whole number"},
    {"target type not a number", WithProperty("target_2", "donut,5"),
     "property \"target_2\" (\"donut,5\"): the type is not a whole number"},
    {"target colour not a number", WithProperty("target_1", "2,10,"),
     "property \"target_1\" (\"2,10,\"): the colour is not a whole number"},
    {"star score missing", Older([](Json& d) { d["properties"].erase("score_3_star"); }),
     "property \"score_3_star\" is missing"},
    {"target text a number", WithProperty("target_text", 5),
     "property \"target_text\" is a number (5), expected text"},
    {"marker not a number", WithProperty("collectible_collect_marker", "1,a"),
     "property \"collectible_collect_marker\" entry 2 (\"a\") is not a whole number"},
    {"count not a number", WithProperty("collectible_max_on_board", "lots"),
     "property \"collectible_max_on_board\" is \"lots\", expected a whole number"},
};

// GoogleTest finds this by argument type and prints the case's name on failure. It has to stay in
// the namespace of MalformedCase to be found.
void PrintTo(const MalformedCase& c, std::ostream* os) {
    *os << c.name;
}

// Joins the loader and error text of the fixture with GetParam, which hands each test its row of
// the table.
class MalformedTest : public LoaderTest, public ::testing::WithParamInterface<MalformedCase> {};

// Each fault gives one message naming the level and what is wrong, and the level loaded before
// stays in place with its tile names, as when the file is missing.
TEST_P(MalformedTest, NamesTheFaultAndKeepsThePreviousLevel) {
    ASSERT_TRUE(LoadText(OlderDocument(RichSketch()))) << error;
    // The faulty documents mostly name tile 6 as well. With that name taken out first, a load that
    // stored names before it found the fault would put it back, and the comparison at the end
    // would fail.
    loader->names.erase("6");
    const LevelData before = Data();
    const TileNames names = loader->names;

    // Cleared so that the message checked below can only come from the faulty load.
    error.clear();
    EXPECT_FALSE(loader->LoadLevelText(GetParam().document(), "Levels/7", error));
    EXPECT_EQ(error, std::string("Levels/7: ") + GetParam().error);
    EXPECT_TRUE(Data() == before);
    EXPECT_EQ(loader->names, names);
}

// Test names may hold only letters, digits and underscores, so "one-picture tileset" becomes
// "one_picture_tileset". The cast to unsigned char is needed because isalnum is undefined for
// negative char values.
INSTANTIATE_TEST_SUITE_P(Documents, MalformedTest, ::testing::ValuesIn(CASES), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
});

TEST_F(LoaderTest, MalformedLevelResourceIsLoggedOnceAndThePreviousLevelStays) {
    WriteLevel(1, OlderDocument(RichSketch()));
    Json broken = OlderDocument(TwoByTwo());
    broken["properties"]["moves"] = "twenty";
    WriteLevel(2, broken);
    loader->level = 1;
    ASSERT_TRUE(loader->LoadLevel(false));
    const LevelData before = Data();

    LogCapture log;
    loader->level = 2;
    EXPECT_FALSE(loader->LoadLevel(false));
    // The list is compared whole, so the fault must be logged once and without the general line
    // that a missing level gives. The prefix is the resource's name, not a file path.
    EXPECT_EQ(log.Lines(), std::vector<std::string>{
                               "Levels/2: property \"moves\" is \"twenty\", expected a whole number"});
    EXPECT_TRUE(Data() == before);
}

TEST_F(LoaderTest, MalformedLevelFileNamesThePath) {
    // The text ends after one character, so the parser reports the place just behind it, column 2.
    WriteResource("designs/draft.json", "{");
    EXPECT_FALSE(loader->LoadLevelFile(dir / "designs/draft.json", error));
    EXPECT_EQ(error, (dir / "designs/draft.json").string() + ": is not valid JSON (line 1, column 2)");
    // The error text still holds the earlier message here, so the loader has to replace it and not
    // add to it.
    EXPECT_FALSE(loader->LoadLevelFile(dir / "designs/none.json", error));
    EXPECT_EQ(error, (dir / "designs/none.json").string() + ": does not exist");
}

} // namespace
} // namespace sprinkles::testing
