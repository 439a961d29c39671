#pragma once

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/ref.hpp"

#include <limits>

namespace sprinkles {

class SceneObject;

// The world position of an object: for an interface object, the world point under it as the main
// camera shows it; for a world object, its own position. Without a camera an interface object's
// canvas position is returned unchanged.
Vec3 WorldPositionOf(const SceneObject& object);

// A world object that keeps itself under an interface object, so that world things (flying
// copies, effects) can aim at a HUD icon by the icon's world position.
class UIWorldAnchor : public Component {
public:
    // The interface object followed.
    Ref<SceneObject> target;

    UIWorldAnchor() { followsAnimations = true; }

    // Moves to the target's world position now.
    void Follow();

    // Follows from the start; in a run nobody watches (the lab's) it stays put, since only the
    // flights seen on screen aim at it (their time does not depend on where they go).
    void Start() override;
    void Update() override { Follow(); }
    // Only follows: quiet until something else moves.
    UpdateDemand Demand() const override { return {std::numeric_limits<double>::infinity(), false}; }
    void SkipFrames(int, float) override { Follow(); }
};

} // namespace sprinkles
