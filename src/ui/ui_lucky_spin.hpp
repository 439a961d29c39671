#pragma once

#include "platform/component.hpp"
#include "platform/components.hpp"
#include "platform/local_clock.hpp"
#include "platform/ref.hpp"
#include "platform/scheduler.hpp"
#include "platform/sprite.hpp"
#include "progress/lucky_spin.hpp"

#include <array>
#include <vector>

namespace sprinkles {

class SceneObject;
class TextLabel;
class UIImage;

// The lucky wheel popup: twelve sectors of prizes, one free spin a day and paid spins between.
// A spin turns five times plus a drawn sector in four seconds, then pays the sector at the pointer.
class FortuneWheelManager : public Component {
public:
    // The spin buttons.
    Ref<SceneObject> PaidTurnButton, FreeTurnButton;
    // The wheel; it turns about its depth axis.
    Ref<SceneObject> Circle;
    // The change after a spin or a payment, and the coin balance.
    Ref<TextLabel> DeltaCoinsText, CurrentCoinsText;
    // The pointer over the wheel; it flicks as each sector edge passes it.
    Ref<SceneObject> pointer;
    // Holder of the free spin's countdown.
    Ref<SceneObject> NextTurnTimerWrapper;
    // The free spin's countdown.
    Ref<TextLabel> NextFreeTurnTimerText;
    // The icon beside the change.
    Ref<UIImage> CoinsDeltaImage;
    // Coins a paid spin costs.
    int SpinCost = 25;
    // Boosters of a booster prize.
    int boosterRewardCount = 2;
    // Entry 0 the coin, entries 1 to 8 the boosters in prize order.
    std::vector<SpriteRef> awardImage;
    // Prizes of Sector1 to Sector12, clockwise from the pointer.
    std::array<LUCKY_SPIN_REWARDS, lucky_spin::SECTOR_COUNT> sectors = lucky_spin::DefaultSectors();
    // The tick of a sector edge passing the pointer; "Sounds/wheelTick" when the layout sets none.
    ClipRef tickClip;

    // Shows the balance, and the free spin's state from the stored time of the last one.
    void Start() override;
    // Shows the buttons, counts the free spin down and turns the wheel.
    void Update() override;
    // A popup closed while its wheel turns still pays the spin's prize.
    void OnDestroy() override;

    // The spin button: a free spin when one is ready, otherwise a paid one when the coins allow.
    void TurnWheelButtonClick();
    // Starts a free spin.
    void TurnWheelForFree() { TurnWheel(true); }
    // Starts a paid spin.
    void TurnWheelForCoins() { TurnWheel(false); }
    // Plays the click cue.
    void ButtonClickAudio();
    // Starts a spin; refused while one runs.
    void TurnWheel(bool isFree);
    // Works out when the next free spin is ready from the stored last one.
    void SetNextFreeTime();
    // Pays the prize of the sector at the pointer.
    void GiveAwardByAngle();
    // Pays a prize: coins to the balance or boosters to their stock, with the change shown.
    void RewardCoins(LUCKY_SPIN_REWARDS award);
    // Shows "  Ready!" or the time left until the next free spin.
    void UpdateFreeTurnTimer();
    // Shows the free button, the paid one or neither.
    void ShowTurnButtons();
    void ShowFreeTurnButton();
    void ShowPaidTurnButton();
    void EnableFreeTurnButton();
    void DisableFreeTurnButton();
    void EnablePaidTurnButton();
    void DisablePaidTurnButton();
    // Shows a button.
    void EnableButton(SceneObject* button);
    // Hides a button.
    void DisableButton(SceneObject* button);
    // Hides the change a second later.
    Routine HideCoinsDelta();
    // Counts the balance label from the old balance to the new one in half a second.
    Routine UpdateCoinsAmount();

    // True while a spin runs.
    bool IsSpinning() const { return _isStarted; }
    // True when a free spin can be taken now.
    bool IsFreeTurnAvailable() const { return _isFreeTurnAvailable; }
    // When the next free spin is ready.
    DateTime NextFreeTurnTime() const { return _nextFreeTurnTime; }
    // The angle the current (or last) spin ends at.
    float FinalAngle() const { return _finalAngle; }
    // The balance the popup shows.
    int CurrentCoins() const { return _currentCoinsAmount; }

private:
    // Turns the wheel one frame along its curve; ends the spin after four seconds.
    void TurnStep();
    // Ticks once for every sector edge that passed the pointer since the last frame.
    void TickPassedSectors(float angle);
    // The prize's little celebration: a burst, and coins flying to the balance.
    void Celebrate(LUCKY_SPIN_REWARDS award);
    void ShowDelta(const std::string& text, int imageIndex);
    // Adds a prize to the progress and saves, with its sound; false for an unknown prize.
    bool GrantPrize(LUCKY_SPIN_REWARDS award);
    float WheelAngle() const;

    bool _isStarted = false;
    std::array<float, lucky_spin::SECTOR_COUNT> _sectorsAngles{};
    float _finalAngle = 0;
    float _startAngle = 0;
    float _currentLerpRotationTime = 0;
    int _turnCost = 0;
    int _currentCoinsAmount = 0;
    int _previousCoinsAmount = 0;
    int _timerMaxHours = 24;
    int _timerMaxMinutes = 0;
    int _timerMaxSeconds = 0;
    int _timerRemainingHours = 0;
    int _timerRemainingMinutes = 0;
    int _timerRemainingSeconds = 0;
    DateTime _nextFreeTurnTime;
    bool _isPaidTurnEnabled = true;
    bool _isFreeTurnEnabled = true;
    bool _isFreeTurnAvailable = false;
    int lastTickSector = 0;
};

// The free spin's countdown: "  Ready!" when no whole second is left, otherwise two spaces and
// "HH:MM:SS" of the time left.
std::string FreeTurnTimerText(double secondsLeft);

} // namespace sprinkles
