/*
 * Exercises the booster purchase popup on a headless play screen, from the labels it shows to what
 * a purchase, a refusal or a close does to coins, stock, board and sounds. The play-screen tests
 * call PlayScreen first, which builds the board and bar and takes the baseline for saves and cues.
 * The popup field then has to be set, by OpenPopup or by the test itself, before Press can find a
 * button in it. The start-of-level test at the end needs no board and registers its own popup
 * templates.
 */
#include "hud_fixture.hpp"

#include "ui/animated_button.hpp"
#include "ui/booster.hpp"
#include "ui/play_hud.hpp"
#include "ui/popup_template.hpp"
#include "ui/ui_booster_popup.hpp"
#include "ui/ui_play_popups.hpp"
#include "ui/ui_shop_popup_play.hpp"

#include <string>
#include <vector>

namespace sprinkles {
namespace {

using testing::HudFixture;
using testing::TextOf;

// One in-play booster kind as the player sees it: its popup, its price of each package in the
// build's settings, its stock and its label on the bar.
struct Kind {
    BOOSTER_TYPE type;
    const char* popupName;
    int price1, price2;
    // A pointer to member, so one loop can read every kind's stock as Progress().*kind.stock.
    int ProgressData::*stock;
    Ref<TextLabel> Booster::*barLabel;
};

// The order matters: tests pick kinds by index, with 0 for single, 2 for row, 3 for rainbow and 4
// for oven.
const std::vector<Kind>& PlayKinds() {
    // Static, so references that tests keep to an entry stay valid after the call.
    static const std::vector<Kind> kinds{
        {BOOSTER_TYPE::SINGLE_BREAKER, "SingleBoosterPopup(Clone)", 60, 90, &ProgressData::singleBreaker,
         &Booster::singleAmount},
        {BOOSTER_TYPE::COLUMN_BREAKER, "ColumnBoosterPopup(Clone)", 80, 120, &ProgressData::columnBreaker,
         &Booster::columnAmount},
        {BOOSTER_TYPE::ROW_BREAKER, "RowBoosterPopup(Clone)", 80, 120, &ProgressData::rowBreaker,
         &Booster::rowAmount},
        {BOOSTER_TYPE::RAINBOW_BREAKER, "RainbowBoosterPopup(Clone)", 120, 180, &ProgressData::rainbowBreaker,
         &Booster::rainbowAmount},
        {BOOSTER_TYPE::OVEN_BREAKER, "OvenBoosterPopup(Clone)", 50, 75, &ProgressData::ovenBreaker,
         &Booster::ovenAmount},
    };
    return kinds;
}

class BoosterPopup : public HudFixture {
protected:
    // The play screen of a level that shows every booster, with no stock of any; the board is held
    // as the bar holds it while a purchase popup is up.
    void PlayScreen(int coins) {
        Level().level = 30;
        Board& b = MakeBoard();
        BuildPlayHud(Screen(), b);
        // Taken again on every call, because looping tests destroy the old bar and have a new one
        // built.
        bar = Booster::instance;
        // The progress object outlives a pass of a looping test, so stock bought in the pass
        // before must be cleared here.
        for (const Kind& kind : PlayKinds())
            Booster::SaveStock(kind.type, 0);
        Progress().SavePlayerCoin(coins);
        engine.Frame();
        // Read after the stock and coin saves above; an earlier reading would count the setup as
        // part of the purchase.
        savesBefore = Progress().SaveCount();
        ClearCues();
    }

    // Opens a kind's purchase popup the way the bar does when its stock is out.
    UIBoosterPopup& OpenPopup(const Kind& kind) {
        // MakeBoard leaves the board waiting for a swap. Without this change, a check that the
        // popup gives the board back would pass even if nothing happened.
        board->state = GAME_STATE::OPENING_POPUP;
        popup = Open(BoosterPopupTemplate(kind.type));
        engine.Frame();
        return *popup->GetComponent<UIBoosterPopup>();
    }

    // The path is relative to the open popup. The 0.15 s run stays well inside the one-second tap
    // guard, so a second package press straight after it would still be ignored.
    void Press(const std::string& button) {
        popup->FindChild(button)->GetComponent<AnimatedButton>()->Press();
        engine.Run(0.15);
    }

    // A count rather than a yes or no, so that the guard test can tell a second shop from the
    // first.
    int ShopsOpen() { return static_cast<int>(engine->scene.FindAll<UIShopPopupPlay>().size()); }

    Ref<Booster> bar;
    // A raw pointer that is good only while the popup exists; once it may have closed, tests look
    // it up by name instead.
    SceneObject* popup = nullptr;
    int savesBefore = 0;
};

TEST_F(BoosterPopup, EachKindOpensUnderItsNameWithItsPricesAndPackages) {
    PlayScreen(0);
    for (const Kind& kind : PlayKinds()) {
        SCOPED_TRACE(kind.popupName);
        OpenPopup(kind);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->name, kind.popupName);
        EXPECT_EQ(BoosterPopupName(kind.type), kind.popupName);
        EXPECT_EQ(TextOf(*popup, "Package1/Buy Button/Cost"), std::to_string(kind.price1));
        EXPECT_EQ(TextOf(*popup, "Package2/Buy Button/Cost"), std::to_string(kind.price2));
        EXPECT_EQ(TextOf(*popup, "Package1/Amount"), "x3");
        EXPECT_EQ(TextOf(*popup, "Package2/Amount"), "x5");
        // Only the popup goes; the board and bar of the single PlayScreen call serve all the
        // kinds.
        engine->scene.Destroy(popup);
        engine.Frame();
    }
}

TEST_F(BoosterPopup, BuyingAPackageSpendsTheCoinsSetsTheStockArmsTheBoosterAndGivesTheBoardBack) {
    struct Case {
        int package;
        // Coins held beyond the price, and so the balance expected afterwards. The 45 of the
        // second case shows that the price is subtracted, not the balance emptied.
        int extraCoins;
        int amount;
    };
    // With exactly the price the purchase goes through and leaves nothing.
    for (const Case c : {Case{1, 0, 3}, Case{2, 45, 5}}) {
        for (const Kind& kind : PlayKinds()) {
            SCOPED_TRACE(std::string(kind.popupName) + " package " + std::to_string(c.package));
            const int price = c.package == 1 ? kind.price1 : kind.price2;
            // For the rainbow's second package the player starts with 180 + 45 = 225 coins and
            // must end with 45 coins and a stock of 5.
            PlayScreen(price + c.extraCoins);
            OpenPopup(kind);
            Press("Package" + std::to_string(c.package) + "/Buy Button");

            EXPECT_EQ(Progress().playerCoin, c.extraCoins);
            EXPECT_EQ(Progress().*kind.stock, c.amount);
            EXPECT_EQ(Progress().SaveCount(), savesBefore + 2); // the coins, then the stock
            EXPECT_EQ(Cues(), (std::vector<std::string>{"buttonClick", "coinPay"}));
            // The parentheses around the member access are needed because .* binds less tightly
            // than ->.
            EXPECT_EQ(((*bar).*kind.barLabel)->text, std::to_string(c.amount));
            EXPECT_EQ(board->booster, kind.type);
            EXPECT_EQ(board->state, GAME_STATE::WAITING_USER_SWAP);
            EXPECT_EQ(ShopsOpen(), 0);
            // Gives the popup time to close; its background must be gone as well, not just the
            // popup.
            engine.Run(0.5);
            EXPECT_EQ(engine->scene.Find(kind.popupName), nullptr);
            EXPECT_EQ(engine->scene.Find("PopupBackground"), nullptr);

            // The next pass builds a new board and bar, so the old ones must not stay beside them.
            // The canvas is kept and reused by Screen.
            engine->scene.Destroy(&board->Object());
            engine->scene.Destroy(&bar->Object());
            engine.Frame();
        }
    }
}

TEST_F(BoosterPopup, TheBarOpensThePopupWhenTheStockIsOutAndAPurchaseArmsTheBooster) {
    PlayScreen(100);
    // Goes through the bar's own button instead of OpenPopup; with a stock of 0 the click has to
    // open the popup and set the board's state itself.
    bar->SingleBoosterClick();
    engine.Frame();
    EXPECT_EQ(board->state, GAME_STATE::OPENING_POPUP);
    // The bar opened this popup, so the field that Press relies on is filled by name here.
    popup = engine->scene.Find("SingleBoosterPopup(Clone)");
    ASSERT_NE(popup, nullptr);
    engine.Frame();
    Press("Package1/Buy Button");
    EXPECT_EQ(board->booster, BOOSTER_TYPE::SINGLE_BREAKER);
    EXPECT_EQ(board->state, GAME_STATE::WAITING_USER_SWAP);
    EXPECT_EQ(Progress().singleBreaker, 3);
    // 100 coins less the 60 of the first package.
    EXPECT_EQ(Progress().playerCoin, 40);
    // Armed, its own button now disarms it and the stock stays for the board's next tap.
    bar->SingleBoosterClick();
    EXPECT_EQ(board->booster, BOOSTER_TYPE::NONE);
    EXPECT_EQ(Progress().singleBreaker, 3);
}

TEST_F(BoosterPopup, ShortOfCoinsOpensTheShopAndChangesNothingElse) {
    const Kind& rainbow = PlayKinds()[3];
    for (const int package : {1, 2}) {
        SCOPED_TRACE(package);
        const int price = package == 1 ? rainbow.price1 : rainbow.price2;
        // One coin short, 119 for a price of 120 and 179 for 180. Together with the exact-price
        // case of the purchase test this fixes the limit to the coin.
        PlayScreen(price - 1);
        OpenPopup(rainbow);
        Press("Package" + std::to_string(package) + "/Buy Button");

        EXPECT_EQ(ShopsOpen(), 1);
        ASSERT_NE(engine->scene.Find("ShopPopupPlay(Clone)"), nullptr);
        EXPECT_EQ(Progress().playerCoin, price - 1);
        EXPECT_EQ(Progress().rainbowBreaker, 0);
        EXPECT_EQ(Progress().SaveCount(), savesBefore);
        EXPECT_EQ(Cues(), std::vector<std::string>{"buttonClick"});
        EXPECT_EQ(board->booster, BOOSTER_TYPE::NONE);
        // The booster popup is still up beneath the shop, so the board must stay held.
        EXPECT_EQ(board->state, GAME_STATE::OPENING_POPUP);
        // Twice the time after which a bought popup is gone, so finding it now shows that it was
        // never told to close.
        engine.Run(1);
        EXPECT_NE(engine->scene.Find(rainbow.popupName), nullptr);

        engine->scene.Destroy(engine->scene.Find("ShopPopupPlay(Clone)"));
        engine->scene.Destroy(popup);
        engine->scene.Destroy(&board->Object());
        engine->scene.Destroy(&bar->Object());
        engine.Frame();
    }
}

TEST_F(BoosterPopup, TapsWithinASecondOfAPackageTapAreIgnored) {
    const Kind& oven = PlayKinds()[4];
    // Enough for two packages: a double tap still buys one.
    PlayScreen(oven.price1 * 2);
    OpenPopup(oven);
    // Pressed directly, not through Press, so that no time passes between the two taps.
    AnimatedButton* buy = popup->FindChild("Package1/Buy Button")->GetComponent<AnimatedButton>();
    buy->Press();
    buy->Press();
    engine.Run(0.15);
    EXPECT_EQ(Progress().playerCoin, oven.price1);
    EXPECT_EQ(Progress().SaveCount(), savesBefore + 2);
    // The second tap still clicks but pays nothing: the guard drops the purchase, not the button's
    // sound.
    EXPECT_EQ(Cues(), (std::vector<std::string>{"buttonClick", "coinPay", "buttonClick"}));
}

TEST_F(BoosterPopup, TheGuardAlsoHoldsWhenTheShopOpensAndLiftsAfterOneSecond) {
    // With no coins each accepted tap opens a shop, so the number of shops counts the taps that
    // got through.
    PlayScreen(0);
    UIBoosterPopup& buying = OpenPopup(PlayKinds()[0]);
    const double first = engine->time.time;
    buying.BuyButtonClick(1);
    EXPECT_TRUE(buying.clicking);
    EXPECT_EQ(ShopsOpen(), 1);
    // 0.95 s and 1.02 s after the first tap lie on either side of the one-second guard.
    RunUntil(first + 0.95);
    // The other package is tried on purpose: one guard covers both.
    buying.BuyButtonClick(2);
    EXPECT_EQ(ShopsOpen(), 1);
    RunUntil(first + 1.02);
    EXPECT_FALSE(buying.clicking);
    buying.BuyButtonClick(2);
    EXPECT_EQ(ShopsOpen(), 2);
}

TEST_F(BoosterPopup, ClosingBuysNothingAndGivesTheBoardBack) {
    // Enough for either row package (80 or 120), so an unchanged balance can't come from a lack of
    // coins.
    PlayScreen(500);
    OpenPopup(PlayKinds()[2]);
    Press("Close Button");
    EXPECT_EQ(Cues(), std::vector<std::string>{"buttonClick"});
    EXPECT_EQ(board->state, GAME_STATE::WAITING_USER_SWAP);
    EXPECT_EQ(board->booster, BOOSTER_TYPE::NONE);
    engine.Run(0.5);
    EXPECT_EQ(engine->scene.Find("RowBoosterPopup(Clone)"), nullptr);
    EXPECT_EQ(Progress().playerCoin, 500);
    EXPECT_EQ(Progress().rowBreaker, 0);
    EXPECT_EQ(Progress().SaveCount(), savesBefore);
}

// The start-of-level kinds are sold from the map: a purchase sets their stock and closes their
// popup, and leaves any board alone.
TEST_F(BoosterPopup, AStartBoosterPurchaseSetsItsStockAndClosesItsPopup) {
    struct Case {
        BOOSTER_TYPE type;
        const char* templateName;
        int price2;
        int ProgressData::*stock;
    };
    const Case cases[] = {
        {BOOSTER_TYPE::BEGIN_FIVE_MOVES, "BeginBooster1Popup", 135, &ProgressData::beginFiveMoves},
        {BOOSTER_TYPE::BEGIN_RAINBOW_BREAKER, "BeginBooster2Popup", 180, &ProgressData::beginRainbow},
        {BOOSTER_TYPE::BEGIN_BOMB_BREAKER, "BeginBooster3Popup", 150, &ProgressData::beginBombBreaker}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templateName);
        const std::string path = std::string("Test/") + c.templateName;
        // The type is copied into the builder because the template stays registered in the scene,
        // which outlives the local array of cases. Open derives the clone's name from the last
        // part of the path.
        RegisterPopupTemplate(engine->scene, path, {600, 700}, [type = c.type](SceneObject& root) {
            BuildBoosterPopup(root, type, play_popups::SHOP);
        });
        Progress().*c.stock = 0;
        Progress().SavePlayerCoin(200);
        popup = Open(path);
        engine.Frame();
        EXPECT_EQ(TextOf(*popup, "Package2/Buy Button/Cost"), std::to_string(c.price2));
        popup->GetComponent<UIBoosterPopup>()->BuyButtonClick(2);
        // From 200 coins the three cases leave 65, 20 and 50.
        EXPECT_EQ(Progress().playerCoin, 200 - c.price2);
        EXPECT_EQ(Progress().*c.stock, 5);
        engine.Run(0.5);
        EXPECT_EQ(engine->scene.Find(std::string(c.templateName) + "(Clone)"), nullptr);
    }
}

} // namespace
} // namespace sprinkles
