#include "app/bot_player.hpp"

#include "board/board.hpp"
#include "platform/components.hpp"
#include "platform/engine.hpp"
#include "ui/booster.hpp"
#include "ui/help.hpp"
#include "ui/popup.hpp"

#include <fmt/format.h>
#include <limits>
#include <string_view>

namespace sprinkles {

namespace {
constexpr std::string_view WIN_POPUP = "WinPopup(Clone)";
constexpr std::string_view LOSE_POPUP = "LosePopup(Clone)";

// The centre of a cell in design pixels, origin top-left, as pointer events carry it.
Vec2 CellOnScreen(Board& board, int i, int j) {
    const Camera* camera = Engine::Get().scene.MainCamera();
    const Vec3 screen = camera->WorldToScreenPoint(board.NodeLocalPosition(i, j));
    return {screen.x, 1280.f - screen.y};
}
} // namespace

bool BotPlayer::BoardWaiting() const {
    const Board* board = Board::Current();
    return board && board->state == GAME_STATE::WAITING_USER_SWAP && !board->lockSwap && board->moveLeft > 0;
}

bool BotPlayer::NoMatchesPopupShown(const Board& board) const {
    const bool popupState =
        board.state == GAME_STATE::NO_MATCHES_REGENERATING || board.state == GAME_STATE::OPENING_POPUP;
    return popupState && Popup::FindOpen(NO_MATCHES_POPUP) != nullptr;
}

bool BotPlayer::EndPopupShown(const Board& board) const {
    return board.state == GAME_STATE::OPENING_POPUP &&
           (Popup::FindOpen(WIN_POPUP) || Popup::FindOpen(LOSE_POPUP));
}

UpdateDemand BotPlayer::Demand() const {
    constexpr double QUIET = std::numeric_limits<double>::infinity();
    const Board* board = Board::Current();
    if (Finished() || !board)
        return {QUIET, false};
    const Help* help = Help::instance.Get();
    if ((help && help->help) || pending || boosterType != BOOSTER_TYPE::NONE || EndPopupShown(*board) ||
        (board->state == GAME_STATE::PRE_WIN_AUTO_PLAYING && !completed) ||
        NoMatchesPopupShown(*board) != lastNoMatchesOpen)
        return {};
    const bool waiting = BoardWaiting();
    if (inTurn) {
        if (!waiting)
            return {turnLimit - turnTime, false};
        // The turn has ended: the next frame would only hand over to the thinking time, which
        // SkipFrames counts the same way; a busy board still needs the frame to be reported.
        if (!board->Idle() || board->preWinAutoPlaying)
            return {};
    } else if (!waiting)
        return {QUIET, false};
    if (!board->Idle())
        return {};
    return {std::max(0.0, static_cast<double>(thinkTime - waitingFor)), false};
}

void BotPlayer::SkipFrames(int frames, float dt) {
    // Only the clocks move; Demand guarantees no frame in between would have acted.
    const Board* board = Board::Current();
    if (Finished() || !board)
        return;
    const bool waiting = BoardWaiting();
    // The clocks take one step a frame, in the order the frames would have added them.
    int frame = 0;
    if (inTurn && !waiting) {
        for (; frame < frames; ++frame)
            turnTime += dt;
    } else if (inTurn && frames > 0) {
        // As Update does in the first frame after the turn: the thinking time starts at once.
        turnTime += dt;
        inTurn = false;
        waitingFor += dt;
        frame = 1;
    }
    if (waiting)
        for (; frame < frames; ++frame)
            waitingFor += dt;
    if (!inTurn && !waiting)
        waitingFor = 0;
}

void BotPlayer::Update() {
    Board* board = Board::Current();
    if (Finished() || !board)
        return;
    // The bot has nothing to learn: it skips a tutorial, as a player may.
    if (Help* help = Help::instance.Get(); help && help->help)
        help->EndTutorial();
    const float dt = Engine::Get().time.deltaTime;
    CheckEnd();
    if (Finished())
        return;
    const bool noMatchesOpen = NoMatchesPopupShown(*board);
    if (noMatchesOpen && !lastNoMatchesOpen)
        ++result.reshuffles;
    lastNoMatchesOpen = noMatchesOpen;

    if (pending) {
        QueueSwipe(*pending);
        return;
    }
    if (boosterType != BOOSTER_TYPE::NONE) {
        QueueBoosterTaps();
        return;
    }
    if (inTurn) {
        // The pre-win autoplay is no turn of the bot's; the level's game-time limit still holds.
        if (!board->preWinAutoPlaying)
            turnTime += dt;
        if (!BoardWaiting()) {
            if (turnTime > turnLimit) {
                result.outcome = BotResult::Outcome::STUCK;
                result.problem =
                    fmt::format("move {} did not settle within {:.0f} s", result.movesPlayed, turnLimit);
            }
            return;
        }
        inTurn = false;
    }
    if (!BoardWaiting()) {
        waitingFor = 0;
        return;
    }
    if (!board->Idle()) {
        result.outcome = BotResult::Outcome::STUCK;
        result.problem =
            fmt::format("board waits for move {} with busy counters {} {} {} {}", result.movesPlayed + 1,
                        board->destroyingItems, board->droppingItems, board->flyingItems, board->matching);
        return;
    }
    waitingFor += dt;
    if (waitingFor < thinkTime)
        return;
    // The board stays as it is until the swipe: the strategy chooses among the same candidates.
    const std::vector<BotMove> candidates = BoardBot::CandidateMoves(*board);
    pending = BoardBot::ChooseMove(candidates, Engine::Get().random);
    pendingStep = 0;
    if (useBoosters && StartBooster(*board, pending.value_or(BotMove{}))) {
        pending.reset();
        waitingFor = 0;
        QueueBoosterTaps();
        return;
    }
    if (pending) {
        if (strategy)
            pending = strategy->ChooseMove(*board, *pending, candidates);
        waitingFor = 0;
        QueueSwipe(*pending);
    } else if (waitingFor > turnLimit) {
        // The board should have reshuffled a dead board long ago.
        result.outcome = BotResult::Outcome::STUCK;
        result.problem = fmt::format("no move on the board before move {}", result.movesPlayed + 1);
    }
}

void BotPlayer::QueueSwipe(const BotMove& move) {
    Board* board = Board::Current();
    const Vec2 from = CellOnScreen(*board, move.i, move.j);
    const Vec2 to = CellOnScreen(*board, move.i + move.di, move.j + move.dj);
    using Kind = InputState::EventKind;
    auto& input = Engine::Get().input;
    switch (pendingStep++) {
    case 0:
        input.Queue({Kind::DOWN, from});
        break;
    case 1:
        input.Queue({Kind::MOVE, {(from.x + to.x) * 0.5f, (from.y + to.y) * 0.5f}});
        break;
    case 2:
        input.Queue({Kind::MOVE, to});
        break;
    default:
        input.Queue({Kind::UP, to});
        pending.reset();
        ++result.movesPlayed;
        inTurn = true;
        turnTime = 0;
    }
}

bool BotPlayer::StartBooster(const Board& board, const BotMove& bestSwap) {
    if (bestSwap.clears > 3 || !Booster::instance)
        return false;
    const Booster& bar = *Booster::instance;
    const std::pair<BOOSTER_TYPE, const Ref<SceneObject>*> order[] = {
        {BOOSTER_TYPE::RAINBOW_BREAKER, &bar.rainbowBooster},
        {BOOSTER_TYPE::ROW_BREAKER, &bar.rowBooster},
        {BOOSTER_TYPE::COLUMN_BREAKER, &bar.columnBooster},
        {BOOSTER_TYPE::SINGLE_BREAKER, &bar.singleBooster}};
    for (const auto& [type, button] : order) {
        const SceneObject* object = button->Get();
        if (!object || !object->ActiveInHierarchy() || Booster::Stock(type) <= 0)
            continue;
        const auto cell = BoardBot::ChooseBoosterTarget(board, type);
        if (!cell)
            continue;
        // The button's canvas point (centre origin, y up) as a pointer position (top-left origin).
        const Vec3 at = object->Position();
        boosterButton = {at.x + 360.f, 640.f - at.y};
        boosterCell = *cell;
        boosterType = type;
        boosterStep = 0;
        boosterWait = 0;
        return true;
    }
    return false;
}

void BotPlayer::QueueBoosterTaps() {
    Board* board = Board::Current();
    using Kind = InputState::EventKind;
    auto& input = Engine::Get().input;
    switch (boosterStep) {
    case 0:
        input.Queue({Kind::DOWN, boosterButton});
        ++boosterStep;
        break;
    case 1:
        input.Queue({Kind::UP, boosterButton});
        ++boosterStep;
        break;
    case 2:
        // The button acts after its click delay; give up if it never arms (a popup, a lock).
        boosterWait += Engine::Get().time.deltaTime;
        if (board->booster == boosterType)
            ++boosterStep;
        else if (boosterWait > 1)
            boosterType = BOOSTER_TYPE::NONE;
        break;
    case 3:
        input.Queue({Kind::DOWN, CellOnScreen(*board, boosterCell.i, boosterCell.j)});
        ++boosterStep;
        break;
    default:
        input.Queue({Kind::UP, CellOnScreen(*board, boosterCell.i, boosterCell.j)});
        boosterType = BOOSTER_TYPE::NONE;
        ++result.boostersUsed;
        inTurn = true;
        turnTime = 0;
    }
}

void BotPlayer::CheckEnd() {
    const Board* board = Board::Current();
    // The autoplay at a win spends the leftover moves: keep what the player had left.
    if (board->preWinAutoPlaying)
        completed = true;
    if (!completed)
        result.movesLeft = board->moveLeft;
    result.score = board->score;
    result.stars = board->star;
    if (board->state != GAME_STATE::OPENING_POPUP)
        return;
    if (Popup::FindOpen(WIN_POPUP)) {
        result.outcome = BotResult::Outcome::WON;
        result.autoplaySeconds = completed ? board->preWinAutoPlaySeconds : 0;
    } else if (Popup::FindOpen(LOSE_POPUP))
        result.outcome = BotResult::Outcome::LOST;
}

} // namespace sprinkles
