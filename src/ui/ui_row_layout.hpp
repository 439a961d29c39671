#pragma once

#include "platform/component.hpp"
#include "platform/scene_object.hpp"

#include <limits>

namespace sprinkles {

// Lines up the active children of its object in a centred row, so that hidden entries (unused
// target slots) leave no gap.
class UIRowLayout : public Component {
public:
    // Distance between the centres of neighbouring children.
    float spacing = 120;

    // Places the active children now.
    void Arrange() {
        int shown = 0;
        for (const SceneObject* child : Object().Children())
            shown += child->ActiveSelf() ? 1 : 0;
        float x = -(shown - 1) * spacing / 2;
        for (SceneObject* child : Object().Children())
            if (child->ActiveSelf()) {
                child->localPosition.x = x;
                x += spacing;
            }
    }

    void Start() override { Arrange(); }
    void Update() override { Arrange(); }
    // Only rearranges: quiet until a child is shown or hidden.
    UpdateDemand Demand() const override { return {std::numeric_limits<double>::infinity(), false}; }
    void SkipFrames(int, float) override { Arrange(); }
};

} // namespace sprinkles
