#pragma once

#include "platform/math.hpp"

#include <vector>

namespace sprinkles {

// Pointer (mouse or touch) and back-key state of the current frame.
// Back ends queue raw events; the frame loop applies them once per frame.
class InputState {
public:
    enum class EventKind { DOWN, MOVE, UP, BACK, WHEEL };
    struct Event {
        EventKind kind;
        // Design pixels, origin top-left (as the window reports them); for WHEEL, y holds the
        // notches turned (positive away from the player).
        Vec2 position;
        int button = 0;
    };

    // Queues a raw event for the next frame.
    void Queue(Event event) { queued.push_back(event); }
    // Applies queued events: the frame's down/up flags and the pointer position.
    // Returns the events applied, in order, so the frame loop can route interface presses.
    std::vector<Event> BeginFrame();

    // True in the frame the button went down.
    bool GetMouseButtonDown(int button) const { return button == 0 && down; }
    // True while the button is held.
    bool GetMouseButton(int button) const { return button == 0 && held; }
    // True in the frame the button went up.
    bool GetMouseButtonUp(int button) const { return button == 0 && up; }
    // Pointer position in design pixels, origin bottom-left, z 0.
    Vec3 MousePosition() const { return {position.x, 1280.f - position.y, 0}; }
    // True in the frame the back key (Escape, Android back) was pressed.
    bool GetBackKeyDown() const { return back; }
    // Mouse-wheel notches turned this frame (positive away from the player).
    float WheelDelta() const { return wheel; }
    // Events still waiting for the next frame.
    bool HasQueued() const { return !queued.empty(); }

private:
    std::vector<Event> queued;
    Vec2 position{360, 640};
    bool down = false;
    bool held = false;
    bool up = false;
    bool back = false;
    float wheel = 0;
};

} // namespace sprinkles
