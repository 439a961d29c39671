#pragma once

#include "platform/components.hpp"
#include "platform/scene_object.hpp"

#include <string>
#include <vector>

namespace sprinkles::testing {

// A rectangle of the canvas, y up.
struct CanvasRect {
    float left = 0, right = 0, bottom = 0, top = 0;

    bool Overlaps(const CanvasRect& other) const {
        return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
    }
};

// What an object covers on the canvas: its rectangle, scaled, around its position.
inline CanvasRect RectOf(const SceneObject& object) {
    const Vec3 at = object.Position();
    const Vec3 scale = object.LossyScale();
    const float halfWidth = object.rectSize.x * scale.x / 2, halfHeight = object.rectSize.y * scale.y / 2;
    return {at.x - halfWidth, at.x + halfWidth, at.y - halfHeight, at.y + halfHeight};
}

// The texts shown under an object (active, not empty) with their rectangles, but for those under
// except.
inline void CollectShownTexts(const SceneObject& root, std::vector<std::pair<std::string, CanvasRect>>& texts,
                              const SceneObject* except = nullptr) {
    if (!root.ActiveInHierarchy() || &root == except)
        return;
    if (const auto* label = root.GetComponent<TextLabel>(); label && !label->text.empty())
        texts.emplace_back(label->text, RectOf(root));
    for (const SceneObject* child : root.Children())
        CollectShownTexts(*child, texts, except);
}

} // namespace sprinkles::testing
