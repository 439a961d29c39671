#include "app/map_layout.hpp"

#include "platform/components.hpp"
#include "platform/engine.hpp"
#include "ui/animated_button.hpp"
#include "ui/map_popups.hpp"
#include "ui/map_scene.hpp"
#include "ui/popup_opener.hpp"
#include "ui/ui_level.hpp"
#include "ui/ui_scroll.hpp"
#include "ui/ui_widgets.hpp"

#include <cmath>
#include <string>

namespace sprinkles {

namespace map_layout {

Vec2 LevelPosition(int level) {
    const float n = static_cast<float>(level);
    // A road that swings left and right, its swing widening and narrowing slowly.
    const float swing = 165 + 35 * std::sin(0.13f * n);
    return {swing * std::sin(0.62f * (n - 1)), FIRST_LEVEL_Y + (n - 1) * LEVEL_SPACING};
}

int ThemeOfLevel(int level) {
    const int theme = (level - 1) / LEVELS_PER_THEME + 1;
    return theme < 1 ? 1 : theme > THEMES ? THEMES : theme;
}

} // namespace map_layout

namespace {
using namespace map_layout;

// The road's colour in each theme: cream, ice, caramel, candy pink, gold.
const Color ROAD_COLORS[THEMES] = {Color::Bytes(255, 248, 226), Color::Bytes(238, 250, 255),
                                   Color::Bytes(255, 226, 190), Color::Bytes(255, 226, 240),
                                   Color::Bytes(255, 240, 190)};
const Color NUMBER_RIM = Color::Bytes(120, 60, 30);
constexpr float TAP_SLOP = 14;
constexpr float STAR_SIZE = 38;

void AddBackgrounds(SceneObject& strip, UIScrollContent& content) {
    auto& scene = Engine::Get().scene;
    SceneObject* group = scene.Create("Backgrounds", &strip);
    for (int k = 0; k < BACKGROUNDS; ++k) {
        const std::string sprite = "Sprites/Map/theme_" + std::to_string(k / 2 + 1);
        UIImage& image = MakeImage(*group, "Background " + std::to_string(k + 1), sprite,
                                   {0, (k + 0.5f) * BACKGROUND_HEIGHT}, {720, BACKGROUND_HEIGHT});
        image.preserveAspect = false;
        // The ground takes the presses that drag the strip.
        image.raycastTarget = true;
        content.images.push_back(&image.Object());
    }
    // Above the last stretch: the sky, fading from the last look's blue.
    UIImage& sky =
        MakeImage(*group, "Sky", "Sprites/Map/sky", {0, BACKGROUNDS * BACKGROUND_HEIGHT + 200}, {720, 400});
    sky.preserveAspect = false;
}

// A piece of road from one point to the next, drawn under the buttons.
void AddRoadPiece(SceneObject& road, Vec2 from, Vec2 to, Color color) {
    const Vec2 d = to - from;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    UIImage& piece = MakeImage(road, "Road", "Sprites/Map/road", {(from.x + to.x) / 2, (from.y + to.y) / 2},
                               {length + 30, 46});
    piece.preserveAspect = false;
    piece.color = color;
    piece.Object().localRotation = {0, 0, std::atan2(d.y, d.x) * 180.f / 3.14159265f};
}

void AddRoad(SceneObject& strip, int levelCount) {
    SceneObject* road = Engine::Get().scene.Create("Road", &strip);
    AddRoadPiece(*road, {0, 0}, LevelPosition(1), ROAD_COLORS[0]);
    for (int n = 1; n < levelCount; ++n)
        AddRoadPiece(*road, LevelPosition(n), LevelPosition(n + 1), ROAD_COLORS[ThemeOfLevel(n) - 1]);
    // Where the road ends: a gold star above the last level.
    const Vec2 last = LevelPosition(levelCount);
    AddRoadPiece(*road, last, {last.x * 0.5f, last.y + 150}, ROAD_COLORS[ThemeOfLevel(levelCount) - 1]);
    MakeImage(*road, "Road End", "Sprites/UI/star_big_gold", {last.x * 0.5f, last.y + 150}, {120, 120});
}

void AddLevelButton(SceneObject& levels, int level) {
    auto& resources = Engine::Get().resources;
    const Vec2 at = LevelPosition(level);
    AnimatedButton& button = MakeButton(levels, "Level " + std::to_string(level),
                                        "Sprites/UI/map_level_locked", at, {BUTTON_SIZE, BUTTON_SIZE});
    button.tapSlop = TAP_SLOP;
    SceneObject& object = button.Object();
    auto* ui = object.AddComponent<UILevel>();
    ui->button = &object;
    ui->background = object.GetComponent<UIImage>();
    TextLabel& number = MakeLabel(object, "Number", std::to_string(level), {0, 6}, {BUTTON_SIZE, 60}, 46);
    number.outlineColor = NUMBER_RIM;
    ui->number = &number;
    ui->openedBackgroundSprite = resources.LoadSprite("Sprites/UI/map_level_opened");
    ui->currentBackgroundSprite = resources.LoadSprite("Sprites/UI/map_level_current");
    ui->lockedBackgroundSprite = resources.LoadSprite("Sprites/UI/map_level_locked");
    ui->starGoldSprite = resources.LoadSprite("Sprites/UI/star_gold");
    ui->starGreySprite = resources.LoadSprite("Sprites/UI/star_empty");
    const Vec2 starPlaces[] = {{-38, -56}, {0, -64}, {38, -56}};
    Ref<UIImage>* stars[] = {&ui->star1, &ui->star2, &ui->star3};
    for (int k = 0; k < 3; ++k)
        *stars[k] = &MakeImage(object, "Star " + std::to_string(k + 1), "Sprites/UI/star_empty",
                               starPlaces[k], {STAR_SIZE, STAR_SIZE});
    auto* opener = object.AddComponent<PopupOpener>();
    opener->popupTemplate = map_popups::LEVEL;
    ui->levelPopup = opener;
    button.onClick.AddListener([target = Ref<UILevel>(ui)] {
        if (UILevel* l = target.Get())
            l->LevelClick();
    });
}
} // namespace

void BuildMapStrip(SceneObject& canvas, MapScene& map, int levelCount) {
    auto& scene = Engine::Get().scene;
    SceneObject* view = scene.Create("Scroll View", &canvas);
    // The view's origin is the bottom edge of the screen; the strip's is its own bottom edge.
    view->localPosition = {0, -640, 0};
    view->AddComponent<UIScrollViewport>();
    SceneObject* strip = scene.Create("ScrollContent", view);
    auto* content = strip->AddComponent<UIScrollContent>();
    AddBackgrounds(*strip, *content);
    AddRoad(*strip, levelCount);

    // Child n of the levels is level n's button; child 0 marks where the road starts.
    SceneObject* levels = scene.Create("Levels", strip);
    MakeLabel(*levels, "Start", "Start", {0, 44}, {300, 50}, 36);
    for (int level = 1; level <= levelCount; ++level)
        AddLevelButton(*levels, level);
    // The marker figure waits on the strip until the current level's button takes it.
    MakeImage(*strip, "Person", "Sprites/UI/map_avatar", {0, 0}, {96, 96});

    map.levels = levels;
    map.scrollContent = strip;
}

} // namespace sprinkles
