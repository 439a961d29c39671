// Recolouring a piece into a plain donut (start boards without lines, reshuffles, gingerbread).

#include "board/item.hpp"
#include "board/node.hpp"
#include "board/piece_templates.hpp"
#include "level/level_loader.hpp"
#include "platform/engine.hpp"

#include <vector>

namespace sprinkles {

namespace {
int NeighborColor(const Node* neighbor) {
    const Item* piece = neighbor ? neighbor->item.Get() : nullptr;
    return piece ? piece->color : -1;
}
} // namespace

void Item::GenerateColor(int except) {
    const std::vector<int>& colors = LevelLoader::instance->usingColors;
    if (colors.empty())
        return;
    const Node* home = node.Get();
    const int top = home ? NeighborColor(home->TopNeighbor()) : -1;
    const int left = home ? NeighborColor(home->LeftNeighbor()) : -1;
    const int right = home ? NeighborColor(home->RightNeighbor()) : -1;
    std::vector<int> candidates;
    for (int c : colors)
        if (c != except && c != top && c != left && c != right)
            candidates.push_back(c);
    Random& random = Engine::Get().random;
    // With no candidate any colour of the level will do, even the excluded one.
    const std::vector<int>& pool = candidates.empty() ? colors : candidates;
    color = pool[static_cast<std::size_t>(random.Range(0, static_cast<int>(pool.size())))];
    ChangeSpriteAndType(color);
}

void Item::ChangeSpriteAndType(int itemColor) {
    if (itemColor < 1 || itemColor > 6)
        return;
    type = ItemKind::DonutOfColor(itemColor);
    SetSpriteFromTemplate(PieceTemplate(type));
}

} // namespace sprinkles
