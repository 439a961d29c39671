/*
 * Creates the row object that holds the four target slots and wires their icons, amounts and ticks
 * into a UITarget. All sizes derive from slotSize, so the panel scales as one piece. The wiring is
 * finished before the panel is returned, and UITarget's Start needs it to fill the slots.
 */
#include "ui/ui_target_panel.hpp"

#include "platform/engine.hpp"
#include "ui/ui_row_layout.hpp"
#include "ui/ui_target.hpp"
#include "ui/ui_widgets.hpp"

#include <string>

namespace sprinkles {

namespace {
struct SlotParts {
    UIImage* icon;
    TextLabel* amount;
    UIImage* tick;
};

// The icon must stay a direct child of the slot object, because UITarget hides a whole slot
// through the icon's parent. For a size of 100 the icon is 68 wide and sits 6 above the centre.
SlotParts BuildSlot(SceneObject& row, int number, float size) {
    SceneObject* slot = Engine::Get().scene.Create("Target" + std::to_string(number), &row);
    slot->rectSize = {size, size};
    MakeImage(*slot, "Background", "Sprites/UI/hud_target_slot", {0, 0}, {size, size});
    UIImage& icon = MakeImage(*slot, "Icon", "Sprites/Board/random_item", {0, size * 0.06f},
                              {size * 0.68f, size * 0.68f});
    TextLabel& amount = MakeLabel(*slot, "Amount", "0", {size * 0.22f, -size * 0.3f},
                                  {size * 0.6f, size * 0.34f}, size * 0.3f);
    // The tick shares the lower right corner with the amount, as UITarget shows one or the other.
    UIImage& tick = MakeImage(*slot, "Tick", "Sprites/UI/check_mark", {size * 0.26f, -size * 0.26f},
                              {size * 0.42f, size * 0.42f});
    return {&icon, &amount, &tick};
}
} // namespace

UITarget& BuildTargetPanel(SceneObject& parent, Vec2 position, float slotSize) {
    SceneObject* row = Engine::Get().scene.Create("Targets", &parent);
    row->localPosition = {position.x, position.y, 0};
    row->rectSize = {slotSize * 4.5f, slotSize};
    auto* layout = row->AddComponent<UIRowLayout>();
    layout->spacing = slotSize * 1.12f;
    auto* panel = row->AddComponent<UITarget>();
    // A braced list is evaluated from left to right, so the children are created in the order
    // Target1 to Target4.
    const SlotParts slots[] = {BuildSlot(*row, 1, slotSize), BuildSlot(*row, 2, slotSize),
                               BuildSlot(*row, 3, slotSize), BuildSlot(*row, 4, slotSize)};
    panel->target1 = slots[0].icon;
    panel->target1Amount = slots[0].amount;
    panel->target1Tick = slots[0].tick;
    panel->target2 = slots[1].icon;
    panel->target2Amount = slots[1].amount;
    panel->target2Tick = slots[1].tick;
    panel->target3 = slots[2].icon;
    panel->target3Amount = slots[2].amount;
    panel->target3Tick = slots[2].tick;
    panel->target4 = slots[3].icon;
    panel->target4Amount = slots[3].amount;
    panel->target4Tick = slots[3].tick;
    return *panel;
}

} // namespace sprinkles
