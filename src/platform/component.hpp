#pragma once

#include "platform/math.hpp"
#include "platform/ref.hpp"

namespace sprinkles {

class SceneObject;

// A pointer press or release delivered to interface components.
struct PointerEvent {
    // 0 is the primary button (left mouse button or a touch).
    int button = 0;
    // Position in design pixels, origin bottom-left.
    Vec2 position;
};

// Base of every behaviour attached to a scene object, with the engine's life-cycle hooks.
class Component : public Tracked {
public:
    virtual ~Component() = default;

    // The scene object this component belongs to.
    SceneObject& Object() const { return *owner; }
    // False while the component is switched off: no Start or Update then.
    bool enabled = true;

    // Runs once when the component is created (after a template has set its fields).
    virtual void Awake() {}
    // Runs once before the first Update in which the object is active.
    virtual void Start() {}
    // Runs every frame while the object is active and the component enabled.
    virtual void Update() {}
    // Runs once when the component or its object is destroyed.
    virtual void OnDestroy() {}
    // Runs when the application goes to the background (true) or comes back (false).
    virtual void OnApplicationPause(bool) {}
    // Runs when the application quits.
    virtual void OnApplicationQuit() {}
    // Receives a pointer press on this object's interface rectangle (or a child's).
    virtual void OnPointerDown(const PointerEvent&) {}
    // Receives the release of a press that began on this object.
    virtual void OnPointerUp(const PointerEvent&) {}
    // True for components that take pointer events.
    virtual bool HandlesPointer() const { return false; }

private:
    friend class SceneObject;
    friend class SceneService;
    SceneObject* owner = nullptr;
    bool awoken = false;
    bool started = false;
};

} // namespace sprinkles
