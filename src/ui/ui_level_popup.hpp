#pragma once

#include "core/item_types.hpp"
#include "platform/component.hpp"
#include "platform/ref.hpp"

#include <array>
#include <cstddef>

namespace sprinkles {

class PopupOpener;
class SceneObject;
class SceneTransition;
class TextLabel;
class UIImage;

// One start-booster slot of the level popup (slot 1: five more moves, 2: a rainbow piece, 3: a bomb
// breaker).
struct StartBoosterSlot {
    // Shown while the booster is chosen for the level (tick1 ...).
    Ref<SceneObject> tick;
    // Shown while the stock is empty: a tap buys (add1 ...).
    Ref<SceneObject> add;
    // The booster's picture (booster1 ...).
    Ref<SceneObject> booster;
    // The stock; its parent is the count badge (number1 ...).
    Ref<TextLabel> number;
    // Shown below the unlock level (locked1 ...), with its text (lockedText1 ...).
    Ref<SceneObject> locked;
    Ref<TextLabel> lockedText;
    // Opens the slot's purchase popup (beginBooster1Popup ...).
    Ref<PopupOpener> beginBoosterPopup;
    // The slot can be used on this level (avaialbe1 ...).
    bool avaialbe = false;
};

// The level popup of the map ("LevelPopup(Clone)"): "Level N", the stars and best score earned, the
// targets, the three start boosters to choose, and play, which spends a life and fades to the play
// screen.
class UILevelPopup : public Component {
public:
    // The targets' text: its size, and the characters of a line that keep inside the cream at it.
    static constexpr float TARGET_FONT_SIZE = 26;
    static constexpr std::size_t TARGET_LINE_LENGTH = 40;

    Ref<TextLabel> levelText;
    Ref<TextLabel> targetText;
    Ref<TextLabel> bestScoreText;
    Ref<UIImage> star1, star2, star3;
    // The fade to the play screen.
    Ref<SceneTransition> transition;
    // The leaderboard control, kept only when Configure::FBLeaderboard is set.
    Ref<SceneObject> FBLeaderboard;
    // The play button, hidden when the level cannot be read.
    Ref<SceneObject> playButton;
    // Slots 1, 2, 3 at indices 0, 1, 2.
    std::array<StartBoosterSlot, 3> slots;

    // Fills the popup for the level chosen on the map.
    void Start() override;
    // Plays the level: refused (the lives popup opens) with no lives, otherwise spends one.
    void PlayButtonClick();
    // A tap on start-booster slot 1, 2 or 3: chooses or unchooses it, or opens its purchase popup
    // when the stock is empty. Also called after a purchase, to choose the booster bought.
    void BeginBoosterClick(int booster);
    // Plays the click cue.
    void ButtonClickAudio();

    // The booster kind of slot 1, 2 or 3.
    static BOOSTER_TYPE SlotBooster(int slot);
    // The slot (1 to 3) of a start-booster kind; 0 for any other kind.
    static int SlotOf(BOOSTER_TYPE booster);

private:
    void SetUpSlot(int slot, int level);
    // Set once play has been pressed: a second press must not take a second life.
    bool starting = false;
};

} // namespace sprinkles
