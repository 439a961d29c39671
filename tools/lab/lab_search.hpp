#pragma once

#include "app/bot_player.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sprinkles {

class Board;

// How far the search bot looks ahead at each decision.
struct SearchOptions {
    // Most candidate swaps played out at a decision (those that clear the most come first).
    int width = 32;
    // Greedy moves that follow each candidate before its position is judged.
    int depth = 3;
};

// Where a played-out candidate left the level; the better of two is the one to play.
struct SearchOutcome {
    enum Rank : int { STUCK = 0, LOST = 1, PLAYING = 2, WON = 3 };
    int rank = STUCK;
    int movesLeft = 0;
    // The targets still to meet as one figure (TargetWork): lower is nearer a win.
    double work = 0;
    int score = 0;

    // The outcome as one text line, exact for `work`, and back.
    std::string ToLine() const;
    static std::optional<SearchOutcome> FromLine(const std::string& line);
};

// True when `a` is a better place to be than `b`: a win first (the more moves left the better),
// then a level still playing, then a loss; among equals the less target work, then more moves
// left, then the higher score.
bool BetterOutcome(const SearchOutcome& a, const SearchOutcome& b);

// The level's targets still to meet as one figure: every slot adds what is left of it as a share
// of its amount, and each collectible still to bring down adds on top how far it stands from its
// nearest exit (a swap on the board that moves it nearer counts as nearly made; one not on the
// board yet counts as farthest). Zero when every target is met.
double TargetWork(const Board& board);
// The same, given the board's candidate moves (BoardBot::CandidateMoves).
double TargetWork(const Board& board, const std::vector<BotMove>& candidates);

// Plays for the level's targets: at each decision it forks the process once per candidate swap,
// the child plays that swap and a short greedy follow-up on the real game at full speed and
// reports where it got through a pipe, and the parent plays the best candidate. The children are
// run one after another and judged in candidate order, so a run is the same whatever the number
// of workers or the timing of the children.
class SearchBot : public BotStrategy {
public:
    explicit SearchBot(SearchOptions options);

    BotMove ChooseMove(Board& board, const BotMove& greedy, const std::vector<BotMove>& candidates) override;
    void LevelEnded(const BotResult& result) override;
    // Called after every frame: a child reports as soon as its level's targets are met; false
    // ends the run (a play-out failed).
    bool AfterFrame();
    // Why the search could not go on (a fork failed, a play-out died), or empty.
    const std::string& Failure() const { return failure; }

    // A decision of the process that plays the run: the greedy choice and the swap played.
    struct Decision {
        BotMove greedy;
        BotMove played;
    };

    // Children forked so far (over the whole run).
    std::int64_t Forks() const { return forks; }
    // The searched decisions so far, in order (a board with one candidate needs no search).
    const std::vector<Decision>& Decisions() const { return decisions; }
    // True in a child that plays out a candidate.
    bool PlayingOut() const { return reportFd >= 0; }

private:
    // Forks a child to play out a candidate: true in the child, which goes on to play it; in
    // the parent false, with the child's report in `outcome`, or `failure` set when it gave none.
    bool PlayOut(const BotMove& move, SearchOutcome& outcome);
    // The play-out's target work: the mean of where it ended and of the work after each of its
    // moves, so that of two play-outs that end alike the one that got there sooner is better.
    double PlayOutWork(double finalWork) const;
    // Sends a child's outcome to its parent and ends the child.
    [[noreturn]] void Report(const SearchOutcome& outcome) const;

    SearchOptions options;
    // The write end of the pipe to the parent, in a child; -1 in the process that plays the run.
    int reportFd = -1;
    // Greedy moves the child still plays before it reports.
    int followUpLeft = 0;
    // The target work after each move of the play-out before the last, summed.
    double workSum = 0;
    int workSamples = 0;
    std::int64_t forks = 0;
    std::vector<Decision> decisions;
    std::string failure;
};

} // namespace sprinkles
