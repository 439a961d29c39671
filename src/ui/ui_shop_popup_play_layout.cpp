/*
 * Builds the coin shop popup out of a panel, a balance line, four product rows, two answer lines
 * and a close button. RegisterShopPopupPlay hands BuildShopPopup to the popup template under the
 * shop's name, and the builder adds the shop component first so that each later step can store its
 * labels in it. The labels start with placeholder text, and the buttons reach the shop only
 * through listeners that look it up again on every click.
 */
#include "ui/ui_shop_popup_play.hpp"

#include "platform/engine.hpp"
#include "ui/animated_button.hpp"
#include "ui/popup.hpp"
#include "ui/popup_template.hpp"
#include "ui/ui_play_popups.hpp"
#include "ui/ui_widgets.hpp"

#include <string>

namespace sprinkles {

namespace {
constexpr Vec2 PANEL_SIZE{600, 700};
constexpr float TITLE_Y = 284;
constexpr Vec2 ROW_SIZE{510, 82};
constexpr float FIRST_ROW_Y = 108;
constexpr float ROW_SPACING = 88;

// The listener holds a Ref and tests it on each click, so a click that finds no shop does nothing.
// The action is copied into the listener and may outlive this call, so it must not capture locals
// by reference.
template <class Action> void Bind(AnimatedButton& button, UIShopPopupPlay& shop, Action action) {
    button.onClick.AddListener([target = Ref<UIShopPopupPlay>(&shop), action] {
        if (UIShopPopupPlay* s = target.Get())
            action(*s);
    });
}

// The three pieces sit side by side around x = 68: the caption ends at 40, the coin spans 45 to 91
// and the amount starts at 95. Right and left alignment keep both texts close to the coin.
void BuildBalance(SceneObject& root, UIShopPopupPlay& shop) {
    TextLabel& caption = MakeLabel(root, "Coins Caption", "Your coins:", {-80, 190}, {240, 46}, 30,
                                   ui_colors::TEXT_DARK, false);
    caption.align = TextAlign::RIGHT;
    MakeImage(root, "Coin", "Sprites/UI/icon_coin", {68, 190}, {46, 46});
    TextLabel& amount =
        MakeLabel(root, "Coin Amount", "0", {170, 190}, {150, 46}, 38, ui_colors::TEXT_DARK, false);
    amount.align = TextAlign::LEFT;
    shop.coinAmount = &amount;
}

// One coin product: a pile of coins, how many, and a button with its price.
void BuildProduct(SceneObject& root, UIShopPopupPlay& shop, int product) {
    const std::string number = std::to_string(product);
    SceneObject* row = Engine::Get().scene.Create("Product" + number, &root);
    // Products count from 1, so the rows stand at y = 108, 20, -68 and -156. With a height of 82
    // and a spacing of 88, 6 units stay free between them.
    row->localPosition = {0, FIRST_ROW_Y - (product - 1) * ROW_SPACING, 0};
    row->rectSize = ROW_SIZE;
    MakeImage(*row, "Row", "Sprites/UI/shop_product_row", {0, 0}, ROW_SIZE);
    MakeImage(*row, "Pile", "Sprites/UI/shop_coins_" + number, {-200, 6}, {80, 80});
    // Left-aligned from just after the pile, so the amounts line up whatever their length.
    TextLabel& coins = MakeLabel(*row, "Coins", "0", {-60, 2}, {180, 50}, 40, ui_colors::TEXT_DARK, false);
    coins.align = TextAlign::LEFT;
    AnimatedButton& buy = MakeButton(*row, "Buy Button", "Sprites/UI/button_green", {150, 0}, {180, 66});
    TextLabel& cost = MakeLabel(buy.Object(), "Cost", "$0", {0, 3}, {160, 40}, 32);
    // The tables turn the product number into a member of the shop, so product must be 1 to 4; a
    // fifth product needs new entries in both.
    Ref<TextLabel>* coinLabels[] = {&shop.coin1, &shop.coin2, &shop.coin3, &shop.coin4};
    Ref<TextLabel>* costLabels[] = {&shop.cost1, &shop.cost2, &shop.cost3, &shop.cost4};
    *coinLabels[product - 1] = &coins;
    *costLabels[product - 1] = &cost;
    Bind(buy, shop, [product](UIShopPopupPlay& s) { s.ProductButtonClick(product); });
}

void BuildShopPopup(SceneObject& root) {
    auto* shop = root.AddComponent<UIShopPopupPlay>();
    MakeImage(root, "Panel", "Sprites/UI/popup_panel", {0, 0}, PANEL_SIZE);
    MakeLabel(root, "Title", "Coin Shop", {0, TITLE_Y}, {440, 70}, 46);
    BuildBalance(root, *shop);
    for (int product = 1; product <= 4; ++product)
        BuildProduct(root, *shop, product);
    shop->message = &MakeLabel(root, "Message", "", {0, -222}, {540, 36}, 27, ui_colors::TEXT_DARK, false);
    shop->message2 = &MakeLabel(root, "Message 2", "", {0, -258}, {540, 36}, 27, ui_colors::TEXT_DARK, false);

    AnimatedButton& close =
        MakeIconButton(root, "Close Button", "Sprites/UI/button_round_pink", "Sprites/UI/icon_close",
                       {PANEL_SIZE.x / 2 - 44, TITLE_Y + 10}, {86, 86});
    Bind(close, *shop, [](UIShopPopupPlay& s) { s.ButtonClickAudio(); });
    // The Popup is looked up now, not at the click, so it must already be on the root when this
    // builder runs.
    close.onClick.AddListener([popup = Ref<Popup>(root.GetComponent<Popup>())] {
        if (Popup* p = popup.Get())
            p->Close();
    });
}
} // namespace

void RegisterShopPopupPlay(SceneService& scene) {
    RegisterPopupTemplate(scene, play_popups::SHOP, PANEL_SIZE, BuildShopPopup);
}

} // namespace sprinkles
