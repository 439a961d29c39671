#include "app/screen_common.hpp"
#include "app/screens.hpp"
#include "platform/engine.hpp"
#include "ui/animated_button.hpp"
#include "ui/scene_transition.hpp"

namespace sprinkles {

namespace {
const Color FADE_COLOR = Color::Bytes(46, 22, 38);
const Color LABEL_RIM = Color::Bytes(40, 110, 60);
} // namespace

// Until the level map arrives, the map screen offers one way on: play (the debug level when no
// level has been chosen).
void BuildMapScreen(SceneService& scene) {
    AddLongLivedObjects(scene);
    AddMusic(scene, "map");

    SceneObject* canvas = CreateCanvas(scene);
    AddImage(*canvas, "Background", "Sprites/UI/map_background", {}, {720, 1280});
    SceneObject* play =
        AddImage(*canvas, "Play Button", "Sprites/UI/button_round_green", {0, 40, 0}, {200, 200});
    play->GetComponent<UIImage>()->raycastTarget = true;
    AddImage(*play, "Icon", "Sprites/UI/icon_play", {8, 0, 0}, {110, 110});
    TextLabel* label = AddLabel(*canvas, "Play Label", "Play", {0, -110, 0}, 56);
    label->outline = true;
    label->outlineColor = LABEL_RIM;

    auto* transition = play->AddComponent<SceneTransition>();
    transition->scene = PLAY_SCREEN;
    transition->duration = 1.0f;
    transition->color = FADE_COLOR;
    Ref<SceneTransition> target = transition;
    MakeAnimatedButton(*play).onClick.AddListener([target] {
        if (SceneTransition* t = target.Get())
            t->PerformTransition();
    });
}

} // namespace sprinkles
