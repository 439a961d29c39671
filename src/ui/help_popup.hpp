#pragma once

#include "platform/component.hpp"
#include "platform/ref.hpp"

namespace sprinkles {

class UIImage;

// The controls of a tutorial step, on the root of its template: the bobbing arrow and the next,
// skip and mask handlers. A press on any of them swallows the touch, so it never starts a swap.
class HelpPopup : public Component {
public:
    // The arrow that bobs toward what the step points at; may be empty.
    Ref<UIImage> arrow;

    // Starts the arrow's animation.
    void Start() override;

    // A press on the next control.
    void NextButtonDown();
    // Its release: shows the second step of levels 1 and 13.
    void NextButtonUp();
    // A press on the skip control.
    void SkipButtonDown();
    // Its release: ends the tutorial.
    void SkipButtonUp();
    // A press on the darkened part of the screen.
    void MaskDown();
    // Its release.
    void MaskUp();

    // How far the arrow travels along its own axis in one bob, in canvas units.
    static constexpr float ARROW_TRAVEL = 36;
    // Seconds of one bob.
    static constexpr float ARROW_PERIOD = 1.5f;
};

// Which handler of the step's HelpPopup a tutorial control calls.
enum class HelpControlKind { NEXT, SKIP, MASK };

// A pressable part of a tutorial step (a button or a piece of the mask): calls its HelpPopup's
// handlers on press and release.
class HelpControl : public Component {
public:
    HelpControlKind kind = HelpControlKind::MASK;
    // The step's controls.
    Ref<HelpPopup> popup;

    bool HandlesPointer() const override { return true; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
};

} // namespace sprinkles
