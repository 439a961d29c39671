#pragma once

#include "platform/component.hpp"
#include "platform/ref.hpp"

namespace sprinkles {

class SceneObject;
class TextLabel;

// The lives popup of the map ("LifePopup(Clone)"): the lives now and the price of the missing ones.
class LifePopup : public Component {
public:
    // "Life: 3/5".
    Ref<TextLabel> lifeRemain;
    // The price; its parent is the price tag.
    Ref<TextLabel> recoveryCost;
    // The buy button.
    Ref<SceneObject> recoveryButton;
    // The price of the missing lives, taken when the popup opens.
    int cost = 0;

    // Shows the lives and the price, or hides the buy button while the lives are full.
    void Start() override;
    // Buys the missing lives, or opens the coin shop when the coins do not reach the price.
    void RecoveryButtonClick();
    // Plays the click cue.
    void ButtonClickAudio();

private:
    void ShowFull();
};

// The map's coin shop ("ShopPopupMap(Clone)"): the four coin products with their prices. This
// version takes no payments: a product button says so and grants nothing.
class UIShopPopupMap : public Component {
public:
    // The bar at the top edge of the screen with the title and the coins.
    Ref<SceneObject> topBar;
    Ref<TextLabel> coin1, coin2, coin3, coin4;
    Ref<TextLabel> cost1, cost2, cost3, cost4;
    // The player's coins in the top bar.
    Ref<TextLabel> coinAmount;
    // The two lines that answer a product button.
    Ref<TextLabel> message, message2;

    void Start() override;
    // Plays the click cue.
    void ButtonClickAudio();
    // A product button (1 to 4): the click, and the note that nothing can be bought here.
    void ProductButtonClick(int product);
};

// The booster inventory of the map ("PackagePopup(Clone)"): the stock of all eight boosters.
class Package : public Component {
public:
    Ref<TextLabel> singleBreaker, rowBreaker, colBreaker, rainbowBreaker, ovenBreaker;
    Ref<TextLabel> beginFiveMoves, beginRainbow, beginBombBreaker;

    // Each label reads "x" and the stock ("x3").
    void Start() override;
};

} // namespace sprinkles
