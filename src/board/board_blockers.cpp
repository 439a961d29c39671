// Blockers that lose a layer when a piece beside them is destroyed.

#include "board/board.hpp"
#include "board/item.hpp"
#include "board/node.hpp"

namespace sprinkles {

namespace {
// Blockers and collectibles never break their neighbours; nor does anything during the pre-win autoplay.
bool HitsNeighbours(const Board& board, const Item& piece) {
    return !(piece.IsMarshmallow() || piece.IsCollectible() || piece.IsGingerbread() || piece.IsChocolate() ||
             piece.IsRockCandy() || board.state == GAME_STATE::PRE_WIN_AUTO_PLAYING);
}

// Destroys the neighbours (top, right, bottom, left) that a test picks, after all have been picked.
template <class Pick> void DestroyNeighbours(const Board& board, Item* piece, Pick pick) {
    if (!piece || !HitsNeighbours(board, *piece))
        return;
    const Node* home = piece->node.Get();
    if (!home)
        return;
    std::vector<Ref<Item>> hit;
    for (const Node* side :
         {home->TopNeighbor(), home->RightNeighbor(), home->BottomNeighbor(), home->LeftNeighbor()})
        if (Item* neighbour = side ? side->item.Get() : nullptr; neighbour && pick(*neighbour))
            hit.emplace_back(neighbour);
    for (auto& target : hit)
        if (target)
            target->Destroy(false);
}
// True when a marshmallow, chocolate or rock candy stands beside the piece (top, right, bottom, left).
bool BlockerBeside(const Item* piece) {
    const Node* home = piece ? piece->node.Get() : nullptr;
    if (!home)
        return false;
    for (const Node* side :
         {home->TopNeighbor(), home->RightNeighbor(), home->BottomNeighbor(), home->LeftNeighbor()})
        if (const Item* neighbour = side ? side->item.Get() : nullptr;
            neighbour && (neighbour->IsMarshmallow() || neighbour->IsChocolate() || neighbour->IsRockCandy()))
            return true;
    return false;
}
} // namespace

void Board::DestroyNeighborItems(Item* item) {
    // Most pieces have no blocker beside them: one look at the four sides spares the three walks,
    // which could find nothing to destroy and so change nothing.
    if (!BlockerBeside(item))
        return;
    DestroyMarshmallow(item);
    DestroyChocolate(item);
    DestroyRockCandy(item);
}

void Board::DestroyMarshmallow(Item* item) {
    DestroyNeighbours(*this, item, [](const Item& n) { return n.IsMarshmallow(); });
}

void Board::DestroyChocolate(Item* item) {
    DestroyNeighbours(*this, item, [](const Item& n) { return n.IsChocolate(); });
}

void Board::DestroyRockCandy(Item* item) {
    const int color = item ? item->color : 0;
    DestroyNeighbours(*this, item, [color](const Item& n) { return n.IsRockCandy() && n.color == color; });
}

} // namespace sprinkles
