#pragma once

#include "board/board.hpp"
#include "board/layers.hpp"
#include "core/item_types.hpp"
#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/ref.hpp"
#include "platform/scheduler.hpp"

#include <map>
#include <vector>

namespace sprinkles {

class Board;
class Item;
class SceneObject;

// One cell of the board: its tile, optional waffle and cage, and the piece standing on it.
class Node : public Component {
public:
    Ref<Board> board;
    Ref<Tile> tile;
    Ref<Waffle> waffle;
    Ref<Item> item;
    Ref<Cage> cage;
    // Marks the cell during the oven booster.
    Ref<SceneObject> ovenActive;
    int i = 0;
    int j = 0;

    // Node order i * column + j.
    int OrderOnBoard() const;

    // Neighbours, or null outside the grid.
    Node* LeftNeighbor() const;
    Node* RightNeighbor() const;
    Node* TopNeighbor() const;
    Node* BottomNeighbor() const;
    Node* TopLeftNeighbor() const;
    Node* TopRightNeighbor() const;
    Node* BottomLeftNeighbor() const;
    Node* BottomRightNeighbor() const;

    // The cell is a light or dark tile: a piece can rest here.
    bool CanStoreItem() const;
    // The cell is anything but none: a falling piece can pass.
    bool CanGoThrough() const;
    // The cell can store a piece and everything above it in its column is passable and movable.
    bool CanGenerateNewItem() const;

    // Creates a piece of a type here (placeholders resolve to a random colour).
    void GenerateItem(int type);
    void GenerateRandomDonut();
    void GenerateRandomGingerbread();
    void GenerateRandomRockCandy();
    // Creates a concrete piece from its template here; null for types that make no piece.
    Item* InstantiateItem(int type);

    // The matchable line through this node, or empty (see Board::GetMatches).
    std::vector<Item*> FindMatches(FIND_DIRECTION direction, int matches) const;

    // A node holding a movable piece that can slide diagonally into this empty node, or null.
    // Each cell above is looked at once per search.
    Node* GetSourceNode() const;
    // The way points of that slide, from this node up toward the source (excluded).
    std::vector<Vec3> GetMovePath() const;
    // Cells the source searches of this thread have looked at so far; tests bound the cost with it.
    static long SourceCellsSearched();

    // Takes one waffle layer away when the piece here is a donut, breaker or rainbow.
    void WaffleExplode();
    // Breaks the cage; the piece inside survives and is protected for a moment.
    void CageExplode();
    // Clears the piece's destroying flag after the protection time.
    Routine ResetDestroying(Ref<Item> target);

    // Shows the oven booster's marker on this cell.
    void AddOvenBoosterActive();
    // Removes that marker.
    void RemoveOvenBoosterActive();

private:
    class SourceSearch;
    // GetSourceNode's step for this cell, asking the search for the cells above.
    Node* FindSource(SourceSearch& search) const;
    // GetMovePath's step for this cell.
    void AppendMovePath(SourceSearch& search, std::vector<Vec3>& path) const;
};

template <class Visit> void Board::ForEachPiece(Visit visit) const {
    for (const Ref<Node>& node : nodes)
        if (Item* piece = node ? node->item.Get() : nullptr)
            visit(piece);
}

// Inline: the rules walk from node to node in every scan of the board.
inline Node* Node::LeftNeighbor() const {
    return board->GetNode(i, j - 1);
}
inline Node* Node::RightNeighbor() const {
    return board->GetNode(i, j + 1);
}
inline Node* Node::TopNeighbor() const {
    return board->GetNode(i - 1, j);
}
inline Node* Node::BottomNeighbor() const {
    return board->GetNode(i + 1, j);
}
inline Node* Node::TopLeftNeighbor() const {
    return board->GetNode(i - 1, j - 1);
}
inline Node* Node::TopRightNeighbor() const {
    return board->GetNode(i - 1, j + 1);
}
inline Node* Node::BottomLeftNeighbor() const {
    return board->GetNode(i + 1, j - 1);
}
inline Node* Node::BottomRightNeighbor() const {
    return board->GetNode(i + 1, j + 1);
}
inline bool Node::CanStoreItem() const {
    const Tile* t = tile.Get();
    return t && (t->type == TILE_TYPE::LIGHT_TILE || t->type == TILE_TYPE::DARD_TILE);
}
inline bool Node::CanGoThrough() const {
    const Tile* t = tile.Get();
    return t && t->type != TILE_TYPE::NONE;
}

} // namespace sprinkles
