// The oven booster: two taps exchange any two movable pieces, near or far, without costing a move.

#include "board/board.hpp"

#include "audio/audio_manager.hpp"
#include "board/item.hpp"
#include "board/node.hpp"
#include "core/configure.hpp"
#include "level/level_loader.hpp"
#include "platform/components.hpp"
#include "platform/engine.hpp"

namespace sprinkles {

namespace {
void ButtonClick() {
    if (AudioManager* audio = AudioManager::instance.Get())
        audio->ButtonClickAudio();
}

float SwapTime() {
    // Zero when there is no configuration. The slide and the wait in DestroyOvenBooster both use
    // this value, so the node links change only once the slide's time is up.
    return Configure::instance ? Configure::instance->swapTime : 0;
}

// The two travelling pieces are drawn over the ones they pass.
void SetSortingOrder(Item& piece, int order) {
    if (SpriteRenderer* sprite = piece.Sprite())
        sprite->sortingOrder = order;
}

void MoveLinear(Item& piece, Vec3 target) {
    TweenArgs args;
    args.time = SwapTime();
    args.ease = Ease::LINEAR;
    Engine::Get().tweens.MoveTo(&piece.Object(), target, std::move(args));
}

// Exchanges the node links of two pieces and puts each under its new node's object.
void ExchangeNodes(Item& first, Item& second) {
    // Node to piece, piece to node and scene parent must all agree, so they change together; if
    // either piece has no node, nothing changes.
    Node* firstNode = first.node.Get();
    Node* secondNode = second.node.Get();
    if (!firstNode || !secondNode)
        return;
    firstNode->item = &second;
    secondNode->item = &first;
    first.node = secondNode;
    second.node = firstNode;
    first.Object().SetParent(&secondNode->Object());
    second.Object().SetParent(&firstNode->Object());
}

bool CurrentLevelIs(int level) {
    return LevelLoader::instance && LevelLoader::instance->level == level;
}
} // namespace

void Node::AddOvenBoosterActive() {
    // Removing first keeps one marker per node: overwriting ovenActive would leave an earlier
    // marker in the scene with nothing here to remove it.
    RemoveOvenBoosterActive();
    Board* owner = board.Get();
    SceneObject* marker = Engine::Get().scene.Instantiate(Configure::BoosterActive(), &Object());
    if (owner)
        marker->localPosition = owner->NodeLocalPosition(i, j);
    ovenActive = marker;
}

void Node::RemoveOvenBoosterActive() {
    if (SceneObject* marker = ovenActive.Get())
        Engine::Get().scene.Destroy(marker);
    ovenActive.Reset();
}

// Drops a pending first choice. The marker is reached through the chosen piece's node, so it has
// to go before the reference is reset.
void Board::ClearOvenTouchItem() {
    if (Item* chosen = ovenTouchItem.Get())
        if (Node* home = chosen->node.Get())
            home->RemoveOvenBoosterActive();
    ovenTouchItem.Reset();
}

// Runs once per tap, and ovenTouchItem carries the choice from one run to the next: the first tap
// stores a piece, a second on another cell exchanges the two.
Routine Board::DestroyOvenBooster(Ref<Item> boosterItem) {
    HideHint();
    Item* tapped = boosterItem.Get();
    Node* tappedNode = tapped ? tapped->node.Get() : nullptr;
    if (!tappedNode)
        co_return;
    Item* chosen = ovenTouchItem.Get();
    // A stored piece that is gone or has lost its node counts as no choice, so this tap becomes
    // the first one.
    if (!chosen || !chosen->node) {
        ovenTouchItem = tapped;
        tappedNode->AddOvenBoosterActive();
        ButtonClick();
        co_await FixedStep{};
        co_return;
    }
    // Tapping the chosen cell again cancels the choice; the routine ends before BoosterApplied, so
    // no stock is spent.
    if (chosen->node->OrderOnBoard() == tappedNode->OrderOnBoard()) {
        tappedNode->RemoveOvenBoosterActive();
        ovenTouchItem.Reset();
        ButtonClick();
        co_await FixedStep{};
        co_return;
    }

    // Swaps are locked only from here on, as a first tap or a cancel moves nothing.
    lockSwap = true;
    if (BoardTutorial* tutorial = BoardTutorial::current.Get();
        CurrentLevelIs(25) && tutorial && tutorial->Step() == 2)
        tutorial->Hide();
    tappedNode->AddOvenBoosterActive();
    if (AudioManager* audio = AudioManager::instance.Get())
        audio->OvenBoosterAudio();
    ButtonClick();
    // Held as a reference because the piece may be destroyed during the wait; both pointers are
    // fetched again afterwards.
    const Ref<Item> first = chosen;
    SetSortingOrder(*chosen, 1);
    SetSortingOrder(*tapped, 1);
    MoveLinear(*chosen, tapped->Object().Position());
    MoveLinear(*tapped, chosen->Object().Position());
    co_await WaitSeconds{SwapTime()};

    Item* a = first.Get();
    Item* b = boosterItem.Get();
    for (Item* piece : {a, b})
        if (piece && piece->node)
            piece->node->RemoveOvenBoosterActive();
    if (a && b) {
        ExchangeNodes(*a, *b);
        SetSortingOrder(*a, 0);
        SetSortingOrder(*b, 0);
    }
    co_await EndOfFrame{};
    ovenTouchItem.Reset();
    // DestroyBoosterItems leaves this call to the routine for the oven, since only a second tap on
    // a different cell uses the booster up.
    BoosterApplied();
    co_await WaitSeconds{0.1f};
    // The exchange itself needs no match, so lines formed at either end are looked for only now.
    FindMatches();
    co_await FixedStep{};
}

} // namespace sprinkles
