#pragma once

#include "platform/math.hpp"

namespace sprinkles {

class SceneObject;
class UITarget;

// Builds the four target slots (background, icon, amount and tick) in a centred row under a
// parent, with the UITarget that fills them from the loaded level.
UITarget& BuildTargetPanel(SceneObject& parent, Vec2 position, float slotSize);

} // namespace sprinkles
