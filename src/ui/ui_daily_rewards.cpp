/*
 * Draws the reward calendar held by DailyRewards and passes the player's claims back to it. Start
 * brings the calendar up to date, subscribes to its two events and builds the cards; Update then
 * watches the clock while the countdown shows. A claim goes from OnClaimClick into ClaimPrize, the
 * claim event leads to OnClaimPrize, which opens the panel and sends coins to the balance, and
 * UpdateUI rebuilds the cards. The cards hold only copies of the calendar's state, so whatever
 * changes the calendar has to be followed by UpdateUI.
 */
#include "ui/ui_daily_rewards.hpp"

#include "platform/engine.hpp"
#include "progress/daily_rewards.hpp"
#include "progress/game_data.hpp"
#include "ui/ui_reward_popups.hpp"
#include "ui/ui_widgets.hpp"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace sprinkles {

namespace {
constexpr int GRID_COLUMNS = 4;
// Centre to centre. With cards of 120 by 150 this leaves gaps of 10 across and 22 down.
constexpr Vec2 GRID_STEP{130, 172};
// The coin of the balance chip, where claimed coins land.
constexpr Vec2 BALANCE_POSITION{-80, 412};
// Also the number of steps in which the shown balance counts up, so the last landing is the one
// equal to this value.
constexpr int FLYING_COINS = 8;
constexpr double SECONDS_PER_HOUR = 3600;

void SetText(const Ref<TextLabel>& label, const std::string& text) {
    if (TextLabel* l = label.Get())
        l->text = text;
}

void SetShown(const Ref<SceneObject>& object, bool shown) {
    if (SceneObject* o = object.Get())
        o->SetActive(shown);
}

// Without loaded game data the balance reads as 0.
int PlayerCoins() {
    const GameData* data = GameData::instance.Get();
    return data ? data->playerCoin : 0;
}
} // namespace

// Rounding to ticks before the whole division keeps a value a hair under a full second from losing
// that second. For example, 3725 seconds gives 1 hour, 62 % 60 = 2 minutes and 5 seconds,
// "01:02:05"; 90000 seconds is 25 hours and reads "01:00:00".
std::string DailyRewardCountdownText(double secondsLeft) {
    // Parts of the time left as a clock shows them: whole seconds, hours within a day.
    const auto ticks = static_cast<std::int64_t>(std::llround(secondsLeft * DateTime::TICKS_PER_SECOND));
    const std::int64_t seconds = ticks / DateTime::TICKS_PER_SECOND;
    return fmt::format("Return in {:02}:{:02}:{:02} to claim your reward", seconds / 3600 % 24,
                       seconds / 60 % 60, seconds % 60);
}

void DailyRewardUI::Refresh() {
    SetText(txtDay, "Day " + std::to_string(day));
    SetText(txtReward, std::to_string(reward));
    if (UIImage* background = imgBackground.Get()) {
        // Two separate tests: the claimed colour is assigned last and wins if both flags are set.
        // With neither set, the colour is left alone.
        if (isAvailable)
            background->color = availableColor;
        if (isClaimed)
            background->color = claimedColor;
    }
    SetShown(claimedMark, isClaimed);
    SetShown(availableMark, isAvailable);
}

void DailyRewardsInterface::Start() {
    DailyRewards& rewards = DailyRewards::Instance();
    rewards.CheckRewards();
    // The listeners hold a Ref and look the popup up at each call, so they do not depend on a raw
    // this pointer staying valid.
    const Ref<DailyRewardsInterface> self = this;
    claimListener = rewards.onClaimPrize.Subscribe([self](int day) {
        if (DailyRewardsInterface* popup = self.Get())
            popup->OnClaimPrize(day);
    });
    claimedListener = rewards.onPrizeAlreadyClaimed.Subscribe([self](int day) {
        if (DailyRewardsInterface* popup = self.Get())
            popup->OnPrizeAlreadyClaimed(day);
    });
    SetText(txtBalance, std::to_string(PlayerCoins()));
    UpdateUI();
}

void DailyRewardsInterface::OnDestroy() {
    // Takes the stored reference, which may be empty by now, and then has nothing to unsubscribe
    // from.
    if (DailyRewards* rewards = DailyRewards::instance.Get()) {
        rewards->onClaimPrize.Unsubscribe(claimListener);
        rewards->onPrizeAlreadyClaimed.Unsubscribe(claimedListener);
    }
}

void DailyRewardsInterface::Update() {
    // The label's own active flag is the state here: UpdateUI switches it on only when no day can
    // be claimed, so no time is counted while the claim button shows.
    const TextLabel* due = txtTimeDue.Get();
    if (!due || !due->Object().ActiveSelf())
        return;
    DailyRewards& rewards = DailyRewards::Instance();
    const double remaining = rewards.SecondsUntilNextReward();
    // The wait is over. UpdateUI swaps the countdown for the claim button if a day has become due,
    // or else writes the new time itself, so there is nothing left to do in this call.
    if (remaining <= 0) {
        rewards.CheckRewards();
        UpdateUI();
        return;
    }
    ShowTimeDue(remaining);
}

void DailyRewardsInterface::ShowTimeDue(double secondsLeft) {
    SetText(txtTimeDue, DailyRewardCountdownText(secondsLeft));
}

void DailyRewardsInterface::UpdateUI() {
    SceneObject* group = dailyRewardsGroup.Get();
    if (!group)
        return;
    auto& scene = Engine::Get().scene;
    // Walks a copy of the child list, so the loop does not rely on the group's own list staying
    // unchanged during Destroy.
    for (SceneObject* child : std::vector<SceneObject*>(group->Children()))
        scene.Destroy(child);
    const DailyRewards& rewards = DailyRewards::Instance();
    bool anyAvailable = false;
    for (std::size_t i = 0; i < rewards.rewards.size(); ++i) {
        SceneObject* cell = scene.Instantiate(dailyRewardPrefab);
        if (!cell)
            continue;
        cell->SetParent(group, false);
        cell->localScale = {1, 1, 1};
        // The place follows from the day number and not from the cards made so far, so a card that
        // could not be created leaves a gap and the later ones keep their places.
        const int day = static_cast<int>(i) + 1;
        const Vec2 at = CellPosition(day);
        cell->localPosition = {at.x, at.y, 0};
        DailyRewardUI* ui = cell->GetComponent<DailyRewardUI>();
        if (!ui)
            continue;
        ui->day = day;
        ui->reward = rewards.rewards[i];
        // One day can be due, while all days up to lastReward count as claimed. With lastReward 2
        // and availableReward 3, days 1 and 2 are claimed, day 3 is due and the rest are neither.
        ui->isAvailable = day == rewards.availableReward;
        ui->isClaimed = day <= rewards.lastReward;
        anyAvailable = anyAvailable || ui->isAvailable;
        ui->Refresh();
    }
    // The button and the countdown exclude each other; the layout puts both in the same spot.
    SetShown(btnClaim, anyAvailable);
    if (TextLabel* due = txtTimeDue.Get()) {
        due->Object().SetActive(!anyAvailable);
        // Written at once, so the label does not show an old text until the next Update.
        if (!anyAvailable)
            ShowTimeDue(rewards.SecondsUntilNextReward());
    }
}

Vec2 DailyRewardsInterface::CellPosition(int day) const {
    // Rows of four, the last row centred.
    const int count = static_cast<int>(DailyRewards::Instance().rewards.size());
    // Positions are offsets from the group's centre, and day must lie in 1 to count. With 7 days,
    // day 6 has index 5, row 1 and column 1 in a row of 3, giving x = (1 - 1) * 130 = 0 and y =
    // (0.5 - 1) * 172 = -86. Day 1 lands at (-195, 86).
    const int index = day - 1;
    const int row = index / GRID_COLUMNS;
    const int inRow = std::min(GRID_COLUMNS, count - row * GRID_COLUMNS);
    const int column = index % GRID_COLUMNS;
    // Rounds up, so a partly filled last row counts: 7 days make 2 rows.
    const int rows = (count + GRID_COLUMNS - 1) / GRID_COLUMNS;
    return {(static_cast<float>(column) - static_cast<float>(inRow - 1) / 2) * GRID_STEP.x,
            (static_cast<float>(rows - 1) / 2 - static_cast<float>(row)) * GRID_STEP.y};
}

void DailyRewardsInterface::OnClaimClick() {
    DailyRewards& rewards = DailyRewards::Instance();
    rewards.ClaimPrize(rewards.availableReward);
    // Turns the card to claimed and brings the countdown back. The reward panel is not in the card
    // group, so this rebuild leaves it open.
    UpdateUI();
}

void DailyRewardsInterface::OnCloseRewardsClick() {
    SetShown(panelReward, false);
}

void DailyRewardsInterface::OnClaimPrize(int day) {
    const DailyRewards& rewards = DailyRewards::Instance();
    // Days count from 1 and the list from 0; day must lie within the list.
    const int coins = rewards.rewards[static_cast<std::size_t>(day - 1)];
    SetShown(panelReward, true);
    SetText(txtReward, "You got " + std::to_string(coins) + " coins!");
    if (SceneObject* panel = panelReward.Get())
        PopIn(*panel);
    CelebrateClaim(day, coins);
}

void DailyRewardsInterface::CelebrateClaim(int day, int coins) {
    SceneObject& popup = Object();
    Vec2 from = CellPosition(day);
    // Card positions are relative to the group, while the burst and the coins start in the popup's
    // space. With the group at (0, 40), a card at (0, -86) starts them at (0, -46).
    if (const SceneObject* group = dailyRewardsGroup.Get())
        from = from + Vec2{group->localPosition.x, group->localPosition.y};
    PlayRewardBurst(popup, from);
    // The balance counts up as the coins land; it ends on the saved balance.
    const int before = PlayerCoins();
    // A local copy for the lambda to capture, so the callback needs the label alone and not this
    // popup object.
    const Ref<TextLabel> balance = txtBalance;
    FlyCoins(popup, from, BALANCE_POSITION, FLYING_COINS, [balance, before, coins](int landed) {
        // Multiplies before dividing to keep small claims visible: from 100 with 20 coins, the
        // third landing shows 100 + 60 / 8 = 107. The last landing reads the balance afresh, so
        // changes made during the flight show too.
        const int shown = before + coins * landed / FLYING_COINS;
        SetText(balance, std::to_string(landed == FLYING_COINS ? PlayerCoins() : shown));
        if (TextLabel* label = balance.Get())
            if (landed == FLYING_COINS)
                PopIn(label->Object());
    });
}

void DailyRewardsInterface::OnPrizeAlreadyClaimed(int) {}

void DailyRewardsInterface::ButtonClickAudio() {
    PlayButtonClick();
}

void DailyRewardsInterface::OnResetClick() {
    DailyRewards& rewards = DailyRewards::Instance();
    rewards.Reset();
    rewards.lastRewardTime = DateTime{};
    rewards.CheckRewards();
    UpdateUI();
}

void DailyRewardsInterface::OnAdvanceDayClick() {
    DailyRewards& rewards = DailyRewards::Instance();
    // Only the calendar's clock moves. Checking and rebuilding right after it lets the cards
    // follow without waiting for the countdown.
    rewards.timer = rewards.timer.AddSeconds(24 * SECONDS_PER_HOUR);
    rewards.CheckRewards();
    UpdateUI();
}

void DailyRewardsInterface::OnAdvanceHourClick() {
    DailyRewards& rewards = DailyRewards::Instance();
    rewards.timer = rewards.timer.AddSeconds(SECONDS_PER_HOUR);
    rewards.CheckRewards();
    UpdateUI();
}

} // namespace sprinkles
