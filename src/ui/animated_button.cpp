/*
 * Runs a button that clicks in one of two ways, chosen by tapSlop. At 0 or below, the pointer
 * going down plays the animation and schedules the click. Above 0, it only starts tracking:
 * updates record how far the pointer strays, and its release decides whether to click.
 */
#include "ui/animated_button.hpp"

#include "platform/engine.hpp"
#include "platform/scene_object.hpp"

#include <algorithm>
#include <cmath>

namespace sprinkles {

namespace {
constexpr float CLICK_DELAY_SECONDS = 0.1f;
} // namespace

void AnimatedButton::Start() {
    m_animator = Object().GetComponent<Animator>();
}

void AnimatedButton::OnPointerDown(const PointerEvent& event) {
    if (event.button != 0 || !interactable)
        return;
    if (tapSlop <= 0) {
        Press();
        return;
    }
    pressing = true;
    pressAt = event.position;
    wandered = 0;
    // Update pauses itself when no press is under way, so each press has to wake it.
    ResumeUpdates();
    if (Animator* animator = Object().GetComponent<Animator>())
        animator->SetTrigger("Pressed");
}

void AnimatedButton::Update() {
    // Between presses there is no pointer to follow.
    if (!pressing) {
        PauseUpdates();
        return;
    }
    const Vec3 pointer = Engine::Get().input.MousePosition();
    // Keeps the farthest distance, not the latest: with a slop of 10, a drag 30 away and back
    // still counts as 30 and does not click.
    wandered = std::max(wandered, std::hypot(pointer.x - pressAt.x, pointer.y - pressAt.y));
}

void AnimatedButton::OnPointerUp(const PointerEvent& event) {
    if (!pressing)
        return;
    pressing = false;
    wandered = std::max(wandered, std::hypot(event.position.x - pressAt.x, event.position.y - pressAt.y));
    if (wandered <= tapSlop && interactable && enabled && Object().ActiveInHierarchy())
        InvokeOnClickAction();
}

// Does not test interactable; callers do that first.
void AnimatedButton::Press() {
    if (!enabled || !Object().ActiveInHierarchy())
        return;
    // A button pressed in the frame it was made has not been started yet.
    if (!m_animator)
        m_animator = Object().GetComponent<Animator>();
    if (Animator* animator = m_animator.Get())
        animator->SetTrigger("Pressed");
    Engine::Get().routines.Invoke(this, "InvokeOnClickAction", CLICK_DELAY_SECONDS,
                                  [this] { InvokeOnClickAction(); });
}

void AnimatedButton::InvokeOnClickAction() {
    onClick.Invoke();
}

AnimatedButton& MakeAnimatedButton(SceneObject& object) {
    Animator::AddButtonStates(*object.AddComponent<Animator>());
    return *object.AddComponent<AnimatedButton>();
}

} // namespace sprinkles
