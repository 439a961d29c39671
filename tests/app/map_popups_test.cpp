/*
 * Checks the popups reached from the map's own buttons (lives, shop and inventory) and the
 * recovery of lives while the map is showing. MapWith sets coins and lives before the map is
 * loaded; the tests then tap, let frames run until a popup has opened or closed, and compare the
 * labels with the saved data and the settings.
 */
#include "map_fixture.hpp"

#include "platform/engine.hpp"

namespace sprinkles {
namespace {

using testing::MapFixture;

class MapPopupsTest : public MapFixture {
protected:
    // The map with some lives left and coins in hand.
    void MapWith(int lives, int coins) {
        // Comes first because it adds the objects that the next lines write to.
        Progress(1);
        GameData::instance->SavePlayerCoin(coins);
        game->prefs.SetInt(Configure::stringLife, lives);
        Settings().LoadLifeInfo();
        ShowMap();
    }

    bool Shown(const std::string& path) {
        SceneObject* object = game->scene.FindPath(path);
        return object && object->ActiveInHierarchy();
    }

    void OpenLives() {
        TapName("Life Button");
        game.Run(0.7);
    }
};

TEST_F(MapPopupsTest, LivesPopupPricesTheMissingLivesAndTheExactPriceFillsThem) {
    MapWith(2, 0);
    // With 2 of 5 lives left, 3 are missing. The price needs the settings, which exist only after
    // MapWith, so the coins are saved afterwards.
    const int price = 3 * Settings().recoveryCostPerLife;
    GameData::instance->SavePlayerCoin(price);
    OpenLives();
    EXPECT_EQ(Text("LifePopup(Clone)/Life Remain"), "Life: 2/5");
    EXPECT_EQ(Text("LifePopup(Clone)/Price Tag/Cost"), std::to_string(price));
    // Drops the sounds made while opening the popup, so that the list below holds only those of
    // the refill, in order.
    ClearCues();
    TapName("LifePopup(Clone)/Refill Button");
    game.Run(0.3);
    EXPECT_EQ(GameData::instance->playerCoin, 0);
    EXPECT_EQ(Settings().life, Settings().maxLife);
    EXPECT_EQ(Map().coinText->text, "0");
    EXPECT_EQ(Cues(), (std::vector<std::string>{"buttonClick", "coinPay"}));
    EXPECT_EQ(Text("LifePopup(Clone)/Life Remain"), "Life: 5/5");
    EXPECT_FALSE(Shown("LifePopup(Clone)/Refill Button"));
    EXPECT_FALSE(Shown("LifePopup(Clone)/Price Tag"));
    // The bar on the map catches up as frames run, unlike the stored values above.
    game.Run(0.1);
    EXPECT_EQ(Text("LifeBar/Life Timer"), "5/5");
}

TEST_F(MapPopupsTest, LivesPopupShortOfCoinsOpensTheShopAndWithFullLivesSellsNothing) {
    // One life is missing and 10 coins do not pay for it, so neither lives nor coins may change.
    MapWith(4, 10);
    OpenLives();
    TapName("LifePopup(Clone)/Refill Button");
    game.Run(0.7);
    EXPECT_TRUE(Open("ShopPopupMap(Clone)"));
    EXPECT_EQ(Settings().life, 4);
    EXPECT_EQ(GameData::instance->playerCoin, 10);
    EXPECT_EQ(Text("ShopPopupMap(Clone)/Product1/Buy Button/Cost"), "$0.99");
    EXPECT_EQ(Text("ShopPopupMap(Clone)/Product4/Coins"), std::to_string(Settings().product4Coin));
    // A product button says that nothing is sold and grants nothing.
    TapName("ShopPopupMap(Clone)/Product2/Buy Button");
    game.Run(0.3);
    EXPECT_EQ(Text("ShopPopupMap(Clone)/Message"), "Purchases are not available");
    EXPECT_EQ(GameData::instance->playerCoin, 10);

    // The shop lies over the lives popup, so two presses of the back key are needed, each with
    // time for its popup to close.
    game->input.Queue({InputState::EventKind::BACK, {}, 0});
    game.Run(0.8);
    game->input.Queue({InputState::EventKind::BACK, {}, 0});
    game.Run(0.8);
    Settings().life = Settings().maxLife;
    OpenLives();
    EXPECT_EQ(Text("LifePopup(Clone)/Life Remain"), "Life: 5/5");
    EXPECT_FALSE(Shown("LifePopup(Clone)/Refill Button"));
}

TEST_F(MapPopupsTest, InventoryShowsEveryStockIncludingEmptyOnes) {
    Progress(1);
    GameData::instance->SaveRowBreaker(0);
    GameData::instance->SaveBeginRainbow(7);
    ShowMap();
    TapName("Package Button");
    game.Run(0.7);
    EXPECT_EQ(Text("PackagePopup(Clone)/Row Breaker/Count"), "x0");
    EXPECT_EQ(Text("PackagePopup(Clone)/Rainbow Start/Count"), "x7");
    // This stock is not set by the test, so the label is compared with whatever the saved data
    // holds.
    EXPECT_EQ(Text("PackagePopup(Clone)/Single Breaker/Count"),
              "x" + std::to_string(GameData::instance->singleBreaker));
}

TEST_F(MapPopupsTest, LivesRecoverOnTheMapFrameByFrame) {
    MapWith(4, 0);
    // Just under one period after the life was spent.
    Settings().timer = 2.5f;
    game.Run(1);
    EXPECT_EQ(Settings().life, 4);
    EXPECT_EQ(Text("LifeBar/Life Timer"), "00:01");
    game.Run(1.6);
    EXPECT_EQ(Settings().life, 5);
    EXPECT_EQ(Text("LifeBar/Life Timer"), "5/5");
    EXPECT_EQ(Text("LifeBar/Life Count"), "5");
}

} // namespace
} // namespace sprinkles
