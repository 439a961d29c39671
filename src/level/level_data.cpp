/*
 * Draws pieces at random by weight from the lists a level holds, and gives numbered access to its
 * four separately named targets. Both draw methods go through DrawWeighted, which relies on
 * entries and weights sharing an index.
 */
#include "level/level_data.hpp"

#include "platform/random.hpp"

#include <algorithm>
#include <cstdint>

namespace sprinkles {

ITEM_TYPE DrawWeighted(const std::vector<ITEM_TYPE>& entries, const std::vector<int>& weights,
                       Random& random) {
    // Walking the weights finds the same element as indexing the repeated list, without building a
    // list whose size a level file controls.
    const std::size_t count = std::min(entries.size(), weights.size());
    // Summed in 64 bits because large int weights can together pass INT32_MAX; such a total gives
    // NONE instead of wrapping in the cast below.
    std::int64_t total = 0;
    for (std::size_t k = 0; k < count; ++k)
        total += std::max(weights[k], 0);
    if (total <= 0 || total > INT32_MAX)
        return ITEM_TYPE::NONE;
    int index = random.Range(0, static_cast<int>(total));
    // With weights 2, 0, 3, an index of 2 drops to 0 after the first entry, is not below 0 at the
    // second and is below 3 at the third, which is picked.
    for (std::size_t k = 0; k < count; ++k) {
        const int weight = std::max(weights[k], 0);
        if (index < weight)
            return entries[k];
        index -= weight;
    }
    return ITEM_TYPE::NONE;
}

ITEM_TYPE LevelData::DrawDonut(Random& random) const {
    return DrawWeighted(usingDonuts, donutWeight, random);
}

ITEM_TYPE LevelData::DrawGingerbread(Random& random) const {
    return DrawWeighted(usingGingerbreads, gingerbreadWeight, random);
}

LevelData::Target LevelData::TargetSlot(int slot) const {
    switch (slot) {
    case 1:
        return {target1Type, target1Amount, target1Color};
    case 2:
        return {target2Type, target2Amount, target2Color};
    case 3:
        return {target3Type, target3Amount, target3Color};
    case 4:
        return {target4Type, target4Amount, target4Color};
    default:
        return {TARGET_TYPE::NONE, 0, 0};
    }
}

void LevelData::SetTargetSlot(int slot, Target target) {
    TARGET_TYPE* types[] = {&target1Type, &target2Type, &target3Type, &target4Type};
    int* amounts[] = {&target1Amount, &target2Amount, &target3Amount, &target4Amount};
    int* colors[] = {&target1Color, &target2Color, &target3Color, &target4Color};
    // Slots count from 1 and the arrays from 0, so other numbers must leave before slot - 1 is
    // used.
    if (slot < 1 || slot > 4)
        return;
    *types[slot - 1] = target.type;
    *amounts[slot - 1] = target.amount;
    *colors[slot - 1] = target.color;
}

} // namespace sprinkles
