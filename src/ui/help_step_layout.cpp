// How a tutorial step is laid out on the canvas: the darkening mask with its lit hole, the bobbing
// arrow, the note and its next and skip controls.

#include "ui/help_step_layout.hpp"

#include "board/board.hpp"
#include "level/level_loader.hpp"
#include "platform/components.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "ui/help.hpp"
#include "ui/help_popup.hpp"
#include "ui/ui_widgets.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

namespace sprinkles {

namespace {
const Color MASK_COLOR{0.08f, 0.01f, 0.05f, 0.7f};
constexpr Vec2 SCREEN{720, 1280};
constexpr Vec2 NOTE_SIZE{600, 170};
constexpr Vec2 CONTROL_SIZE{190, 76};
constexpr Vec2 INLINE_NOTE_SIZE{660, 124};
constexpr Vec2 INLINE_CONTROL_SIZE{130, 64};
constexpr float ARROW_SIZE = 84;
// Room left lit around the taught cells or button.
constexpr float HOLE_MARGIN = 8;
// A note over the play covers the top bar for a while rather than the board's top row.
constexpr float NOTE_TOP = 488;
constexpr float MASKED_NOTE_TOP = 470;
constexpr float MASKED_NOTE_BOTTOM = -452;

// A rectangle on the canvas by its centre and size.
struct Rect {
    Vec2 centre;
    Vec2 size;
    float Left() const { return centre.x - size.x / 2; }
    float Right() const { return centre.x + size.x / 2; }
    float Bottom() const { return centre.y - size.y / 2; }
    float Top() const { return centre.y + size.y / 2; }
};

Rect Around(Vec2 a, Vec2 b, Vec2 half) {
    const float left = std::min(a.x, b.x) - half.x, right = std::max(a.x, b.x) + half.x;
    const float bottom = std::min(a.y, b.y) - half.y, top = std::max(a.y, b.y) + half.y;
    return {{(left + right) / 2, (bottom + top) / 2}, {right - left, top - bottom}};
}

Board* PlayBoard() {
    SceneObject* object = Engine::Get().scene.Find("Board");
    return object ? object->GetComponent<Board>() : nullptr;
}

// The canvas point of a world point, through the main camera.
std::optional<Vec2> WorldToCanvas(Vec3 world) {
    const Camera* camera = Engine::Get().scene.MainCamera();
    if (!camera)
        return std::nullopt;
    const Vec3 screen = camera->WorldToScreenPoint(world);
    return ScreenToCanvas({screen.x, screen.y});
}

std::optional<Vec2> CellOnCanvas(int order) {
    Board* board = PlayBoard();
    const LevelLoader* level = LevelLoader::instance.Get();
    if (!board || !level || level->column < 1 || order < 0 || order >= level->row * level->column)
        return std::nullopt;
    return WorldToCanvas(board->NodeLocalPosition(order / level->column, order % level->column));
}

float CellOnCanvasSize() {
    const Camera* camera = Engine::Get().scene.MainCamera();
    return camera ? Board::NodeSize() * camera->PixelsPerUnit() : 80;
}

std::optional<Rect> BoardRect() {
    const LevelLoader* level = LevelLoader::instance.Get();
    if (!level)
        return std::nullopt;
    const auto first = CellOnCanvas(0);
    const auto last = CellOnCanvas(level->row * level->column - 1);
    if (!first || !last)
        return std::nullopt;
    const float half = CellOnCanvasSize() / 2 + HOLE_MARGIN;
    return Around(*first, *last, {half, half});
}

std::optional<Rect> ButtonRect(const std::string& name) {
    const SceneObject* button = Engine::Get().scene.Find(name);
    if (!button)
        return std::nullopt;
    const Vec3 at = button->Position();
    const Vec3 scale = button->LossyScale();
    return Rect{
        {at.x, at.y},
        {button->rectSize.x * scale.x + 2 * HOLE_MARGIN, button->rectSize.y * scale.y + 2 * HOLE_MARGIN}};
}

std::optional<Rect> TargetRect(const HelpStepLayout& layout) {
    switch (layout.target) {
    case HelpTarget::CELLS: {
        const auto from = CellOnCanvas(layout.from), to = CellOnCanvas(layout.to);
        if (!from || !to)
            return std::nullopt;
        const float half = CellOnCanvasSize() / 2 + HOLE_MARGIN;
        return Around(*from, *to, {half, half});
    }
    case HelpTarget::BUTTON:
        return ButtonRect(layout.button);
    case HelpTarget::BOARD:
        return BoardRect();
    case HelpTarget::NONE:
        break;
    }
    return std::nullopt;
}

void AddMaskPiece(SceneObject& root, HelpPopup& popup, const std::string& name, Rect rect) {
    if (rect.size.x <= 0 || rect.size.y <= 0)
        return;
    SceneObject* object = Engine::Get().scene.Create(name, &root);
    object->localPosition = {rect.centre.x, rect.centre.y, 0};
    object->rectSize = rect.size;
    auto* piece = object->AddComponent<UIImage>();
    piece->sprite = Sprite::Solid(MASK_COLOR);
    auto* control = object->AddComponent<HelpControl>();
    control->kind = HelpControlKind::MASK;
    control->popup = &popup;
}

// Darkens the screen; with a hole, four pieces frame it and the hole takes the touches. The pieces
// reach past the screen's edges and meet on whole pixels, so no seam of light shows between them.
void BuildMask(SceneObject& root, HelpPopup& popup, std::optional<Rect> hole) {
    const float left = -SCREEN.x / 2 - 4, right = SCREEN.x / 2 + 4, bottom = -SCREEN.y / 2 - 4,
                top = SCREEN.y / 2 + 4;
    if (!hole) {
        AddMaskPiece(root, popup, "Mask", {{0, 0}, {right - left, top - bottom}});
        return;
    }
    const float holeLeft = std::round(hole->Left()), holeRight = std::round(hole->Right());
    const float holeBottom = std::round(hole->Bottom()), holeTop = std::round(hole->Top());
    AddMaskPiece(root, popup, "Mask Top", Around({left, holeTop}, {right, top}, {0, 0}));
    AddMaskPiece(root, popup, "Mask Bottom", Around({left, bottom}, {right, holeBottom}, {0, 0}));
    AddMaskPiece(root, popup, "Mask Left", Around({left, holeBottom}, {holeLeft, holeTop}, {0, 0}));
    AddMaskPiece(root, popup, "Mask Right", Around({holeRight, holeBottom}, {right, holeTop}, {0, 0}));
}

// Room between a button and its note for the arrow, which stands there.
constexpr float BUTTON_ARROW_ROOM = ARROW_SIZE + 16;
// Under a button the arrow's tip stands in the lit margin and the note's top meets the arrow's tail,
// so that the note covers what lies close under the button whole (the level popup's Play button)
// instead of leaving a strip of it in sight; the arrow bobs up, away from the note.
constexpr float BELOW_ARROW_TIP = 4;
constexpr float BELOW_ARROW_ROOM = ARROW_SIZE - BELOW_ARROW_TIP;

// The distance from the note's centre down to the bottom of the control hanging under it.
constexpr float NoteAndControlBelow() {
    return NOTE_SIZE.y / 2 + 8 + CONTROL_SIZE.y / 2;
}

// A button's note goes under it when the note, its control and the arrow between fit there.
bool NoteBelowButton(const Rect& button) {
    return button.Bottom() - BELOW_ARROW_ROOM - NOTE_SIZE.y / 2 - NoteAndControlBelow() > -SCREEN.y / 2 + 10;
}

// An arrow whose tip points along a direction (a unit vector on the canvas), ending at a point.
UIImage& AddArrow(SceneObject& root, const std::string& name, Vec2 tip, Vec2 direction) {
    const Vec2 centre{tip.x - direction.x * ARROW_SIZE * 0.5f, tip.y - direction.y * ARROW_SIZE * 0.5f};
    UIImage& arrow = MakeImage(root, name, "Sprites/UI/help_arrow", centre, {ARROW_SIZE, ARROW_SIZE});
    // The picture points down (its own -y); turned counter-clockwise to the direction.
    arrow.Object().localRotation.z = std::atan2(direction.x, -direction.y) * 180.f / 3.14159265f;
    return arrow;
}

void BuildArrows(SceneObject& root, HelpPopup& popup, const HelpStepLayout& layout,
                 std::optional<Rect> target) {
    if (!target)
        return;
    switch (layout.target) {
    case HelpTarget::CELLS: {
        const auto from = CellOnCanvas(layout.from), to = CellOnCanvas(layout.to);
        const Vec2 d{to->x - from->x, to->y - from->y};
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        const Vec2 direction = length > 0 ? Vec2{d.x / length, d.y / length} : Vec2{0, -1};
        // The arrow stands behind the dragged piece and bobs into it, toward its neighbour.
        const float back = CellOnCanvasSize() * 0.42f;
        popup.arrow =
            &AddArrow(root, "Arrow", {from->x - direction.x * back, from->y - direction.y * back}, direction);
        break;
    }
    case HelpTarget::BUTTON: {
        // On the note's side of the button, where nothing else stands (a popup's texts may be close
        // above it).
        const bool below = NoteBelowButton(*target);
        popup.arrow = &AddArrow(
            root, "Arrow", {target->centre.x, below ? target->Bottom() + BELOW_ARROW_TIP : target->Top() + 4},
            {0, below ? 1.f : -1.f});
        break;
    }
    case HelpTarget::BOARD: {
        // Arrows come down on pieces of the board's middle row; two stand three cells apart.
        const LevelLoader* level = LevelLoader::instance.Get();
        const int middle = level ? (level->row / 2) * level->column + level->column / 2 : -1;
        const auto first = CellOnCanvas(layout.twoArrows ? middle - 2 : middle);
        const Vec2 above{0, CellOnCanvasSize() * 0.3f};
        popup.arrow = &AddArrow(root, "Arrow", first ? *first + above : target->centre, {0, -1});
        if (layout.twoArrows)
            if (const auto second = CellOnCanvas(middle + 1))
                AddArrow(root, "Second Arrow", *second + above, {0, -1});
        break;
    }
    case HelpTarget::NONE:
        break;
    }
}

void AddControl(SceneObject& parent, HelpPopup& popup, HelpControlKind kind, const std::string& caption,
                Vec2 at, Vec2 size = CONTROL_SIZE) {
    const bool next = kind == HelpControlKind::NEXT;
    UIImage& image = MakeImage(parent, next ? "Next" : "Skip",
                               next ? "Sprites/UI/button_green" : "Sprites/UI/button_grey", at, size);
    image.raycastTarget = true;
    auto* control = image.Object().AddComponent<HelpControl>();
    control->kind = kind;
    control->popup = &popup;
    Animator::AddButtonStates(*image.Object().AddComponent<Animator>());
    MakeLabel(image.Object(), "Text", caption, {0, 4}, {size.x - 24, size.y * 0.55f}, size.y * 0.4f);
}

// A note over the play sits on the top bar. Under a mask the dark top and bottom bars carry the
// note, on the far side from the lit cells so that their neighbours stay in sight; a button's note
// stands right under or above it.
float NoteY(const HelpStepLayout& layout, std::optional<Rect> target) {
    if (!target)
        return layout.mask == HelpMask::FULL ? 60 : NOTE_TOP;
    if (layout.target == HelpTarget::BUTTON) {
        // Under the button when the note and its control fit there, else above it; above, the
        // control hangs between the note and the arrow.
        const float y = NoteBelowButton(*target) ? target->Bottom() - BELOW_ARROW_ROOM - NOTE_SIZE.y / 2
                                                 : target->Top() + BUTTON_ARROW_ROOM + NoteAndControlBelow();
        return std::clamp(y, MASKED_NOTE_BOTTOM, MASKED_NOTE_TOP);
    }
    if (layout.target == HelpTarget::BOARD || target->centre.y < 0)
        return MASKED_NOTE_TOP;
    return MASKED_NOTE_BOTTOM;
}

void BuildNote(SceneObject& root, HelpPopup& popup, const HelpStepLayout& layout,
               std::optional<Rect> target) {
    const float y = NoteY(layout, target);
    const bool skip = layout.skip && *layout.skip;
    if (layout.mask == HelpMask::NONE) {
        // A note over the play keeps its one control inside, off the board's cells.
        UIImage& note = MakeImage(root, "Note", "Sprites/UI/help_note", {0, y}, INLINE_NOTE_SIZE);
        note.preserveAspect = false;
        const float controlX = INLINE_NOTE_SIZE.x / 2 - INLINE_CONTROL_SIZE.x / 2 - 26;
        MakeLabel(note.Object(), "Text", layout.text, {-INLINE_CONTROL_SIZE.x / 2 - 10, 4},
                  {INLINE_NOTE_SIZE.x - INLINE_CONTROL_SIZE.x - 70, INLINE_NOTE_SIZE.y - 50}, 27,
                  ui_colors::TEXT_DARK, false);
        if (layout.next)
            AddControl(note.Object(), popup, HelpControlKind::NEXT, "Next", {controlX, 0},
                       INLINE_CONTROL_SIZE);
        else if (skip)
            AddControl(note.Object(), popup, HelpControlKind::SKIP, layout.skip, {controlX, 0},
                       INLINE_CONTROL_SIZE);
        return;
    }
    UIImage& note = MakeImage(root, "Note", "Sprites/UI/help_note", {0, y}, NOTE_SIZE);
    note.preserveAspect = false;
    MakeLabel(note.Object(), "Text", layout.text, {0, 6}, {NOTE_SIZE.x - 60, NOTE_SIZE.y - 50}, 34,
              ui_colors::TEXT_DARK, false);
    // The controls hang under the note: next on the right, skip on the left (or alone in the middle).
    const float controlsY = -NOTE_SIZE.y / 2 - 8;
    if (layout.next)
        AddControl(note.Object(), popup, HelpControlKind::NEXT, "Next", {skip ? 140.f : 0.f, controlsY});
    if (skip)
        AddControl(note.Object(), popup, HelpControlKind::SKIP, layout.skip,
                   {layout.next ? -140.f : 0.f, controlsY});
}
} // namespace

void BuildHelpStep(SceneObject& root, const HelpStepLayout& layout) {
    root.rectSize = SCREEN;
    auto* popup = root.AddComponent<HelpPopup>();
    const std::optional<Rect> target = TargetRect(layout);
    if (layout.target != HelpTarget::NONE && !target)
        Log("Tutorial step " + layout.templatePath() +
            ": its target is not on this screen; shown without it");
    if (layout.mask == HelpMask::FULL || (layout.mask == HelpMask::HOLE && !target))
        BuildMask(root, *popup, std::nullopt);
    else if (layout.mask == HelpMask::HOLE)
        BuildMask(root, *popup, target);
    BuildArrows(root, *popup, layout, target);
    BuildNote(root, *popup, layout, target);
}

void RegisterHelpSteps(SceneService& scene) {
    for (const HelpStepLayout& layout : HelpStepLayouts())
        scene.RegisterTemplate(layout.templatePath(),
                               [&layout](SceneObject& root) { BuildHelpStep(root, layout); });
}

SceneObject& BuildHelp(SceneObject& canvas, bool onMap) {
    SceneService& scene = Engine::Get().scene;
    RegisterHelpSteps(scene);
    SceneObject* object = scene.Create("Help", &canvas);
    object->rectSize = SCREEN;
    object->AddComponent<Help>()->onMap = onMap;
    return *object;
}

} // namespace sprinkles
