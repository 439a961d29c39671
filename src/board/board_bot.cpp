#include "board/board_bot.hpp"

#include "board/board.hpp"
#include "board/item.hpp"
#include "board/node.hpp"
#include "level/level_loader.hpp"
#include "platform/random.hpp"

#include <algorithm>

namespace sprinkles {

namespace {

// The board's pieces reduced to what matching needs: a colour per cell (0 for none or unmatchable),
// framed by a border of empty cells so that a walk along a line needs no bounds check.
class ColorGrid {
public:
    explicit ColorGrid(const Board& board)
        : rows(LevelLoader::instance->row), columns(LevelLoader::instance->column), stride(columns + 2) {
        colors.assign(static_cast<std::size_t>((rows + 2) * stride), 0);
        items.assign(colors.size(), nullptr);
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < columns; ++j)
                if (const Item* item = ItemOf(board, i, j)) {
                    items[static_cast<std::size_t>(Index(i, j))] = item;
                    if (item->Matchable())
                        At(i, j) = item->color;
                }
    }

    static const Item* ItemOf(const Board& board, int i, int j) {
        const Node* node = board.GetNode(i, j);
        return node ? node->item.Get() : nullptr;
    }

    // The index of cell (i, j) in the framed grid.
    int Index(int i, int j) const { return (i + 1) * stride + j + 1; }
    int& At(int i, int j) { return colors[static_cast<std::size_t>(Index(i, j))]; }
    int At(int index) const { return colors[static_cast<std::size_t>(index)]; }
    // The piece on the cell at `index`, or null (as ItemOf gave it when the grid was made).
    const Item* ItemAt(int index) const { return items[static_cast<std::size_t>(index)]; }
    // How many framed cells there are (interior and border).
    std::size_t Size() const { return colors.size(); }

    // Counts the cells of the lines of three or more through the cell at `index` that `counted`
    // does not hold `mark` for yet, and marks them: a cell on two lines counts once.
    int CountLinesThrough(int index, int mark, std::vector<int>& counted) const {
        const int color = At(index);
        if (color == 0)
            return 0;
        return CountLine(index, 1, color, mark, counted) + CountLine(index, stride, color, mark, counted);
    }

    int CountColor(int color) const {
        int count = 0;
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < columns; ++j)
                count += At(Index(i, j)) == color ? 1 : 0;
        return count;
    }

    void Swap(int a, int b) {
        std::swap(colors[static_cast<std::size_t>(a)], colors[static_cast<std::size_t>(b)]);
    }

    int rows = 0;
    int columns = 0;
    int stride = 0;

private:
    // CountLinesThrough for the line along `step` only.
    int CountLine(int index, int step, int color, int mark, std::vector<int>& counted) const {
        // Most swaps form nothing: no neighbour of the colour on either side.
        if (At(index - step) != color && At(index + step) != color)
            return 0;
        int back = 0, ahead = 0;
        while (At(index - step * (back + 1)) == color)
            ++back;
        while (At(index + step * (ahead + 1)) == color)
            ++ahead;
        if (back + ahead + 1 < 3)
            return 0;
        int added = 0;
        for (int k = -back; k <= ahead; ++k)
            if (int& last = counted[static_cast<std::size_t>(index + step * k)]; last != mark) {
                last = mark;
                ++added;
            }
        return added;
    }

    std::vector<int> colors;
    std::vector<const Item*> items;
};

bool IsRainbow(const Item& item) {
    return item.type == ITEM_TYPE::DONUT_RAINBOW;
}
bool IsSpecial(const Item& item) {
    return IsRainbow(item) || ItemKind::IsBreaker(item.type);
}

// Pieces a breaker clears on its own, by kind.
int BreakerReach(const Item& item, const ColorGrid& grid) {
    if (ItemKind::IsColumnBreaker(item.type))
        return grid.rows;
    if (ItemKind::IsRowBreaker(item.type))
        return grid.columns;
    if (ItemKind::IsBombBreaker(item.type))
        return 9;
    return std::min(grid.rows, grid.columns) * 2;
}

// Pieces a combination of two special pieces (or a rainbow and a donut) clears; 0 for no combination.
int CombinationClears(const Item& a, const Item& b, const ColorGrid& grid) {
    if (IsRainbow(a) && IsRainbow(b))
        return grid.rows * grid.columns;
    if (IsRainbow(a) || IsRainbow(b)) {
        const Item& other = IsRainbow(a) ? b : a;
        if (ItemKind::IsDonut(other.type))
            return grid.CountColor(other.color);
        if (ItemKind::IsBreaker(other.type))
            return grid.CountColor(other.color) * BreakerReach(other, grid) / 2;
        return 0;
    }
    if (ItemKind::IsBreaker(a.type) && ItemKind::IsBreaker(b.type))
        return BreakerReach(a, grid) + BreakerReach(b, grid) + 3;
    return 0;
}

} // namespace

std::vector<BotMove> BoardBot::CandidateMoves(const Board& board) {
    ColorGrid grid(board);
    // Each cell's piece when it may be swapped (movable and not on its way out), and whether it is
    // special, looked up once for the swaps on every side of it.
    std::vector<const Item*> swappable(grid.Size(), nullptr);
    std::vector<char> special(grid.Size(), 0);
    for (int i = 0; i < grid.rows; ++i)
        for (int j = 0; j < grid.columns; ++j)
            if (const Item* item = grid.ItemAt(grid.Index(i, j));
                item && item->Movable() && !item->destroying) {
                const auto at = static_cast<std::size_t>(grid.Index(i, j));
                swappable[at] = item;
                special[at] = IsSpecial(*item);
            }
    std::vector<BotMove> moves;
    // The swap each cell was last counted for: a cell on lines through both swapped cells counts once.
    std::vector<int> countedFor(grid.Size(), -1);
    int swapNumber = 0;
    for (int i = 0; i < grid.rows; ++i)
        for (int j = 0; j < grid.columns; ++j) {
            const int from = grid.Index(i, j);
            const Item* a = swappable[static_cast<std::size_t>(from)];
            if (!a)
                continue;
            for (auto [di, dj] : {std::pair{0, 1}, std::pair{1, 0}}) {
                if (i + di >= grid.rows || j + dj >= grid.columns)
                    continue;
                const int to = grid.Index(i + di, j + dj);
                const Item* b = swappable[static_cast<std::size_t>(to)];
                if (!b)
                    continue;
                int clears = special[static_cast<std::size_t>(from)] || special[static_cast<std::size_t>(to)]
                                 ? CombinationClears(*a, *b, grid)
                                 : 0;
                if (clears == 0) {
                    grid.Swap(from, to);
                    ++swapNumber;
                    clears = grid.CountLinesThrough(from, swapNumber, countedFor) +
                             grid.CountLinesThrough(to, swapNumber, countedFor);
                    grid.Swap(from, to);
                }
                if (clears > 0)
                    moves.push_back({i, j, di, dj, clears});
            }
        }
    return moves;
}

std::optional<BotMove> BoardBot::ChooseMove(const Board& board, Random& random) {
    return ChooseMove(CandidateMoves(board), random);
}

std::optional<BotMove> BoardBot::ChooseMove(const std::vector<BotMove>& moves, Random& random) {
    if (moves.empty())
        return std::nullopt;
    int best = 0;
    for (const BotMove& m : moves)
        best = std::max(best, m.clears);
    std::vector<BotMove> top;
    for (const BotMove& m : moves)
        if (m.clears == best)
            top.push_back(m);
    return top[static_cast<std::size_t>(random.Range(0, static_cast<int>(top.size())))];
}

std::optional<BotMove> BoardBot::ChooseBoosterTarget(const Board& board, BOOSTER_TYPE booster) {
    const ColorGrid grid(board);
    std::optional<BotMove> best;
    int bestValue = 0;
    auto consider = [&](int i, int j, int value) {
        if (value > bestValue) {
            bestValue = value;
            best = BotMove{i, j, 0, 0, value};
        }
    };
    auto destroyable = [&](int i, int j) {
        const Item* item = ColorGrid::ItemOf(board, i, j);
        return item && item->Destroyable() && !item->destroying ? 1 : 0;
    };
    for (int i = 0; i < grid.rows; ++i)
        for (int j = 0; j < grid.columns; ++j) {
            const Item* item = ColorGrid::ItemOf(board, i, j);
            if (!item || item->destroying)
                continue;
            switch (booster) {
            case BOOSTER_TYPE::RAINBOW_BREAKER:
                if (ItemKind::IsDonut(item->type))
                    consider(i, j, grid.CountColor(item->color));
                break;
            case BOOSTER_TYPE::ROW_BREAKER:
            case BOOSTER_TYPE::COLUMN_BREAKER: {
                int line = 0;
                const bool row = booster == BOOSTER_TYPE::ROW_BREAKER;
                for (int k = 0; k < (row ? grid.columns : grid.rows); ++k)
                    line += row ? destroyable(i, k) : destroyable(k, j);
                consider(i, j, line);
                break;
            }
            case BOOSTER_TYPE::SINGLE_BREAKER:
                if (item->IsChocolate() || item->IsRockCandy() || item->IsMarshmallow() || !item->Movable())
                    consider(i, j, 1);
                break;
            default:
                break;
            }
        }
    // A line booster on a line of two or three is not worth its stock.
    if ((booster == BOOSTER_TYPE::ROW_BREAKER || booster == BOOSTER_TYPE::COLUMN_BREAKER) && bestValue < 4)
        return std::nullopt;
    return best;
}

} // namespace sprinkles
