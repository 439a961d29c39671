/*
 * Gives the back key to the topmost open popup first, and cancels an armed booster only when no
 * popup took it.
 */
#include "ui/back_key.hpp"

#include "board/board.hpp"
#include "platform/components.hpp"
#include "platform/engine.hpp"
#include "ui/animated_button.hpp"
#include "ui/booster.hpp"
#include "ui/popup.hpp"

#include <algorithm>

namespace sprinkles {

namespace {
// A popup without an animator counts as not closing.
bool Closing(const SceneObject& popup) {
    const Animator* animator = popup.GetComponent<Animator>();
    return animator && animator->IsInState("Close");
}
} // namespace

Popup* TopPopup(SceneService& scene) {
    SceneObject* canvas = scene.Find("Canvas");
    if (!canvas)
        return nullptr;
    const auto& children = canvas->Children();
    // Later children are drawn over earlier ones, so the search runs from the end to meet the
    // topmost popup first.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        SceneObject* child = *it;
        if (!child->Alive() || !child->ActiveSelf() || Closing(*child))
            continue;
        if (Popup* popup = child->GetComponent<Popup>())
            return popup;
    }
    return nullptr;
}

bool CloseTopPopup(SceneService& scene) {
    Popup* popup = TopPopup(scene);
    if (!popup)
        return false;
    // Tested here because Press itself ignores interactable. With the button missing or disabled
    // the popup stays, yet the key is still used up.
    if (SceneObject* close = popup->Object().FindChild("Close Button"))
        if (auto* button = close->GetComponent<AnimatedButton>(); button && button->interactable)
            button->Press();
    return true;
}

void BackKey::Update() {
    auto& engine = Engine::Get();
    if (!engine.input.GetBackKeyDown() || CloseTopPopup(engine.scene))
        return;
    Booster* bar = Booster::instance.Get();
    const Board* board = bar ? bar->board.Get() : nullptr;
    // Passes the armed kind itself, so that its own marker is hidden and the other buttons are
    // unlocked.
    if (board && board->booster != BOOSTER_TYPE::NONE)
        bar->CancelBooster(board->booster);
}

} // namespace sprinkles
