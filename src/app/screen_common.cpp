/*
 * Helpers that put canvases, pictures, text lines and music into a scene, plus the pulsing scale
 * effect. The builders create an object, fill in its components and return a pointer to what they
 * made, except for the music.
 */
#include "app/screen_common.hpp"

#include "audio/background_music.hpp"
#include "platform/audio_source.hpp"
#include "platform/engine.hpp"

#include <cmath>

namespace sprinkles {

SceneObject* CreateCanvas(SceneService& scene, const std::string& name, int sortOrder) {
    SceneObject* canvas = scene.Create(name);
    canvas->AddComponent<Canvas>()->sortOrder = sortOrder;
    canvas->rectSize = scene.ScreenSize();
    return canvas;
}

SceneObject* AddImage(SceneObject& parent, const std::string& name, const std::string& sprite, Vec3 position,
                      Vec2 size) {
    SceneObject* object = parent.Scene().Create(name, &parent);
    object->localPosition = position;
    object->rectSize = size;
    auto* image = object->AddComponent<UIImage>();
    image->sprite = Engine::Get().resources.LoadSprite(sprite);
    // Cleared so that a decorative picture does not take presses meant for what lies behind it.
    image->raycastTarget = false;
    return object;
}

TextLabel* AddLabel(SceneObject& parent, const std::string& name, const std::string& text, Vec3 position,
                    float fontSize) {
    SceneObject* object = parent.Scene().Create(name, &parent);
    object->localPosition = position;
    // The box height follows the font size, so a 46-pixel font gets a box 64.4 pixels high.
    object->rectSize = {parent.Scene().ScreenSize().x, fontSize * 1.4f};
    auto* label = object->AddComponent<TextLabel>();
    label->text = text;
    label->fontSize = fontSize;
    return label;
}

void AddMusic(SceneService& scene, const std::string& tune) {
    SceneObject* object = scene.Create("BackgroundMusic");
    // The source comes first: the music component takes it when it wakes.
    auto* source = object->AddComponent<AudioSource>();
    source->clip = Engine::Get().resources.LoadClip("Music/" + tune);
    source->loop = true;
    object->AddComponent<BackgroundMusic>();
}

void Pulse::Update() {
    elapsed += Engine::Get().time.deltaTime;
    Swell();
}

// Adds the time frame by frame instead of multiplying, so float rounding matches that many
// separate updates. One Swell at the end is enough, since the scale depends on the total time and
// not on the previous scale.
void Pulse::SkipFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i)
        elapsed += dt;
    Swell();
}

void Pulse::Swell() {
    // With the default period of 1.6 and amount of 0.06, the scale peaks at 1.06 after 0.4 s, is
    // back at 1 after 0.8 s and bottoms at 0.94 after 1.2 s. The period must not be zero, as it
    // divides. The result replaces the object's x and y scale, so a scale set elsewhere is lost.
    const float scale = 1 + amount * std::sin(elapsed * 2 * 3.14159265f / period);
    Object().localScale = {scale, scale, 1};
}

} // namespace sprinkles
