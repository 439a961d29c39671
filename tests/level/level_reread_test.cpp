// A level document read again (each of the lab's runs reads its level anew) gives what a first
// reading gives: the same text and names table, the same level; anything else is read afresh.
#include "loader_fixture.hpp"

namespace sprinkles::testing {
namespace {

// A 1 x 2 board whose first piece is the tile named at id 5 (blue in the shared order).
LevelSketch TwoCells(int moves, const std::string& idFive = "blue") {
    LevelSketch s;
    s.tiles[5] = idFive;
    s.Layer("tile_layer", {"L L"}).Layer("item_layer", {idFive + " ."});
    s.Set("moves", std::to_string(moves));
    return s;
}

TEST_F(LoaderTest, TheSameTextGivesTheSameLevelAndAnotherTextItsOwn) {
    const std::string first = OlderDocument(TwoCells(20)).dump();
    const std::string second = OlderDocument(TwoCells(31)).dump();
    for (const std::string* text : {&first, &second, &first}) {
        LevelLoader fresh;
        std::string e;
        ASSERT_TRUE(fresh.LoadLevelText(*text, "Levels/1", e)) << e;
        EXPECT_EQ(fresh.moves, text == &first ? 20 : 31);
        EXPECT_EQ(fresh.itemLayerData.front(), ITEM_TYPE::DONUT_1);
        EXPECT_EQ(fresh.names.at("5"), "blue");
    }
}

TEST_F(LoaderTest, AReadingFollowsTheNamesTheLoaderAlreadyHas) {
    const std::string green = OlderDocument(TwoCells(20, "green")).dump();
    std::string e;
    LevelLoader fresh;
    ASSERT_TRUE(fresh.LoadLevelText(green, "Levels/4", e)) << e;
    EXPECT_EQ(fresh.itemLayerData.front(), ITEM_TYPE::DONUT_2);
    // A loader that met id 5 as blue keeps it blue for the same text.
    LevelLoader seasoned;
    ASSERT_TRUE(seasoned.LoadLevelText(OlderDocument(TwoCells(20)).dump(), "Levels/3", e)) << e;
    ASSERT_TRUE(seasoned.LoadLevelText(green, "Levels/4", e)) << e;
    EXPECT_EQ(seasoned.itemLayerData.front(), ITEM_TYPE::DONUT_1);
}

TEST_F(LoaderTest, ASeparateTilesetIsReadAgainAtEveryLoad) {
    const std::string level = TiledDocument(TwoCells(20), "tiles.tsx").dump();
    WriteResource("level.json", level);
    for (const char* idFive : {"blue", "green", "blue"}) {
        WriteResource("tiles.tsx", TsxText(TwoCells(20, idFive)));
        LevelLoader fresh;
        std::string e;
        ASSERT_TRUE(fresh.LoadLevelFile(dir / "level.json", e)) << e;
        EXPECT_EQ(fresh.names.at("5"), idFive);
    }
}

} // namespace
} // namespace sprinkles::testing
