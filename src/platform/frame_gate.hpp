#pragma once

#include "platform/draw_list.hpp"

namespace sprinkles {

// Decides whether a window frame must be drawn: only when its draw list differs from the one shown
// last, or when the window lost what it showed (an expose, a resize, a focus change, a lost
// renderer). An unchanged picture is neither painted nor presented.
class FrameGate {
public:
    // With everyFrame set every frame is painted, as a plain game loop would.
    explicit FrameGate(bool everyFrame = false) : everyFrame(everyFrame) {}

    // True when this frame has to be painted and presented.
    bool NeedsPaint(const DrawList& frame) const;
    // Records the frame just presented.
    void Shown(const DrawList& frame);
    // Forgets what the window shows, so that the next frame is painted whatever it holds.
    void Invalidate() { valid = false; }

private:
    bool everyFrame;
    bool valid = false;
    DrawList shown;
};

} // namespace sprinkles
