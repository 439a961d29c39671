/*
 * Scrolls a tall strip inside a fixed window by drag, glide and mouse wheel. Update turns each of
 * these into a vertical distance for MoveContent, which clamps the result to the strip's ends.
 * They share one velocity: a drag builds it up, a glide spends it, and a new press on the view, a
 * wheel step or an end of the strip clears it.
 */
#include "ui/ui_scroll.hpp"

#include "platform/engine.hpp"

#include <algorithm>
#include <cmath>

namespace sprinkles {

namespace {
constexpr float STRIP_MARGIN = 400;
constexpr float VIEW_WIDTH = 720;
constexpr float VIEW_HEIGHT = 1280;
// Below this speed a glide ends.
constexpr float GLIDE_STOP = 30;
// How much of each frame's drag speed the glide speed takes (smooths a jittery finger).
constexpr float SPEED_BLEND = 0.35f;

// The walk starts at the object itself, so the ancestor counts as under itself; null gives false.
bool IsUnder(const SceneObject* object, const SceneObject& ancestor) {
    for (; object; object = object->Parent())
        if (object == &ancestor)
            return true;
    return false;
}
} // namespace

float UIScrollContent::Height() const {
    float height = STRIP_MARGIN;
    for (const auto& image : images)
        if (const SceneObject* object = image.Get())
            height += object->rectSize.y;
    return height;
}

void UIScrollContent::Start() {
    Object().rectSize = {VIEW_WIDTH, Height()};
}

void UIScrollViewport::Start() {
    Object().rectSize = {VIEW_WIDTH, VIEW_HEIGHT};
}

SceneObject* UIScrollViewport::Content() const {
    for (SceneObject* child : Object().Children())
        if (child->Alive() && child->GetComponent<UIScrollContent>())
            return child;
    return nullptr;
}

float UIScrollViewport::Clamp(float y) const {
    // Measured here too: the map places its strip before the strip has started.
    const SceneObject* content = Content();
    const UIScrollContent* strip = content ? content->GetComponent<UIScrollContent>() : nullptr;
    const float height = strip ? strip->Height() : 0;
    // A strip 3000 high in a 1280 window may move from -1720 to 0. For a strip shorter than the
    // window, min keeps the lower bound at 0, as std::clamp needs bounds in order, and the strip
    // stays put.
    const float lowest = std::min(0.f, Object().rectSize.y - height);
    return std::clamp(y, lowest, 0.f);
}

bool UIScrollViewport::Owns(float x, float y) const {
    const auto hits = Engine::Get().scene.HitTestUI({x, y});
    return !hits.empty() && IsUnder(hits.front(), Object());
}

void UIScrollViewport::MoveContent(float dy) {
    SceneObject* content = Content();
    if (!content)
        return;
    const float wanted = content->localPosition.y + dy;
    content->localPosition.y = Clamp(wanted);
    // An end stops a glide dead: the strip never runs past it.
    if (content->localPosition.y != wanted)
        velocity = 0;
}

void UIScrollViewport::Update() {
    auto& engine = Engine::Get();
    const auto& input = engine.input;
    const Vec3 pointer = input.MousePosition();
    const float dt = engine.time.unscaledDeltaTime;
    if (input.GetMouseButtonDown(0)) {
        // Ownership is decided at the press only, so a drag goes on when the pointer leaves the
        // view.
        dragging = Owns(pointer.x, pointer.y);
        lastPointerY = pointer.y;
        if (dragging)
            velocity = 0;
    }
    // The release frame is included, so its last movement still counts for position and speed.
    if (dragging && (input.GetMouseButton(0) || input.GetMouseButtonUp(0))) {
        const float dy = pointer.y - lastPointerY;
        lastPointerY = pointer.y;
        // From rest, 10 pixels in 0.02 s is 500 a second, of which 0.35 is taken: velocity becomes
        // 175. The check avoids dividing by a zero frame time.
        if (dt > 0)
            velocity += (dy / dt - velocity) * SPEED_BLEND;
        MoveContent(dy);
        if (!input.GetMouseButton(0))
            dragging = false;
    } else if (velocity != 0) {
        MoveContent(velocity * dt);
        // The exponential makes the slowing independent of the frame rate: a glide of 1000 falls
        // below 30 after about one second.
        velocity *= std::exp(-GLIDE_DECAY * dt);
        if (std::abs(velocity) < GLIDE_STOP)
            velocity = 0;
    }
    if (const float wheel = input.WheelDelta(); wheel != 0 && Owns(pointer.x, pointer.y)) {
        velocity = 0;
        MoveContent(-wheel * WHEEL_STEP);
    }
}

} // namespace sprinkles
