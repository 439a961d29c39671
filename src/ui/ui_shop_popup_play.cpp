/*
 * Fills the labels of the in-play coin shop and answers its product buttons. Start shows the
 * player's balance, then takes the coins and prices of four products from Configure. A product
 * press changes only the two message labels.
 */
#include "ui/ui_shop_popup_play.hpp"

#include "core/configure.hpp"
#include "platform/components.hpp"
#include "progress/game_data.hpp"
#include "ui/ui_widgets.hpp"

#include <fmt/format.h>

namespace sprinkles {

std::string ProductPriceText(float dollars) {
    // fmt writes a float in its shortest round-trip form, so 0.99f reads "0.99", not 0.9900000095.
    return "$" + fmt::format("{}", dollars);
}

void UIShopPopupPlay::Start() {
    // Done before the Configure check, so the balance appears even when the products cannot be
    // filled in.
    UpdateCoinAmountLabel();
    const Configure* configure = Configure::instance.Get();
    if (!configure)
        return;
    // The four arrays are matched by index: entry 0 of each belongs to product 1, so their orders
    // must agree.
    const Ref<TextLabel>* coins[] = {&coin1, &coin2, &coin3, &coin4};
    const Ref<TextLabel>* costs[] = {&cost1, &cost2, &cost3, &cost4};
    const int productCoins[] = {configure->product1Coin, configure->product2Coin, configure->product3Coin,
                                configure->product4Coin};
    const float productPrices[] = {configure->product1Price, configure->product2Price,
                                   configure->product3Price, configure->product4Price};
    for (int k = 0; k < 4; ++k) {
        if (TextLabel* label = coins[k]->Get())
            label->text = std::to_string(productCoins[k]);
        if (TextLabel* label = costs[k]->Get())
            label->text = ProductPriceText(productPrices[k]);
    }
}

// The label is a snapshot: call this again after the balance changes. Without GameData it shows 0.
void UIShopPopupPlay::UpdateCoinAmountLabel() {
    if (TextLabel* label = coinAmount.Get())
        label->text = std::to_string(GameData::instance ? GameData::instance->playerCoin : 0);
}

void UIShopPopupPlay::ButtonClickAudio() {
    PlayButtonClick();
}

// The product number is ignored, so each product gets the same answer and no coins are added.
void UIShopPopupPlay::ProductButtonClick(int) {
    ButtonClickAudio();
    if (TextLabel* label = message.Get())
        label->text = NO_PURCHASES;
    if (TextLabel* label = message2.Get())
        label->text = NO_PURCHASES_2;
}

} // namespace sprinkles
