// The search bot: plays each candidate swap out in a forked copy of the game and keeps the best.

#include "lab_search.hpp"

#include "board/board.hpp"
#include "board/board_bot.hpp"
#include "board/item.hpp"
#include "board/node.hpp"
#include "level/level_loader.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace sprinkles {

namespace {

int TargetLeftOf(const Board& board, int slot) {
    const int left[] = {board.target1Left, board.target2Left, board.target3Left, board.target4Left};
    return left[slot - 1];
}

// The effort of bringing a piece from (i, j) to (row, column): a step down comes free when the
// board clears below it, a step sideways or up needs a swap that matches, so it counts twice.
int StepsTo(int i, int j, int row, int column) {
    return std::max(0, row - i) + 2 * (std::max(0, i - row) + std::abs(j - column));
}

// The effort of bringing a collectible from (i, j) to its nearest exit, as a share of the most
// any cell of the board can need (0 on an exit).
double ExitDistance(const LevelLoader& level, int i, int j) {
    const int most = 2 * (level.row + level.column);
    int best = most;
    for (int column : level.collectibleCollectColumnMarkers)
        best = std::min(best, StepsTo(i, j, level.row - 1, column));
    for (int order : level.collectibleCollectNodeMarkers)
        best = std::min(best, StepsTo(i, j, order / level.column, order % level.column));
    return static_cast<double>(best) / static_cast<double>(most);
}

// How far a collectible on (i, j) stands from an exit, counting a swap on the board that moves
// it nearer as almost done: on a floor row only such swaps move it sideways, and the search
// should value a position that offers one.
double CollectibleDistance(const LevelLoader& level, const std::vector<BotMove>& swaps, int i, int j) {
    const double step = 1.0 / static_cast<double>(2 * (level.row + level.column));
    double distance = ExitDistance(level, i, j);
    for (const BotMove& swap : swaps) {
        const bool first = swap.i == i && swap.j == j;
        if (!first && !(swap.i + swap.di == i && swap.j + swap.dj == j))
            continue;
        const int sign = first ? 1 : -1;
        const double moved = ExitDistance(level, i + sign * swap.di, j + sign * swap.dj);
        distance = std::min(distance, moved + step / 2);
    }
    return distance;
}

// What the collectibles of one slot still need: a share per one still to bring down, the
// nearest ones on the board counted by their distance to an exit, missing ones as the farthest.
double CollectibleWork(const Board& board, const LevelLoader& level, const std::vector<BotMove>& swaps,
                       int color, int left) {
    std::vector<double> distances;
    for (const Item* piece : board.GetListItems())
        if (piece && piece->IsCollectible() && piece->color == color && piece->node)
            distances.push_back(CollectibleDistance(level, swaps, piece->node->i, piece->node->j));
    std::sort(distances.begin(), distances.end());
    double work = left;
    for (int k = 0; k < left; ++k)
        work += k < static_cast<int>(distances.size()) ? distances[static_cast<std::size_t>(k)] : 1.0;
    return work;
}

void WriteAll(int fd, const std::string& text) {
    for (std::size_t written = 0; written < text.size();) {
        const ssize_t n = write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            _exit(3);
        written += static_cast<std::size_t>(n);
    }
}

std::string ReadAll(int fd) {
    std::string text;
    char buffer[256];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return text;
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

// The candidates in the order they are tried: those that clear the most first, the board's
// own order among equals.
std::vector<BotMove> Candidates(std::vector<BotMove> moves, int width) {
    std::stable_sort(moves.begin(), moves.end(),
                     [](const BotMove& a, const BotMove& b) { return a.clears > b.clears; });
    if (static_cast<int>(moves.size()) > width)
        moves.resize(static_cast<std::size_t>(width));
    return moves;
}

// A swap among the board's candidates that brings a collectible still wanted by a target nearer
// its exit (the nearest it gets), or none.
std::optional<BotMove> CollectibleSwap(const Board& board, const std::vector<BotMove>& candidates) {
    const LevelLoader* level = LevelLoader::instance.Get();
    std::vector<int> wanted;
    for (int slot = 1; slot <= 4; ++slot)
        if (const LevelData::Target t = level->TargetSlot(slot);
            t.type == TARGET_TYPE::COLLECTIBLE && TargetLeftOf(board, slot) > 0)
            wanted.push_back(t.color);
    if (wanted.empty())
        return std::nullopt;
    std::optional<BotMove> best;
    double bestGain = 0;
    auto gainOf = [&](const Node* from, int i, int j) {
        const Item* piece = from ? from->item.Get() : nullptr;
        if (!piece || !piece->IsCollectible() ||
            std::find(wanted.begin(), wanted.end(), piece->color) == wanted.end())
            return 0.0;
        return ExitDistance(*level, from->i, from->j) - ExitDistance(*level, i, j);
    };
    for (const BotMove& swap : candidates) {
        const int i2 = swap.i + swap.di, j2 = swap.j + swap.dj;
        const double gain = std::max(gainOf(board.GetNode(swap.i, swap.j), i2, j2),
                                     gainOf(board.GetNode(i2, j2), swap.i, swap.j));
        if (gain > bestGain) {
            bestGain = gain;
            best = swap;
        }
    }
    return best;
}

bool SameMove(const BotMove& a, const BotMove& b) {
    return a.i == b.i && a.j == b.j && a.di == b.di && a.dj == b.dj;
}

} // namespace

std::string SearchOutcome::ToLine() const {
    return fmt::format("{} {} {:a} {}\n", rank, movesLeft, work, score);
}

std::optional<SearchOutcome> SearchOutcome::FromLine(const std::string& line) {
    SearchOutcome outcome;
    char* end = nullptr;
    const char* at = line.c_str();
    const long rank = std::strtol(at, &end, 10);
    if (end == at || rank < STUCK || rank > WON)
        return std::nullopt;
    outcome.rank = static_cast<int>(rank);
    at = end;
    outcome.movesLeft = static_cast<int>(std::strtol(at, &end, 10));
    if (end == at)
        return std::nullopt;
    at = end;
    outcome.work = std::strtod(at, &end);
    if (end == at)
        return std::nullopt;
    at = end;
    outcome.score = static_cast<int>(std::strtol(at, &end, 10));
    if (end == at)
        return std::nullopt;
    return outcome;
}

bool BetterOutcome(const SearchOutcome& a, const SearchOutcome& b) {
    if (a.rank != b.rank)
        return a.rank > b.rank;
    if (a.rank != SearchOutcome::WON && a.work != b.work)
        return a.work < b.work;
    if (a.movesLeft != b.movesLeft)
        return a.movesLeft > b.movesLeft;
    return a.score > b.score;
}

double TargetWork(const Board& board) {
    return TargetWork(board, BoardBot::CandidateMoves(board));
}

double TargetWork(const Board& board, const std::vector<BotMove>& swaps) {
    const LevelLoader* level = LevelLoader::instance.Get();
    if (!level)
        return 0;
    double work = 0;
    for (int slot = 1; slot <= 4; ++slot) {
        const LevelData::Target target = level->TargetSlot(slot);
        const int left = TargetLeftOf(board, slot);
        if (target.type == TARGET_TYPE::NONE || left <= 0)
            continue;
        const double amount = std::max(1, target.amount);
        if (target.type != TARGET_TYPE::COLLECTIBLE) {
            work += left / amount;
            continue;
        }
        work += CollectibleWork(board, *level, swaps, target.color, left) / amount;
    }
    return work;
}

SearchBot::SearchBot(SearchOptions options) : options(options) {}

BotMove SearchBot::ChooseMove(Board& board, const BotMove& greedy, const std::vector<BotMove>& swaps) {
    if (reportFd >= 0) {
        // A child: the candidate is played, the follow-up is greedy, then the position is judged.
        const double work = TargetWork(board, swaps);
        if (followUpLeft <= 0)
            Report({SearchOutcome::PLAYING, board.moveLeft, PlayOutWork(work), board.score});
        workSum += work;
        ++workSamples;
        --followUpLeft;
        // The follow-up plays a collectible nearer its exit where it can, as the search would.
        return CollectibleSwap(board, swaps).value_or(greedy);
    }
    const std::vector<BotMove> candidates = Candidates(swaps, options.width);
    if (candidates.size() <= 1)
        return greedy;
    std::optional<SearchOutcome> best;
    BotMove bestMove = greedy;
    for (const BotMove& move : candidates) {
        SearchOutcome outcome;
        if (PlayOut(move, outcome))
            return move;
        // A play-out that failed would make the run depend on the machine: the run ends instead.
        if (!failure.empty())
            return greedy;
        // Ties keep the earlier candidate, and the greedy choice before any other.
        if (!best || BetterOutcome(outcome, *best) ||
            (!BetterOutcome(*best, outcome) && SameMove(move, greedy))) {
            best = outcome;
            bestMove = move;
        }
    }
    decisions.push_back({greedy, bestMove});
    return bestMove;
}

double SearchBot::PlayOutWork(double finalWork) const {
    return (finalWork + (workSum + finalWork) / (workSamples + 1)) / 2;
}

bool SearchBot::PlayOut(const BotMove& move, SearchOutcome& outcome) {
    int fds[2];
    if (pipe(fds) != 0) {
        failure = fmt::format("the search bot cannot open a pipe ({})", std::strerror(errno));
        return false;
    }
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        reportFd = fds[1];
        followUpLeft = options.depth;
        workSum = 0;
        workSamples = 0;
        return true;
    }
    close(fds[1]);
    if (pid < 0) {
        failure = fmt::format("the search bot cannot fork ({})", std::strerror(errno));
        close(fds[0]);
        return false;
    }
    ++forks;
    const std::string line = ReadAll(fds[0]);
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    const auto reported =
        WIFEXITED(status) && WEXITSTATUS(status) == 0 ? SearchOutcome::FromLine(line) : std::nullopt;
    if (reported)
        outcome = *reported;
    else if (WIFSIGNALED(status))
        failure = fmt::format("the play-out of the swap at row {} column {} died of signal {}", move.i,
                              move.j, WTERMSIG(status));
    else
        failure = fmt::format("the play-out of the swap at row {} column {} gave no outcome", move.i, move.j);
    return false;
}

void SearchBot::LevelEnded(const BotResult& result) {
    if (reportFd < 0)
        return;
    const Board* board = Board::Current();
    SearchOutcome outcome;
    outcome.rank = result.outcome == BotResult::Outcome::WON    ? SearchOutcome::WON
                   : result.outcome == BotResult::Outcome::LOST ? SearchOutcome::LOST
                                                                : SearchOutcome::STUCK;
    outcome.movesLeft = result.movesLeft;
    outcome.work = PlayOutWork(board ? TargetWork(*board) : 0);
    outcome.score = result.score;
    Report(outcome);
}

bool SearchBot::AfterFrame() {
    if (reportFd < 0)
        return failure.empty();
    // A win needs no more frames: the moves left are known once the targets are met.
    if (const Board* board = Board::Current(); board && board->IsLevelCompleted())
        Report({SearchOutcome::WON, board->moveLeft, 0, board->score});
    return true;
}

void SearchBot::Report(const SearchOutcome& outcome) const {
    WriteAll(reportFd, outcome.ToLine());
    close(reportFd);
    _exit(0);
}

} // namespace sprinkles
