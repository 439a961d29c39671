/*
 * Fills up to four target slots from the loaded level and counts them down during play. Start runs
 * SetUpSlot for each slot, which either hides the slot or gives it an icon and a starting amount.
 * UpdateTargetAmount later reads the amount back from the label, lowers it and swaps the label for
 * the tick at zero. Because the label text is the counter itself, other code must not write
 * decorated text into it.
 */
#include "ui/ui_target.hpp"

#include "core/configure.hpp"
#include "core/item_types.hpp"
#include "level/level_loader.hpp"
#include "platform/components.hpp"
#include "platform/scene_object.hpp"
#include "ui/ui_widgets.hpp"

#include <charconv>

namespace sprinkles {

namespace {
using PathFn = std::string (*)();

// The order matters: a target's colour number n picks entry n - 1.
const PathFn DONUTS[] = {Configure::Donut1, Configure::Donut2, Configure::Donut3,
                         Configure::Donut4, Configure::Donut5, Configure::Donut6};
const PathFn COLLECTIBLES[] = {
    Configure::Collectible1,  Configure::Collectible2,  Configure::Collectible3,  Configure::Collectible4,
    Configure::Collectible5,  Configure::Collectible6,  Configure::Collectible7,  Configure::Collectible8,
    Configure::Collectible9,  Configure::Collectible10, Configure::Collectible11, Configure::Collectible12,
    Configure::Collectible13, Configure::Collectible14, Configure::Collectible15, Configure::Collectible16,
    Configure::Collectible17, Configure::Collectible18, Configure::Collectible19, Configure::Collectible20};

// Numbers are 1-based: 1 calls the first entry and N the last. Zero, negative or larger numbers
// give an empty path, which SetUpSlot takes as no sprite.
template <std::size_t N> std::string ByNumber(const PathFn (&table)[N], int number) {
    return number >= 1 && number <= static_cast<int>(N) ? table[number - 1]() : std::string{};
}

// Waffles and cages fill their cell edge to edge; they are drawn smaller to sit inside the slot.
bool ShrunkIcon(int type) {
    return type == TARGET_TYPE::WAFFLE || type == TARGET_TYPE::CAGE;
}
// Kinds whose icon keeps its laid-out scale.
bool FullScaleIcon(int type) {
    return type == TARGET_TYPE::DONUT || type == TARGET_TYPE::MARSHMALLOW || type == TARGET_TYPE::COLLECTIBLE;
}

// Text that does not start with a number leaves value at 0, since from_chars writes nothing on
// failure. UpdateTargetAmount then reaches -1 and shows the tick.
int ParseAmount(const std::string& text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}
} // namespace

// A range test, so it depends on the numeric order of the TARGET_TYPE values. A new countable kind
// must lie between these two ends, or its slot is hidden.
bool UITarget::ShowsIcon(int type) {
    return type >= TARGET_TYPE::DONUT && type <= TARGET_TYPE::ROCK_CANDY;
}

std::string UITarget::TargetTemplate(int type, int color) {
    switch (type) {
    case TARGET_TYPE::DONUT:
        return ByNumber(DONUTS, color);
    case TARGET_TYPE::MARSHMALLOW:
        return Configure::Marshmallow();
    case TARGET_TYPE::WAFFLE:
        return Configure::Waffle1();
    case TARGET_TYPE::COLLECTIBLE:
        return ByNumber(COLLECTIBLES, color);
    case TARGET_TYPE::COLUMN_ROW_BREAKER:
        return Configure::ColumnRowBreaker();
    case TARGET_TYPE::BOMB_BREAKER:
        return Configure::GenericBombBreaker();
    case TARGET_TYPE::X_BREAKER:
        return Configure::GenericXBreaker();
    case TARGET_TYPE::CAGE:
        return Configure::Cage1();
    case TARGET_TYPE::RAINBOW:
        return Configure::DonutRainbow();
    case TARGET_TYPE::GINGERBREAD:
        return Configure::GingerbreadGeneric();
    case TARGET_TYPE::CHOCOLATE:
        return Configure::Chocolate1();
    case TARGET_TYPE::ROCK_CANDY:
        return Configure::RockCandyGeneric();
    default:
        return {};
    }
}

// Gathers one slot's three parts; each may be null, so callers test them one by one. A number
// outside 1 to 4 gives three nulls, which makes UpdateTargetAmount return early.
UITarget::Slot UITarget::SlotAt(int n) const {
    switch (n) {
    case 1:
        return {target1.Get(), target1Amount.Get(), target1Tick.Get()};
    case 2:
        return {target2.Get(), target2Amount.Get(), target2Tick.Get()};
    case 3:
        return {target3.Get(), target3Amount.Get(), target3Tick.Get()};
    case 4:
        return {target4.Get(), target4Amount.Get(), target4Tick.Get()};
    default:
        return {nullptr, nullptr, nullptr};
    }
}

void UITarget::Start() {
    for (int n = 1; n <= 4; ++n)
        SetUpSlot(n);
}

void UITarget::SetUpSlot(int n) {
    const Slot slot = SlotAt(n);
    const LevelLoader* level = LevelLoader::instance.Get();
    // With no level loaded, every slot is treated as having no target and gets hidden.
    const LevelData::Target target =
        level ? level->TargetSlot(n) : LevelData::Target{TARGET_TYPE::NONE, 0, 0};
    if (!ShowsIcon(target.type)) {
        // Switching off the icon's parent takes the background, amount and tick away with it.
        if (slot.icon)
            if (SceneObject* whole = slot.icon->Object().Parent())
                whole->SetActive(false);
        return;
    }
    if (slot.icon)
        slot.icon->Object().SetActive(true);
    if (slot.amount)
        slot.amount->Object().SetActive(true);
    if (slot.tick)
        slot.tick->Object().SetActive(false);
    if (slot.icon) {
        const std::string path = TargetTemplate(target.type, target.color);
        // When no sprite is found, the icon keeps the picture it was built with.
        if (SpriteRef sprite = path.empty() ? nullptr : SpriteOfTemplate(path))
            slot.icon->sprite = sprite;
        // Kinds in neither group, such as the rainbow, leave the scale as it is.
        if (FullScaleIcon(target.type))
            slot.icon->Object().localScale = {1, 1, 0};
        else if (ShrunkIcon(target.type))
            slot.icon->Object().localScale = {0.75f, 0.75f, 0};
    }
    if (slot.amount)
        slot.amount->text = std::to_string(target.amount);
}

void UITarget::UpdateTargetAmount(int target) {
    const Slot slot = SlotAt(target);
    if (!slot.amount)
        return;
    const int value = ParseAmount(slot.amount->text) - 1;
    slot.amount->text = std::to_string(value);
    // An amount of 1 becomes 0 here and gives way to the tick. Further calls go below zero, but
    // the label stays hidden and the tick stays on.
    if (value <= 0) {
        slot.amount->Object().SetActive(false);
        if (slot.tick)
            slot.tick->Object().SetActive(true);
    }
}

} // namespace sprinkles
