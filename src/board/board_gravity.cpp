#include "board/board.hpp"

#include "board/item.hpp"
#include "board/node.hpp"
#include "core/saturating.hpp"
#include "level/level_loader.hpp"
#include "platform/engine.hpp"

#include <algorithm>

namespace sprinkles {

namespace {
LevelLoader& Level() {
    return *LevelLoader::instance;
}

// Hands a piece to another node at once; the visible fall follows in DropItems.
void Relink(Item& piece, Node& from, Node& to) {
    to.item = &piece;
    piece.Object().SetParent(&to.Object());
    piece.node = &to;
    from.item.Reset();
}

// Pass-through cells at the top of a column: new pieces enter just below them.
int TopPassThroughCount(const Board& board, int column) {
    int count = 0;
    for (Node* node = board.GetNode(0, column);
         node && node->tile && node->tile->type == TILE_TYPE::PASS_THROUGH;
         node = board.GetNode(++count, column)) {
    }
    return count;
}

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}
} // namespace

void Board::Drop() {
    SetDropTargets();
    GenerateNewItems(true, Vec3{});
    Move();
    DropItems();
}

void Board::SetDropTargets() {
    const int rows = Level().row;
    for (int j = 0; j < Level().column; ++j)
        for (int i = rows - 1; i >= 0; --i) {
            Node* node = GetNode(i, j);
            Item* piece = node ? node->item.Get() : nullptr;
            if (!piece || !piece->Movable())
                continue;
            Node* below = node->BottomNeighbor();
            if (!below || !below->CanGoThrough() || below->item)
                continue;
            Node* target = below;
            // Movable pieces further down do not stop the scan: they have fallen already.
            for (int k = i + 2; k < rows; ++k) {
                Node* scan = GetNode(k, j);
                if (!scan->item && scan->CanStoreItem())
                    target = scan;
                if (!scan->CanGoThrough() || (scan->item && !scan->item->Movable()))
                    break;
            }
            if (!target->item && target->CanStoreItem())
                Relink(*piece, *node, *target);
        }
}

void Board::GenerateNewItems(bool isDrop, Vec3 pos) {
    const LevelLoader& l = Level();
    Random& random = Engine::Get().random;
    bool marshmallowCreated = false;
    for (int j = 0; j < l.column; ++j) {
        int lowest = -1;
        for (int i = l.row - 1; i >= 0; --i) {
            Node* node = GetNode(i, j);
            if (!node || node->item || !node->CanGenerateNewItem())
                continue;
            const auto collectibles = i == 0 ? CheckGenerateCollectible() : std::nullopt;
            const bool collectibleAllowed =
                collectibles && !collectibles->empty() &&
                (l.collectibleGenerateMarkers.empty() || Contains(l.collectibleGenerateMarkers, j));
            const bool marshmallowAllowed = CheckGenerateMarshmallow();

            Vec3 start;
            if (pos == Vec3{}) {
                lowest = std::max(lowest, i);
                const int gaps = TopPassThroughCount(*this, j);
                start = NodeLocalPosition(i, j) + Vec3{0, (lowest + 1 - gaps) * NodeSize(), 0};
            } else {
                start = pos + Vec3{0, NodeSize(), 0};
            }

            if (collectibleAllowed && random.Range(0, 2) == 1) {
                const int pick = random.Range(0, static_cast<int>(collectibles->size()));
                node->GenerateItem((*collectibles)[static_cast<std::size_t>(pick)]);
            } else if (marshmallowAllowed && !marshmallowCreated && random.Range(0, 2) == 1) {
                node->GenerateItem(ITEM_TYPE::MARSHMALLOW);
                marshmallowCreated = true;
            } else {
                node->GenerateItem(ITEM_TYPE::DONUT_RAMDOM);
            }

            if (Item* created = node->item.Get())
                created->Object().SetPosition(isDrop ? start : NodeLocalPosition(i, j));
        }
    }
}

void Board::Move() {
    const LevelLoader& l = Level();
    for (int i = l.row - 1; i >= 0; --i)
        for (int j = 0; j < l.column; ++j) {
            Node* node = GetNode(i, j);
            if (!node || node->item || !node->CanStoreItem())
                continue;
            Node* source = node->GetSourceNode();
            Item* piece = source ? source->item.Get() : nullptr;
            if (!piece)
                continue;
            const Vec3 firstPos = ColumnFirstItemPosition(0, source->j);
            std::vector<Vec3> path = node->GetMovePath();
            path.push_back(NodeLocalPosition(source->i, source->j));
            Relink(*piece, *source, *node);
            if (path.size() >= 2) {
                std::reverse(path.begin(), path.end());
                piece->dropPath = std::move(path);
            }
            // The slide left a hole in the source column: let it fall and refill from above.
            SetDropTargets();
            GenerateNewItems(true, firstPos);
        }
}

void Board::DropItems() {
    const LevelLoader& l = Level();
    for (int j = 0; j < l.column; ++j)
        for (int i = l.row - 1; i >= 0; --i)
            if (Node* node = GetNode(i, j))
                if (Item* piece = node->item.Get())
                    piece->Drop();
}

std::optional<std::vector<ITEM_TYPE>> Board::CheckGenerateCollectible() const {
    const LevelLoader& l = Level();
    bool collectibleTarget = false;
    for (int order = 1; order <= 4; ++order)
        collectibleTarget = collectibleTarget || l.TargetSlot(order).type == TARGET_TYPE::COLLECTIBLE;
    if (!collectibleTarget)
        return std::nullopt;
    if (CollectibleOnBoard(0) >= l.collectibleMaxOnBoard)
        return std::nullopt;
    const int left[] = {target1Left, target2Left, target3Left, target4Left};
    std::vector<ITEM_TYPE> types;
    for (int order = 1; order <= 4; ++order) {
        const LevelData::Target slot = l.TargetSlot(order);
        if (slot.type != TARGET_TYPE::COLLECTIBLE)
            continue;
        const int onBoard = CollectibleOnBoard(slot.color);
        for (int n = onBoard; n < left[order - 1]; ++n)
            types.push_back(ColorToCollectible(slot.color));
    }
    return types;
}

bool Board::CheckGenerateMarshmallow() const {
    const LevelLoader& l = Level();
    const int left[] = {target1Left, target2Left, target3Left, target4Left};
    bool marshmallowTarget = false;
    int stillNeeded = 0;
    for (int order = 1; order <= 4; ++order)
        if (l.TargetSlot(order).type == TARGET_TYPE::MARSHMALLOW) {
            marshmallowTarget = true;
            stillNeeded = SaturatingAdd(stillNeeded, left[order - 1]);
        }
    return marshmallowTarget &&
           MarshmallowOnBoard() < SaturatingAdd(l.marshmallowMoreThanTarget, stillNeeded);
}

int Board::CollectibleOnBoard(int color) const {
    int count = 0;
    ForEachPiece([&](const Item* piece) {
        if (piece->IsCollectible() && (color == 0 || piece->color == color))
            ++count;
    });
    return count;
}

ITEM_TYPE Board::ColorToCollectible(int color) {
    return color >= 1 && color <= 20 ? static_cast<ITEM_TYPE>(ITEM_TYPE::COLLECTIBLE_1 + color - 1)
                                     : ITEM_TYPE::NONE;
}

int Board::MarshmallowOnBoard() const {
    int count = 0;
    ForEachPiece([&](const Item* piece) { count += piece->IsMarshmallow() ? 1 : 0; });
    return count;
}

} // namespace sprinkles
