#pragma once

#include <string>
#include <vector>

namespace sprinkles {

class Board;

// What must hold whenever a board is quiet (between turns, at the end of a level): every busy
// counter back at zero, every piece resting on the cell that owns it, no piece that no cell owns,
// and never fewer than zero moves. Returns one line per broken rule; empty when all hold. The soak
// runs it after every turn.
std::vector<std::string> QuietBoardProblems(Board& board);

// The rules that hold in every frame, busy or not: the move count never below zero.
std::vector<std::string> AnyTimeBoardProblems(const Board& board);

} // namespace sprinkles
