#include "app/play_camera.hpp"
#include "app/screen_common.hpp"
#include "app/screens.hpp"
#include "board/board.hpp"
#include "display/scale_to_screen_size.hpp"
#include "level/level_loader.hpp"
#include "platform/engine.hpp"
#include "ui/back_key.hpp"
#include "ui/play_hud.hpp"

namespace sprinkles {

namespace {
const Color PLAY_CLEAR_COLOR = Color::Bytes(250, 228, 236);

// Cells of room kept under the bottom row for the baskets that collect collectibles there.
constexpr float BASKET_CELLS = 0.8f;

bool HasBasketsBelow(const LevelLoader& level) {
    if (!level.collectibleCollectColumnMarkers.empty())
        return true;
    for (int node : level.collectibleCollectNodeMarkers)
        if (node >= (level.row - 1) * level.column)
            return true;
    return false;
}

// The world centre of the loaded level's board (the board object stands at the origin).
Vec2 BoardCentre(Board& board, int rows, int columns) {
    const Vec3 first = board.CalculateFirstNodePosition();
    return {first.x + (columns - 1) * Board::NodeSize() * 0.5f,
            first.y - (rows - 1) * Board::NodeSize() * 0.5f};
}
} // namespace

void BuildPlayScreen(SceneService& scene) {
    AddLongLivedObjects(scene);

    // Made first: when no level has been chosen its creation loads the debug level.
    Board* board = scene.Create("Board")->AddComponent<Board>();
    int rows = 0, columns = 0;
    Vec2 centre{0, -1};
    float cellsBelow = 0;
    if (const LevelLoader* level = LevelLoader::instance.Get()) {
        rows = level->row;
        columns = level->column;
        centre = BoardCentre(*board, rows, columns);
        cellsBelow = HasBasketsBelow(*level) ? BASKET_CELLS : 0;
    }
    const PlayCamera framing = FrameBoard(rows, columns, centre, cellsBelow);
    SceneObject* cameraObject = scene.Create("Main Camera");
    cameraObject->localPosition = framing.position;
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = framing.orthographicSize;
    camera->background = PLAY_CLEAR_COLOR;

    SceneObject* background = scene.Create("Background");
    background->localPosition = {framing.position.x, framing.position.y, 0};
    auto* sprite = background->AddComponent<SpriteRenderer>();
    sprite->sprite = Engine::Get().resources.LoadSprite("Sprites/UI/play_background");
    sprite->sortingLayer = "Background";
    background->AddComponent<ScaleToScreenSize>();

    // The HUD's top bar, targets and popups, wired to the board.
    BuildPlayHud(*CreateCanvas(scene), *board);
    scene.Create("BackKey")->AddComponent<BackKey>();
    AddMusic(scene, "play");
}

} // namespace sprinkles
