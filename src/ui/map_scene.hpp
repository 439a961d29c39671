#pragma once

#include "core/coin_label_target.hpp"
#include "platform/math.hpp"
#include "platform/ref.hpp"
#include "platform/scheduler.hpp"

#include <initializer_list>
#include <string>

namespace sprinkles {

class PopupOpener;
class SceneObject;
class TextLabel;

// The map screen's controller (the scene object "MapScene"): places the strip of level buttons on
// the last chosen or the current level, shows the coins and the star total, opens the level popup
// by itself after a level, keeps the found-target button and the back key, and runs the map's
// buttons (shop, lives, daily rewards, lucky spin, inventory, video).
class MapScene : public CoinLabelTarget {
public:
    // Openers of the map's popups.
    Ref<PopupOpener> levelPopup, shopPopup, lifePopup, dailyRewardsPopup, luckySpinPopup, packagePopup;
    // Opens the notice that tells the player their save could not be read.
    Ref<PopupOpener> noticePopup;
    // The coin balance and the star total ("7/12").
    Ref<TextLabel> coinText, starText;
    // The button that scrolls back to the current level; shown while that level is out of sight.
    Ref<SceneObject> foundTarget;
    // The container whose child at index n is level n's button.
    Ref<SceneObject> levels;
    // The scrolled strip.
    Ref<SceneObject> scrollContent;
    // The screen height in design units for a design width of 720.
    float canvasHeight = 1280;
    // False when the level chosen last could not be read: its popup offers no play.
    bool chosenLevelLoaded = true;

    void Start() override;
    void Update() override;

    // The map's buttons.
    void CoinButtonClick();
    void LifeButtonClick();
    void DailyRewardsButtonClick();
    void LuckySpinButtonClick();
    void PackageButtonClick();
    void FoundTargetButtonClick();
    // Asks the ads controller for a rewarded video.
    void watchAdEarnCoin();
    // Plays the click cue.
    void ButtonClickAudio();
    // Shows the coin balance (also after purchases, rewards and videos).
    void UpdateCoinAmountLabel() override;
    // The strip-local position of the current level's button; zero when no button is current.
    Vec3 TargetPosition() const;
    // Makes a level the chosen one and reads it; false (and logged) when it cannot be read.
    bool ChooseLevel(int level);

    // The automatic level popup after a level.
    Routine OpenLevelPopup();
    // Slides the strip to a position over one second of fixed steps.
    Routine ScrollContent(Vec3 target);

    // The map controller on the screen now; null elsewhere.
    static MapScene* Find();

private:
    // Opens a popup unless one of the named popups is open; a template that is not there yet logs
    // one line and opens nothing.
    void OpenUnless(const Ref<PopupOpener>& opener, std::initializer_list<const char*> openNames);
    void ShowStarTotal();
    // Opens the notice of a save that could not be read, once a run.
    void ShowSaveNotice();
    void UpdateFoundTarget();
    void BackKey();
};

// Hides the map tutorial's step (the first child of the object "Help"), if one is shown.
void HideMapTutorialStep();

} // namespace sprinkles
