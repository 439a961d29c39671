#pragma once

#include "platform/components.hpp"
#include "platform/ref.hpp"
#include "platform/scene_object.hpp"

namespace sprinkles {

// Switches an image between an enabled and a disabled picture (the sound and music switches, the
// settings popup's switches).
class SpriteSwapper : public Component {
public:
    // Picture of the enabled state.
    SpriteRef enabledSprite;
    // Picture of the disabled state.
    SpriteRef disabledSprite;
    // True while the enabled picture is meant to be shown.
    bool m_swapped = true;
    // The image on the same object whose picture is switched.
    Ref<UIImage> m_image;

    // Takes the image on the same object.
    void Awake() override { m_image = Object().GetComponent<UIImage>(); }

    // Shows the other picture and flips the state.
    void SwapSprite() {
        m_swapped = !m_swapped;
        if (auto* image = m_image.Get())
            image->sprite = m_swapped ? enabledSprite : disabledSprite;
    }

    // True while the enabled picture is meant to be shown.
    bool IsEnabled() const { return m_swapped; }
};

} // namespace sprinkles
