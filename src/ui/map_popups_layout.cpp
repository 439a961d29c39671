/*
 * Builds the map screen's popups in code and ties their controls to the behaviours that run them.
 * Each register function hands RegisterPopupTemplate a path, a size and a builder. A builder adds
 * the behaviour to the root first, then makes pictures, labels and buttons and stores the ones
 * that change in the behaviour's fields. Texts such as "0", "x0" or "$0" are only starting values.
 * Clicks travel the other way, from a button's listener to a method of the behaviour. Positions
 * are measured from the centre of the parent, with y growing upwards.
 */
#include "ui/map_popups.hpp"

#include "core/configure.hpp"
#include "core/screen_names.hpp"
#include "platform/engine.hpp"
#include "ui/animated_button.hpp"
#include "ui/map_shop_popups.hpp"
#include "ui/notice_popup.hpp"
#include "ui/popup.hpp"
#include "ui/popup_opener.hpp"
#include "ui/popup_template.hpp"
#include "ui/scene_transition.hpp"
#include "ui/ui_booster_popup.hpp"
#include "ui/ui_level_popup.hpp"
#include "ui/ui_reward_popups.hpp"
#include "ui/ui_target_panel.hpp"
#include "ui/ui_widgets.hpp"

namespace sprinkles {

namespace {
// Used both for the registered size and for the layout, so the two can't drift apart.
constexpr Vec2 LEVEL_PANEL{620, 900};
constexpr Vec2 SLOT_SIZE{150, 150};
const Color FADE_COLOR = Color::Bytes(46, 22, 38);

// Calls one operation of a popup's behaviour from a button.
template <class T, class Action> void Bind(AnimatedButton& button, T& target, Action action) {
    // The listener holds a Ref, not a bare pointer, and asks it at each click, so a click after
    // the target is gone does nothing. The action is copied into the listener; whatever it
    // captures must outlive the call that made the button.
    button.onClick.AddListener([ref = Ref<T>(&target), action] {
        if (T* t = ref.Get())
            action(*t);
    });
}

// A panel picture stretched to the popup's size.
void MakePanel(SceneObject& root, Vec2 size) {
    // Lets the picture fill the given size exactly instead of keeping its own proportions.
    MakeImage(root, "Panel", "Sprites/UI/popup_panel", {0, 0}, size).preserveAspect = false;
}

// The round close control at the panel's top right; it closes the popup (and the back key presses it).
AnimatedButton& MakeCloseButton(SceneObject& root, Vec2 panel) {
    // The place is derived from the panel's size: on the 620 by 900 level panel it is {266, 400},
    // which leaves the 86 wide button just inside the right edge at 310.
    AnimatedButton& close =
        MakeIconButton(root, "Close Button", "Sprites/UI/button_round_pink", "Sprites/UI/icon_close",
                       {panel.x / 2 - 44, panel.y / 2 - 50}, {86, 86});
    close.onClick.AddListener(PlayButtonClick);
    // The Popup is looked up now, while the root is being built, not at the click. The root must
    // already carry one, which is one reason builders add their behaviour before calling this.
    close.onClick.AddListener([popup = Ref<Popup>(root.GetComponent<Popup>())] {
        if (Popup* p = popup.Get())
            p->Close();
    });
    return close;
}

TextLabel& MakeTitle(SceneObject& root, const std::string& text, float y) {
    // The caller works out y from the panel's top: a panel 560 high with a 56 inset gives 280 - 56
    // = 224.
    return MakeLabel(root, "Title", text, {0, y}, {440, 70}, 48);
}

TextLabel& MakeDark(SceneObject& parent, const std::string& name, const std::string& text, Vec2 position,
                    Vec2 size, float fontSize) {
    return MakeLabel(parent, name, text, position, size, fontSize, ui_colors::TEXT_DARK, false);
}

// Indexed by slot - 1, like BEGIN_POPUPS. The kinds in RegisterBeginBoosterPopups follow the same
// order, so a change to one list must be made in all three.
const char* const BEGIN_ICONS[] = {"Sprites/UI/begin_five_moves", "Sprites/UI/begin_rainbow",
                                   "Sprites/UI/begin_bomb_breaker"};
// Pointers to the shared path constants, so the text is read only when a slot is built or a
// template registered.
const std::string* const BEGIN_POPUPS[] = {&map_popups::BEGIN_BOOSTER_1, &map_popups::BEGIN_BOOSTER_2,
                                           &map_popups::BEGIN_BOOSTER_3};

// One start-booster slot ("Begin Booster N"): the booster, its stock badge, the add and tick marks,
// and the lock with its unlock level.
void BuildSlot(SceneObject& root, UILevelPopup& popup, int slot, Vec2 position) {
    // Slots count from 1 and the arrays from 0. A slot outside 1 to 3 would index past the icon
    // and popup lists.
    StartBoosterSlot& s = popup.slots[slot - 1];
    AnimatedButton& button = MakeButton(root, "Begin Booster " + std::to_string(slot),
                                        "Sprites/UI/booster_slot", position, SLOT_SIZE);
    SceneObject& object = button.Object();
    s.booster = &MakeImage(object, "Booster", BEGIN_ICONS[slot - 1], {0, 4}, {104, 104}).Object();
    // The stock badge, the add mark and the tick all share the spot {50, -48}. They would cover
    // each other if shown together, so the popup gets a handle on the count, the add mark and the
    // tick separately.
    UIImage& badge = MakeImage(object, "Count Badge", "Sprites/UI/stock_badge", {50, -48}, {56, 56});
    s.number = &MakeLabel(badge.Object(), "Count", "0", {0, 2}, {56, 40}, 30);
    s.add = &MakeImage(object, "Add", "Sprites/UI/icon_plus", {50, -48}, {46, 46}).Object();
    s.tick = &MakeImage(object, "Tick", "Sprites/UI/check_mark", {50, -48}, {60, 60}).Object();
    SceneObject& lock = MakeImage(object, "Lock", "Sprites/UI/lock_badge", {0, 8}, {92, 92}).Object();
    s.locked = &lock;
    // Hangs from the slot, not from the lock picture, so hiding the lock alone leaves this text
    // visible. It is centred 104 below the slot's middle, under the 150 high button.
    s.lockedText = &MakeDark(object, "Lock Text", "", {0, -104}, {170, 60}, 22);
    // The opener only carries the path of this slot's purchase popup. The click goes to
    // BeginBoosterClick with the slot number, and the popup reaches the opener through the slot's
    // field.
    auto* opener = object.AddComponent<PopupOpener>();
    opener->popupTemplate = *BEGIN_POPUPS[slot - 1];
    s.beginBoosterPopup = opener;
    Bind(button, popup, [slot](UILevelPopup& p) { p.BeginBoosterClick(slot); });
}

void BuildLevelPopup(SceneObject& root) {
    auto* popup = root.AddComponent<UILevelPopup>();
    // Half of 900, so 450: the upper half of the popup is placed by its distance down from this
    // edge.
    const float top = LEVEL_PANEL.y / 2;
    MakePanel(root, LEVEL_PANEL);
    MakeImage(root, "Ribbon", "Sprites/UI/popup_header_ribbon", {0, top - 60}, {520, 120});
    popup->levelText = &MakeTitle(root, "Level", top - 56);
    MakeCloseButton(root, LEVEL_PANEL);

    // The middle star sits 20 higher and is larger, 136 against 110. Places, sizes and fields are
    // parallel lists read with the same index.
    const Vec2 starPlaces[] = {{-130, top - 200}, {0, top - 180}, {130, top - 200}};
    const float starSizes[] = {110, 136, 110};
    Ref<UIImage>* stars[] = {&popup->star1, &popup->star2, &popup->star3};
    for (int k = 0; k < 3; ++k) {
        const std::string n = std::to_string(k + 1);
        const Vec2 size{starSizes[k], starSizes[k]};
        // The empty star lies at the same place and size as the gold one made after it. Only the
        // gold star is handed to the popup; the empty one stays as its background.
        MakeImage(root, "Star Slot " + n, "Sprites/UI/star_big_empty", starPlaces[k], size);
        *stars[k] = &MakeImage(root, "Star " + n, "Sprites/UI/star_big_gold", starPlaces[k], size);
    }
    popup->bestScoreText = &MakeDark(root, "Best Score", "", {0, top - 268}, {500, 40}, 28);
    MakeDark(root, "Targets Caption", "Targets", {0, top - 312}, {500, 40}, 30);
    BuildTargetPanel(root, {0, top - 378}, 90);
    popup->targetText =
        &MakeDark(root, "Target", "", {0, top - 448}, {560, 64}, UILevelPopup::TARGET_FONT_SIZE);

    // From here down, places are fixed distances from the centre, not from the top edge. Changing
    // the panel's height moves the parts above but not these.
    MakeDark(root, "Boosters Caption", "Start boosters", {0, -48}, {500, 40}, 30);
    // Gives x of -175, 0 and 175; slots 150 wide leave gaps of 25.
    for (int slot = 1; slot <= 3; ++slot)
        BuildSlot(root, *popup, slot, {(slot - 2) * 175.f, -140});

    AnimatedButton& play =
        MakeTextButton(root, "Play Button", "Sprites/UI/button_green", "Play", {0, -362}, {300, 104});
    popup->playButton = &play.Object();
    // Only configured here. The play button's listener calls PlayButtonClick, and the popup holds
    // the transition in its own field.
    auto* transition = play.Object().AddComponent<SceneTransition>();
    transition->scene = PLAY_SCREEN;
    transition->duration = 1.0f;
    transition->color = FADE_COLOR;
    popup->transition = transition;
    Bind(play, *popup, [](UILevelPopup& p) { p.PlayButtonClick(); });
}

void BuildLifePopup(SceneObject& root) {
    constexpr Vec2 panel{560, 560};
    auto* popup = root.AddComponent<LifePopup>();
    MakePanel(root, panel);
    MakeTitle(root, "Lives", panel.y / 2 - 56);
    MakeCloseButton(root, panel);
    MakeImage(root, "Heart", "Sprites/UI/icon_heart", {0, 95}, {150, 150});
    popup->lifeRemain = &MakeDark(root, "Life Remain", "", {0, -10}, {460, 50}, 38);
    MakeDark(root, "Note", "Each life comes back on its own.", {0, -60}, {500, 36}, 24);
    AnimatedButton& refill =
        MakeTextButton(root, "Refill Button", "Sprites/UI/button_green", "Refill", {0, -140}, {300, 100});
    popup->recoveryButton = &refill.Object();
    Bind(refill, *popup, [](LifePopup& p) { p.ButtonClickAudio(); });
    Bind(refill, *popup, [](LifePopup& p) { p.RecoveryButtonClick(); });
    // A plain parent for the coin and the price, whose places are relative to it. It hangs from
    // the root beside the refill button, so moving or hiding the button doesn't affect it.
    SceneObject* tag = Engine::Get().scene.Create("Price Tag", &root);
    tag->localPosition = {0, -220, 0};
    tag->rectSize = {240, 50};
    MakeImage(*tag, "Coin", "Sprites/UI/icon_coin", {-40, 0}, {44, 44});
    TextLabel& cost = MakeDark(*tag, "Cost", "0", {40, 0}, {120, 46}, 36);
    popup->recoveryCost = &cost;
}

void BuildShopProduct(SceneObject& root, UIShopPopupMap& shop, int product) {
    // The number is part of both the object's name ("Product1") and its picture's path
    // ("shop_coins_1"), so every product needs a picture with its number.
    const std::string number = std::to_string(product);
    SceneObject* row = Engine::Get().scene.Create("Product" + number, &root);
    // Rows step down by 96 and are 86 high, leaving gaps of 10: the four centres are at 150, 54,
    // -42 and -138.
    row->localPosition = {0, 150 - (product - 1) * 96.f, 0};
    row->rectSize = {510, 86};
    MakeImage(*row, "Row", "Sprites/UI/shop_product_row", {0, 0}, {510, 86});
    MakeImage(*row, "Pile", "Sprites/UI/shop_coins_" + number, {-200, 6}, {80, 80});
    TextLabel& coins = MakeDark(*row, "Coins", "0", {-60, 2}, {180, 50}, 40);
    coins.align = TextAlign::LEFT;
    AnimatedButton& buy = MakeButton(*row, "Buy Button", "Sprites/UI/button_green", {150, 0}, {180, 66});
    TextLabel& cost = MakeLabel(buy.Object(), "Cost", "$0", {0, 3}, {160, 40}, 32);
    // Both lists have four entries, matching the loop in BuildShopPopupMap. A fifth product needs
    // new fields and entries here, or the index runs past the end.
    Ref<TextLabel>* coinLabels[] = {&shop.coin1, &shop.coin2, &shop.coin3, &shop.coin4};
    Ref<TextLabel>* costLabels[] = {&shop.cost1, &shop.cost2, &shop.cost3, &shop.cost4};
    *coinLabels[product - 1] = &coins;
    *costLabels[product - 1] = &cost;
    // The product number is captured by value, so each row's button reports its own number.
    Bind(buy, shop, [product](UIShopPopupMap& s) { s.ProductButtonClick(product); });
}

void BuildShopPopupMap(SceneObject& root) {
    constexpr Vec2 panel{600, 700};
    auto* shop = root.AddComponent<UIShopPopupMap>();
    MakePanel(root, panel);
    MakeTitle(root, "Coin Shop", panel.y / 2 - 66);
    MakeCloseButton(root, panel);
    for (int product = 1; product <= 4; ++product)
        BuildShopProduct(root, *shop, product);
    shop->message = &MakeDark(root, "Message", "", {0, -222}, {540, 36}, 27);
    shop->message2 = &MakeDark(root, "Message 2", "", {0, -258}, {540, 36}, 27);

    // The top bar hangs from the top edge of the screen (its position is set when the shop opens).
    SceneObject* bar = Engine::Get().scene.Create("Top Bar", &root);
    // The bar's origin acts as its top edge: the picture is 124 high and centred at -62, so it
    // reaches from 0 down to -124.
    bar->rectSize = {720, 110};
    shop->topBar = bar;
    MakeImage(*bar, "Bar", "Sprites/UI/hud_top_panel", {0, -62}, {720, 124}).preserveAspect = false;
    MakeLabel(*bar, "Caption", "Your coins", {-120, -58}, {300, 50}, 36);
    MakeImage(*bar, "Coin", "Sprites/UI/icon_coin", {80, -58}, {56, 56});
    TextLabel& amount = MakeLabel(*bar, "Coin Amount", "0", {200, -58}, {180, 56}, 42);
    amount.align = TextAlign::LEFT;
    shop->coinAmount = &amount;
}

void BuildPackagePopup(SceneObject& root) {
    constexpr Vec2 panel{600, 760};
    auto* package = root.AddComponent<Package>();
    MakePanel(root, panel);
    MakeTitle(root, "My Boosters", panel.y / 2 - 60);
    MakeCloseButton(root, panel);
    // The label member says which field of Package receives the count made for an entry, so one
    // loop can fill eight different fields.
    struct Entry {
        const char* name;
        const char* icon;
        Ref<TextLabel> Package::*label;
    };
    const Entry entries[] = {
        {"Single Breaker", "Sprites/UI/booster_single", &Package::singleBreaker},
        {"Row Breaker", "Sprites/UI/booster_row", &Package::rowBreaker},
        {"Column Breaker", "Sprites/UI/booster_column", &Package::colBreaker},
        {"Rainbow Breaker", "Sprites/UI/booster_rainbow", &Package::rainbowBreaker},
        {"Oven", "Sprites/UI/booster_oven", &Package::ovenBreaker},
        {"Five More Moves", "Sprites/UI/begin_five_moves", &Package::beginFiveMoves},
        {"Rainbow Start", "Sprites/UI/begin_rainbow", &Package::beginRainbow},
        {"Bomb Start", "Sprites/UI/begin_bomb_breaker", &Package::beginBombBreaker},
    };
    // Entries fill the grid left to right, then down, so their order is the order on screen.
    // Whole-number division gives the row: entry 5 goes right, in row 2, at y = 175 - 250 = -75.
    // The limit must match the length of the list.
    for (int k = 0; k < 8; ++k) {
        // Four rows inside the panel's cream, the first clear of its top edge.
        const Vec2 at{k % 2 == 0 ? -140.f : 140.f, 175 - (k / 2) * 125.f};
        SceneObject* cell = Engine::Get().scene.Create(entries[k].name, &root);
        cell->localPosition = {at.x, at.y, 0};
        cell->rectSize = {260, 120};
        MakeImage(*cell, "Slot", "Sprites/UI/booster_slot", {-60, 0}, {110, 110});
        MakeImage(*cell, "Icon", entries[k].icon, {-60, 2}, {84, 84});
        TextLabel& count = MakeDark(*cell, "Count", "x0", {50, 0}, {120, 56}, 44);
        count.align = TextAlign::LEFT;
        package->*entries[k].label = &count;
    }
    MakeDark(root, "Note", "Start boosters are chosen in a level's popup.", {0, -300}, {520, 36}, 22);
}
} // namespace

std::string OpenPopupName(const std::string& templatePath) {
    // With no slash in the path, rfind gives npos and adding 1 wraps to 0, so the whole text is
    // used as the name.
    return templatePath.substr(templatePath.rfind('/') + 1) + "(Clone)";
}

void RegisterLevelPopup(SceneService& scene) {
    RegisterPopupTemplate(scene, map_popups::LEVEL, LEVEL_PANEL, BuildLevelPopup);
}

void RegisterShopPopupMap(SceneService& scene) {
    // The size repeats the panel constant of BuildShopPopupMap; change both together. The life and
    // package popups below work the same way.
    RegisterPopupTemplate(scene, map_popups::SHOP, {600, 700}, BuildShopPopupMap);
}

void RegisterLifePopup(SceneService& scene) {
    RegisterPopupTemplate(scene, map_popups::LIFE, {560, 560}, BuildLifePopup);
}

void RegisterPackagePopup(SceneService& scene) {
    RegisterPopupTemplate(scene, map_popups::PACKAGE, {600, 760}, BuildPackagePopup);
}

void RegisterBeginBoosterPopups(SceneService& scene) {
    // Same order as BEGIN_POPUPS: index 0 pairs the five extra moves with the first popup's path.
    const BOOSTER_TYPE kinds[] = {BOOSTER_TYPE::BEGIN_FIVE_MOVES, BOOSTER_TYPE::BEGIN_RAINBOW_BREAKER,
                                  BOOSTER_TYPE::BEGIN_BOMB_BREAKER};
    for (int k = 0; k < 3; ++k)
        RegisterPopupTemplate(scene, *BEGIN_POPUPS[k], {600, 700}, [booster = kinds[k]](SceneObject& root) {
            BuildBoosterPopup(root, booster, map_popups::SHOP);
        });
}

// The level popup names the start-booster popups by path alone, so its template may be registered
// before theirs.
void RegisterMapPopups(SceneService& scene) {
    RegisterLevelPopup(scene);
    RegisterShopPopupMap(scene);
    RegisterLifePopup(scene);
    RegisterPackagePopup(scene);
    RegisterBeginBoosterPopups(scene);
    RegisterRewardPopups(scene);
    RegisterNoticePopup(scene);
}

} // namespace sprinkles
