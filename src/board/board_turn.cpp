#include "board/board.hpp"

#include "audio/audio_manager.hpp"
#include "board/item.hpp"
#include "board/node.hpp"
#include "core/configure.hpp"
#include "core/saturating.hpp"
#include "level/level_loader.hpp"
#include "platform/engine.hpp"
#include "progress/game_data.hpp"

namespace sprinkles {

namespace {
const Configure& Settings() {
    return *Configure::instance;
}

AudioManager* Audio() {
    return AudioManager::instance.Get();
}
} // namespace

Routine Board::DestructionAndFall() {
    co_await PollWhile{[this] { return destroyingItems > 0; }};
    co_await EndOfFrame{};
    Drop();
    co_await PollWhile{[this] { return droppingItems > 0; }};
    co_await EndOfFrame{};
}

Routine Board::DestroyMatches() {
    matching += 1;
    // Cascade waves until the board settles with no line and no collectible at an exit. The lines
    // found after a fall are the next wave's: nothing happens between the check and the wave.
    std::vector<MatchGroup> lines = GetMatches(FIND_DIRECTION::NONE, 3);
    while (true) {
        DestroyMatchesWave(lines);
        // Its pieces are gone after the fall: no pointer to them is kept over it.
        lines.clear();
        co_await DestructionAndFall();
        lines = GetMatches(FIND_DIRECTION::NONE, 3);
        if (!lines.empty())
            dropTime += 1;
        else if (CollectCollectible()) {
            // A collectible leaving marks its piece on its way out: look at the board again.
            lines = GetMatches(FIND_DIRECTION::NONE, 3);
            dropTime += 1;
        } else
            break;
    }
    co_await PollWhile{[this] { return flyingItems > 0; }};
    co_await EndOfFrame{};

    // Only the last resolution routine of a turn decides it.
    if (matching >= 2) {
        matching -= 1;
        co_return;
    }

    if (state == GAME_STATE::WAITING_USER_SWAP) {
        if (moveLeft >= 1 && IsLevelCompleted()) {
            Engine::Get().routines.Start(this, PreWinAutoPlay(), "PreWinAutoPlay");
        } else if (moveLeft >= 1) {
            if (MoveGingerbread()) {
                co_await WaitSeconds{Settings().swapTime};
                co_await WaitSeconds{0.2f};
                FindMatches();
            }
            if (GenerateGingerbread()) {
                co_await WaitSeconds{0.2f};
                FindMatches();
            }
            if (BoardTutorial* tutorial = BoardTutorial::current.Get(); tutorial && tutorial->Running())
                tutorial->Show();
            else
                Engine::Get().routines.Start(this, CheckHint(), "CheckHint");
        } else if (moveLeft == 0 && IsLevelCompleted()) {
            SaveLevelInfo();
            state = GAME_STATE::OPENING_POPUP;
            OpenPopup(BOARD_POPUP::WIN);
            if (AudioManager* audio = Audio())
                audio->PopupWinAudio();
        } else if (moveLeft == 0) {
            state = GAME_STATE::OPENING_POPUP;
            OpenPopup(BOARD_POPUP::LOSE);
            if (AudioManager* audio = Audio())
                audio->PopupLoseAudio();
        }
    }

    matching -= 1;
    if (dropTime >= Settings().encouragingPopup && state == GAME_STATE::WAITING_USER_SWAP &&
        !showingInspiringPopup)
        ShowInspiringPopup();
    co_await WaitSeconds{0.2f};
    // A resolution started by this turn's end (a gingerbread man's line) unlocks the board itself.
    if (matching == 0)
        lockSwap = false;
}

void Board::SaveLevelInfo() {
    const LevelLoader& l = *LevelLoader::instance;
    star = score < l.score1Star ? 0 : score < l.score2Star ? 1 : score < l.score3Star ? 2 : 3;
    GameData* data = GameData::instance.Get();
    // Boards built without saved progress (tests, the lab) keep the stars only.
    if (!data)
        return;
    data->SaveLevelStatistics(l.level, score, star);
    if (l.level == data->openedLevel && data->openedLevel < Settings().maxLevel)
        data->SaveOpendedLevel(data->openedLevel + 1);
    const int bonus[] = {0, Settings().bonus1Star, Settings().bonus2Star, Settings().bonus3Star};
    if (star >= 1)
        data->SavePlayerCoin(SaturatingAdd(data->playerCoin, bonus[star]));
}

} // namespace sprinkles
