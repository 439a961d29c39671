#pragma once

#include "platform/component.hpp"
#include "platform/ref.hpp"

#include <vector>

namespace sprinkles {

class SceneObject;

// The scrolled strip of a scroll view: it takes its height from the background images stacked in
// it. Its local origin is its bottom edge.
class UIScrollContent : public Component {
public:
    // The background images stacked in the strip, bottom first.
    std::vector<Ref<SceneObject>> images;

    // The strip's height: its images' heights plus 400.
    float Height() const;
    // Width 720 and Height().
    void Start() override;
};

// The visible window of a scroll view, whose local origin is the bottom edge of the screen. Drags
// that start on the strip move it, a release keeps the strip gliding and easing out, the mouse
// wheel scrolls it, and it never leaves the strip's ends.
class UIScrollViewport : public Component {
public:
    // Notch of the mouse wheel, in design pixels.
    static constexpr float WHEEL_STEP = 160;
    // How fast a glide slows: its speed falls by e every 1/GLIDE_DECAY seconds.
    static constexpr float GLIDE_DECAY = 3.5f;

    // Size 720 x 1280.
    void Start() override;
    void Update() override;

    // The strip's vertical position kept inside its ends (the top of the strip never below the
    // top of the window, its bottom never above the bottom of the window).
    float Clamp(float y) const;
    // Stops a glide (a scripted scroll takes over).
    void StopGlide() { velocity = 0; }
    // True while a drag is moving the strip.
    bool Dragging() const { return dragging; }
    // The glide's speed in design pixels a second.
    float Velocity() const { return velocity; }

private:
    SceneObject* Content() const;
    // True when the topmost object under a screen point belongs to this view (no popup or bar
    // covers it there).
    bool Owns(float x, float y) const;
    void MoveContent(float dy);

    bool dragging = false;
    float lastPointerY = 0;
    float velocity = 0;
};

} // namespace sprinkles
