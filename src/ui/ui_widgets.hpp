#pragma once

#include "platform/components.hpp"
#include "platform/math.hpp"
#include "platform/sprite.hpp"

#include <string>

namespace sprinkles {

class SceneObject;
class AnimatedButton;

// Colours of the HUD and popup texts.
namespace ui_colors {
inline const Color TEXT_LIGHT{1, 1, 1, 1};
inline const Color TEXT_DARK = Color::Bytes(122, 59, 92);
inline const Color OUTLINE = Color::Bytes(150, 40, 90);
} // namespace ui_colors

// A picture on the canvas under a parent; decorations take no pointer hits.
UIImage& MakeImage(SceneObject& parent, const std::string& name, const std::string& spritePath, Vec2 position,
                   Vec2 size);

// A line of text on the canvas under a parent, in a rectangle of the given size.
TextLabel& MakeLabel(SceneObject& parent, const std::string& name, const std::string& text, Vec2 position,
                     Vec2 size, float fontSize, Color color = ui_colors::TEXT_LIGHT, bool outline = true);

// A pressable picture: the press animation and an empty click event.
AnimatedButton& MakeButton(SceneObject& parent, const std::string& name, const std::string& spritePath,
                           Vec2 position, Vec2 size);

// A button with a picture (an icon) drawn on it.
AnimatedButton& MakeIconButton(SceneObject& parent, const std::string& name, const std::string& spritePath,
                               const std::string& iconPath, Vec2 position, Vec2 size);

// A button with a caption; the caption label is the button object's child named "Text".
AnimatedButton& MakeTextButton(SceneObject& parent, const std::string& name, const std::string& spritePath,
                               const std::string& caption, Vec2 position, Vec2 size);

// The sprite of a template's sprite renderer, without placing the template; null when the
// template or its sprite is missing.
SpriteRef SpriteOfTemplate(const std::string& templatePath);

// Plays the click cue when a sound manager exists.
void PlayButtonClick();

} // namespace sprinkles
