#include "board/board.hpp"
#include "board/item.hpp"
#include "board/node.hpp"

#include <unordered_map>

namespace sprinkles {

namespace {
// An empty cell a sliding piece can cross.
bool OpenGap(const Node* node) {
    return node && !node->item && node->CanGoThrough();
}

bool HoldsMovable(const Node* node) {
    return node && node->item && node->item->Movable();
}
} // namespace

// Remembers each cell's source during one search: the three ways up meet again and again, so
// without it a tall column of gaps costs three to the power of its height.
class Node::SourceSearch {
public:
    Node* SourceOf(const Node* node) {
        // Searches only climb, so a cell is always answered before it can be asked for again.
        const auto [at, fresh] = found.try_emplace(node, nullptr);
        if (fresh)
            at->second = node->FindSource(*this);
        return at->second;
    }

private:
    std::unordered_map<const Node*, Node*> found;
};

namespace {
thread_local long cellsSearched = 0;
} // namespace

long Node::SourceCellsSearched() {
    return cellsSearched;
}

Node* Node::FindSource(SourceSearch& search) const {
    ++cellsSearched;
    // Straight up first, then up-left, then up-right; a piece straight above falls by itself.
    if (Node* top = TopNeighbor(); OpenGap(top))
        if (Node* source = search.SourceOf(top))
            return source;
    if (Node* topLeft = TopLeftNeighbor()) {
        if (OpenGap(topLeft)) {
            if (Node* source = search.SourceOf(topLeft))
                return source;
        } else if (HoldsMovable(topLeft)) {
            return topLeft;
        }
    }
    if (Node* topRight = TopRightNeighbor()) {
        if (OpenGap(topRight))
            return search.SourceOf(topRight);
        if (HoldsMovable(topRight))
            return topRight;
    }
    return nullptr;
}

Node* Node::GetSourceNode() const {
    SourceSearch search;
    return search.SourceOf(this);
}

void Node::AppendMovePath(SourceSearch& search, std::vector<Vec3>& path) const {
    path.push_back(board->NodeLocalPosition(i, j));
    // The same way up that the source search takes.
    if (Node* top = TopNeighbor(); OpenGap(top) && search.SourceOf(top))
        return top->AppendMovePath(search, path);
    if (Node* topLeft = TopLeftNeighbor()) {
        if (OpenGap(topLeft)) {
            if (search.SourceOf(topLeft))
                return topLeft->AppendMovePath(search, path);
        } else if (HoldsMovable(topLeft)) {
            return;
        }
    }
    if (Node* topRight = TopRightNeighbor(); OpenGap(topRight) && search.SourceOf(topRight))
        topRight->AppendMovePath(search, path);
}

std::vector<Vec3> Node::GetMovePath() const {
    SourceSearch search;
    std::vector<Vec3> path;
    AppendMovePath(search, path);
    return path;
}

} // namespace sprinkles
