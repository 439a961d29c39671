/*
 * Moves a tutorial step's arrow and turns presses on its controls into progress. HelpControl
 * receives the pointer events and passes them by kind to its HelpPopup, which raises the shared
 * touchIsSwallowed flag on a press and lowers it on release. Moving on and skipping happen on
 * release, through Help::instance, and each press needs its release or the flag stays up.
 */
#include "ui/help_popup.hpp"

#include "core/configure.hpp"
#include "platform/components.hpp"
#include "platform/engine.hpp"
#include "ui/help.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace sprinkles {

namespace {
void SetTouchSwallowed(bool swallowed) {
    if (Configure* settings = Configure::instance.Get())
        settings->touchIsSwallowed = swallowed;
}

bool OneOf(int level, std::initializer_list<int> levels) {
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}

// The arrow bobs along its own y axis, toward the tip it points with.
void Bob(SceneObject& arrow) {
    const float radians = arrow.localRotation.z * 3.14159265f / 180.f;
    // The picture points down when unturned: 0 degrees gives a travel of (0, -36), and 90 degrees
    // gives (36, 0), to the right.
    const Vec3 travel{std::sin(radians) * HelpPopup::ARROW_TRAVEL,
                      -std::cos(radians) * HelpPopup::ARROW_TRAVEL, 0};
    TweenArgs args;
    args.time = HelpPopup::ARROW_PERIOD;
    args.loop = LoopType::LOOP;
    args.isLocal = true;
    Engine::Get().tweens.MoveBy(&arrow, travel, args);
}
} // namespace

void HelpPopup::Start() {
    UIImage* image = arrow.Get();
    const int level = Help::CurrentLevel();
    if (!image || !OneOf(level, {1, 2, 3, 4, 5, 6, 7, 10, 12, 15, 18, 20, 23, 25}))
        return;
    SceneObject& pointer = image->Object();
    Bob(pointer);
    // The oven's second step points at the two pieces it exchanges.
    const Help* help = Help::instance.Get();
    if (level == 25 && help && help->step == 2)
        if (SceneObject* parent = pointer.Parent()) {
            // The second arrow is known only by its place right after the first among the parent's
            // children, so nothing may be put between them.
            const auto& siblings = parent->Children();
            const auto at = std::find(siblings.begin(), siblings.end(), &pointer);
            if (at != siblings.end() && at + 1 != siblings.end())
                Bob(**(at + 1));
        }
}

void HelpPopup::NextButtonDown() {
    SetTouchSwallowed(true);
}

void HelpPopup::NextButtonUp() {
    // Lowered before the early returns, so that a release which shows no step still gives touches
    // back.
    SetTouchSwallowed(false);
    Help* help = Help::instance.Get();
    if (!help || help->step != 1)
        return;
    const int level = Help::CurrentLevel();
    // The new step becomes a sibling under the same parent. CreateStep makes it `current`, so
    // Help::Hide can no longer reach this one, which is why this one hides itself at the end.
    if (level == 1)
        help->CreateStep(Configure::Level1Step2(), "Level 1 Step 2", 2, Object().Parent());
    else if (level == 13)
        help->CreateStep(Configure::Level13Step2(), "Level 13 Step 2", 2, Object().Parent());
    else
        return;
    Object().SetActive(false);
}

void HelpPopup::SkipButtonDown() {
    SetTouchSwallowed(true);
}

void HelpPopup::SkipButtonUp() {
    SetTouchSwallowed(false);
    if (Help* help = Help::instance.Get())
        help->EndTutorial();
}

void HelpPopup::MaskDown() {
    SetTouchSwallowed(true);
}

void HelpPopup::MaskUp() {
    SetTouchSwallowed(false);
}

void HelpControl::OnPointerDown(const PointerEvent&) {
    HelpPopup* owner = popup.Get();
    if (!owner)
        return;
    // A mask piece has no press animation, so it leaves before the animator is looked up.
    if (kind == HelpControlKind::MASK) {
        owner->MaskDown();
        return;
    }
    if (auto* animator = Object().GetComponent<Animator>())
        animator->SetTrigger("Pressed");
    if (kind == HelpControlKind::NEXT)
        owner->NextButtonDown();
    else
        owner->SkipButtonDown();
}

void HelpControl::OnPointerUp(const PointerEvent&) {
    HelpPopup* owner = popup.Get();
    if (!owner)
        return;
    switch (kind) {
    case HelpControlKind::NEXT:
        owner->NextButtonUp();
        break;
    case HelpControlKind::SKIP:
        owner->SkipButtonUp();
        break;
    case HelpControlKind::MASK:
        owner->MaskUp();
        break;
    }
}

} // namespace sprinkles
