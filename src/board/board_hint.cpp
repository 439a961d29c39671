// The idle hint loop: find a move, shake its pieces after a delay, look again; and the piece pickers
// of the pre-win autoplay.

#include "board/board.hpp"

#include "board/item.hpp"
#include "board/node.hpp"
#include "core/configure.hpp"
#include "platform/engine.hpp"

#include <algorithm>

namespace sprinkles {

namespace {
const char* const HINT_ANIMATION = "HintAnimation";

bool HintsOn() {
    return Configure::instance && Configure::instance->showHint;
}

float HintDelay() {
    return Configure::instance ? Configure::instance->hintDelay : 0;
}

// Waits until the board takes swaps again. The lock is released after the state is set, so both
// are looked at together: a level that ended while the lock was held must not be hinted.
Routine WaitForSwap(Ref<Board> board) {
    while (board && (board->state != GAME_STATE::WAITING_USER_SWAP || board->lockSwap)) {
        co_await PollWhile{[&board] { return board && board->state != GAME_STATE::WAITING_USER_SWAP; }};
        co_await PollWhile{[&board] { return board && board->lockSwap; }};
    }
}

void RotateUpright(Item& piece, float time) {
    TweenArgs args;
    args.time = time;
    Engine::Get().tweens.RotateTo(&piece.Object(), Vec3{}, std::move(args));
}
} // namespace

void Board::Hint() {
    Engine::Get().routines.Start(this, CheckHint(), "CheckHint");
}

Routine Board::CheckHint() {
    // Only one check works at a time; the others end at once.
    checkHintCall += 1;
    if (checkHintCall >= 2 || !HintsOn() || moveLeft < 1) {
        checkHintCall -= 1;
        co_return;
    }
    HideHint();
    co_await WaitForSwap(this);
    if (moveLeft < 1) {
        checkHintCall -= 1;
        co_return;
    }
    if (GetHintByRainbowItem() || GetHintByBreaker() || GetHintByColor()) {
        deadBoard = false;
        Engine::Get().routines.Start(this, ShowHint(), "ShowHint");
        checkHintCall -= 1;
        co_return;
    }
    // With the no-moves popup already up, a reshuffle is under way.
    if (!Engine::Get().scene.Find(NO_MATCHES_POPUP))
        co_await Reshuffle();
    checkHintCall -= 1;
}

Routine Board::ShowHint() {
    showHintCall += 1;
    if (showHintCall >= 2 || !HintsOn()) {
        showHintCall -= 1;
        co_return;
    }
    co_await WaitSeconds{HintDelay()};
    co_await WaitForSwap(this);
    // The last move was made while waiting: no hint any more.
    if (moveLeft < 1) {
        showHintCall -= 1;
        co_return;
    }

    std::vector<Item*> shaking;
    for (const Ref<Item>& ref : hintItems)
        if (Item* piece = ref.Get())
            shaking.push_back(piece);
    for (Item* piece : GetListItems())
        if (piece && std::find(shaking.begin(), shaking.end(), piece) == shaking.end()) {
            Engine::Get().tweens.Stop(&piece->Object(), HINT_ANIMATION);
            piece->Object().localRotation = Vec3{};
        }
    for (Item* piece : shaking) {
        TweenArgs args;
        args.time = 1;
        args.ease = Ease::EASE_OUT_BACK;
        args.name = HINT_ANIMATION;
        args.onComplete = [board = Ref<Board>(this), item = Ref<Item>(piece)] {
            if (board)
                board->OnCompleteShowHint(item);
        };
        Engine::Get().tweens.ShakeRotation(&piece->Object(), Vec3{0, 0, 50}, std::move(args));
    }

    // Look again while the player stays idle; the colours are shuffled, so the move may change.
    if (!shaking.empty())
        co_await WaitSeconds{1.5f};
    showHintCall -= 1;
    Engine::Get().routines.Start(this, CheckHint(), "CheckHint");
}

void Board::OnCompleteShowHint(Ref<Item> item) {
    if (Item* piece = item.Get())
        RotateUpright(*piece, 0.2f);
}

void Board::HideHint() {
    for (const Ref<Item>& ref : hintItems)
        if (Item* piece = ref.Get()) {
            Engine::Get().tweens.Stop(&piece->Object(), HINT_ANIMATION);
            RotateUpright(*piece, 0.2f);
        }
    hintItems.clear();
}

std::vector<Item*> Board::GetRandomItems(int number) {
    std::vector<Item*> candidates;
    for (Item* piece : GetListItems())
        if (piece && piece->node && piece->IsDonut())
            candidates.push_back(piece);
    std::vector<Item*> picked;
    Random& random = Engine::Get().random;
    while (static_cast<int>(picked.size()) < number && !candidates.empty()) {
        const auto k = static_cast<std::size_t>(random.Range(0, static_cast<int>(candidates.size())));
        picked.push_back(candidates[k]);
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(k));
    }
    return picked;
}

std::vector<Item*> Board::GetAllSpecialItems() const {
    std::vector<Item*> specials;
    ForEachPiece([&](Item* piece) {
        if (piece->type == ITEM_TYPE::DONUT_RAINBOW || ItemKind::IsBreaker(piece->type))
            specials.push_back(piece);
    });
    return specials;
}

} // namespace sprinkles
