#pragma once

#include "platform/component.hpp"
#include "platform/ref.hpp"

#include <string>

namespace sprinkles {

class TextLabel;
class UIImage;

// The target panel: up to four target icons, each with its remaining amount, which becomes a
// tick once the amount reaches zero. The amount lives only in the label text.
class UITarget : public Component {
public:
    // Slot icons; an icon's parent object is the whole slot (icon, amount and tick).
    Ref<UIImage> target1;
    Ref<TextLabel> target1Amount;
    Ref<UIImage> target1Tick;
    Ref<UIImage> target2;
    Ref<TextLabel> target2Amount;
    Ref<UIImage> target2Tick;
    Ref<UIImage> target3;
    Ref<TextLabel> target3Amount;
    Ref<UIImage> target3Tick;
    Ref<UIImage> target4;
    Ref<TextLabel> target4Amount;
    Ref<UIImage> target4Tick;

    // Shows each of the level's targets in its slot and hides slots without a countable target.
    void Start() override;
    // Counts slot 1..4 down by one; any other number does nothing.
    void UpdateTargetAmount(int target);

    // The template whose sprite shows a target kind (empty when the kind or colour has none).
    static std::string TargetTemplate(int targetType, int color);
    // True when a target kind shows an icon (donuts to rock candy; not NONE or SCORE).
    static bool ShowsIcon(int targetType);

private:
    struct Slot {
        UIImage* icon;
        TextLabel* amount;
        UIImage* tick;
    };
    Slot SlotAt(int n) const;
    void SetUpSlot(int n);
};

} // namespace sprinkles
