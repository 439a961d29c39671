/*
 * Writes level documents and tilesets into a test folder, loads them, and checks that the layouts
 * give equal fields and that bad tileset references fail with a message naming the cause. A second
 * loader, fed the older layout as text, supplies the fields to compare with. A separate tileset
 * has to be on disk before the level that points to it is loaded. The last tests skip the loader
 * and parse tileset XML directly, ending with the shared tileset held against the names the game
 * knows.
 */
#include "loader_fixture.hpp"

#include "level/level_reader.hpp"
#include "platform/log.hpp"

namespace sprinkles::testing {
namespace {

// Loads a document as a file in the test folder, so a separate tileset is found beside it.
class LayoutTest : public LoaderTest {
protected:
    // Clears the error first, so a message left by an earlier load cannot satisfy the next check
    // in the same test.
    bool LoadFile(const std::string& file, const std::string& text) {
        WriteResource(file, text);
        error.clear();
        return loader->LoadLevelFile(dir / file, error);
    }

    // The fields an older-layout load gives, from a loader of its own.
    LevelData OlderFields(const LevelSketch& s) {
        std::string e;
        EXPECT_TRUE(reference.LoadLevelText(OlderDocument(s).dump(), "older", e)) << e;
        // Returns a copy of just the LevelData part of the loader. The tile names stay behind in
        // reference.names, so a test that needs them must read them after this call.
        return reference;
    }

    LevelLoader reference;
};

TEST_F(LayoutTest, EveryLayoutLoadsTheSameFields) {
    const LevelSketch s = RichSketch();
    const LevelData older = OlderFields(s);
    const TileNames olderNames = reference.names;

    struct Layout {
        const char* name;
        std::string file;
        std::string text;
    };
    WriteResource("tiles/sprinkles.tsx", TsxText(s));
    WriteResource("tiles/sprinkles.json", TilesetJson(s).dump(1));
    const Layout layouts[] = {
        {"today's layout, tileset embedded", "embedded.json", TiledDocument(s).dump(1)},
        {"today's layout, .tsx tileset", "tsx.json", TiledDocument(s, "tiles/sprinkles.tsx").dump(1)},
        {"today's layout, JSON tileset", "json.json", TiledDocument(s, "tiles/sprinkles.json").dump(1)},
        {"older layout, minified", "older.json", OlderDocument(s).dump()},
    };
    for (const auto& layout : layouts) {
        // A new loader for each layout, so a field that one layout fails to set cannot pass with
        // the value left by the layout before.
        LevelLoader fresh;
        std::string e;
        WriteResource(layout.file, layout.text);
        ASSERT_TRUE(fresh.LoadLevelFile(dir / layout.file, e)) << layout.name << ": " << e;
        // The cast limits the comparison to the level fields; the tile names are compared
        // separately below.
        EXPECT_TRUE(static_cast<const LevelData&>(fresh) == older) << layout.name;
        EXPECT_EQ(fresh.names, olderNames) << layout.name;
    }
}

TEST_F(LayoutTest, LevelResourcesFindTheirTilesetInTheLevelsFolder) {
    const LevelSketch s = RichSketch();
    WriteResource("Levels/sprinkles.tsx", TsxText(s));
    // The tileset is named without a folder, so it has to be found beside the level file in
    // Levels.
    WriteLevel(6, TiledDocument(s, "sprinkles.tsx"));
    loader->level = 6;
    ASSERT_TRUE(loader->LoadLevel(false));
    EXPECT_TRUE(Data() == OlderFields(s));
}

TEST_F(LayoutTest, TilesetsOutsideTheLevelsFolderAreRefused) {
    const LevelSketch s = RichSketch();
    // A readable tileset sits at each place the references point to; none of them may be read.
    WriteResource("sprinkles.tsx", TsxText(s));
    const std::string absolute = (dir / "sprinkles.tsx").string();
    // The second path begins inside the folder and leaves it only at its second "..", so looking
    // at the start of the path is not enough to refuse it. From Levels it leads to the same file
    // as the first.
    for (const std::string& source :
         {std::string("../sprinkles.tsx"), std::string("sub/../../sprinkles.tsx"), absolute}) {
        EXPECT_FALSE(LoadFile("Levels/escape.json", TiledDocument(s, source).dump())) << source;
        EXPECT_NE(error.find("must be a path inside the level's folder"), std::string::npos) << error;
        EXPECT_NE(error.find(source), std::string::npos) << error;
    }
    // None of the three refused loads may leave tile names behind in the shared loader.
    EXPECT_TRUE(loader->names.empty());
}

TEST_F(LayoutTest, ASeparateTilesetNeedsAFolder) {
    EXPECT_FALSE(loader->LoadLevelText(TiledDocument(RichSketch(), "sprinkles.tsx").dump(), "pasted", error));
    EXPECT_EQ(
        error,
        "pasted: tileset \"sprinkles.tsx\" is a separate file, but this level has no folder to find it in");
}

TEST_F(LayoutTest, MissingOrBrokenSeparateTilesetsAreNamed) {
    const LevelSketch s = RichSketch();
    EXPECT_FALSE(LoadFile("a.json", TiledDocument(s, "nowhere.tsx").dump()));
    EXPECT_NE(error.find("tileset \"nowhere.tsx\" does not exist"), std::string::npos) << error;

    // Tile 0 is complete and tile 1 is opened but never given an image, so the message must name
    // tile 1.
    WriteResource("bad.tsx",
                  "<tileset><tile id=\"0\"><image source=\"images/blue.png\"/></tile><tile id=\"1\">");
    WriteResource("bad.json", "{\"tiles\": [");
    EXPECT_FALSE(LoadFile("b.json", TiledDocument(s, "bad.tsx").dump()));
    EXPECT_NE(error.find("tileset \"bad.tsx\": tile 1 has no image"), std::string::npos) << error;
    EXPECT_FALSE(LoadFile("c.json", TiledDocument(s, "bad.json").dump()));
    EXPECT_NE(error.find("tileset \"bad.json\" is neither a .tsx file nor valid JSON"), std::string::npos)
        << error;
}

struct TsxCase {
    const char* name;
    const char* xml;
    const char* error;
};

TEST(TsxTiles, ReadsImageCollectionsAndRefusesTheRest) {
    TileNames names;
    std::string error;
    ASSERT_TRUE(level_reader::ReadTsxTiles(R"(<?xml version="1.0"?>
<!-- a <tile> in a comment is not a tile -->
<tileset name="t" tilecount="2" columns="0">
 <tile id='3'><properties><property name="x" value="1"/></properties>
  <image width="96" height="96" source="images/green&amp;more.png"/></tile>
 <tile id="0" type="x"><image source="../a/b/blue.old.png"/></tile>
</tileset>)",
                                           names, error))
        << error;
    // The name is the file name up to its first dot, without folders and with entities decoded:
    // "../a/b/blue.old.png" gives "blue". The input also mixes quote styles, puts other attributes
    // before the source and places properties ahead of the image.
    EXPECT_EQ(names, (TileNames{{"0", "blue"}, {"3", "green&more"}}));

    const TsxCase broken[] = {
        {"one picture", R"(<tileset columns="8"><image source="sheet.png"/></tileset>)",
         "one picture cut into tiles"},
        {"no tileset", R"(<map><tile id="0"><image source="a.png"/></tile></map>)", "no <tileset>"},
        {"tile without id", R"(<tileset><tile><image source="a.png"/></tile></tileset>)", "no id"},
        {"empty tile", R"(<tileset><tile id="2"/></tileset>)", "tile 2 has no image"},
        {"twice",
         R"(<tileset><tile id="1"><image source="a.png"/></tile><tile id="1"><image source="b.png"/></tile></tileset>)",
         "tile 1 appears twice"},
        {"unfinished", R"(<tileset><tile id="1"><image source="a.png)", "malformed attribute"},
        {"unfinished comment", R"(<tileset><!-- no end)", "unfinished markup"},
        {"no tiles", R"(<tileset name="empty"></tileset>)", "lists no tiles"},
    };
    for (const auto& c : broken) {
        // Each case gets its own map and error text, so nothing carries over from the case before.
        TileNames found;
        std::string e;
        EXPECT_FALSE(level_reader::ReadTsxTiles(c.xml, found, e)) << c.name;
        EXPECT_NE(e.find(c.error), std::string::npos) << c.name << ": " << e;
    }
}

// Designers open the shared tileset in Tiled; its ids must be the ones every level file uses.
TEST(SharedTileset, ListsEveryTileNameInIdOrder) {
    const auto text = ReadFile(std::filesystem::path(SPRINKLES_ASSET_DIR) / "Tiled" / "sprinkles.tsx");
    ASSERT_TRUE(text) << "assets/Tiled/sprinkles.tsx is missing; run make tileset";
    TileNames names;
    std::string error;
    ASSERT_TRUE(level_reader::ReadTsxTiles(*text, names, error)) << error;
    const auto& known = KnownTileNames();
    // Equal sizes must hold before the loop: it looks up known ids only, so it would not notice an
    // extra tile. An absent id would read as an empty name and fail its comparison.
    ASSERT_EQ(names.size(), known.size());
    for (std::size_t id = 0; id < known.size(); ++id)
        EXPECT_EQ(names[std::to_string(id)], known[id]) << "tile id " << id;
}

} // namespace
} // namespace sprinkles::testing
