#pragma once

#include "board/board_bot.hpp"
#include "platform/component.hpp"
#include "platform/math.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sprinkles {

class Board;

// How a level played by the bot ended.
struct BotResult {
    enum class Outcome { PLAYING, WON, LOST, STUCK };
    Outcome outcome = Outcome::PLAYING;
    int movesPlayed = 0;
    // Moves left when the targets were met (before the pre-win autoplay spends them), or at the end.
    int movesLeft = 0;
    int score = 0;
    int stars = 0;
    // In-play boosters the bot used.
    int boostersUsed = 0;
    // Frames the level took on the virtual clock.
    std::int64_t frames = 0;
    // Of those, frames jumped over because nothing was due in them.
    std::int64_t skippedFrames = 0;
    // Board reshuffles seen during the level.
    int reshuffles = 0;
    // Seconds the pre-win autoplay ran at a win (0 when the last move met the targets).
    float autoplaySeconds = 0;
    // What went wrong for STUCK (a turn that never settled, busy counters left over).
    std::string problem;
};

// Chooses the bot's swaps in place of the greedy choice (the lab's search bot is one).
class BotStrategy {
public:
    virtual ~BotStrategy() = default;
    // The swap to play on the waiting, quiet board; `greedy` is the greedy bot's choice, which
    // was drawn first (so the seeded random moves on as it does for the greedy bot), among the
    // board's `candidates` (BoardBot::CandidateMoves).
    virtual BotMove ChooseMove(Board& board, const BotMove& greedy,
                               const std::vector<BotMove>& candidates) = 0;
    // Called once when the level ended (won, lost or stuck) while its board still exists.
    virtual void LevelEnded(const BotResult& result) { (void)result; }
};

// Plays the play screen's board with the greedy bot through the pointer, exactly as a player's
// swipe arrives: press on a piece, move past the swipe threshold, release. Used by --autoplay and
// by the lab's simulations.
class BotPlayer : public Component {
public:
    // Seconds of game time a turn may take before the run counts as stuck.
    float turnLimit = 60;
    // Seconds to wait on a quiet board before the first move (lets the level start settle).
    float thinkTime = 0.05f;
    // Use the in-play boosters in stock on turns where no swap clears more than three pieces.
    bool useBoosters = false;
    // Chooses the swaps instead of the greedy choice when set (boosters are still spent as above).
    BotStrategy* strategy = nullptr;

    void Update() override;
    // Quiet while it waits for the board to settle or thinks; at work while it swipes or taps.
    UpdateDemand Demand() const override;
    void SkipFrames(int frames, float dt) override;

    // The result so far.
    const BotResult& Result() const { return result; }
    // True once the level is won, lost or stuck.
    bool Finished() const { return result.outcome != BotResult::Outcome::PLAYING; }

private:
    void QueueSwipe(const BotMove& move);
    // Starts a booster use when one is worth it; true when it did.
    bool StartBooster(const Board& board, const BotMove& bestSwap);
    void QueueBoosterTaps();
    bool BoardWaiting() const;
    bool NoMatchesPopupShown(const Board& board) const;
    bool EndPopupShown(const Board& board) const;
    void CheckEnd();

    BotResult result;
    // Pointer events still to send, one per frame.
    int pendingStep = 0;
    std::optional<BotMove> pending;
    float waitingFor = 0;
    float turnTime = 0;
    bool inTurn = false;
    bool lastNoMatchesOpen = false;
    bool completed = false;
    // A booster use under way: the button to tap, the cell to tap, and the step reached.
    BOOSTER_TYPE boosterType = BOOSTER_TYPE::NONE;
    Vec2 boosterButton;
    BotMove boosterCell;
    int boosterStep = 0;
    float boosterWait = 0;
};

} // namespace sprinkles
