/*
 * Builds the popups that end a level, one for a win and one for running out of moves, and
 * registers them as templates. Each builder adds its logic component to the root, lays out the
 * panel and stores references to the parts that the component changes later. The win popup's
 * single button plays its sound, calls MapAutoPopup and leaves for the map; the lose popup's
 * buttons each call one UILosePopup method, which has a map transition and a shop opener at hand.
 */
#include "ui/ui_play_popups.hpp"

#include "platform/engine.hpp"
#include "ui/animated_button.hpp"
#include "ui/popup_opener.hpp"
#include "ui/popup_template.hpp"
#include "ui/scene_transition.hpp"
#include "ui/ui_lose_popup.hpp"
#include "ui/ui_widgets.hpp"
#include "ui/ui_win_popup.hpp"

namespace sprinkles {

namespace {
constexpr Vec2 PANEL_SIZE{600, 700};
constexpr float TITLE_Y = 284;

// Only prepares the change to the map; nothing moves until PerformTransition is called on the
// returned component.
SceneTransition& AddMapTransition(SceneObject& object) {
    auto* transition = object.AddComponent<SceneTransition>();
    transition->scene = MAP_SCREEN;
    return *transition;
}

// A coin picture with an amount to its right; position is where the two meet.
TextLabel& MakeCoinAmount(SceneObject& parent, const std::string& name, Vec2 position, float size) {
    // All measures scale with size. For size 40 at x = 0 the coin is centred at -24 and ends at
    // -4, while the label is 120 wide, centred at 60, and so begins at 0.
    MakeImage(parent, name + " Coin", "Sprites/UI/icon_coin", {position.x - size * 0.6f, position.y},
              {size, size});
    TextLabel& label = MakeLabel(parent, name, "0", {position.x + size * 1.5f, position.y}, {size * 3, size},
                                 size * 0.8f, ui_colors::TEXT_DARK, false);
    // Keeps the number next to the coin however few digits it has; the label is three sizes wide.
    label.align = TextAlign::LEFT;
    return label;
}

void BuildWinPopup(SceneObject& root) {
    auto* win = root.AddComponent<UIWinPopup>();
    MakeImage(root, "Panel", "Sprites/UI/popup_panel", {0, 0}, PANEL_SIZE);
    win->levelText = &MakeLabel(root, "Level", "Level", {0, TITLE_Y}, {500, 70}, 50);
    // The middle star is larger and stands 30 higher than its neighbours. The three arrays run in
    // parallel, one entry per star.
    const Vec2 starPlaces[] = {{-170, 140}, {0, 170}, {170, 140}};
    const float starSizes[] = {130, 160, 130};
    // Pointers to the component's own fields, so the loop below fills star1, star2 and star3
    // directly.
    Ref<UIImage>* stars[] = {&win->star1, &win->star2, &win->star3};
    for (int k = 0; k < 3; ++k) {
        const std::string n = std::to_string(k + 1);
        // The empty star goes in first, at the same place and size as the gold one, so it is what
        // remains visible where a gold star is hidden.
        MakeImage(root, "Star Slot " + n, "Sprites/UI/star_big_empty", starPlaces[k],
                  {starSizes[k], starSizes[k]});
        *stars[k] = &MakeImage(root, "Star " + n, "Sprites/UI/star_big_gold", starPlaces[k],
                               {starSizes[k], starSizes[k]});
    }
    MakeLabel(root, "Score Caption", "Score", {0, 30}, {400, 44}, 34, ui_colors::TEXT_DARK, false);
    win->scoreText = &MakeLabel(root, "Score", "0", {0, -25}, {400, 70}, 58);
    win->bonusText = &MakeCoinAmount(root, "Bonus", {-10, -110}, 52);
    AnimatedButton& next =
        MakeTextButton(root, "Next Button", "Sprites/UI/button_green", "Next", {0, -230}, {300, 110});
    win->button = &next.Object();
    // Relies on the button having a child named "Text" that carries the label; the lookup is not
    // tested for null.
    win->buttonText = next.Object().FindChild("Text")->GetComponent<TextLabel>();
    SceneTransition& toMap = AddMapTransition(next.Object());
    // Sound, MapAutoPopup and transition are separate listeners, added in that order. The
    // transition leaves this screen, so work that needs the popup belongs ahead of it.
    next.onClick.AddListener(PlayButtonClick);
    // The captured name hides the raw pointer of the builder: the listener holds a Ref and tests
    // it at the tap.
    next.onClick.AddListener([win = Ref<UIWinPopup>(win)] {
        if (UIWinPopup* popup = win.Get())
            popup->MapAutoPopup();
    });
    next.onClick.AddListener([transition = Ref<SceneTransition>(&toMap)] {
        if (SceneTransition* t = transition.Get())
            t->PerformTransition();
    });
}

// Binds a button to one operation of the lose popup.
void BindLose(AnimatedButton& button, UILosePopup& popup, void (UILosePopup::*action)()) {
    // Takes a member function pointer, so each button needs just a method name. No click sound is
    // added here.
    button.onClick.AddListener([target = Ref<UILosePopup>(&popup), action] {
        if (UILosePopup* p = target.Get())
            (p->*action)();
    });
}

void BuildLosePopup(SceneObject& root) {
    auto* lose = root.AddComponent<UILosePopup>();
    // The transition sits on the root and not on a button, so any of the component's methods can
    // start it.
    lose->toMap = &AddMapTransition(root);
    auto* shop = root.AddComponent<PopupOpener>();
    // The opener only learns which template to open; lose->shopPopup lets the popup's logic decide
    // when.
    shop->popupTemplate = play_popups::SHOP;
    lose->shopPopup = shop;
    MakeImage(root, "Panel", "Sprites/UI/popup_panel", {0, 0}, PANEL_SIZE);
    MakeLabel(root, "Title", "Out of moves!", {0, TITLE_Y}, {500, 70}, 48);
    // The balance and the round buttons stay clear of the cream's top and bottom edges.
    TextLabel& have = MakeLabel(root, "Coins Caption", "Your coins:", {-85, 186}, {220, 48}, 30,
                                ui_colors::TEXT_DARK, false);
    // The caption's right edge is at -85 + 110 = 25, so the text ends about 14 units before the
    // coin picture, which starts at 90 - 27.6 - 23 = 39.4.
    have.align = TextAlign::RIGHT;
    lose->coinText = &MakeCoinAmount(root, "Coins", {90, 186}, 46);

    AnimatedButton& keep =
        MakeTextButton(root, "Keep Button", "Sprites/UI/button_green", "+5 Moves", {0, 100}, {340, 110});
    BindLose(keep, *lose, &UILosePopup::KeepButtonClick);
    // The price touches its button from below: the button covers y 45 to 155 and the price 5 to
    // 45. The skip button and its price repeat this at -130 to -20 and -170 to -130.
    lose->keepCost = &MakeCoinAmount(root, "Keep Cost", {0, 25}, 40);
    // Where the keep button stands, the note of a board that could never move.
    lose->deadBoardNote =
        &MakeLabel(root, "Dead Board Note", "", {0, 70}, {540, 60}, 28, ui_colors::TEXT_DARK, false);

    AnimatedButton& skip =
        MakeTextButton(root, "Skip Button", "Sprites/UI/button_orange", "Skip level", {0, -75}, {340, 110});
    BindLose(skip, *lose, &UILosePopup::SkipButtonClick);
    lose->skipCost = &MakeCoinAmount(root, "Skip Cost", {0, -150}, 40);

    // The round buttons cover y -297 to -187, between the skip price and the panel's bottom edge
    // at -350.
    AnimatedButton& replay = MakeIconButton(root, "Replay Button", "Sprites/UI/button_round_green",
                                            "Sprites/UI/icon_replay", {-90, -242}, {110, 110});
    BindLose(replay, *lose, &UILosePopup::ReplayButtonClick);
    AnimatedButton& exit = MakeIconButton(root, "Exit Button", "Sprites/UI/button_round_pink",
                                          "Sprites/UI/icon_map", {90, -242}, {110, 110});
    BindLose(exit, *lose, &UILosePopup::ExitButtonClick);
}
} // namespace

// Both templates are registered with the same PANEL_SIZE that the builders give the panel picture.
void RegisterEndPopups(SceneService& scene) {
    RegisterPopupTemplate(scene, play_popups::WIN, PANEL_SIZE, BuildWinPopup);
    RegisterPopupTemplate(scene, play_popups::LOSE, PANEL_SIZE, BuildLosePopup);
}

} // namespace sprinkles
