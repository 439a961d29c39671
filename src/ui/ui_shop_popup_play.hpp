#pragma once

#include "platform/component.hpp"
#include "platform/ref.hpp"

#include <string>

namespace sprinkles {

class SceneService;
class TextLabel;

// The coin shop of the play screen: the player's coins and the four coin products with their
// prices. This version takes no payments: a product button says so and grants nothing.
class UIShopPopupPlay : public Component {
public:
    // The player's coins.
    Ref<TextLabel> coinAmount;
    // Coins of each product.
    Ref<TextLabel> coin1, coin2, coin3, coin4;
    // Dollar price of each product.
    Ref<TextLabel> cost1, cost2, cost3, cost4;
    // The two lines that answer a product button; empty until one is pressed.
    Ref<TextLabel> message, message2;

    // The two lines a product button shows.
    static inline const std::string NO_PURCHASES = "Purchases are not available";
    static inline const std::string NO_PURCHASES_2 = "in this version.";

    // Shows the coins and the four products.
    void Start() override;
    // Shows the player's coins.
    void UpdateCoinAmountLabel();
    // Plays the click cue.
    void ButtonClickAudio();
    // A product button (1 to 4): the click, and the note that nothing can be bought here.
    void ProductButtonClick(int product);
};

// The price text of a coin product: "$" and the dollars in the shortest decimal form ("$0.99").
std::string ProductPriceText(float dollars);

// Registers the play screen's coin shop ("ShopPopupPlay").
void RegisterShopPopupPlay(SceneService& scene);

} // namespace sprinkles
