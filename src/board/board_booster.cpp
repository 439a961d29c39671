#include "board/board.hpp"
#include "board/item.hpp"

namespace sprinkles {

// The start-of-level boosters arrive with boosters; until then a level starts as its file says.
void Board::BeginBooster() {}

// Armed in-play boosters arrive with boosters; a tap while one is armed does nothing yet.
void Board::DestroyBoosterItems(Item*) {}

} // namespace sprinkles
