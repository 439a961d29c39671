#pragma once

#include "platform/component.hpp"
#include "platform/ref.hpp"

#include <initializer_list>
#include <string>

namespace sprinkles {

class PopupOpener;
class SceneTransition;
class TextLabel;

// The level-lost popup: five more moves for coins, skipping the level for coins, replaying it or
// leaving for the map.
class UILosePopup : public Component {
public:
    // The fade to the map screen.
    Ref<SceneTransition> toMap;
    // Price of five more moves.
    Ref<TextLabel> keepCost;
    // The player's coins.
    Ref<TextLabel> coinText;
    // Price of skipping the level.
    Ref<TextLabel> skipCost;
    // Opens the coin shop when the coins do not reach a price.
    Ref<PopupOpener> shopPopup;
    // The line that tells a player whose board could never move that the life is kept.
    Ref<TextLabel> deadBoardNote;

    // The text of that line.
    static inline const std::string DEAD_BOARD_NOTE = "No move was possible: your life is kept.";

    // Shows the coin balance and the two prices; offers skipping only where it opens the next
    // level; on a board that could never move, gives back the life the level took.
    void Start() override;
    // True when skipping opens a level: this level is the newest opened one and not the last.
    static bool CanSkip();
    // Leaves for the map; the map opens no level by itself for this.
    void ExitButtonClick();
    // Leaves for the map, which opens this level's popup again.
    void ReplayButtonClick();
    // Pays the skip price, records the level as played and leaves for the map, which opens the
    // next level's popup; opens the coin shop instead when the coins are short.
    void SkipButtonClick();
    // Pays for five more moves, gives them to the board and closes the popup; opens the coin shop
    // instead when the coins are short.
    void KeepButtonClick();

    // How far the keep offer moves down when there is no skip to offer.
    static constexpr float KEEP_SHIFT_WITHOUT_SKIP = 90;

private:
    // Takes a price from the coins; false (and the shop opens) when they do not reach it.
    bool Pay(int price);
    // Hides the popup's children of these names.
    void Hide(std::initializer_list<const char*> parts);
    void FadeToMap();
    // Set once keep playing or skipping has been paid: a second press while the popup goes away
    // must not take the coins again.
    bool paid = false;
};

} // namespace sprinkles
