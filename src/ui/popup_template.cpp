/*
 * Wraps a builder function into a popup template whose root already carries its Animator and Popup
 * when the builder runs.
 */
#include "ui/popup_template.hpp"

#include "platform/components.hpp"
#include "ui/popup.hpp"

namespace sprinkles {

Popup& MakePopupRoot(SceneObject& root, Vec2 size) {
    root.rectSize = size;
    Animator::AddPopupStates(*root.AddComponent<Animator>());
    return *root.AddComponent<Popup>();
}

void RegisterPopupTemplate(SceneService& scene, const std::string& templatePath, Vec2 size,
                           std::function<void(SceneObject&)> build) {
    // The lambda owns its size and builder, so it can run long after this call returns.
    scene.RegisterTemplate(templatePath, [size, build = std::move(build)](SceneObject& root) {
        MakePopupRoot(root, size);
        if (build)
            build(root);
    });
}

} // namespace sprinkles
