#include "ui/ui_play_popups.hpp"

#include "core/configure.hpp"
#include "level/level_loader.hpp"
#include "platform/scene_service.hpp"
#include "ui/popup_template.hpp"
#include "ui/text_lines.hpp"
#include "ui/ui_booster_popup.hpp"
#include "ui/ui_shop_popup_play.hpp"
#include "ui/ui_target_panel.hpp"
#include "ui/ui_widgets.hpp"

#include <string>
#include <utility>

namespace sprinkles {

namespace {
constexpr Vec2 BANNER_SIZE{520, 160};

// A ribbon banner with a word on it (the encouragements, completed, no moves).
void RegisterBanner(SceneService& scene, const std::string& path, const std::string& sprite,
                    const std::string& text) {
    RegisterPopupTemplate(scene, path, BANNER_SIZE, [sprite, text](SceneObject& root) {
        MakeImage(root, "Banner", sprite, {0, 0}, BANNER_SIZE);
        MakeLabel(root, "Text", text, {0, 8}, {380, 70}, 54);
    });
}

std::string LevelTitle() {
    return "Level " + std::to_string(LevelLoader::instance ? LevelLoader::instance->level : 0);
}

// The characters of a goal line that keep inside the target popup's panel at the goal's size.
constexpr std::size_t GOAL_LINE_LENGTH = 36;

// The level's targets, shown before the first move.
void BuildTargetPopup(SceneObject& root) {
    MakeImage(root, "Panel", "Sprites/UI/popup_panel_small", {0, 0}, {560, 420});
    MakeLabel(root, "Title", LevelTitle(), {0, 150}, {460, 64}, 46);
    MakeLabel(root, "Caption", "Targets", {0, 70}, {460, 44}, 32, ui_colors::TEXT_DARK, false);
    BuildTargetPanel(root, {0, -30}, 100);
    const std::string goal = LevelLoader::instance ? LevelLoader::instance->targetText : std::string{};
    const auto [first, second] = SplitInTwoLines(goal, 32);
    // A long text of four targets is drawn smaller rather than out over the panel's sides.
    const float size = FitFontSize(first + "\n" + second, 26, GOAL_LINE_LENGTH);
    MakeLabel(root, "Goal", first, {0, second.empty() ? -130.f : -115.f}, {480, 34}, size,
              ui_colors::TEXT_DARK, false);
    MakeLabel(root, "Goal 2", second, {0, -147}, {480, 34}, size, ui_colors::TEXT_DARK, false);
}

// The five-moves start booster being applied.
void BuildPlus5MovesPopup(SceneObject& root) {
    MakeImage(root, "Ribbon", "Sprites/UI/popup_header_ribbon", {0, -40}, {520, 120});
    MakeImage(root, "Icon", "Sprites/UI/begin_five_moves", {0, 70}, {120, 120});
    const int extra = Configure::instance ? Configure::instance->plusMoves : 5;
    MakeLabel(root, "Text", "+" + std::to_string(extra) + " Moves", {0, -34}, {380, 64}, 46);
}
} // namespace

void RegisterBoardPopups(SceneService& scene) {
    RegisterPopupTemplate(scene, play_popups::TARGET, {560, 420}, BuildTargetPopup);
    RegisterPopupTemplate(scene, play_popups::PLUS_5_MOVES, {520, 260}, BuildPlus5MovesPopup);
    RegisterBanner(scene, play_popups::AMAZING, "Sprites/UI/banner_amazing", "Amazing!");
    RegisterBanner(scene, play_popups::EXCELLENT, "Sprites/UI/banner_excellent", "Excellent!");
    RegisterBanner(scene, play_popups::GREAT, "Sprites/UI/banner_great", "Great!");
    RegisterBanner(scene, play_popups::COMPLETED, "Sprites/UI/banner_completed", "Completed!");
    RegisterBanner(scene, play_popups::NO_MATCHES, "Sprites/UI/banner_no_matches", "No more matches!");
}

void RegisterPlayPopups(SceneService& scene) {
    RegisterBoardPopups(scene);
    RegisterEndPopups(scene);
    RegisterSettingsPopups(scene);
    RegisterShopPopupPlay(scene);
    RegisterBoosterPopups(scene);
}

} // namespace sprinkles
