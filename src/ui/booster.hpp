#pragma once

#include "board/board_screen.hpp"
#include "core/item_types.hpp"
#include "platform/component.hpp"
#include "platform/ref.hpp"

#include <array>
#include <string>

namespace sprinkles {

class Board;
class PopupOpener;
class SceneObject;
class TextLabel;

// Template paths of the five in-play booster purchase popups; an open one is named after the last
// part of its path with "(Clone)" appended ("SingleBoosterPopup(Clone)").
namespace booster_popups {
inline const std::string SINGLE = "Prefabs/PlayScene/Popups/SingleBoosterPopup";
inline const std::string ROW = "Prefabs/PlayScene/Popups/RowBoosterPopup";
inline const std::string COLUMN = "Prefabs/PlayScene/Popups/ColumnBoosterPopup";
inline const std::string RAINBOW = "Prefabs/PlayScene/Popups/RainbowBoosterPopup";
inline const std::string OVEN = "Prefabs/PlayScene/Popups/OvenBoosterPopup";
} // namespace booster_popups

// The bar of in-play boosters under the board: five buttons that appear from their levels, their
// stock labels and armed markers. A tap with stock arms a booster for the board's next tap; a tap
// without stock opens the booster's purchase popup.
class Booster : public BoardBoosterBar {
public:
    // The play screen's booster bar; empty when the screen has none.
    static inline Ref<Booster> instance;

    // The play screen's board.
    Ref<Board> board;
    // The five buttons, hidden until their level.
    Ref<SceneObject> singleBooster, rowBooster, columnBooster, rainbowBooster, ovenBooster;
    // The armed marker of each button; its parent carries the button.
    Ref<SceneObject> singleActive, rowActive, columnActive, rainbowActive, ovenActive;
    // The stock labels.
    Ref<TextLabel> singleAmount, rowAmount, columnAmount, rainbowAmount, ovenAmount;
    // Openers of the purchase popups.
    Ref<PopupOpener> singleBoosterPopup, rowBoosterPopup, columnBoosterPopup, rainbowBoosterPopup,
        ovenBoosterPopup;
    // The empty slots shown where a button has not been reached yet (single, row, column, rainbow, oven).
    std::array<Ref<SceneObject>, 5> lockedSlots;

    // Becomes the instance, or removes this copy when one already exists.
    void Awake() override;
    // Frees the instance slot.
    void OnDestroy() override;
    // Sets the bar up: shows the buttons of the level with their stock and takes in the tutorial.
    void Start() override;

    // The button handlers.
    void SingleBoosterClick();
    void RowBoosterClick();
    void ColumnBoosterClick();
    void RainbowBoosterClick();
    void OvenBoosterClick();

    // Opens the purchase popup of a booster and holds the board meanwhile.
    void ShowPopup(BOOSTER_TYPE check);
    // Arms a booster: its marker shows and the other buttons are locked.
    void ActiveBooster(BOOSTER_TYPE check);
    // Disarms a booster and unlocks the other buttons.
    void CancelBooster(BOOSTER_TYPE check);
    // The armed booster has been applied: disarms it and spends one from its stock.
    void BoosterComplete();
    // The board applied its armed booster.
    void BoosterApplied() override { BoosterComplete(); }

    // The level from which a booster's button shows (also its tutorial level); 0 for other kinds.
    static int ShownFromLevel(BOOSTER_TYPE check);
    // A booster's stock in the saved progress; 0 without saved progress or for other kinds.
    static int Stock(BOOSTER_TYPE check);
    // Stores a booster's stock in the saved progress (which saves at once).
    static void SaveStock(BOOSTER_TYPE check, int number);

private:
    // What every button does, for its own booster.
    void BoosterClick(BOOSTER_TYPE check);
    // On the booster's tutorial level: hides the tutorial and shows its second step.
    void ShowTutorialStep(BOOSTER_TYPE check);
    SceneObject* Button(BOOSTER_TYPE check) const;
    SceneObject* Marker(BOOSTER_TYPE check) const;
    TextLabel* Amount(BOOSTER_TYPE check) const;
    PopupOpener* Opener(BOOSTER_TYPE check) const;
    // Locks or unlocks a button, dimming it while locked.
    void SetInteractable(BOOSTER_TYPE check, bool interactable);
};

// Builds the booster bar under the board on the play screen's canvas and wires it and the board
// to each other.
Booster& BuildBoosterBar(SceneObject& canvas, Board& board);

} // namespace sprinkles
