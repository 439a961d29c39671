// Tap-tap moves: a tapped piece is selected, and a tap on one of its four neighbours swaps the two
// through the same rules as a swipe. A tap anywhere else moves or drops the selection.

#include "board/board.hpp"

#include "board/item.hpp"
#include "board/node.hpp"
#include "platform/engine.hpp"

namespace sprinkles {

namespace {
// The glow drawn behind the selected piece.
const char* const SELECTED_TEMPLATE = "Prefabs/PlayScene/Selected";
// One breath of the glow, out and back, in seconds.
constexpr float PULSE_TIME = 0.45f;

bool AreNeighbours(const Node& a, const Node& b) {
    return a.LeftNeighbor() == &b || a.RightNeighbor() == &b || a.TopNeighbor() == &b ||
           a.BottomNeighbor() == &b;
}
} // namespace

void Board::SelectItem(Item* piece) {
    ClearSelection();
    if (!piece)
        return;
    selectedItem = piece;
    // Under the piece, so the glow follows it and goes when it goes.
    SceneObject* glow = Engine::Get().scene.Instantiate(SELECTED_TEMPLATE, &piece->Object());
    glow->name = "Selected";
    TweenArgs pulse;
    pulse.time = PULSE_TIME;
    pulse.ease = Ease::EASE_IN_OUT_SINE;
    pulse.loop = LoopType::PING_PONG;
    Engine::Get().tweens.ScaleTo(glow, {1.08f, 1.08f, 1}, std::move(pulse));
    selectionGlow = glow;
}

void Board::ClearSelection() {
    if (SceneObject* glow = selectionGlow.Get())
        Engine::Get().scene.Destroy(glow);
    selectionGlow.Reset();
    selectedItem.Reset();
}

bool Board::SwapWithSelected(Item* tapped) {
    Item* selected = selectedItem.Get();
    if (!selected || !tapped || tapped == selected || !selected->node || !tapped->node ||
        !AreNeighbours(*selected->node, *tapped->node))
        return false;
    ClearSelection();
    // The same path as a swipe from the selected piece toward the tapped one: every rule of a
    // drag applies (movable pieces, the tutorial's one allowed swap, the swap back).
    selected->Reset();
    selected->SwapDirection(selected->Object().Position() - tapped->Object().Position());
    return true;
}

void Board::EndTap() {
    Item* pressed = pressedItem.Get();
    pressedItem.Reset();
    // A press still dragging at its release never chose a direction: it was a tap.
    if (!pressed || !pressed->drag || pressed->swapDirection != Vec3{})
        return;
    // A piece dimmed by a tutorial step cannot take part in its swap, so it does not light up.
    if (pressed == selectedItem.Get() || !pressed->ShownByTutorial())
        ClearSelection();
    else
        SelectItem(pressed);
}

void Board::KeepSelectionValid() {
    if (!selectionGlow && !selectedItem)
        return;
    Item* selected = selectedItem.Get();
    if (!selected || !selected->node || state != GAME_STATE::WAITING_USER_SWAP || lockSwap ||
        booster != BOOSTER_TYPE::NONE || selected->swapDirection != Vec3{})
        ClearSelection();
}

} // namespace sprinkles
