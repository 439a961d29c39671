#pragma once

#include "core/item_types.hpp"
#include "platform/component.hpp"
#include "platform/ref.hpp"
#include "platform/scheduler.hpp"

#include <string>

namespace sprinkles {

class PopupOpener;
class SceneObject;
class SceneService;
class TextLabel;

// The template path of the play screen's purchase popup of an in-play booster (kinds 1 to 5, the
// paths of booster_popups); empty for any other kind.
const std::string& BoosterPopupTemplate(BOOSTER_TYPE booster);

// The name an open purchase popup of a booster kind (1 to 8) carries; empty for any other kind.
const std::string& BoosterPopupName(BOOSTER_TYPE booster);

// The purchase popup of one booster kind: two packages of Configure's sizes for coins. Buying sets
// the stock to the package, and on the play screen arms the booster and gives the board back.
class UIBoosterPopup : public Component {
public:
    // The booster kind this popup sells.
    BOOSTER_TYPE booster = BOOSTER_TYPE::NONE;
    // Price of package 1.
    Ref<TextLabel> cost1;
    // Price of package 2.
    Ref<TextLabel> cost2;
    // Set for one second after a package tap: repeated taps buy once.
    bool clicking = false;
    // Opens the coin shop when the coins do not reach a price.
    Ref<PopupOpener> shopPopup;

    // Shows the two prices of its kind.
    void Start() override;
    // Buys package 1 or 2, or opens the coin shop when the coins are short.
    void BuyButtonClick(int package);
    // Plays the click and gives the board back; the close control also closes the popup.
    void CloseButtonClick();
    // Plays the click cue.
    void ButtonClickAudio();
    // Waits one second, then accepts package taps again.
    Routine ResetButtonClick();

private:
    // The play screen's side of a purchase: the bar's label, the armed booster, the board back.
    void FinishPlayPurchase(int amount);
    // The map's side of a purchase: its popup closes.
    void FinishMapPurchase();
};

// Lays out a purchase popup for a booster kind on a popup root: title, picture, the two packages
// with their buy buttons, the close button, and an opener of the given coin shop template.
void BuildBoosterPopup(SceneObject& root, BOOSTER_TYPE booster, const std::string& shopTemplate);

// Registers the purchase popups of the five in-play boosters.
void RegisterBoosterPopups(SceneService& scene);

} // namespace sprinkles
