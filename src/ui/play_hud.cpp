#include "ui/play_hud.hpp"

#include "board/board.hpp"
#include "platform/engine.hpp"
#include "ui/animated_button.hpp"
#include "ui/booster.hpp"
#include "ui/help_step_layout.hpp"
#include "ui/popup_opener.hpp"
#include "ui/ui_play_popups.hpp"
#include "ui/ui_settings.hpp"
#include "ui/ui_target.hpp"
#include "ui/ui_target_panel.hpp"
#include "ui/ui_top.hpp"
#include "ui/ui_widgets.hpp"
#include "ui/ui_world_anchor.hpp"

#include <string>

namespace sprinkles {

namespace {
// Canvas places (centre origin, y up) of the HUD parts; the board is drawn between them. The HUD
// keeps to the top 22 % of the screen: the target slots hang from the top bar's fringe.
constexpr Vec2 TOP_BAR_AT{0, 530};
constexpr Vec2 TARGETS_AT{0, 398};
constexpr float TARGET_SLOT_SIZE = 88;
constexpr Vec2 SETTINGS_AT{-298, -576};
// The progress bar inside the top bar.
constexpr Vec2 BAR_AT{85, -30};
constexpr Vec2 BAR_FRAME_SIZE{420, 40};
constexpr Vec2 BAR_FILL_SIZE{400, 28};
// The top edge of the booster bar (centred at y -555, 170 high).
constexpr float BOOSTER_BAR_TOP = -470;

UITop& BuildTopBar(SceneObject& canvas) {
    SceneObject* bar = Engine::Get().scene.Create("UITop", &canvas);
    bar->localPosition = {TOP_BAR_AT.x, TOP_BAR_AT.y, 0};
    bar->rectSize = {720, 220};
    auto* top = bar->AddComponent<UITop>();
    MakeImage(*bar, "Panel", "Sprites/UI/hud_top_panel", {0, 0}, {720, 220});
    MakeImage(*bar, "Moves Badge", "Sprites/UI/hud_moves_badge", {-262, 15}, {140, 140});
    top->movesText = &MakeLabel(*bar, "Moves", "0", {-262, 24}, {120, 60}, 54);
    MakeLabel(*bar, "Moves Caption", "Moves", {-262, -26}, {120, 30}, 22);
    top->levelText = &MakeLabel(*bar, "Level", "Level", {BAR_AT.x, 68}, {400, 44}, 34);
    top->scoreText = &MakeLabel(*bar, "Score", "0", {BAR_AT.x, 24}, {400, 48}, 42);
    MakeImage(*bar, "Progress Frame", "Sprites/UI/progress_bar_frame", BAR_AT, BAR_FRAME_SIZE);
    UIImage& fill = MakeImage(*bar, "Progress", "Sprites/UI/progress_bar_fill", BAR_AT, BAR_FILL_SIZE);
    fill.fillMethod = FillMethod::HORIZONTAL;
    fill.preserveAspect = false;
    top->progess = &fill;
    top->cake = &MakeImage(*bar, "Cake", "Sprites/UI/hud_cake",
                           {BAR_AT.x - BAR_FRAME_SIZE.x / 2 - 8, BAR_AT.y}, {60, 60});
    top->progressStar1 = &MakeImage(*bar, "Progress Star 1", "Sprites/UI/star_mark", BAR_AT, {38, 38});
    top->progressStar2 = &MakeImage(*bar, "Progress Star 2", "Sprites/UI/star_mark", BAR_AT, {38, 38});
    top->progressStar3 = &MakeImage(*bar, "Progress Star 3", "Sprites/UI/star_mark", BAR_AT, {38, 38});
    top->PlaceStarMarks();
    return *top;
}

// World objects that stay under the target icons: the collected copies fly to them.
void AnchorTargets(Board& board, UITarget& targets) {
    auto& scene = Engine::Get().scene;
    const Ref<UIImage> icons[] = {targets.target1, targets.target2, targets.target3, targets.target4};
    Ref<SceneObject>* boardTargets[] = {&board.target1, &board.target2, &board.target3, &board.target4};
    for (int k = 0; k < 4; ++k) {
        SceneObject* anchor = scene.Create("Target" + std::to_string(k + 1) + " Anchor");
        auto* follow = anchor->AddComponent<UIWorldAnchor>();
        if (UIImage* icon = icons[k].Get())
            follow->target = &icon->Object();
        follow->Follow();
        *boardTargets[k] = anchor;
    }
}

Ref<PopupOpener> MakeOpener(SceneObject& holder, const std::string& templatePath) {
    const std::string name = templatePath.substr(templatePath.find_last_of('/') + 1) + " Opener";
    SceneObject* object = Engine::Get().scene.Create(name, &holder);
    auto* opener = object->AddComponent<PopupOpener>();
    opener->popupTemplate = templatePath;
    return opener;
}

// The band between the target panel and the booster bar, where the board's effects may show.
void MarkPlayArea(SceneObject& canvas) {
    const float top = TARGETS_AT.y - TARGET_SLOT_SIZE / 2;
    SceneObject* area = Engine::Get().scene.Create("Play Area", &canvas);
    area->localPosition = {0, (top + BOOSTER_BAR_TOP) / 2, 0};
    area->rectSize = {720, top - BOOSTER_BAR_TOP};
    area->AddComponent<SpriteMask>()->group = PLAY_AREA_MASK;
}

SceneObject& BuildSettingsButton(SceneObject& canvas, Board& board, const Ref<PopupOpener>& settingsPopup) {
    AnimatedButton& button = MakeIconButton(canvas, "Settings Button", "Sprites/UI/button_round_pink",
                                            "Sprites/UI/icon_settings", SETTINGS_AT, {96, 96});
    auto* settings = button.Object().AddComponent<UISettings>();
    settings->board = &board;
    settings->settingsPopup = settingsPopup;
    button.onClick.AddListener([settings = Ref<UISettings>(settings)] {
        if (UISettings* s = settings.Get())
            s->SettingsClick();
    });
    return button.Object();
}
} // namespace

void BuildPlayHud(SceneObject& canvas, Board& board) {
    RegisterPlayPopups(Engine::Get().scene);
    MarkPlayArea(canvas);
    auto* hud = canvas.AddComponent<PlayHud>();
    hud->uiTop = &BuildTopBar(canvas);
    UITarget& targets = BuildTargetPanel(canvas, TARGETS_AT, TARGET_SLOT_SIZE);
    hud->uiTarget = &targets;
    AnchorTargets(board, targets);

    SceneObject* openers = Engine::Get().scene.Create("Popup Openers", &canvas);
    hud->targetPopup = MakeOpener(*openers, play_popups::TARGET);
    hud->plus5MovesPopup = MakeOpener(*openers, play_popups::PLUS_5_MOVES);
    hud->amazingPopup = MakeOpener(*openers, play_popups::AMAZING);
    hud->excellentPopup = MakeOpener(*openers, play_popups::EXCELLENT);
    hud->greatPopup = MakeOpener(*openers, play_popups::GREAT);
    hud->completedPopup = MakeOpener(*openers, play_popups::COMPLETED);
    hud->noMatchesPopup = MakeOpener(*openers, play_popups::NO_MATCHES);
    hud->winPopup = MakeOpener(*openers, play_popups::WIN);
    hud->losePopup = MakeOpener(*openers, play_popups::LOSE);
    board.screen = hud;
    Booster& booster = BuildBoosterBar(canvas, board);
    SceneObject& settings = BuildSettingsButton(canvas, board, MakeOpener(*openers, play_popups::SETTINGS));
    // Over the bar's panel but under its buttons' object, which a booster's tutorial moves its
    // overlay into: the button goes dark with the rest of the screen during the step.
    settings.SetSiblingIndex(booster.Object().SiblingIndex());
    // Last, so the tutorial's steps are drawn over the rest of the HUD.
    BuildHelp(canvas, false);
}

} // namespace sprinkles
