#include "ui/animated_button.hpp"

#include "platform/engine.hpp"
#include "platform/scene_object.hpp"

namespace sprinkles {

namespace {
constexpr float CLICK_DELAY_SECONDS = 0.1f;
} // namespace

void AnimatedButton::Start() {
    m_animator = Object().GetComponent<Animator>();
}

void AnimatedButton::OnPointerDown(const PointerEvent& event) {
    if (event.button == 0 && interactable)
        Press();
}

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
