#pragma once

#include "core/item_types.hpp"

#include <optional>
#include <vector>

namespace sprinkles {

class Board;
class Random;

// A swap the bot may play: the piece at (i, j) moves one cell by (di, dj).
struct BotMove {
    int i = 0;
    int j = 0;
    int di = 0;
    int dj = 0;
    // How many pieces the move clears at once (an estimate for combinations).
    int clears = 0;
};

// A simple greedy player for the lab and the autoplay demo: among all swaps that form a line or a
// combination it picks the one that clears the most right now, ties broken by the seeded random.
class BoardBot {
public:
    // Every swap on the board that forms a line or fires a combination.
    static std::vector<BotMove> CandidateMoves(const Board& board);
    // The best move, or none when no swap does anything.
    static std::optional<BotMove> ChooseMove(const Board& board, Random& random);
    // The best of the board's candidate moves (CandidateMoves), drawn as ChooseMove draws it.
    static std::optional<BotMove> ChooseMove(const std::vector<BotMove>& moves, Random& random);
    // The cell to tap with an armed in-play booster (the oven, with its two taps, is not played),
    // or none when the booster would waste itself: the rainbow on the commonest colour, the row or
    // column booster on the fullest line, the single booster on a blocker.
    static std::optional<BotMove> ChooseBoosterTarget(const Board& board, BOOSTER_TYPE booster);
};

} // namespace sprinkles
