#pragma once

#include "platform/components.hpp"
#include "platform/ref.hpp"

namespace sprinkles {

// A button that plays its "Pressed" animation and fires its click a tenth of a second after the
// pointer goes down (not when it comes up).
class AnimatedButton : public Component {
public:
    // Presses are ignored while false.
    bool interactable = true;
    // The click event; its listeners run in the order they were added.
    ClickEvent onClick;
    // The animation controller on the same object.
    Ref<Animator> m_animator;
    // Above 0, the button clicks on release instead, and only when the pointer stayed within this
    // many design pixels of where it went down: buttons on a scrolled strip, where a drag is a
    // scroll and not a tap.
    float tapSlop = 0;

    // Plays the press and schedules the click.
    void Press();
    // Raises the click event.
    void InvokeOnClickAction();

    void Start() override;
    void Update() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    bool HandlesPointer() const override { return true; }

private:
    // A press of a tap-slop button: where it went down and how far the pointer has wandered.
    bool pressing = false;
    Vec2 pressAt;
    float wandered = 0;
};

// Makes an object a button of code-built layouts: the "Pressed" animation and the behaviour.
AnimatedButton& MakeAnimatedButton(SceneObject& object);

} // namespace sprinkles
