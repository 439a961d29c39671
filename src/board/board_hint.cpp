#include "board/board.hpp"

#include "board/item.hpp"
#include "board/node.hpp"
#include "platform/engine.hpp"

namespace sprinkles {

void Board::Hint() {
    Engine::Get().routines.Start(this, CheckHint(), "CheckHint");
}

// The search for a move and the reshuffle arrive with hints; until then no hint is shown.
Routine Board::CheckHint() {
    co_return;
}

// The shake of a hinted move arrives with hints.
Routine Board::ShowHint() {
    co_return;
}

void Board::HideHint() {
    for (const Ref<Item>& ref : hintItems)
        if (Item* piece = ref.Get()) {
            Engine::Get().tweens.Stop(&piece->Object(), "HintAnimation");
            TweenArgs args;
            args.time = 0.2f;
            Engine::Get().tweens.RotateTo(&piece->Object(), Vec3{}, std::move(args));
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
    for (Item* piece : GetListItems())
        if (piece && (piece->type == ITEM_TYPE::DONUT_RAINBOW || ItemKind::IsBreaker(piece->type)))
            specials.push_back(piece);
    return specials;
}

} // namespace sprinkles
