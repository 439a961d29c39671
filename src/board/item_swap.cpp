// The piece side of a move: following the swipe, the exchange with a neighbour and its undo.

#include "audio/audio_manager.hpp"
#include "board/board.hpp"
#include "board/item.hpp"
#include "board/node.hpp"
#include "core/configure.hpp"
#include "level/level_loader.hpp"
#include "platform/components.hpp"
#include "platform/engine.hpp"

#include <array>
#include <cmath>
#include <limits>

namespace sprinkles {

namespace {
AudioManager* Audio() {
    return AudioManager::instance.Get();
}

float SwapTime() {
    return Configure::instance ? Configure::instance->swapTime : 0;
}

void SetSortingOrder(const Item& piece, int order) {
    if (SpriteRenderer* sprite = piece.Sprite())
        sprite->sortingOrder = order;
}

// Moves a piece in a straight line over one swap's time.
void MoveLinear(Item& piece, Vec3 target, std::function<void()> onStart = {},
                std::function<void()> onComplete = {}) {
    TweenArgs args;
    args.time = SwapTime();
    args.ease = Ease::LINEAR;
    args.onStart = std::move(onStart);
    args.onComplete = std::move(onComplete);
    Engine::Get().tweens.MoveTo(&piece.Object(), target, std::move(args));
}

// The one swap a tutorial step allows: the two cells it shows, dragged toward each other.
struct TutorialSwap {
    int level;
    int step;
    // Each entry pairs the drag direction with the OrderOnBoard number of the cell being dragged.
    std::array<std::pair<SWAP_DIRECTION, int>, 2> accepted;
};

constexpr SWAP_DIRECTION BOTTOM = SWAP_DIRECTION::BOTTOM, TOP = SWAP_DIRECTION::TOP,
                         RIGHT = SWAP_DIRECTION::RIGHT, LEFT = SWAP_DIRECTION::LEFT;
// The first row reads: at level 1, step 2, cell 5 may be dragged down or cell 14 up, and nothing
// else.
constexpr TutorialSwap TUTORIAL_SWAPS[] = {
    {1, 2, {{{BOTTOM, 5}, {TOP, 14}}}},  {2, 1, {{{BOTTOM, 10}, {TOP, 17}}}},
    {2, 2, {{{BOTTOM, 19}, {TOP, 26}}}}, {3, 1, {{{BOTTOM, 14}, {TOP, 22}}}},
    {3, 2, {{{BOTTOM, 38}, {TOP, 46}}}}, {3, 3, {{{BOTTOM, 18}, {TOP, 26}}}},
    {3, 4, {{{BOTTOM, 26}, {TOP, 34}}}}, {4, 1, {{{RIGHT, 36}, {LEFT, 37}}}},
    {4, 2, {{{RIGHT, 52}, {LEFT, 53}}}}, {5, 1, {{{RIGHT, 42}, {LEFT, 43}}}},
    {6, 1, {{{RIGHT, 45}, {LEFT, 46}}}},
};

// The swap the tutorial's current step allows, or null when the step leaves every swap free.
const TutorialSwap* CurrentTutorialSwap() {
    // A missing loader or tutorial counts as 0, which no row uses, so every swap is then free.
    const int level = LevelLoader::instance ? LevelLoader::instance->level : 0;
    const int step = BoardTutorial::current ? BoardTutorial::current->Step() : 0;
    for (const TutorialSwap& row : TUTORIAL_SWAPS)
        if (row.level == level && row.step == step)
            return &row;
    return nullptr;
}
} // namespace

// Update can begin a swap only while the piece is dragged and has no direction yet. In every other
// state it just refreshes deltaPosition or pauses itself, so an infinite time is returned.
UpdateDemand Item::Demand() const {
    // A piece still held after its swap has begun only measures the pointer, which stands still.
    if (drag && swapDirection == Vec3{})
        return {};
    return {std::numeric_limits<double>::infinity(), false};
}

// Makes up for the updates left out. The offset depends only on where the pointer is now, so the
// number of frames and their time do not matter.
void Item::SkipFrames(int, float) {
    if (drag)
        deltaPosition = mousePostion - GetMousePosition();
}

void Item::Update() {
    // A piece at rest has nothing to do until a press starts its drag.
    if (!drag) {
        PauseUpdates();
        return;
    }
    deltaPosition = mousePostion - GetMousePosition();
    // A direction once chosen blocks a second swap until Reset clears it.
    if (swapDirection == Vec3{})
        SwapDirection(deltaPosition);
}

// World units, so the 0.1 threshold in SwapDirection is a distance on the board and not in pixels.
Vec3 Item::GetMousePosition() const {
    const Camera* camera = Engine::Get().scene.MainCamera();
    return camera ? camera->ScreenToWorldPoint(Engine::Get().input.MousePosition()) : Vec3{};
}

// Turns the pointer's offset into a neighbour and starts the swap. Up to 0.1 it does nothing and
// the drag goes on; beyond that the drag either becomes a swap or ends in Reset, and a new press
// is needed.
void Item::SwapDirection(Vec3 delta) {
    deltaPosition = delta;
    if (delta.Magnitude() <= 0.1f)
        return;
    // The longer axis wins: a delta of (0.3, -0.1) sets x to 1, which means left. On an exact
    // diagonal neither branch runs, the direction stays zero and the drag is dropped below.
    if (std::fabs(delta.x) > std::fabs(delta.y))
        swapDirection.x = delta.x > 0 ? 1.f : -1.f;
    else if (std::fabs(delta.x) < std::fabs(delta.y))
        swapDirection.y = delta.y > 0 ? 1.f : -1.f;

    SWAP_DIRECTION direction = SWAP_DIRECTION::NONE;
    Node* candidate = nullptr;
    Node* home = node.Get();
    // The delta is start minus now: a positive x means the pointer went left.
    if (swapDirection.x > 0) {
        direction = SWAP_DIRECTION::LEFT;
        candidate = home ? home->LeftNeighbor() : nullptr;
    } else if (swapDirection.x < 0) {
        direction = SWAP_DIRECTION::RIGHT;
        candidate = home ? home->RightNeighbor() : nullptr;
    } else if (swapDirection.y > 0) {
        direction = SWAP_DIRECTION::BOTTOM;
        candidate = home ? home->BottomNeighbor() : nullptr;
    } else if (swapDirection.y < 0) {
        direction = SWAP_DIRECTION::TOP;
        candidate = home ? home->TopNeighbor() : nullptr;
    }
    // neighborNode is set only for a piece that can move. At the board's edge or beside a fixed
    // piece it stays null, as Reset left it, and the next check ends the drag.
    if (candidate && candidate->item && candidate->item->Movable())
        neighborNode = candidate;

    if (!neighborNode || !neighborNode->item || !CheckHelpSwapable(direction)) {
        Reset();
        return;
    }
    swapItem = neighborNode->item;
    if (Board* owner = board.Get()) {
        owner->touchedItem = this;
        owner->swappedItem = swapItem;
    }
    // Not forced: the player's own swap costs a move and may be undone.
    Swap(false);
}

// A piece without a node gets order -1, which matches no row, so it is refused whenever a tutorial
// step restricts swaps.
bool Item::CheckHelpSwapable(SWAP_DIRECTION direction) const {
    const TutorialSwap* row = CurrentTutorialSwap();
    if (!row)
        return true;
    const int order = node ? node->OrderOnBoard() : -1;
    for (const auto& [allowedDirection, allowedOrder] : row->accepted)
        if (allowedDirection == direction && allowedOrder == order)
            return true;
    return false;
}

// The same lookup as CheckHelpSwapable without the direction: it tells whether this cell is one of
// the two the step shows.
bool Item::ShownByTutorial() const {
    const TutorialSwap* row = CurrentTutorialSwap();
    if (!row)
        return true;
    const int order = node ? node->OrderOnBoard() : -1;
    for (const auto& accepted : row->accepted)
        if (accepted.second == order)
            return true;
    return false;
}

// Needs the direction, the neighbour and the partner that SwapDirection sets, and does nothing if
// one is missing. The cells keep their pieces during the movement; SwapItem exchanges them when it
// ends.
void Item::Swap(bool forced) {
    if (swapDirection == Vec3{} || !neighborNode || !swapItem)
        return;
    Ref<Item> self = this;
    MoveLinear(
        *this, swapItem->Object().Position(),
        [self] {
            if (self)
                self->OnStartSwap();
        },
        [self, forced] {
            if (self)
                self->OnCompleteSwap(forced);
        });
    // The partner moves without callbacks. A second OnCompleteSwap would exchange the cells again
    // and spend another move.
    MoveLinear(*swapItem, Object().Position());
}

void Item::OnStartSwap() {
    // Draws the dragged piece over its partner while they cross; the completion handlers set it
    // back to 0.
    SetSortingOrder(*this, 1);
    if (AudioManager* audio = Audio())
        audio->SwapAudio();
    if (Board* owner = board.Get()) {
        // Lowered again in OnCompleteSwapBack, or in OnCompleteSwap when the partner has vanished.
        owner->lockSwap = true;
        owner->HideHint();
        // Every move starts its cascade count again.
        owner->dropTime = 1;
    }
    if (BoardTutorial* tutorial = BoardTutorial::current.Get())
        tutorial->Hide();
}

// Exchanges the pieces in cells, nodes and scene parents together, so each node's item and each
// item's node keep pointing at each other. All three references are checked first, so a missing
// partner changes nothing rather than half.
void Item::SwapItem() {
    Node* previous = node.Get();
    Node* target = neighborNode.Get();
    Item* other = swapItem.Get();
    if (!previous || !target || !other)
        return;
    previous->item = other;
    target->item = this;
    node = target;
    other->node = previous;
    Object().SetParent(&target->Object());
    other->Object().SetParent(&previous->Object());
}

// Relies on SwapItem having run: the partner now stands on this piece's old node, while
// neighborNode is still the partner's. If the piece went from cell 5 to 6, the partner's node
// gives 5 and neighborNode gives 6. Reset must not come before this, as it clears both references.
void Item::SwapItemBack() {
    Node* target = neighborNode.Get();
    Item* other = swapItem.Get();
    Node* previous = other ? other->node.Get() : nullptr;
    if (!previous || !target)
        return;
    previous->item = this;
    target->item = other;
    node = previous;
    other->node = target;
    Object().SetParent(&previous->Object());
    other->Object().SetParent(&target->Object());
}

namespace {
// A rainbow with a donut, a breaker or a rainbow, or two breakers, fire a combination instead of a match.
bool IsCombination(int dragged, int other) {
    // Tested both ways round, since either piece may be the dragged one. A rainbow with any other
    // type is no combination and is judged by its lines.
    const auto rainbowPartner = [](int t) {
        return ItemKind::IsDonut(t) || ItemKind::IsBreaker(t) || t == ITEM_TYPE::DONUT_RAINBOW;
    };
    if (dragged == ITEM_TYPE::DONUT_RAINBOW && rainbowPartner(other))
        return true;
    if (other == ITEM_TYPE::DONUT_RAINBOW && rainbowPartner(dragged))
        return true;
    return ItemKind::IsBreaker(dragged) && ItemKind::IsBreaker(other);
}

// Gives 0 or at least 3. A row goes before a column, so a row of 3 crossing a column of 5 counts
// as 3. It reads the piece's current node, so it must be called after SwapItem.
int LineSizeAt(const Item* piece) {
    const Node* at = piece ? piece->node.Get() : nullptr;
    return at ? static_cast<int>(at->FindMatches(FIND_DIRECTION::NONE, 3).size()) : 0;
}
} // namespace

// Exchanges the cells first, so that lines are judged as the board stands after the move. A swap
// that achieves nothing is then played back; any other is kept.
void Item::OnCompleteSwap(bool forced) {
    SetSortingOrder(*this, 0);
    SwapItem();
    Item* other = swapItem.Get();
    Board* owner = board.Get();
    if (!other || !owner) {
        // The partner vanished on the way: nothing was exchanged, so the piece goes home.
        if (owner && node)
            Object().localPosition = owner->NodeLocalPosition(node->i, node->j);
        if (owner)
            owner->lockSwap = false;
        Reset();
        return;
    }
    const int a = LineSizeAt(this);
    const int b = LineSizeAt(other);
    const bool combination = IsCombination(type, other->type);
    // Without settings this is false, and every swap stands.
    const bool checkSwap = Configure::instance && Configure::instance->checkSwap;

    // Returns before a move is spent, so a failed swap is free. Reset is left to
    // OnCompleteSwapBack, because SwapItemBack still needs the neighbour and the partner.
    if (!combination && a <= 0 && b <= 0 && !forced && checkSwap) {
        Ref<Item> self = this;
        MoveLinear(
            *this, other->Object().Position(),
            [self] {
                if (self)
                    self->OnStartSwapBack();
            },
            [self] {
                if (self)
                    self->OnCompleteSwapBack();
            });
        MoveLinear(*other, Object().Position());
        return;
    }

    if (!forced) {
        owner->moveLeft -= 1;
        if (BoardScreen* hud = owner->screen.Get())
            hud->MoveSpent(false);
    }

    // A combination does not go through FindMatches here, and neither piece gets a next type from
    // its line size.
    if (combination) {
        RainbowDestroy(this, other);
        TwoColRowBreakerDestroy(this, other);
        TwoBombBreakerDestroy(this, other);
        TwoXBreakerDestory(this, other);
        ColRowBreakerAndBombBreakerDestroy(this, other);
        ColRowBreakerAndXBreakerDestroy(this, other);
        BombBreakerAndXBreakerDestroy(this, other);
        Reset();
        return;
    }

    // Horizontal swaps leave row breakers, vertical ones column breakers.
    const Vec3 direction = Object().Position() - other->Object().Position();
    // At most one piece is marked, and a four is tested before a five: with a = 4 and b = 5 the
    // dragged piece leaves a breaker and the partner gets no rainbow here. Lines of three mark
    // nothing.
    if (a == 4)
        next = ItemKind::GetColRowBreaker(type, direction);
    else if (b == 4)
        other->next = ItemKind::GetColRowBreaker(other->type, direction);
    else if (a > 4)
        next = ITEM_TYPE::DONUT_RAINBOW;
    else if (b > 4)
        other->next = ITEM_TYPE::DONUT_RAINBOW;
    // Comes after next is set, because OnCompleteDestroy reads it to decide what a matched piece
    // leaves in its cell.
    owner->FindMatches();
    Reset();
}

void Item::OnStartSwapBack() {
    SetSortingOrder(*this, 1);
    if (AudioManager* audio = Audio())
        audio->SwapBackAudio();
    // OnStartSwap has already called Hide, so this acts only on a tutorial that is still active.
    if (BoardTutorial* tutorial = BoardTutorial::current.Get();
        tutorial && tutorial->Object().ActiveInHierarchy())
        tutorial->HideOnSwapBack();
}

// The references are put back before the position, so that node is the old cell again when the
// piece is placed exactly on it. Reset follows, since SwapItemBack uses what it clears.
void Item::OnCompleteSwapBack() {
    SetSortingOrder(*this, 0);
    SwapItemBack();
    Board* owner = board.Get();
    if (owner && node)
        Object().localPosition = owner->NodeLocalPosition(node->i, node->j);
    Reset();
    if (!owner)
        return;
    owner->lockSwap = false;
    // OnStartSwap hid the hint, so its routine is started again now that the board is back as it
    // was.
    Engine::Get().routines.Start(owner, owner->ShowHint(), "ShowHint");
}

// Ends the drag and forgets the swap. SwapDirection sets neighborNode only when it finds a fitting
// neighbour, so one left over from an earlier drag would pass its check and be swapped by mistake.
void Item::Reset() {
    drag = false;
    swapDirection = {};
    neighborNode.Reset();
    swapItem.Reset();
}

} // namespace sprinkles
