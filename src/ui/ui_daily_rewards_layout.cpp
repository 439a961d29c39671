/*
 * Builds the objects of the daily rewards popup and of its day card, and registers both as
 * templates. The builders place images, labels and buttons and store references to them in
 * DailyRewardsInterface and DailyRewardUI, which later fill in texts, colours and visibility.
 * Button taps travel back through Bind to the popup's methods. Objects made later lie over earlier
 * ones, so the order of the calls in each builder matters.
 */
#include "ui/ui_daily_rewards.hpp"

#include "platform/engine.hpp"
#include "ui/animated_button.hpp"
#include "ui/map_popups.hpp"
#include "ui/popup.hpp"
#include "ui/popup_template.hpp"
#include "ui/ui_reward_popups.hpp"
#include "ui/ui_widgets.hpp"

namespace sprinkles {

namespace {
constexpr Vec2 PANEL_SIZE{600, 700};
constexpr float TITLE_Y = 284;
// Four cards at the popup code's step of 130 span 3 * 130 + 120 = 510 of the panel's 600.
constexpr Vec2 CELL_SIZE{120, 150};
// The cards' first row clear of the top edge of the panel's cream.
constexpr Vec2 GRID_POSITION{0, 40};
// Shared by the claim button and the countdown, of which one shows at a time.
constexpr float CLAIM_Y = -236;
constexpr Vec2 REWARD_PANEL_SIZE{520, 390};
// Below the panel, whose bottom edge is at -350.
constexpr float TEST_CONTROLS_Y = -420;
// A day neither due nor claimed keeps the card's own colour: a soft cream.
const Color CELL_COLOR = Color::Bytes(255, 241, 228);

// Calls one operation of the popup from a button, after the click cue.
template <class Action> void Bind(AnimatedButton& button, DailyRewardsInterface& popup, Action action) {
    // The listener outlives this call, so it keeps its own copies of the reference and the action.
    // If the popup is gone, neither the sound nor the action runs.
    button.onClick.AddListener([target = Ref<DailyRewardsInterface>(&popup), action] {
        if (DailyRewardsInterface* p = target.Get()) {
            p->ButtonClickAudio();
            action(*p);
        }
    });
}

void BuildDayCell(SceneObject& root) {
    root.rectSize = CELL_SIZE;
    auto* cell = root.AddComponent<DailyRewardUI>();
    // Made before the card so that it lies behind it. At 166 square it reaches 23 units past the
    // card's sides and 8 past its top and bottom.
    UIImage& glow = MakeImage(root, "Available Glow", "Sprites/Rewards/prize_glow", {0, 0}, {166, 166});
    cell->availableMark = &glow.Object();
    UIImage& card = MakeImage(root, "Background", "Sprites/Rewards/day_cell", {0, 0}, CELL_SIZE);
    // Lets the picture fill the whole 120 by 150 card, whatever its own proportions.
    card.preserveAspect = false;
    card.color = CELL_COLOR;
    cell->imgBackground = &card;
    // The texts here and on the amount are placeholders until Refresh writes the real day and
    // coins.
    cell->txtDay = &MakeLabel(root, "Day", "Day 1", {0, 48}, {112, 34}, 26, ui_colors::TEXT_DARK, false);
    MakeImage(root, "Coin", "Sprites/UI/icon_coin", {0, 2}, {58, 58});
    cell->txtReward = &MakeLabel(root, "Reward", "0", {0, -46}, {112, 40}, 34);
    // On the coin's shoulder, clear of the day above and the amount below.
    UIImage& tick = MakeImage(root, "Claimed Mark", "Sprites/Rewards/claimed_tick", {36, 8}, {46, 46});
    cell->claimedMark = &tick.Object();
    // Both marks start hidden; Refresh then sets each from its flag. The references are to the
    // objects and not the images, because whole objects are switched.
    tick.Object().SetActive(false);
    glow.Object().SetActive(false);
}

void BuildRewardPanel(SceneObject& root, DailyRewardsInterface& popup) {
    SceneObject* panel = Engine::Get().scene.Create("Reward Panel", &root);
    panel->rectSize = REWARD_PANEL_SIZE;
    // Takes the taps that land on it, so the cards below it cannot be pressed.
    UIImage& back = MakeImage(*panel, "Panel", "Sprites/UI/popup_panel_small", {0, 0}, REWARD_PANEL_SIZE);
    back.raycastTarget = true;
    MakeLabel(*panel, "Title", "Well done!", {0, 140}, {400, 56}, 40);
    MakeImage(*panel, "Glow", "Sprites/Rewards/prize_glow", {0, 44}, {230, 230});
    MakeImage(*panel, "Coins", "Sprites/Rewards/coin_pile", {0, 44}, {150, 125});
    popup.txtReward = &MakeLabel(*panel, "Text", "You got 0 coins!", {0, -62}, {460, 56}, 40);
    // Inside the cream, above the panel's bottom rim.
    AnimatedButton& ok =
        MakeTextButton(*panel, "OK Button", "Sprites/UI/button_green", "OK", {0, -124}, {190, 70});
    Bind(ok, popup, [](DailyRewardsInterface& p) { p.OnCloseRewardsClick(); });
    // The panel is built once and stays in the popup: OnClaimPrize shows it with a new text, and
    // the OK button hides it again.
    popup.panelReward = panel;
    panel->SetActive(false);
}

void BuildTestControls(SceneObject& root, DailyRewardsInterface& popup) {
    SceneObject* controls = Engine::Get().scene.Create("Test Controls", &root);
    controls->localPosition = {0, TEST_CONTROLS_Y, 0};
    AnimatedButton& reset =
        MakeTextButton(*controls, "Reset Button", "Sprites/UI/button_grey", "Reset", {-190, 0}, {170, 64});
    Bind(reset, popup, [](DailyRewardsInterface& p) { p.OnResetClick(); });
    AnimatedButton& day = MakeTextButton(*controls, "Advance Day Button", "Sprites/UI/button_grey", "+1 day",
                                         {0, 0}, {170, 64});
    Bind(day, popup, [](DailyRewardsInterface& p) { p.OnAdvanceDayClick(); });
    AnimatedButton& hour = MakeTextButton(*controls, "Advance Hour Button", "Sprites/UI/button_grey",
                                          "+1 hour", {190, 0}, {170, 64});
    Bind(hour, popup, [](DailyRewardsInterface& p) { p.OnAdvanceHourClick(); });
}

void BuildBalance(SceneObject& root, DailyRewardsInterface& popup) {
    SceneObject* chip = Engine::Get().scene.Create("Balance", &root);
    chip->localPosition = {0, 410, 0};
    MakeImage(*chip, "Back", "Sprites/UI/hud_moves_badge", {0, 0}, {230, 76}).preserveAspect = false;
    // With the chip at (0, 410) this coin sits at (-80, 412) in the popup, the BALANCE_POSITION
    // that the claimed coins fly to. Moving the chip or the coin means changing that constant as
    // well.
    MakeImage(*chip, "Coin", "Sprites/UI/icon_coin", {-80, 2}, {60, 60});
    popup.txtBalance = &MakeLabel(*chip, "Amount", "0", {20, 2}, {150, 50}, 40);
}

void BuildDailyRewardsPopup(SceneObject& root) {
    auto* popup = root.AddComponent<DailyRewardsInterface>();
    // The name under which BuildDayCell is registered below; UpdateUI creates each card from it.
    popup->dailyRewardPrefab = reward_popups::DAILY_REWARD_DAY;
    MakeImage(root, "Panel", "Sprites/UI/popup_panel", {0, 0}, PANEL_SIZE);
    MakeLabel(root, "Title", "Daily Rewards", {0, TITLE_Y}, {440, 70}, 46);
    BuildBalance(root, *popup);

    // Starts empty and belongs to UpdateUI, which destroys all its children on every rebuild.
    // Anything meant to last has to hang elsewhere.
    SceneObject* group = Engine::Get().scene.Create("Days", &root);
    group->localPosition = {GRID_POSITION.x, GRID_POSITION.y, 0};
    popup->dailyRewardsGroup = group;

    AnimatedButton& claim =
        MakeTextButton(root, "Claim Button", "Sprites/UI/button_green", "Claim", {0, CLAIM_Y}, {260, 96});
    Bind(claim, *popup, [](DailyRewardsInterface& p) { p.OnClaimClick(); });
    popup->btnClaim = &claim.Object();
    TextLabel& due =
        MakeLabel(root, "Time Due", "", {0, CLAIM_Y}, {520, 44}, 25, ui_colors::TEXT_DARK, false);
    popup->txtTimeDue = &due;

    AnimatedButton& close =
        MakeIconButton(root, "Close Button", "Sprites/UI/button_round_pink", "Sprites/UI/icon_close",
                       {PANEL_SIZE.x / 2 - 44, TITLE_Y + 10}, {86, 86});
    // The close button acts on the generic Popup component and not on the rewards code, so it does
    // not use Bind and adds the click sound itself.
    close.onClick.AddListener(PlayButtonClick);
    // The component is looked up while building, so it has to be on the root already; without it a
    // tap would only sound.
    close.onClick.AddListener([target = Ref<Popup>(root.GetComponent<Popup>())] {
        if (Popup* p = target.Get())
            p->Close();
    });
    // Read while the popup is built, so changing the flag does not affect a popup that already
    // exists.
    if (DailyRewardsInterface::showTestControls)
        BuildTestControls(root, *popup);
    // Built last, so the panel lies over the cards and buttons when it opens.
    BuildRewardPanel(root, *popup);
}
} // namespace

void RegisterDailyRewardsPopup(SceneService& scene) {
    scene.RegisterTemplate(reward_popups::DAILY_REWARD_DAY, BuildDayCell);
    RegisterPopupTemplate(scene, map_popups::DAILY_REWARDS, PANEL_SIZE, BuildDailyRewardsPopup);
}

} // namespace sprinkles
