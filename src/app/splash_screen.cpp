#include "app/screen_common.hpp"
#include "app/screens.hpp"
#include "app/splash_scene.hpp"
#include "platform/engine.hpp"
#include "ui/animated_button.hpp"
#include "ui/scene_transition.hpp"
#include "ui/transition.hpp"

namespace sprinkles {

namespace {
// The fade between screens: a deep plum that suits the pastel art better than black.
const Color FADE_COLOR = Color::Bytes(46, 22, 38);
const Color TITLE_RIM = Color::Bytes(150, 40, 96);
const std::string BACKGROUND = "Sprites/UI/splash_background";
const std::string TITLE_DONUT = "Sprites/UI/title_donut";
const std::string TITLE_BANNER = "Sprites/UI/title_banner";
} // namespace

const std::vector<std::string>& SplashPictures() {
    static const std::vector<std::string> pictures{BACKGROUND, TITLE_DONUT, TITLE_BANNER};
    return pictures;
}

void SplashScene::TouchStartClick() {
    if (auto* transition = Object().GetComponent<SceneTransition>())
        Transition::LoadLevel(transition->scene, transition->duration, transition->color);
}

void BuildSplashScreen(SceneService& scene) {
    AddLongLivedObjects(scene);
    AddMusic(scene, "map");

    SceneObject* canvas = CreateCanvas(scene);
    AddImage(*canvas, "Background", BACKGROUND, {}, {720, 1280});
    AddImage(*canvas, "Title Donut", TITLE_DONUT, {0, 330, 0}, {250, 250});
    AddImage(*canvas, "Title Banner", TITLE_BANNER, {0, 110, 0}, {600, 260});
    // The pink plate of the banner sits a little above the picture's centre.
    TextLabel* title = AddLabel(*canvas, "Title", "Sprinkles", {0, 134, 0}, 88);
    title->outline = true;
    title->outlineColor = TITLE_RIM;
    TextLabel* prompt = AddLabel(*canvas, "Tap To Start", "Tap to start", {0, -90, 0}, 46);
    prompt->outline = true;
    prompt->outlineColor = TITLE_RIM;
    prompt->Object().AddComponent<Pulse>();

    // The whole screen is the button, drawn on top of everything else.
    SceneObject* touch = scene.Create("SplashScene", canvas);
    touch->rectSize = scene.ScreenSize();
    auto* controller = touch->AddComponent<SplashScene>();
    auto* transition = touch->AddComponent<SceneTransition>();
    transition->scene = MAP_SCREEN;
    transition->duration = 1.0f;
    transition->color = FADE_COLOR;
    Ref<SplashScene> target = controller;
    MakeAnimatedButton(*touch).onClick.AddListener([target] {
        if (SplashScene* splash = target.Get())
            splash->TouchStartClick();
    });
}

} // namespace sprinkles
