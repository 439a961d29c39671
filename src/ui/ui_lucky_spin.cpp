/*
 * Drives a prize wheel from the tap to the payout. TurnWheel draws the sector and takes the cost
 * or the free spin at once, so the result is settled before the wheel moves. Update then turns the
 * wheel through TurnStep each frame until it rests, and GiveAwardByAngle reads the prize back from
 * the resting angle. GrantPrize alone changes the saved progress, which lets OnDestroy pay an
 * unfinished spin without touching the labels. The popup keeps its own coin count for display,
 * next to the saved one in GameData, and each spin or prize must update both.
 */
#include "ui/ui_lucky_spin.hpp"

#include "audio/audio_manager.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "progress/coin_label.hpp"
#include "progress/game_data.hpp"
#include "ui/ui_reward_popups.hpp"
#include "ui/ui_widgets.hpp"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace sprinkles {

namespace {
// How long the change label stays up before HideCoinsDelta hides it.
constexpr float DELTA_SHOWN_SECONDS = 1;
constexpr float COUNT_SECONDS = 0.5f;
constexpr int FLYING_COINS = 6;
// The pointer is pushed aside by each edge and springs back.
constexpr float POINTER_FLICK_DEGREES = 14;
constexpr float POINTER_FLICK_SECONDS = 0.09f;

void SetText(const Ref<TextLabel>& label, const std::string& text) {
    if (TextLabel* l = label.Get())
        l->text = text;
}

void SetShown(SceneObject* object, bool shown) {
    if (object)
        object->SetActive(shown);
}

// Where an object sits in its popup's own coordinates.
Vec2 PlaceInPopup(const SceneObject& popup, const SceneObject* object) {
    // A missing object is placed at the popup's own origin, so effects still have somewhere to
    // start or end.
    if (!object)
        return {};
    const Vec3 at = object->Position() - popup.Position();
    return {at.x, at.y};
}

// The sector edge the pointer is over: edges lie half a sector either side of each sector's middle.
int SectorEdgeIndex(float angle) {
    // Floor, not a plain cast, keeps the steps even below zero, where the wheel turns. With
    // 30-degree sectors, -10 gives 0 and -20 gives -1, so the index changes at -15.
    return static_cast<int>(
        std::floor((angle + lucky_spin::SECTOR_DEGREES / 2) / lucky_spin::SECTOR_DEGREES));
}
} // namespace

// Fractions are dropped before the test, so 0.9 seconds already reads as ready, in step with
// UpdateFreeTurnTimer. For example, 3725.9 becomes 3725 seconds and shows 01:02:05.
std::string FreeTurnTimerText(double secondsLeft) {
    const auto seconds = static_cast<std::int64_t>(secondsLeft);
    if (seconds <= 0)
        return "  Ready!";
    return fmt::format("  {:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

void FortuneWheelManager::Start() {
    const GameData* data = GameData::instance.Get();
    _currentCoinsAmount = _previousCoinsAmount = data ? data->playerCoin : 0;
    // The price is copied once, so changing SpinCost after Start has no effect on this popup.
    _turnCost = SpinCost;
    SetText(CurrentCoinsText, std::to_string(_currentCoinsAmount));
    if (!tickClip)
        tickClip = Engine::Get().resources.LoadClip("Sounds/wheelTick");
    // With free turns off, _isFreeTurnAvailable stays false, and Update skips the countdown too.
    if (!_isFreeTurnEnabled) {
        SetShown(NextTurnTimerWrapper.Get(), false);
        return;
    }
    SetNextFreeTime();
}

// The free turn is marked unavailable even if its time has already passed. UpdateFreeTurnTimer
// corrects that on its next run, so the clock is compared in one place only.
void FortuneWheelManager::SetNextFreeTime() {
    _timerRemainingHours = _timerMaxHours;
    _timerRemainingMinutes = _timerMaxMinutes;
    _timerRemainingSeconds = _timerMaxSeconds;
    auto& engine = Engine::Get();
    const DateTime last = lucky_spin::LastFreeTurn(engine.prefs, engine.Clock().Now());
    // The wait is added to the stored time of the last free turn, not to the present, so closing
    // and reopening the popup does not restart it. The default 24 hours make 86400 seconds.
    _nextFreeTurnTime = last.AddSeconds(_timerMaxHours * 3600.0 + _timerMaxMinutes * 60.0 + _timerMaxSeconds);
    _isFreeTurnAvailable = false;
}

// The buttons are set before the timer runs, so a free turn that becomes ready in this frame shows
// its button in the next one.
void FortuneWheelManager::Update() {
    ShowTurnButtons();
    if (_isFreeTurnEnabled)
        UpdateFreeTurnTimer();
    if (_isStarted)
        TurnStep();
}

void FortuneWheelManager::UpdateFreeTurnTimer() {
    // Once the turn is ready the countdown rests, until SetNextFreeTime clears the flag after the
    // turn is used.
    if (_isFreeTurnAvailable)
        return;
    const double left = _nextFreeTurnTime.SecondsSince(Engine::Get().Clock().Now());
    const auto seconds = static_cast<std::int64_t>(left);
    // Negative time is held at 0, so the three fields do not go below zero when the moment has
    // passed.
    _timerRemainingHours = static_cast<int>(std::max<std::int64_t>(seconds, 0) / 3600);
    _timerRemainingMinutes = static_cast<int>(std::max<std::int64_t>(seconds, 0) / 60 % 60);
    _timerRemainingSeconds = static_cast<int>(std::max<std::int64_t>(seconds, 0) % 60);
    SetText(NextFreeTurnTimerText, FreeTurnTimerText(left));
    _isFreeTurnAvailable = seconds <= 0;
}

void FortuneWheelManager::TurnStep() {
    _currentLerpRotationTime += Engine::Get().time.deltaTime;
    SceneObject* wheel = Circle.Get();
    // The spin ends when its time is up, when the wheel object is gone, or when the wheel already
    // stands at the final angle. All three fall through to the payout below.
    if (_currentLerpRotationTime <= lucky_spin::SPIN_SECONDS && wheel && WheelAngle() != _finalAngle) {
        const float progress = _currentLerpRotationTime / lucky_spin::SPIN_SECONDS;
        const float eased = std::clamp(lucky_spin::SpinEase(progress), 0.f, 1.f);
        // Blends from the last resting angle to the final one. From -60 to -1890, an eased value
        // of 0.5 gives -60 - 915 = -975.
        wheel->localRotation = {0, 0, _startAngle + (_finalAngle - _startAngle) * eased};
        TickPassedSectors(wheel->localRotation.z);
        return;
    }
    // Cleared before the payout, so OnDestroy cannot pay the same spin again.
    _isStarted = false;
    _currentLerpRotationTime = lucky_spin::SPIN_SECONDS;
    // Must come before GiveAwardByAngle, which reads the prize from _startAngle. The next spin
    // also starts from this value.
    _startAngle = lucky_spin::RestAngle(_finalAngle);
    // The wheel rests exactly on its sector (the same place as the final angle, less the turns).
    if (wheel)
        wheel->localRotation = {0, 0, _startAngle};
    GiveAwardByAngle();
    Engine::Get().routines.Start(this, HideCoinsDelta(), "HideCoinsDelta");
}

// Plays at most one tick per call: in a fast frame that passes several edges, only the change of
// index counts.
void FortuneWheelManager::TickPassedSectors(float angle) {
    const int edge = SectorEdgeIndex(angle);
    if (edge == lastTickSector)
        return;
    lastTickSector = edge;
    if (AudioManager* audio = AudioManager::instance.Get())
        audio->PlaySingleSound(tickClip);
    if (SceneObject* flick = pointer.Get()) {
        // The wheel turns clockwise, so the edge pushes the pointer's tip to the right.
        auto& tweens = Engine::Get().tweens;
        // A spring-back still running from the previous edge is stopped first, so it does not work
        // against the new flick.
        tweens.Stop(flick);
        flick->localRotation = {0, 0, POINTER_FLICK_DEGREES};
        TweenArgs back;
        back.time = POINTER_FLICK_SECONDS;
        back.ease = Ease::EASE_OUT_QUAD;
        back.isLocal = true;
        tweens.RotateTo(flick, {0, 0, 0}, back);
    }
}

float FortuneWheelManager::WheelAngle() const {
    const SceneObject* wheel = Circle.Get();
    return wheel ? wheel->localRotation.z : 0;
}

// Only picks the kind of turn, with a ready free turn going first. TurnWheel checks the conditions
// again, using the saved coins instead of the displayed ones.
void FortuneWheelManager::TurnWheelButtonClick() {
    if (_isFreeTurnAvailable)
        TurnWheel(true);
    else if (_isPaidTurnEnabled && _currentCoinsAmount >= _turnCost)
        TurnWheel(false);
}

void FortuneWheelManager::ButtonClickAudio() {
    PlayButtonClick();
}

void FortuneWheelManager::TurnWheel(bool isFree) {
    // One spin at a time: a second tap within the button's delay must not start (or pay) another.
    GameData* data = GameData::instance.Get();
    if (_isStarted || !data)
        return;
    // A free turn needs the ready flag, and a paid one needs paid turns switched on and enough
    // saved coins. Nothing has changed yet at this point, so a refusal leaves no trace.
    if (isFree ? !_isFreeTurnAvailable : (!_isPaidTurnEnabled || data->playerCoin < _turnCost))
        return;
    auto& engine = Engine::Get();
    _currentLerpRotationTime = 0;
    for (int i = 0; i < lucky_spin::SECTOR_COUNT; ++i)
        _sectorsAngles[static_cast<std::size_t>(i)] = lucky_spin::SECTOR_DEGREES * static_cast<float>(i + 1);
    // The drawn value is an index from 0, while entry i holds the angle of i + 1 sectors.
    const int drawn = lucky_spin::DrawSector(engine.random);
    _isStarted = true;
    // Kept before the cost comes off, so UpdateCoinsAmount can count down from the old balance.
    _previousCoinsAmount = _currentCoinsAmount;
    // Negative, because the wheel turns clockwise. With 30-degree sectors and 1800 degrees of full
    // turns, index 2 gives -(90 + 1800) = -1890.
    _finalAngle = -(_sectorsAngles[static_cast<std::size_t>(drawn)] + lucky_spin::FULL_TURNS_DEGREES);
    // Starts from the edge index at the wheel's present angle, so no tick sounds before an edge
    // has really passed.
    lastTickSector = SectorEdgeIndex(WheelAngle());
    if (!isFree) {
        _currentCoinsAmount -= _turnCost;
        ShowDelta(fmt::format("-{}", _turnCost), 0);
        if (AudioManager* audio = AudioManager::instance.Get())
            audio->CoinPayAudio();
        // The cost is saved at the start of the spin, not at its end, so closing the popup midway
        // does not return it. OnDestroy pays the prize in that case.
        data->SavePlayerCoin(data->playerCoin - _turnCost);
        RefreshMapCoinLabel();
        engine.routines.Start(this, HideCoinsDelta(), "HideCoinsDelta");
        engine.routines.Start(this, UpdateCoinsAmount(), "UpdateCoinsAmount");
    } else {
        // The stamp must be stored first, because SetNextFreeTime reads the last free turn back
        // from the prefs.
        lucky_spin::StampFreeTurn(engine.prefs, engine.Clock().Now());
        SetNextFreeTime();
    }
}

// Expects _startAngle to hold the resting angle already. An angle that matches no sector pays
// nothing.
void FortuneWheelManager::GiveAwardByAngle() {
    const int rest = static_cast<int>(_startAngle);
    const std::optional<int> sector = lucky_spin::SectorAtRest(rest);
    if (!sector)
        return;
    // Sector numbers start at 1 and the array at 0.
    RewardCoins(sectors[static_cast<std::size_t>(*sector - 1)]);
}

void FortuneWheelManager::RewardCoins(LUCKY_SPIN_REWARDS award) {
    // The prize is saved before anything is shown, and a refused one shows no change and no
    // celebration.
    if (!GrantPrize(award))
        return;
    if (const int amount = lucky_spin::CoinsOf(award); amount > 0) {
        _currentCoinsAmount += amount;
        // The coin icon goes with a coin prize, also after a booster prize changed it.
        ShowDelta(fmt::format("+{}", amount), 0);
        Engine::Get().routines.Start(this, UpdateCoinsAmount(), "UpdateCoinsAmount");
    } else {
        // Booster prizes leave the coin count alone, and the icon switches to the booster won.
        ShowDelta(fmt::format("+{}", boosterRewardCount), lucky_spin::AwardImageIndex(award));
    }
    Celebrate(award);
}

bool FortuneWheelManager::GrantPrize(LUCKY_SPIN_REWARDS award) {
    GameData* data = GameData::instance.Get();
    const int amount = lucky_spin::CoinsOf(award);
    // A prize that is neither coins nor a booster is turned away before any progress or sound is
    // touched.
    if (amount == 0 && !lucky_spin::IsBoosterPrize(award)) {
        Log("Default award");
        return false;
    }
    if (!data)
        return false;
    if (amount > 0)
        data->SavePlayerCoin(data->playerCoin + amount);
    else
        lucky_spin::GiveBoosters(*data, award, boosterRewardCount);
    if (AudioManager* audio = AudioManager::instance.Get())
        audio->CoinAddAudio();
    if (amount > 0)
        RefreshMapCoinLabel();
    return true;
}

// Calls GrantPrize, not RewardCoins, since the labels, routines and effects belong to a popup that
// is going away. A spin that has finished was already paid, so nothing happens then.
void FortuneWheelManager::OnDestroy() {
    if (!_isStarted)
        return;
    // Paid for (or the day's free spin used): the prize the wheel was heading for is the player's.
    _isStarted = false;
    _startAngle = lucky_spin::RestAngle(_finalAngle);
    if (const std::optional<int> sector = lucky_spin::SectorAtRest(static_cast<int>(_startAngle)))
        GrantPrize(sectors[static_cast<std::size_t>(*sector - 1)]);
}

// An index outside awardImage changes the text but keeps the previous icon.
void FortuneWheelManager::ShowDelta(const std::string& text, int imageIndex) {
    SetText(DeltaCoinsText, text);
    if (TextLabel* delta = DeltaCoinsText.Get())
        delta->Object().SetActive(true);
    if (UIImage* image = CoinsDeltaImage.Get())
        if (imageIndex >= 0 && imageIndex < static_cast<int>(awardImage.size()))
            image->sprite = awardImage[static_cast<std::size_t>(imageIndex)];
}

void FortuneWheelManager::Celebrate(LUCKY_SPIN_REWARDS award) {
    SceneObject& popup = Object();
    const Vec2 hub = PlaceInPopup(popup, Circle.Get());
    PlayRewardBurst(popup, hub);
    if (TextLabel* delta = DeltaCoinsText.Get())
        PopIn(delta->Object());
    // Booster prizes get the burst and the label's pop, but no flying coins.
    if (lucky_spin::CoinsOf(award) == 0)
        return;
    const TextLabel* balance = CurrentCoinsText.Get();
    const SceneObject* chip = balance ? balance->Object().Parent() : nullptr;
    const Vec2 to = PlaceInPopup(popup, chip ? chip->FindChild("Coin") : nullptr);
    FlyCoins(popup, hub, to, FLYING_COINS, nullptr);
}

// Runs every frame, so the buttons follow the state without being told of changes. In each branch
// the Show call comes first, because the Disable call after it hides the button again and leaves
// neither visible.
void FortuneWheelManager::ShowTurnButtons() {
    if (_isFreeTurnAvailable) {
        ShowFreeTurnButton();
        EnableFreeTurnButton();
    } else if (_isPaidTurnEnabled) {
        ShowPaidTurnButton();
        // The paid button disappears during a spin and when the displayed coins fall short: 24
        // coins do not cover a cost of 25.
        if (!_isStarted && _currentCoinsAmount >= _turnCost)
            EnablePaidTurnButton();
        else
            DisablePaidTurnButton();
    } else {
        ShowFreeTurnButton();
        DisableFreeTurnButton();
    }
}

void FortuneWheelManager::ShowFreeTurnButton() {
    SetShown(FreeTurnButton.Get(), true);
    SetShown(PaidTurnButton.Get(), false);
}

void FortuneWheelManager::ShowPaidTurnButton() {
    SetShown(PaidTurnButton.Get(), true);
    SetShown(FreeTurnButton.Get(), false);
}

void FortuneWheelManager::EnableFreeTurnButton() {
    EnableButton(FreeTurnButton.Get());
}

void FortuneWheelManager::DisableFreeTurnButton() {
    DisableButton(FreeTurnButton.Get());
}

void FortuneWheelManager::EnablePaidTurnButton() {
    EnableButton(PaidTurnButton.Get());
}

void FortuneWheelManager::DisablePaidTurnButton() {
    DisableButton(PaidTurnButton.Get());
}

// Enabled here means visible: a button is switched off by hiding it, not by greying it out.
void FortuneWheelManager::EnableButton(SceneObject* button) {
    SetShown(button, true);
}

void FortuneWheelManager::DisableButton(SceneObject* button) {
    SetShown(button, false);
}

Routine FortuneWheelManager::HideCoinsDelta() {
    co_await WaitSeconds{DELTA_SHOWN_SECONDS};
    if (TextLabel* delta = DeltaCoinsText.Get())
        delta->Object().SetActive(false);
}

// Works between two fields: _previousCoinsAmount, where the count starts, and _currentCoinsAmount,
// where it ends. Both must be set before it is started.
Routine FortuneWheelManager::UpdateCoinsAmount() {
    float elapsed = 0;
    while (elapsed < COUNT_SECONDS) {
        const float share = std::min(elapsed / COUNT_SECONDS, 1.f);
        // Going from 100 to 75, halfway through gives 87.5, shown as 87.
        const auto shown = static_cast<int>(
            std::floor(static_cast<float>(_previousCoinsAmount) +
                       static_cast<float>(_currentCoinsAmount - _previousCoinsAmount) * share));
        SetText(CurrentCoinsText, std::to_string(shown));
        elapsed += Engine::Get().time.deltaTime;
        co_await EndOfFrame{};
    }
    // The loop may stop short of the target, so the exact balance is written last. Moving the
    // starting point up to it also lets a following prize count from the right number.
    _previousCoinsAmount = _currentCoinsAmount;
    SetText(CurrentCoinsText, std::to_string(_currentCoinsAmount));
}

} // namespace sprinkles
