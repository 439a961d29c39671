#include "board/board.hpp"

#include "audio/audio_manager.hpp"
#include "board/item.hpp"
#include "board/node.hpp"
#include "core/configure.hpp"
#include "level/level_loader.hpp"
#include "platform/components.hpp"
#include "platform/engine.hpp"

#include <algorithm>
#include <cmath>

namespace sprinkles {

namespace {
constexpr float STAR_FLIGHT_TIME = 0.2f;
// How much faster a hurried pre-win autoplay runs: a long end shrinks to a few seconds.
constexpr float HURRY_TIME_SCALE = 4;

// Flies a star from the move counter to a piece on a bent path, then removes it.
Routine FlyStar(Ref<SceneObject> star, Vec3 from, Vec3 to) {
    const Vec3 bend{1, 1, 0};
    const double startTime = Engine::Get().time.time;
    for (;;) {
        const float elapsed = static_cast<float>(Engine::Get().time.time - startTime);
        const float t = std::clamp(elapsed / STAR_FLIGHT_TIME, 0.f, 1.f);
        if (!star)
            co_return;
        star->SetPosition(from + (to - from) * t + bend * std::sin(t * 3.14159265f));
        if (elapsed >= STAR_FLIGHT_TIME)
            break;
        // Until just before it lands the star only moves (the margin covers the float test above).
        co_await AnimationFrame{startTime + STAR_FLIGHT_TIME - 1e-3};
    }
    if (star)
        Engine::Get().scene.Destroy(star.Get());
}

// Where the stars start: the move counter, or the top of the view when the board has no HUD.
Vec3 MovesCounterPosition(const Ref<BoardScreen>& screen) {
    if (const BoardScreen* hud = screen.Get())
        if (const std::optional<Vec3> counter = hud->MovesCounterPosition())
            return *counter;
    if (const Camera* camera = Engine::Get().scene.MainCamera()) {
        Vec3 top = camera->ScreenToWorldPoint({360, 1280 - 80, 0});
        top.z = 0;
        return top;
    }
    return {0, 6, 0};
}
} // namespace

void Item::SetRandomNextType() {
    if (!IsDonut())
        return;
    const int k = Engine::Get().random.Range(0, 3);
    next = k == 0   ? ItemKind::GetColumnBreaker(type)
           : k == 1 ? ItemKind::GetRowBreaker(type)
                    : ItemKind::GetBombBreaker(type);
}

void Board::HurryPreWinAutoPlay() {
    if (!preWinAutoPlaying || preWinHurried)
        return;
    preWinHurried = true;
    Engine::Get().time.timeScale = HURRY_TIME_SCALE;
}

Routine Board::PreWinAutoPlay() {
    const double startTime = Engine::Get().time.unscaledTime;
    preWinAutoPlaying = true;
    preWinHurried = false;
    HideHint();
    dropTime = 1;
    state = GAME_STATE::OPENING_POPUP;
    co_await WaitSeconds{0.5f};
    OpenPopup(BOARD_POPUP::COMPLETED);
    if (AudioManager::instance)
        AudioManager::instance->PopupCompletedAudio();
    co_await WaitSeconds{1.0f};
    ClosePopup(BOARD_POPUP::COMPLETED);
    co_await WaitSeconds{0.5f};

    // Every move left becomes a breaker on a random plain donut, announced by a flying star.
    state = GAME_STATE::PRE_WIN_AUTO_PLAYING;
    std::vector<Ref<Item>> pieces;
    for (Item* piece : GetRandomItems(moveLeft))
        pieces.emplace_back(piece);
    for (const Ref<Item>& ref : pieces) {
        Item* piece = ref.Get();
        if (!piece)
            continue;
        piece->SetRandomNextType();
        piece->nextSound = false;
        moveLeft -= 1;
        if (BoardScreen* hud = screen.Get())
            hud->MoveSpent(true);
        SceneObject* star = Engine::Get().scene.Instantiate(Configure::StarGold());
        const Vec3 from = MovesCounterPosition(screen);
        star->SetPosition(from);
        Engine::Get().routines.Start(star, FlyStar(star, from, piece->Object().Position()), "FlyStar");
        piece->Destroy(false);
        co_await WaitSeconds{0.1f};
    }
    co_await WaitSeconds{0.5f};

    // Fire every special on the board until the cascades leave none.
    while (!GetAllSpecialItems().empty()) {
        const std::vector<Item*> specials = GetAllSpecialItems();
        const Ref<Item> special = specials[static_cast<std::size_t>(
            Engine::Get().random.Range(0, static_cast<int>(specials.size())))];
        if (special->type == ITEM_TYPE::DONUT_RAINBOW)
            special->DestroyItemsSameColor(LevelLoader::instance->RandomColor());
        if (special)
            special->Destroy(false);
        co_await DestructionAndFall();
        if (GetAllSpecialItems().empty())
            co_await DestroyMatches();
    }

    co_await PollWhile{[this] { return destroyingItems > 0; }};
    co_await EndOfFrame{};
    co_await PollWhile{[this] { return droppingItems > 0; }};
    co_await EndOfFrame{};
    co_await WaitSeconds{0.5f};

    if (preWinHurried)
        Engine::Get().time.timeScale = 1;
    preWinAutoPlaying = false;
    preWinAutoPlaySeconds = static_cast<float>(Engine::Get().time.unscaledTime - startTime);
    state = GAME_STATE::OPENING_POPUP;
    SaveLevelInfo();
    if (AudioManager::instance)
        AudioManager::instance->PopupWinAudio();
    OpenPopup(BOARD_POPUP::WIN);
}

} // namespace sprinkles
