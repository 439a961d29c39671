// The booster bar's layout on the play screen's canvas.

#include "board/board.hpp"
#include "platform/components.hpp"
#include "platform/engine.hpp"
#include "ui/animated_button.hpp"
#include "ui/booster.hpp"
#include "ui/popup_opener.hpp"
#include "ui/ui_widgets.hpp"

#include <array>
#include <string>

namespace sprinkles {

namespace {
// Canvas places (centre origin, y up): the bar fills the bottom of the screen; the settings button
// keeps its corner at the left, the five buttons share the rest.
constexpr Vec2 BAR_AT{0, -555};
constexpr Vec2 BAR_SIZE{720, 170};
constexpr float BUTTONS_Y = -15;
// With a spacing of 116 the centres run from -182 to 282, so the slots span -236 to 336 in a bar
// that reaches from -360 to 360; the gap on the left is the settings button's.
constexpr float FIRST_BUTTON_X = -182;
constexpr float BUTTON_SPACING = 116;
constexpr float SLOT_SIZE = 108;
constexpr float ICON_SIZE = 74;
constexpr float RING_SIZE = 132;
constexpr Vec2 BADGE_AT{38, 38};
constexpr float BADGE_SIZE = 44;

// What a button of the bar is made of.
struct BoosterButtonLayout {
    const char* name;
    const char* icon;
    const std::string* popupTemplate;
    // Pointers to members let one function fill the right Booster fields for each row, in place of
    // five copies of the same wiring.
    Ref<SceneObject> Booster::*button;
    Ref<SceneObject> Booster::*marker;
    Ref<TextLabel> Booster::*amount;
    Ref<PopupOpener> Booster::*opener;
    void (Booster::*click)();
};

// Rows run left to right, and a row's index also picks its place on the bar, so the order has to
// stay that of Booster::lockedSlots.
const BoosterButtonLayout BUTTONS[] = {
    {"Single Booster", "Sprites/UI/booster_single", &booster_popups::SINGLE, &Booster::singleBooster,
     &Booster::singleActive, &Booster::singleAmount, &Booster::singleBoosterPopup,
     &Booster::SingleBoosterClick},
    {"Row Booster", "Sprites/UI/booster_row", &booster_popups::ROW, &Booster::rowBooster, &Booster::rowActive,
     &Booster::rowAmount, &Booster::rowBoosterPopup, &Booster::RowBoosterClick},
    {"Column Booster", "Sprites/UI/booster_column", &booster_popups::COLUMN, &Booster::columnBooster,
     &Booster::columnActive, &Booster::columnAmount, &Booster::columnBoosterPopup,
     &Booster::ColumnBoosterClick},
    {"Rainbow Booster", "Sprites/UI/booster_rainbow", &booster_popups::RAINBOW, &Booster::rainbowBooster,
     &Booster::rainbowActive, &Booster::rainbowAmount, &Booster::rainbowBoosterPopup,
     &Booster::RainbowBoosterClick},
    {"Oven Booster", "Sprites/UI/booster_oven", &booster_popups::OVEN, &Booster::ovenBooster,
     &Booster::ovenActive, &Booster::ovenAmount, &Booster::ovenBoosterPopup, &Booster::OvenBoosterClick},
};

// Buttons and locked slots both take their place from here, so slot k and button k coincide; k = 2
// gives -182 + 2 * 116 = 50.
Vec2 ButtonAt(int k) {
    return {FIRST_BUTTON_X + k * BUTTON_SPACING, BUTTONS_Y};
}

// An empty slot with a padlock where a button has not been reached yet.
SceneObject& MakeLockedSlot(SceneObject& bar, int k) {
    UIImage& slot = MakeImage(bar, "Locked Slot " + std::to_string(k + 1), "Sprites/UI/booster_slot",
                              ButtonAt(k), {SLOT_SIZE, SLOT_SIZE});
    slot.color = Color{0.85f, 0.8f, 0.88f, 1};
    MakeImage(slot.Object(), "Lock", "Sprites/UI/icon_lock", {0, 2}, {ICON_SIZE * 0.6f, ICON_SIZE * 0.6f});
    return slot.Object();
}

// Builds one button with its parts as children, then hands them to the Booster fields named by the
// row. The parts are made from back to front: icon, armed ring, badge, number.
void MakeBoosterButton(Booster& booster, SceneObject& openers, const BoosterButtonLayout& layout, int k) {
    AnimatedButton& button = MakeButton(booster.Object(), layout.name, "Sprites/UI/booster_slot", ButtonAt(k),
                                        {SLOT_SIZE, SLOT_SIZE});
    SceneObject& object = button.Object();
    MakeImage(object, "Icon", layout.icon, {0, 2}, {ICON_SIZE, ICON_SIZE});
    SceneObject& marker =
        MakeImage(object, "Active", "Sprites/UI/booster_armed_ring", {0, 0}, {RING_SIZE, RING_SIZE}).Object();
    marker.SetActive(false);
    MakeImage(object, "Amount Badge", "Sprites/UI/stock_badge", BADGE_AT, {BADGE_SIZE, BADGE_SIZE});
    TextLabel& amount = MakeLabel(object, "Amount", "0", {BADGE_AT.x, BADGE_AT.y + 1}, {BADGE_SIZE, 34}, 26);

    // The opener gets an object of its own under `openers`, not under the booster object, whose
    // children must stay the five buttons alone.
    SceneObject* holder = Engine::Get().scene.Create(std::string(layout.name) + " Popup Opener", &openers);
    auto* opener = holder->AddComponent<PopupOpener>();
    opener->popupTemplate = *layout.popupTemplate;

    booster.*layout.button = &object;
    booster.*layout.marker = &marker;
    booster.*layout.amount = &amount;
    booster.*layout.opener = opener;
    // The listener holds the bar through a Ref and checks it at each tap, so a tap that finds the
    // bar gone does nothing.
    button.onClick.AddListener([bar = Ref<Booster>(&booster), click = layout.click] {
        if (Booster* b = bar.Get())
            (b->*click)();
    });
}
} // namespace

// Makes two siblings of the same place and size: the bar with its panel, locked slots and popup
// openers, then the booster object with the buttons. As both are centred alike, ButtonAt gives
// matching places in either.
Booster& BuildBoosterBar(SceneObject& canvas, Board& board) {
    SceneService& scene = Engine::Get().scene;
    SceneObject* bar = scene.Create("Booster Bar", &canvas);
    bar->localPosition = {BAR_AT.x, BAR_AT.y, 0};
    bar->rectSize = BAR_SIZE;
    MakeImage(*bar, "Panel", "Sprites/UI/booster_bar", {0, 0}, BAR_SIZE);
    std::array<Ref<SceneObject>, 5> locked;
    for (int k = 0; k < 5; ++k)
        locked[static_cast<std::size_t>(k)] = &MakeLockedSlot(*bar, k);
    SceneObject* openers = scene.Create("Booster Popup Openers", bar);

    // The booster object holds the five buttons only, in bar order: a tutorial overlay is slotted
    // in among them.
    SceneObject* root = scene.Create("Booster", &canvas);
    root->localPosition = {BAR_AT.x, BAR_AT.y, 0};
    root->rectSize = BAR_SIZE;
    auto* booster = root->AddComponent<Booster>();
    booster->board = &board;
    board.boosterBar = booster;
    booster->lockedSlots = locked;
    // The count of 5 is shared by this loop, the table and lockedSlots, so a further booster has
    // to be added to all of them.
    for (int k = 0; k < 5; ++k)
        MakeBoosterButton(*booster, *openers, BUTTONS[k], k);
    return *booster;
}

} // namespace sprinkles
