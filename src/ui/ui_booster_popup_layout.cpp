/*
 * Builds the purchase popup in code for any booster kind. BuildBoosterPopup first puts the
 * UIBoosterPopup and the coin shop's PopupOpener on the root, then adds the picture and texts, and
 * last the buttons, whose listeners call back into that UIBoosterPopup. Prices are not written
 * here: the cost labels are handed to the popup, whose Start fills them in. The root must already
 * carry a Popup, because the close button looks it up while being built.
 */
#include "ui/ui_booster_popup.hpp"

#include "core/configure.hpp"
#include "platform/engine.hpp"
#include "ui/animated_button.hpp"
#include "ui/popup.hpp"
#include "ui/popup_opener.hpp"
#include "ui/popup_template.hpp"
#include "ui/ui_play_popups.hpp"
#include "ui/ui_widgets.hpp"

#include <string>

namespace sprinkles {

namespace {
constexpr Vec2 PANEL_SIZE{600, 700};
constexpr float TITLE_Y = 284;
constexpr Vec2 CARD_SIZE{250, 290};
// Measured from the panel's centre: a card 250 wide at 135 spans 10 to 260, which leaves 20
// between the two cards and 40 to the panel's edge at 300.
constexpr float CARD_X = 135;
constexpr float CARD_Y = -128;

// How a booster kind is presented: its name, what it does and its picture.
struct BoosterLook {
    // These point at string literals, so a BoosterLook can be returned and copied freely.
    const char* title;
    const char* description;
    const char* icon;
};

BoosterLook LookOf(BOOSTER_TYPE booster) {
    switch (booster) {
    case BOOSTER_TYPE::SINGLE_BREAKER:
        return {"Single Breaker", "Breaks any one piece.", "Sprites/UI/booster_single"};
    case BOOSTER_TYPE::COLUMN_BREAKER:
        return {"Column Breaker", "Breaks a whole column.", "Sprites/UI/booster_column"};
    case BOOSTER_TYPE::ROW_BREAKER:
        return {"Row Breaker", "Breaks a whole row.", "Sprites/UI/booster_row"};
    case BOOSTER_TYPE::RAINBOW_BREAKER:
        return {"Rainbow Breaker", "Breaks every donut of one colour.", "Sprites/UI/booster_rainbow"};
    case BOOSTER_TYPE::OVEN_BREAKER:
        return {"Oven", "Swaps any two pieces.", "Sprites/UI/booster_oven"};
    case BOOSTER_TYPE::BEGIN_FIVE_MOVES:
        return {"Five More Moves", "Five extra moves from the start.", "Sprites/UI/begin_five_moves"};
    case BOOSTER_TYPE::BEGIN_RAINBOW_BREAKER:
        return {"Rainbow Start", "A rainbow piece on the board.", "Sprites/UI/begin_rainbow"};
    case BOOSTER_TYPE::BEGIN_BOMB_BREAKER:
        return {"Bomb Start", "A bomb breaker on the board.", "Sprites/UI/begin_bomb_breaker"};
    // An unlisted kind still gets a complete popup, with a neutral title and the empty slot
    // picture.
    default:
        return {"Booster", "", "Sprites/UI/booster_slot"};
    }
}

// Calls one operation of the purchase popup from a button.
template <class Action> void Bind(AnimatedButton& button, UIBoosterPopup& popup, Action action) {
    // The listener holds a Ref instead of a raw pointer and checks it on each click, so a click
    // does nothing once the popup is gone.
    button.onClick.AddListener([target = Ref<UIBoosterPopup>(&popup), action] {
        if (UIBoosterPopup* p = target.Get())
            action(*p);
    });
}

// One package: its size, the booster's picture and a buy button showing the price in coins.
void BuildPackage(SceneObject& root, UIBoosterPopup& popup, int package, const std::string& icon) {
    const std::string number = std::to_string(package);
    SceneObject* card = Engine::Get().scene.Create("Package" + number, &root);
    // Package 1 goes left at -135 and package 2 right at 135.
    card->localPosition = {package == 1 ? -CARD_X : CARD_X, CARD_Y, 0};
    card->rectSize = CARD_SIZE;
    MakeImage(*card, "Card", "Sprites/UI/package_card", {0, 0}, CARD_SIZE);
    const Configure* configure = Configure::instance.Get();
    // Read when the popup is built, so the card shows the sizes Configure holds at that moment, or
    // "x0" without a Configure.
    const int amount = !configure ? 0 : package == 1 ? configure->package1Amount : configure->package2Amount;
    MakeImage(*card, "Icon", icon, {0, 42}, {110, 110});
    MakeLabel(*card, "Amount", "x" + std::to_string(amount), {0, -38}, {200, 56}, 46);

    AnimatedButton& buy = MakeButton(*card, "Buy Button", "Sprites/UI/button_green", {0, -100}, {210, 77});
    MakeImage(buy.Object(), "Coin", "Sprites/UI/icon_coin", {-52, 3}, {44, 44});
    // The "0" stands only until UIBoosterPopup::Start writes the price through cost1 or cost2,
    // assigned just below.
    TextLabel& cost = MakeLabel(buy.Object(), "Cost", "0", {26, 4}, {110, 46}, 36);
    (package == 1 ? popup.cost1 : popup.cost2) = &cost;
    // The sound has its own listener, so it is played even for a tap that BuyButtonClick ignores
    // while its guard is up.
    Bind(buy, popup, [](UIBoosterPopup& p) { p.ButtonClickAudio(); });
    Bind(buy, popup, [package](UIBoosterPopup& p) { p.BuyButtonClick(package); });
}

void BuildCloseButton(SceneObject& root, UIBoosterPopup& popup) {
    // The button's centre lands at 256, 294; being 86 wide it ends at 299, just inside the panel's
    // edge at 300.
    AnimatedButton& close =
        MakeIconButton(root, "Close Button", "Sprites/UI/button_round_pink", "Sprites/UI/icon_close",
                       {PANEL_SIZE.x / 2 - 44, TITLE_Y + 10}, {86, 86});
    Bind(close, popup, [](UIBoosterPopup& p) { p.CloseButtonClick(); });
    // CloseButtonClick leaves the popup open, so this second listener does the closing. It finds
    // the Popup because RegisterPopupTemplate makes the root a popup before running the builder.
    close.onClick.AddListener([popup = Ref<Popup>(popup.Object().GetComponent<Popup>())] {
        if (Popup* p = popup.Get())
            p->Close();
    });
}

} // namespace

void BuildBoosterPopup(SceneObject& root, BOOSTER_TYPE booster, const std::string& shopTemplate) {
    auto* popup = root.AddComponent<UIBoosterPopup>();
    // Start and BuyButtonClick look up prices and stock by this kind; left at NONE, the popup
    // would show no prices and sell nothing.
    popup->booster = booster;
    // The opener shares the popup's root and stays idle until BuyButtonClick finds too few coins.
    auto* shop = root.AddComponent<PopupOpener>();
    shop->popupTemplate = shopTemplate;
    popup->shopPopup = shop;

    const BoosterLook look = LookOf(booster);
    MakeImage(root, "Panel", "Sprites/UI/popup_panel", {0, 0}, PANEL_SIZE);
    MakeLabel(root, "Title", look.title, {0, TITLE_Y}, {440, 70}, 46);
    MakeImage(root, "Glow", "Sprites/UI/booster_slot", {0, 148}, {150, 150});
    MakeImage(root, "Icon", look.icon, {0, 150}, {124, 124});
    MakeLabel(root, "Description", look.description, {0, 46}, {520, 40}, 30, ui_colors::TEXT_DARK, false);
    BuildPackage(root, *popup, 1, look.icon);
    BuildPackage(root, *popup, 2, look.icon);
    BuildCloseButton(root, *popup);
}

void RegisterBoosterPopups(SceneService& scene) {
    // A kind added here also needs a case in BoosterPopupTemplate, or it would be registered under
    // an empty path. Each builder captures its own kind by value, since the loop variable is gone
    // when the builder runs.
    for (const BOOSTER_TYPE booster :
         {BOOSTER_TYPE::SINGLE_BREAKER, BOOSTER_TYPE::COLUMN_BREAKER, BOOSTER_TYPE::ROW_BREAKER,
          BOOSTER_TYPE::RAINBOW_BREAKER, BOOSTER_TYPE::OVEN_BREAKER})
        RegisterPopupTemplate(scene, BoosterPopupTemplate(booster), PANEL_SIZE, [booster](SceneObject& root) {
            BuildBoosterPopup(root, booster, play_popups::SHOP);
        });
}

} // namespace sprinkles
