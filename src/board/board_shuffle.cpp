// A board without a possible move: the no-moves popup, the board sliding out, new colours until a
// move exists, the board sliding back.

#include "board/board.hpp"

#include "audio/audio_manager.hpp"
#include "board/item.hpp"
#include "board/node.hpp"
#include "level/level_loader.hpp"
#include "platform/components.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"

#include <string>

namespace sprinkles {

namespace {
// Recolourings (one per frame) before a board that only chance could fix is given up: ten seconds.
constexpr int MAX_REGENERATE_ATTEMPTS = 600;

// One screen width in world units, as the main camera shows it.
float ScreenWidthInWorld() {
    SceneService& scene = Engine::Get().scene;
    const Camera* camera = scene.MainCamera();
    const Vec2 screen = scene.ScreenSize();
    return 2 * (screen.x / screen.y) * (camera ? camera->orthographicSize : 5.f);
}

void SlideTo(SceneObject& board, float x) {
    TweenArgs args;
    args.time = 0.5f;
    args.ease = Ease::EASE_OUT_BACK;
    const Vec3 at = board.Position();
    Engine::Get().tweens.MoveTo(&board, Vec3{x, at.y, at.z}, std::move(args));
}
} // namespace

void Board::NoMoveRegenerate() {
    for (Item* piece : GetListItems())
        if (piece && piece->Movable() && piece->IsDonut()) {
            const int color = LevelLoader::instance->RandomColor();
            // A level with nothing to draw keeps its colours rather than losing them.
            if (color < 1)
                continue;
            piece->color = color;
            piece->ChangeSpriteAndType(color);
        }
}

Routine Board::Reshuffle() {
    lockSwap = true;
    state = GAME_STATE::NO_MATCHES_REGENERATING;
    if (AudioManager::instance)
        AudioManager::instance->PopupNoMatchesAudio();
    OpenPopup(BOARD_POPUP::NO_MATCHES);
    co_await WaitSeconds{1.0f};
    ClosePopup(BOARD_POPUP::NO_MATCHES);
    co_await WaitSeconds{0.5f};

    // Recolouring cannot help when the movable donuts stand in no line shape: the board stays.
    bool found = false;
    if (ColorMoveCanArise()) {
        SlideTo(Object(), -ScreenWidthInWorld());
        co_await WaitSeconds{0.5f};
        NoMoveRegenerate();
        found = GetHintByColor();
        for (int attempts = 1; !found && attempts < MAX_REGENERATE_ATTEMPTS; ++attempts) {
            NoMoveRegenerate();
            co_await EndOfFrame{};
            found = GetHintByColor();
        }
        SlideTo(Object(), 0);
        co_await WaitSeconds{0.5f};
    }

    if (!found) {
        EndOnDeadBoard();
        co_return;
    }
    state = GAME_STATE::WAITING_USER_SWAP;
    // The new colours may have formed lines: the match cycle clears them and releases the lock. It
    // takes the lock again, since the turn that asked for the reshuffle may have released it since.
    lockSwap = true;
    FindMatches();
}

void Board::EndOnDeadBoard() {
    const LevelLoader& l = *LevelLoader::instance;
    Log("Levels/" + std::to_string(l.level) + ": no move can be made on the board; the level ends");
    deadBoard = true;
    HideHint();
    state = GAME_STATE::OPENING_POPUP;
    // The level is decided as at the end of a turn, except that no move is left to play.
    if (IsLevelCompleted()) {
        SaveLevelInfo();
        OpenPopup(BOARD_POPUP::WIN);
        if (AudioManager::instance)
            AudioManager::instance->PopupWinAudio();
    } else {
        OpenPopup(BOARD_POPUP::LOSE);
        if (AudioManager::instance)
            AudioManager::instance->PopupLoseAudio();
    }
    lockSwap = false;
}

} // namespace sprinkles
