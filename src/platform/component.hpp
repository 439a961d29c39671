#pragma once

#include "platform/math.hpp"
#include "platform/ref.hpp"

#include <type_traits>
#include <typeinfo>

namespace sprinkles {

class SceneObject;

// A pointer press or release delivered to interface components.
struct PointerEvent {
    // 0 is the primary button (left mouse button or a touch).
    int button = 0;
    // Position in design pixels, origin bottom-left.
    Vec2 position;
};

// What a component's per-frame step has to do in the coming frames (see Component::Demand).
struct UpdateDemand {
    // Seconds of scaled time from now during which Update changes nothing but the component's own
    // clocks, which SkipFrames keeps; 0: it needs the next frame; infinity: it waits for others.
    double quietSeconds = 0;
    // Update moves something on screen meanwhile, so a window keeps drawing.
    bool animating = false;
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
    // Runs every frame while the object is active and the component enabled. A component class
    // that keeps this empty one never enters the scene's list of updating components.
    virtual void Update() { noUpdate = true; }
    // What Update has to do in the coming frames, asked between frames by the frame skipping of
    // headless runs and by the window's idle wait. The default: it needs every frame.
    virtual UpdateDemand Demand() const { return {}; }
    // Stands in for Update over frames that were skipped while Demand said it was quiet: keeps its
    // clocks as `frames` calls of dt seconds would, the last of them seeing the scene as it is now.
    virtual void SkipFrames(int /*frames*/, float /*dt*/) {}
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

    // Leaves the per-frame step: no Update, Demand or SkipFrames until ResumeUpdates. For a
    // component whose Update does nothing until an event (a press, a new burst) resumes it.
    void PauseUpdates();
    // Comes back into the per-frame step, at the place it had, from this frame on.
    void ResumeUpdates();

protected:
    // Its SkipFrames copies what animations moved (an anchor following a piece): the last of the
    // skipped frames then goes on its own, so that it reads the frame before it, as when stepped.
    bool followsAnimations = false;

private:
    friend class SceneObject;
    friend class SceneService;
    SceneObject* owner = nullptr;
    bool awoken = false;
    bool started = false;
    bool noUpdate = false;
    // Its class has a Start of its own, which only a stepped frame may run; the base one does
    // nothing, so frame skipping may start the component inside the frames it jumps over.
    bool ownStart = true;
    // In the scene's list of updating components.
    bool listed = false;
    bool paused = false;
    // The scene's activity generation in which its object was found inactive: until the next
    // change of activity anywhere, the per-frame step passes it over without asking again.
    std::uint64_t hiddenAt = 0;
};

// True when a component class keeps the base class's empty Start, or its Update that only leaves
// the per-frame step: read from the class itself when the component is added.
template <class T> constexpr bool KeepsBaseStart = std::is_same_v<decltype(&T::Start), void (Component::*)()>;
template <class T>
constexpr bool KeepsBaseUpdate = std::is_same_v<decltype(&T::Update), void (Component::*)()>;

// The component as a T, or null: an exact type test for final classes (the common built-in ones),
// which costs far less than the cast that classes with subclasses need. The game links into one
// program with no shared libraries of its own, so each type has a single type_info and comparing
// addresses is exact; type_info's operator== would compare the names of every mismatch.
template <class T> T* ComponentAs(Component* component) {
    if constexpr (std::is_final_v<T>)
        return &typeid(*component) == &typeid(T) ? static_cast<T*>(component) : nullptr;
    else
        return dynamic_cast<T*>(component);
}

} // namespace sprinkles
