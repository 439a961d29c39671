/*
 * Builds the controls laid over the map: a top bar with coin, star and life counters, and round
 * buttons down both sides. BuildMapBar makes the bar, then calls one builder for each group, which
 * creates scene objects on the current engine and ties them to the map controller. Clicks call the
 * controller's methods, and the objects it needs later are stored in its fields. The life counter
 * differs in that its labels go to a Life component instead.
 */
#include "app/map_layout.hpp"

#include "platform/components.hpp"
#include "platform/engine.hpp"
#include "progress/life.hpp"
#include "ui/animated_button.hpp"
#include "ui/map_scene.hpp"
#include "ui/ui_widgets.hpp"

#include <string>

namespace sprinkles {

namespace {
constexpr float BAR_Y = 570;
constexpr Vec2 SIDE_BUTTON{112, 112};
// A side button is 112 wide, so its outer edge lies at 290 + 56 = 346, just inside the bar's half
// width of 360.
constexpr float LEFT_X = -290;
constexpr float RIGHT_X = 290;

// Calls one operation of the map controller from a button, after its click cue.
void Bind(AnimatedButton& button, MapScene& map, void (MapScene::*action)()) {
    // The listener keeps a Ref and looks the map up at each click; when Get gives null, the click
    // does nothing.
    button.onClick.AddListener([target = Ref<MapScene>(&map), action] {
        if (MapScene* m = target.Get()) {
            m->ButtonClickAudio();
            (m->*action)();
        }
    });
}

// A counter of the top bar: a picture, a number, and (for coins and lives) a plus that buys more.
SceneObject& MakeCounter(SceneObject& bar, const std::string& name, const std::string& icon, float x) {
    SceneObject* counter = Engine::Get().scene.Create(name, &bar);
    counter->localPosition = {x, 0, 0};
    counter->rectSize = {210, 90};
    MakeImage(*counter, "Plate", "Sprites/UI/stock_badge", {20, 0}, {190, 70}).preserveAspect = false;
    MakeImage(*counter, "Icon", icon, {-72, 2}, {78, 78});
    return *counter;
}

void BuildCoins(SceneObject& bar, MapScene& map) {
    SceneObject& coins = MakeCounter(bar, "Coins", "Sprites/UI/icon_coin", -232);
    TextLabel& amount = MakeLabel(coins, "Coin Amount", "0", {22, 2}, {120, 56}, 38);
    // Kept in the map so that the amount can be changed later; "0" is only the starting text.
    map.coinText = &amount;
    AnimatedButton& plus = MakeIconButton(coins, "Coin Button", "Sprites/UI/button_round_green",
                                          "Sprites/UI/icon_plus", {100, 0}, {60, 60});
    Bind(plus, map, &MapScene::CoinButtonClick);
}

// This counter has no plus, so nothing is bound to a click and only the label is handed to the
// map.
void BuildStars(SceneObject& bar, MapScene& map) {
    SceneObject& stars = MakeCounter(bar, "Stars", "Sprites/UI/star_gold", 0);
    map.starText = &MakeLabel(stars, "Star Total", "0/3", {30, 2}, {150, 56}, 36);
}

void BuildLifeBar(SceneObject& bar, MapScene& map) {
    SceneObject& lives = MakeCounter(bar, "LifeBar", "Sprites/UI/icon_heart", 232);
    auto* life = lives.AddComponent<Life>();
    // The count sits at x -72, the same as the heart picture, so the number lies over the heart;
    // the timer text goes on the plate beside it.
    life->lifeText = &MakeLabel(lives, "Life Count", "5", {-72, 4}, {70, 50}, 36);
    life->timerText = &MakeLabel(lives, "Life Timer", "5/5", {24, 2}, {130, 50}, 32);
    AnimatedButton& plus = MakeIconButton(lives, "Life Button", "Sprites/UI/button_round_pink",
                                          "Sprites/UI/icon_plus", {100, 0}, {60, 60});
    Bind(plus, map, &MapScene::LifeButtonClick);
}

// These buttons hang from the canvas, not from the bar, so their heights are canvas positions. The
// bar's lower edge is at 570 - 70 = 500 and the highest buttons reach 420 + 56 = 476, which leaves
// 24 units between them.
void BuildSideButtons(SceneObject& canvas, MapScene& map) {
    struct SideButton {
        const char* name;
        const char* background;
        const char* icon;
        Vec2 position;
        void (MapScene::*action)();
    };
    // Rows are 130 apart for buttons 112 high, leaving 18 units between neighbours. The shop
    // button shares CoinButtonClick with the plus of the coin counter, so a change to that method
    // affects both.
    const SideButton buttons[] = {
        {"Daily Rewards Button",
         "Sprites/UI/button_round_pink",
         "Sprites/UI/icon_gift",
         {LEFT_X, 420},
         &MapScene::DailyRewardsButtonClick},
        {"Lucky Spin Button",
         "Sprites/UI/button_round_green",
         "Sprites/UI/icon_wheel",
         {LEFT_X, 290},
         &MapScene::LuckySpinButtonClick},
        {"Video Button",
         "Sprites/UI/button_round_pink",
         "Sprites/UI/icon_video",
         {LEFT_X, 160},
         &MapScene::watchAdEarnCoin},
        {"Shop Button",
         "Sprites/UI/button_round_green",
         "Sprites/UI/icon_shop",
         {RIGHT_X, 420},
         &MapScene::CoinButtonClick},
        {"Package Button",
         "Sprites/UI/button_round_pink",
         "Sprites/UI/icon_package",
         {RIGHT_X, 290},
         &MapScene::PackageButtonClick},
    };
    for (const SideButton& b : buttons) {
        AnimatedButton& button =
            MakeIconButton(canvas, b.name, b.background, b.icon, b.position, SIDE_BUTTON);
        // The picture is resized after the button is made; a button without a child named "Icon"
        // is left as it is.
        if (SceneObject* icon = button.Object().FindChild("Icon"))
            icon->rectSize = {74, 74};
        Bind(button, map, b.action);
    }
    // Stands apart from the table: its picture is larger, its listener calls no ButtonClickAudio,
    // and its object is kept in the map's foundTarget.
    AnimatedButton& found = MakeIconButton(canvas, "Found Target", "Sprites/UI/button_round_green",
                                           "Sprites/UI/icon_target", {RIGHT_X, -540}, SIDE_BUTTON);
    if (SceneObject* icon = found.Object().FindChild("Icon"))
        icon->rectSize = {80, 80};
    found.onClick.AddListener([target = Ref<MapScene>(&map)] {
        if (MapScene* m = target.Get())
            m->FoundTargetButtonClick();
    });
    map.foundTarget = &found.Object();
}
} // namespace

void BuildMapBar(SceneObject& canvas, MapScene& map) {
    SceneObject* bar = Engine::Get().scene.Create("Top Bar", &canvas);
    bar->localPosition = {0, BAR_Y, 0};
    bar->rectSize = {720, 140};
    UIImage& panel = MakeImage(*bar, "Panel", "Sprites/UI/hud_top_panel", {0, 0}, {720, 140});
    panel.preserveAspect = false;
    // The bar hides the strip under it: presses there never drag the map.
    panel.raycastTarget = true;
    BuildCoins(*bar, map);
    BuildStars(*bar, map);
    BuildLifeBar(*bar, map);
    BuildSideButtons(canvas, map);
}

} // namespace sprinkles
