// Lines through one node: the pieces of one colour collected left and right, or up and down.

#include "board/board.hpp"
#include "board/item.hpp"
#include "board/line_scan.hpp"
#include "board/node.hpp"

namespace sprinkles {

std::vector<Item*> Node::FindMatches(FIND_DIRECTION direction, int matches) const {
    const Board* grid = board.Get();
    const auto cells = [grid](int row, int column) -> Item* {
        const Node* n = grid ? grid->GetNode(row, column) : nullptr;
        Item* piece = n ? n->item.Get() : nullptr;
        return line_scan::CanJoinLine(piece) ? piece : nullptr;
    };
    std::vector<Item*> line;
    line_scan::LineThrough(cells, item.Get(), i, j, direction, matches, line);
    return line;
}

} // namespace sprinkles
