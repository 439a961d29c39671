#pragma once

#include "platform/component.hpp"
#include "platform/components.hpp"
#include "platform/ref.hpp"

#include <string>

namespace sprinkles {

class SceneObject;
class TextLabel;
class UIImage;

// One day of the reward calendar in the popup: its number, its coins, and whether it can be
// claimed now or was claimed already (shown by colour and by a mark, so colour is never the only
// sign).
class DailyRewardUI : public Component {
public:
    // "Day N".
    Ref<TextLabel> txtDay;
    // The day's coins.
    Ref<TextLabel> txtReward;
    // The card whose colour tells the day's state.
    Ref<UIImage> imgBackground;
    // The tick shown on a claimed day.
    Ref<SceneObject> claimedMark;
    // The glow shown behind the day that can be claimed.
    Ref<SceneObject> availableMark;
    // Day number, 1 to N.
    int day = 0;
    // Coins of the day.
    int reward = 0;
    // The day was claimed in the current run of the calendar.
    bool isClaimed = false;
    // The day can be claimed now.
    bool isAvailable = false;
    // Card colour of the day that can be claimed.
    Color availableColor = Color::Bytes(255, 214, 92);
    // Card colour of a claimed day.
    Color claimedColor = Color::Bytes(178, 224, 170);

    // Shows the day, its coins and its state.
    void Refresh();
};

// The daily rewards popup: a card per day, the claim button when a day is due or the countdown to
// the next one, and a panel that names the coins of a claim.
class DailyRewardsInterface : public Component {
public:
    // Template of a day card.
    std::string dailyRewardPrefab;
    // The panel shown after a claim.
    Ref<SceneObject> panelReward;
    // The panel's text.
    Ref<TextLabel> txtReward;
    // The claim button.
    Ref<SceneObject> btnClaim;
    // The countdown to the next day.
    Ref<TextLabel> txtTimeDue;
    // Holds the day cards.
    Ref<SceneObject> dailyRewardsGroup;
    // The coin balance the claimed coins fly to.
    Ref<TextLabel> txtBalance;

    // Offer the three test controls (Reset, a day on, an hour on); set by --test-controls.
    static inline bool showTestControls = false;

    // Reads the calendar, listens to claims and shows the days.
    void Start() override;
    // Stops listening to claims.
    void OnDestroy() override;
    // Counts the time to the next day down while nothing can be claimed.
    void Update() override;

    // Claims the day that is due.
    void OnClaimClick();
    // Hides the reward panel.
    void OnCloseRewardsClick();
    // Makes the day cards again and shows the claim button or the countdown.
    void UpdateUI();
    // Shows the reward panel with the day's coins, and celebrates.
    void OnClaimPrize(int day);
    // A day claimed already: nothing to show.
    void OnPrizeAlreadyClaimed(int day);
    // Plays the click cue.
    void ButtonClickAudio();

    // Test control: forgets every claim, so day 1 is due.
    void OnResetClick();
    // Test control: moves the reward clock a day on.
    void OnAdvanceDayClick();
    // Test control: moves the reward clock an hour on.
    void OnAdvanceHourClick();

private:
    // The countdown text for a number of seconds left.
    void ShowTimeDue(double secondsLeft);
    // Sends the claimed coins from a day's card to the balance.
    void CelebrateClaim(int day, int coins);
    // Where a day's card sits in the popup.
    Vec2 CellPosition(int day) const;
    int claimListener = 0;
    int claimedListener = 0;
};

// The countdown text "Return in HH:MM:SS to claim your reward": hours within a day, so exactly 24
// hours reads 00:00:00.
std::string DailyRewardCountdownText(double secondsLeft);

} // namespace sprinkles
