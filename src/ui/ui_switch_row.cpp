/*
 * Each frame, copies a preference switch's state to a pill picture and a text label, writing only
 * what differs from what is already shown.
 */
#include "ui/ui_switch_row.hpp"

#include "audio/preference_switch.hpp"
#include "platform/components.hpp"

namespace sprinkles {

void UISwitchRow::Update() {
    // Without a switch, the pill and text keep their last look.
    const PreferenceSwitch* state = toggle.Get();
    if (!state)
        return;
    const bool on = state->m_on;
    if (UIImage* image = pill.Get()) {
        const SpriteRef& wanted = on ? onSprite : offSprite;
        if (image->sprite != wanted)
            image->sprite = wanted;
    }
    if (TextLabel* text = stateText.Get()) {
        const char* wanted = on ? "On" : "Off";
        if (text->text != wanted)
            text->text = wanted;
    }
}

} // namespace sprinkles
