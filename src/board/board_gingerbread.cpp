#include "board/board.hpp"
#include "board/item.hpp"

namespace sprinkles {

// Climbing arrives with gingerbread; until then no turn pauses for it.
bool Board::MoveGingerbread() {
    return false;
}

// Generation in the bottom row arrives with gingerbread.
bool Board::GenerateGingerbread() {
    return false;
}

// Turning a piece into a gingerbread man arrives with gingerbread; the piece stays as it is.
void Item::ChangeToGingerbread(ITEM_TYPE) {}

} // namespace sprinkles
