#pragma once

#include "platform/component.hpp"
#include "platform/math.hpp"

namespace sprinkles {

// Stretches the sprite on its object (a background) over exactly the main camera's view, once, when
// it first becomes active. The picture's proportions are not kept.
class ScaleToScreenSize : public Component {
public:
    void Start() override;

    // The local scale that stretches a sprite of a world size over the view of a camera of an
    // orthographic size on a screen of a pixel size.
    static Vec3 ScaleFor(Vec2 spriteWorldSize, float orthographicSize, Vec2 screenPixels);
};

} // namespace sprinkles
