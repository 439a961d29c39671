/*
 * Checks the shop popup of the play screen: the balance and products it shows, its buttons, which
 * grant nothing, and the way the lose popup leads to it. OpenShop stores the balance, opens the
 * shop and only then notes the save count and clears the cues, so that tests see just what their
 * own presses cause.
 */
#include "hud_fixture.hpp"

#include "ui/animated_button.hpp"
#include "ui/ui_play_popups.hpp"
#include "ui/ui_shop_popup_play.hpp"

#include <string>
#include <vector>

namespace sprinkles {
namespace {

using testing::HudFixture;
using testing::TextOf;

class ShopPopup : public HudFixture {
protected:
    SceneObject& OpenShop(int coins) {
        Progress().SavePlayerCoin(coins);
        RegisterPlayPopups(engine->scene);
        SceneObject* shop = Open(play_popups::SHOP);
        // The labels are read only after a frame has run with the popup open.
        engine.Frame();
        savesBefore = Progress().SaveCount();
        ClearCues();
        return *shop;
    }
    int savesBefore = 0;
};

TEST_F(ShopPopup, ShowsTheCoinsAndEachProductsCoinsAndPrice) {
    SceneObject& shop = OpenShop(275);
    EXPECT_EQ(shop.name, "ShopPopupPlay(Clone)");
    EXPECT_EQ(TextOf(shop, "Coin Amount"), "275");
    const std::vector<std::pair<std::string, std::string>> products{
        {"100", "$0.99"}, {"550", "$4.99"}, {"1200", "$9.99"}, {"2600", "$19.99"}};
    for (int k = 0; k < 4; ++k) {
        const std::string row = "Product" + std::to_string(k + 1);
        EXPECT_EQ(TextOf(shop, row + "/Coins"), products[k].first) << row;
        EXPECT_EQ(TextOf(shop, row + "/Buy Button/Cost"), products[k].second) << row;
    }
    EXPECT_EQ(TextOf(shop, "Message"), "");
}

TEST_F(ShopPopup, PricesAreWrittenInTheirShortestDecimalForm) {
    struct Case {
        float dollars;
        const char* text;
    };
    // A float holds 0.99 only approximately, so printing many digits would give 0.9900000095. The
    // text must be the shortest that still names the value, which also drops trailing zeros: "$2",
    // not "$2.00".
    for (const Case c :
         {Case{0.99f, "$0.99"}, Case{19.99f, "$19.99"}, Case{2.f, "$2"}, Case{1.5f, "$1.5"}, Case{0.f, "$0"}})
        EXPECT_EQ(ProductPriceText(c.dollars), c.text) << c.dollars;
}

TEST_F(ShopPopup, AProductButtonGrantsNothingAndSaysPurchasesAreNotAvailable) {
    for (int product = 1; product <= 4; ++product) {
        SCOPED_TRACE(product);
        SceneObject& shop = OpenShop(40);
        shop.FindChild("Product" + std::to_string(product) + "/Buy Button")
            ->GetComponent<AnimatedButton>()
            ->Press();
        engine.Run(0.15);
        EXPECT_EQ(Cues(), std::vector<std::string>{"buttonClick"});
        EXPECT_EQ(TextOf(shop, "Message"), "Purchases are not available");
        EXPECT_EQ(TextOf(shop, "Message 2"), "in this version.");
        EXPECT_EQ(Progress().playerCoin, 40);
        // An equal save count also rules out a save that writes the same balance again.
        EXPECT_EQ(Progress().SaveCount(), savesBefore);
        EXPECT_EQ(TextOf(shop, "Coin Amount"), "40");
        engine->scene.Destroy(&shop);
        engine.Frame();
    }
}

TEST_F(ShopPopup, TheCloseButtonClicksAndClosesIt) {
    SceneObject& shop = OpenShop(0);
    shop.FindChild("Close Button")->GetComponent<AnimatedButton>()->Press();
    engine.Run(0.15);
    EXPECT_EQ(Cues(), std::vector<std::string>{"buttonClick"});
    // 0.65 s after the press covers both the click and the half-second closing, so popup and
    // background are gone.
    engine.Run(0.5);
    EXPECT_EQ(engine->scene.Find("ShopPopupPlay(Clone)"), nullptr);
    EXPECT_EQ(engine->scene.Find("PopupBackground"), nullptr);
}

TEST_F(ShopPopup, TheLosePopupOpensThisShopWhenItsCoinsAreShort) {
    // Ten coins are too few for the "Keep Button", so pressing it opens the shop.
    Progress().SavePlayerCoin(10);
    RegisterPlayPopups(engine->scene);
    SceneObject* lose = Open(play_popups::LOSE);
    engine.Frame();
    lose->FindChild("Keep Button")->GetComponent<AnimatedButton>()->Press();
    engine.Run(0.15);
    SceneObject* shop = engine->scene.Find("ShopPopupPlay(Clone)");
    ASSERT_NE(shop, nullptr);
    EXPECT_NE(shop->GetComponent<UIShopPopupPlay>(), nullptr);
    // The shop appeared during the run above; one more frame, as in OpenShop, comes before its
    // label is read.
    engine.Frame();
    EXPECT_EQ(TextOf(*shop, "Coin Amount"), "10");
}

} // namespace
} // namespace sprinkles
