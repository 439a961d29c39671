/*
 * Times the board's popups with routines started on the board and passes each opening and closing
 * to the HUD, if there is one. The level's opening sequence holds the board in OPENING_POPUP while
 * the target is shown, then hands play to the player with either the tutorial or the hint search.
 * The praise popups run separately and leave the game state alone.
 */
#include "board/board.hpp"

#include "audio/audio_manager.hpp"
#include "core/configure.hpp"
#include "platform/engine.hpp"

namespace sprinkles {

void Board::OpenPopup(BOARD_POPUP popup) {
    if (BoardScreen* hud = screen.Get())
        hud->OpenPopup(popup);
}

void Board::ClosePopup(BOARD_POPUP popup) {
    if (BoardScreen* hud = screen.Get())
        hud->ClosePopup(popup);
}

void Board::TargetPopup() {
    Engine::Get().routines.Start(this, StartTargetPopup(), "StartTargetPopup");
}

Routine Board::StartTargetPopup() {
    state = GAME_STATE::OPENING_POPUP;
    co_await WaitSeconds{0.5f};
    if (AudioManager::instance)
        AudioManager::instance->PopupTargetAudio();
    OpenPopup(BOARD_POPUP::TARGET);
    co_await WaitSeconds{1.0f};
    ClosePopup(BOARD_POPUP::TARGET);
    co_await WaitSeconds{0.5f};
    // Reached after 2 seconds of waits (0.5 + 1 + 0.5). KeepSelectionValid drops a selected piece
    // in any other state.
    state = GAME_STATE::WAITING_USER_SWAP;
    // A running tutorial takes the place of the hint search; only one of them is started.
    if (BoardTutorial* tutorial = BoardTutorial::current.Get(); tutorial && tutorial->Running())
        tutorial->Show();
    else
        Engine::Get().routines.Start(this, CheckHint(), "CheckHint");
    // Nothing waits for this routine, so its popup shows while the board is already open to swaps.
    if (Configure::instance && Configure::instance->beginFiveMoves)
        Engine::Get().routines.Start(this, Plus5MovesPopup(), "Plus5MovesPopup");
}

Routine Board::Plus5MovesPopup() {
    // The moves themselves were added by the start boosters; this only announces them.
    if (Configure::instance)
        Configure::instance->beginFiveMoves = false;
    OpenPopup(BOARD_POPUP::PLUS_5_MOVES);
    co_await WaitSeconds{1.0f};
    ClosePopup(BOARD_POPUP::PLUS_5_MOVES);
}

void Board::ShowInspiringPopup() {
    AudioManager* audio = AudioManager::instance.Get();
    // The default branch takes every value but 0 and 1, so one popup is always shown, even without
    // audio.
    switch (Engine::Get().random.Range(0, 3)) {
    case 0:
        Engine::Get().routines.Start(this, InspiringPopup(BOARD_POPUP::AMAZING), "InspiringPopup");
        if (audio)
            audio->PlaySingleSound(audio->amazing);
        break;
    case 1:
        Engine::Get().routines.Start(this, InspiringPopup(BOARD_POPUP::EXCELLENT), "InspiringPopup");
        if (audio)
            audio->PlaySingleSound(audio->exellent);
        break;
    default:
        Engine::Get().routines.Start(this, InspiringPopup(BOARD_POPUP::GREAT), "InspiringPopup");
        if (audio)
            audio->PlaySingleSound(audio->great);
        break;
    }
}

Routine Board::InspiringPopup(BOARD_POPUP popup) {
    if (showingInspiringPopup)
        co_await NextFrame{};
    else
        showingInspiringPopup = true;
    OpenPopup(popup);
    co_await WaitSeconds{1.0f};
    ClosePopup(popup);
    // This call clears the flag only after a further second, 2 seconds after it opened its popup.
    co_await WaitSeconds{1.0f};
    showingInspiringPopup = false;
}

} // namespace sprinkles
