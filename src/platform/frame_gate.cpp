#include "platform/frame_gate.hpp"

namespace sprinkles {

bool FrameGate::NeedsPaint(const DrawList& frame) const {
    return everyFrame || !valid || !(frame == shown);
}

void FrameGate::Shown(const DrawList& frame) {
    if (everyFrame)
        return;
    // Assigning reuses the held vector's storage, so steady frames allocate little.
    shown = frame;
    valid = true;
}

} // namespace sprinkles
