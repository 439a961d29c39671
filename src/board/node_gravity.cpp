#include "board/board.hpp"
#include "board/item.hpp"
#include "board/node.hpp"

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

Node* Node::GetSourceNode() const {
    // Straight up first, then up-left, then up-right; a piece straight above falls by itself.
    if (Node* top = TopNeighbor(); OpenGap(top))
        if (Node* source = top->GetSourceNode())
            return source;
    if (Node* topLeft = TopLeftNeighbor()) {
        if (OpenGap(topLeft)) {
            if (Node* source = topLeft->GetSourceNode())
                return source;
        } else if (HoldsMovable(topLeft)) {
            return topLeft;
        }
    }
    if (Node* topRight = TopRightNeighbor()) {
        if (OpenGap(topRight))
            return topRight->GetSourceNode();
        if (HoldsMovable(topRight))
            return topRight;
    }
    return nullptr;
}

std::vector<Vec3> Node::GetMovePath() const {
    std::vector<Vec3> path{board->NodeLocalPosition(i, j)};
    auto follow = [&path](const Node* via) {
        const std::vector<Vec3> rest = via->GetMovePath();
        path.insert(path.end(), rest.begin(), rest.end());
    };
    if (Node* top = TopNeighbor(); OpenGap(top) && top->GetSourceNode()) {
        follow(top);
        return path;
    }
    if (Node* topLeft = TopLeftNeighbor()) {
        if (OpenGap(topLeft)) {
            if (topLeft->GetSourceNode()) {
                follow(topLeft);
                return path;
            }
        } else if (HoldsMovable(topLeft)) {
            return path;
        }
    }
    if (Node* topRight = TopRightNeighbor(); OpenGap(topRight) && topRight->GetSourceNode())
        follow(topRight);
    return path;
}

} // namespace sprinkles
