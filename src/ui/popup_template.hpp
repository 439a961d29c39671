#pragma once

#include "platform/math.hpp"
#include "platform/scene_service.hpp"

#include <functional>
#include <string>

namespace sprinkles {

class Popup;
class SceneObject;

// Gives the root of a code-built popup what every popup template carries: the Popup behaviour, an
// animation controller that starts in "Open" (growing from zero) and can switch to "Close", and
// its laid-out rectangle.
Popup& MakePopupRoot(SceneObject& root, Vec2 size);

// Registers a popup template under its resource path: the root is made a popup first, then the
// builder lays out its panel and controls. PopupOpener instantiates it through the same path.
void RegisterPopupTemplate(SceneService& scene, const std::string& templatePath, Vec2 size,
                           std::function<void(SceneObject&)> build);

} // namespace sprinkles
