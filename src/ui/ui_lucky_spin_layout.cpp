/*
 * Builds the content of the lucky spin popup and registers the builder under the popup's template
 * path. The root builder adds the FortuneWheelManager first; the balance, wheel and button
 * builders then store in it pointers to the objects they make. Data also goes the other way:
 * prizes, booster count and spin cost are read from the manager during the build, so the labels
 * show the values it holds at that moment. Later clicks reach it through Refs that are asked again
 * on each press.
 */
#include "ui/ui_lucky_spin.hpp"

#include "platform/engine.hpp"
#include "ui/animated_button.hpp"
#include "ui/map_popups.hpp"
#include "ui/popup.hpp"
#include "ui/popup_template.hpp"
#include "ui/ui_reward_popups.hpp"
#include "ui/ui_widgets.hpp"

#include <cmath>

namespace sprinkles {

namespace {
// The close button takes its x from this width: 680 / 2 - 50 = 290. The heights below are fixed
// numbers, so a change of the popup's height does not move them.
constexpr Vec2 POPUP_SIZE{680, 1100};
constexpr float TITLE_Y = 470;
constexpr float BALANCE_Y = 372;
constexpr float WHEEL_Y = 30;
constexpr float WHEEL_SIZE = 540;
// Distance of a sector's prize from the hub: the icon sits near the rim, its number inside it.
constexpr float PRIZE_RADIUS = 168;
constexpr float BUTTON_Y = -340;
constexpr float TIMER_Y = -450;
constexpr float PI = 3.14159265f;

// Pictures of the prizes: the coin, then the eight boosters in prize order.
const char* const AWARD_IMAGES[] = {
    "Sprites/UI/icon_coin",        "Sprites/UI/booster_single",  "Sprites/UI/booster_row",
    "Sprites/UI/booster_column",   "Sprites/UI/booster_rainbow", "Sprites/UI/booster_oven",
    "Sprites/UI/begin_five_moves", "Sprites/UI/begin_rainbow",   "Sprites/UI/begin_bomb_breaker",
};

// A button of the wheel: the click cue, then the spin.
void BindSpin(AnimatedButton& button, FortuneWheelManager& wheel) {
    // The listener holds a Ref and not the raw pointer, so a click after the manager is gone finds
    // null and does nothing.
    button.onClick.AddListener([target = Ref<FortuneWheelManager>(&wheel)] {
        if (FortuneWheelManager* w = target.Get()) {
            w->ButtonClickAudio();
            w->TurnWheelButtonClick();
        }
    });
}

// The prize of one sector, turned so that it reads from the hub outwards.
void BuildSector(SceneObject& wheel, const FortuneWheelManager& manager, int sector) {
    // Sectors count from 1 and the array from 0: sector 1 reads sectors[0]. A sector of 0 would
    // wrap to a huge index.
    const LUCKY_SPIN_REWARDS award = manager.sectors[static_cast<std::size_t>(sector - 1)];
    // Sector1 is at the pointer when the wheel stands at 0; the others follow clockwise.
    const float clockwise = lucky_spin::SECTOR_DEGREES * static_cast<float>(sector - 1);
    // Sine for x and cosine for y put angle 0 at the top and let it grow clockwise: a sector at 90
    // degrees lands at (168, 0), right of the hub.
    const float radians = clockwise * PI / 180;
    SceneObject* slot = Engine::Get().scene.Create("Sector" + std::to_string(sector), &wheel);
    slot->localPosition = {PRIZE_RADIUS * std::sin(radians), PRIZE_RADIUS * std::cos(radians), 0};
    slot->localRotation = {0, 0, -clockwise};
    slot->rectSize = {110, 170};
    // Zero coins marks a booster: it gets the larger icon and an "x" count in place of a coin
    // number.
    const int coins = lucky_spin::CoinsOf(award);
    // The index is used unchecked, so it has to stay within the nine entries of AWARD_IMAGES, 0 to
    // 8.
    const int image = lucky_spin::AwardImageIndex(award);
    MakeImage(*slot, "Icon", AWARD_IMAGES[image], {0, 34}, {coins ? 62.f : 74.f, coins ? 62.f : 74.f});
    const std::string number =
        coins ? std::to_string(coins) : "x" + std::to_string(manager.boosterRewardCount);
    MakeLabel(*slot, "Amount", number, {0, -30}, {100, 44}, 38);
}

void BuildWheel(SceneObject& root, FortuneWheelManager& manager) {
    MakeImage(root, "Stand", "Sprites/Rewards/wheel_stand", {0, WHEEL_Y - 262}, {300, 131});
    UIImage& wheel =
        MakeImage(root, "Circle", "Sprites/Rewards/wheel", {0, WHEEL_Y}, {WHEEL_SIZE, WHEEL_SIZE});
    manager.Circle = &wheel.Object();
    for (int sector = 1; sector <= lucky_spin::SECTOR_COUNT; ++sector)
        BuildSector(wheel.Object(), manager, sector);
    // Hub and pointer hang from the root, unlike the sector slots, so turning Circle carries the
    // prizes round and leaves these two still.
    MakeImage(root, "Hub", "Sprites/Rewards/wheel_hub", {0, WHEEL_Y}, {104, 104});
    // The pointer's y is 30 + 540 / 2 - 4 = 296, just inside the wheel's top edge at 300.
    manager.pointer = &MakeImage(root, "Pointer", "Sprites/Rewards/wheel_pointer",
                                 {0, WHEEL_Y + WHEEL_SIZE / 2 - 4}, {72, 96})
                           .Object();
}

void BuildBalance(SceneObject& root, FortuneWheelManager& manager) {
    SceneObject* chip = Engine::Get().scene.Create("Balance", &root);
    chip->localPosition = {-80, BALANCE_Y, 0};
    MakeImage(*chip, "Back", "Sprites/UI/hud_moves_badge", {0, 0}, {230, 76}).preserveAspect = false;
    MakeImage(*chip, "Coin", "Sprites/UI/icon_coin", {-80, 2}, {60, 60});
    manager.CurrentCoinsText = &MakeLabel(*chip, "Amount", "0", {20, 2}, {150, 50}, 40);

    TextLabel& delta = MakeLabel(root, "Delta", "", {150, BALANCE_Y}, {110, 50}, 40);
    delta.align = TextAlign::LEFT;
    manager.DeltaCoinsText = &delta;
    // The coin icon is a child of the delta label, so switching the label's object on or off shows
    // or hides both together.
    manager.CoinsDeltaImage = &MakeImage(delta.Object(), "Icon", AWARD_IMAGES[0], {-90, 2}, {56, 56});
    delta.Object().SetActive(false);
}

void BuildButtons(SceneObject& root, FortuneWheelManager& manager) {
    AnimatedButton& free = MakeTextButton(root, "Free Turn Button", "Sprites/UI/button_green", "Free Spin",
                                          {0, BUTTON_Y}, {300, 110});
    BindSpin(free, manager);
    manager.FreeTurnButton = &free.Object();

    AnimatedButton& paid =
        MakeButton(root, "Paid Turn Button", "Sprites/UI/button_orange", {0, BUTTON_Y}, {300, 110});
    MakeLabel(paid.Object(), "Text", "Spin", {-50, 4}, {140, 50}, 42);
    MakeImage(paid.Object(), "Coin", AWARD_IMAGES[0], {40, 4}, {48, 48});
    // The cost is written once, during the build; a later change of SpinCost does not reach this
    // label by itself.
    MakeLabel(paid.Object(), "Cost", std::to_string(manager.SpinCost), {92, 4}, {70, 50}, 40);
    BindSpin(paid, manager);
    manager.PaidTurnButton = &paid.Object();
    // Both spin buttons stand at the same place, so one of them has to be hidden. The popup starts
    // with the free one showing.
    paid.Object().SetActive(false);

    SceneObject* wrapper = Engine::Get().scene.Create("Next Turn Timer", &root);
    wrapper->localPosition = {0, TIMER_Y, 0};
    // Wide enough for "Free spin 23:59:59" inside the badge's rounded ends.
    MakeImage(*wrapper, "Back", "Sprites/UI/hud_moves_badge", {0, 0}, {420, 70}).preserveAspect = false;
    MakeImage(*wrapper, "Icon", "Sprites/UI/icon_wheel", {-170, 2}, {52, 52});
    TextLabel& label = MakeLabel(*wrapper, "Label", "Free spin", {-70, 2}, {160, 44}, 32);
    label.align = TextAlign::RIGHT;
    // The caption's box ends at -70 + 80 = 10 and the timer's begins at 95 - 85 = 10. With the
    // caption aligned right and the timer left, they read as one line, and the two leading spaces
    // make the gap.
    TextLabel& timer = MakeLabel(*wrapper, "Timer", "  Ready!", {95, 2}, {170, 44}, 32);
    timer.align = TextAlign::LEFT;
    manager.NextFreeTurnTimerText = &timer;
    manager.NextTurnTimerWrapper = wrapper;
}

void BuildLuckySpinPopup(SceneObject& root) {
    auto* manager = root.AddComponent<FortuneWheelManager>();
    auto& resources = Engine::Get().resources;
    // Sprites are added in the order of AWARD_IMAGES, so an index into one list fits the other.
    for (const char* path : AWARD_IMAGES)
        manager->awardImage.push_back(resources.LoadSprite(path));

    MakeImage(root, "Ribbon", "Sprites/UI/popup_header_ribbon", {0, TITLE_Y}, {520, 120});
    MakeLabel(root, "Title", "Lucky Spin", {0, TITLE_Y + 6}, {440, 70}, 50);
    BuildBalance(root, *manager);
    BuildWheel(root, *manager);
    BuildButtons(root, *manager);

    AnimatedButton& close =
        MakeIconButton(root, "Close Button", "Sprites/UI/button_round_pink", "Sprites/UI/icon_close",
                       {POPUP_SIZE.x / 2 - 50, TITLE_Y + 10}, {86, 86});
    close.onClick.AddListener(PlayButtonClick);
    // The Popup is looked up once, here, so it must be on the root before this builder runs;
    // otherwise the button only clicks.
    close.onClick.AddListener([target = Ref<Popup>(root.GetComponent<Popup>())] {
        if (Popup* p = target.Get())
            p->Close();
    });
}
} // namespace

void RegisterLuckySpinPopup(SceneService& scene) {
    RegisterPopupTemplate(scene, map_popups::LUCKY_SPIN, POPUP_SIZE, BuildLuckySpinPopup);
}

} // namespace sprinkles
