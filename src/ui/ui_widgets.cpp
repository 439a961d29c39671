/*
 * Provides the building blocks for canvas UI: pictures, labels and buttons, plus a sprite lookup
 * in templates and the click sound. The builders create a child object through MakeChild, attach a
 * component and return it for the caller to adjust. The icon and text buttons are plain buttons
 * with one more child on top. Returned references point to components on scene objects, so callers
 * that keep them should hold a Ref.
 */
#include "ui/ui_widgets.hpp"

#include "audio/audio_manager.hpp"
#include "platform/engine.hpp"
#include "ui/animated_button.hpp"

#include <algorithm>

namespace sprinkles {

namespace {
// The position is relative to the parent, and z is set to 0.
SceneObject& MakeChild(SceneObject& parent, const std::string& name, Vec2 position, Vec2 size) {
    SceneObject* object = Engine::Get().scene.Create(name, &parent);
    object->localPosition = {position.x, position.y, 0};
    object->rectSize = size;
    return *object;
}
} // namespace

UIImage& MakeImage(SceneObject& parent, const std::string& name, const std::string& spritePath, Vec2 position,
                   Vec2 size) {
    SceneObject& object = MakeChild(parent, name, position, size);
    auto* image = object.AddComponent<UIImage>();
    image->sprite = Engine::Get().resources.LoadSprite(spritePath);
    // Decorations must not take hits, or an icon lying on a button could catch the press meant for
    // it.
    image->raycastTarget = false;
    image->preserveAspect = true;
    return *image;
}

TextLabel& MakeLabel(SceneObject& parent, const std::string& name, const std::string& text, Vec2 position,
                     Vec2 size, float fontSize, Color color, bool outline) {
    SceneObject& object = MakeChild(parent, name, position, size);
    auto* label = object.AddComponent<TextLabel>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->outline = outline;
    label->outlineColor = ui_colors::OUTLINE;
    return *label;
}

// Makes its own image instead of calling MakeImage, which would switch off the pointer hits a
// button needs.
AnimatedButton& MakeButton(SceneObject& parent, const std::string& name, const std::string& spritePath,
                           Vec2 position, Vec2 size) {
    SceneObject& object = MakeChild(parent, name, position, size);
    auto* image = object.AddComponent<UIImage>();
    image->sprite = Engine::Get().resources.LoadSprite(spritePath);
    image->preserveAspect = true;
    return MakeAnimatedButton(object);
}

AnimatedButton& MakeIconButton(SceneObject& parent, const std::string& name, const std::string& spritePath,
                               const std::string& iconPath, Vec2 position, Vec2 size) {
    AnimatedButton& button = MakeButton(parent, name, spritePath, position, size);
    // The shorter side sets the icon size so it fits in both directions: an 86 by 86 button gets
    // an icon of 47.3.
    const float side = std::min(size.x, size.y) * 0.55f;
    MakeImage(button.Object(), "Icon", iconPath, {0, 3}, {side, side});
    return button;
}

AnimatedButton& MakeTextButton(SceneObject& parent, const std::string& name, const std::string& spritePath,
                               const std::string& caption, Vec2 position, Vec2 size) {
    AnimatedButton& button = MakeButton(parent, name, spritePath, position, size);
    // Caption size follows the button: 200 by 80 gives a text box of 180 by 48 and a font size of
    // 28.8.
    MakeLabel(button.Object(), "Text", caption, {0, 4}, {size.x - 20, size.y * 0.6f}, size.y * 0.36f);
    return button;
}

// Reads the path from the template's "sprite" object and its "image" string, checking the type at
// each step. Only a missing template is reported; one without a usable sprite entry gives null
// silently, so callers must test the result.
SpriteRef SpriteOfTemplate(const std::string& templatePath) {
    auto& resources = Engine::Get().resources;
    const auto* doc = resources.LoadTemplate(templatePath);
    if (!doc) {
        resources.ReportMissing("template", templatePath);
        return nullptr;
    }
    const auto sprite = doc->find("sprite");
    if (sprite == doc->end() || !sprite->is_object())
        return nullptr;
    const auto image = sprite->find("image");
    if (image == sprite->end() || !image->is_string())
        return nullptr;
    return resources.LoadSprite(image->get<std::string>());
}

void PlayButtonClick() {
    if (AudioManager* audio = AudioManager::instance.Get())
        audio->ButtonClickAudio();
}

} // namespace sprinkles
