// Lines through one node: the pieces of one colour collected left and right, or up and down.

#include "board/board.hpp"
#include "board/item.hpp"
#include "board/node.hpp"

#include <algorithm>

namespace sprinkles {

namespace {
bool Counted(const CountedNodes& countedNodes, const Item* piece) {
    return std::any_of(countedNodes.begin(), countedNodes.end(),
                       [&](const auto& entry) { return entry.second == piece; });
}

// Adds the node's piece when it continues the line; false when the line stops here.
bool AddToLine(const Node* node, int color, CountedNodes& countedNodes) {
    const Item* piece = node->item.Get();
    if (!piece || piece->destroying || piece->color != color || Counted(countedNodes, piece) ||
        !piece->Matchable() || !piece->node)
        return false;
    countedNodes.emplace_back(node->OrderOnBoard(), node->item.Get());
    return true;
}
} // namespace

CountedNodes& Node::FindMoreMatches(int color, CountedNodes& countedNodes, FIND_DIRECTION direction) const {
    if (!AddToLine(this, color, countedNodes))
        return countedNodes;
    const bool row = direction == FIND_DIRECTION::ROW;
    // The near side first, nearest piece first, then the far side the same way.
    for (const Node* n = row ? LeftNeighbor() : TopNeighbor(); n && AddToLine(n, color, countedNodes);
         n = row ? n->LeftNeighbor() : n->TopNeighbor()) {
    }
    for (const Node* n = row ? RightNeighbor() : BottomNeighbor(); n && AddToLine(n, color, countedNodes);
         n = row ? n->RightNeighbor() : n->BottomNeighbor()) {
    }
    return countedNodes;
}

std::vector<Item*> Node::FindMatches(FIND_DIRECTION direction, int matches) const {
    const Item* piece = item.Get();
    if (!piece || !piece->Matchable())
        return {};
    CountedNodes countedNodes;
    const auto minimum = static_cast<std::size_t>(std::max(matches, 0));
    if (direction != FIND_DIRECTION::COLUMN) {
        FindMoreMatches(piece->color, countedNodes, FIND_DIRECTION::ROW);
        if (countedNodes.size() < minimum)
            countedNodes.clear();
    }
    if (direction != FIND_DIRECTION::ROW) {
        // A kept horizontal line already holds this piece, so nothing is added then.
        FindMoreMatches(piece->color, countedNodes, FIND_DIRECTION::COLUMN);
        if (countedNodes.size() < minimum)
            countedNodes.clear();
    }
    std::vector<Item*> line;
    line.reserve(countedNodes.size());
    for (const auto& entry : countedNodes)
        line.push_back(entry.second);
    return line;
}

} // namespace sprinkles
