/*
 * Measures the sprite as its parents scale it, then divides the camera's view by that size to get
 * the local scale.
 */
#include "display/scale_to_screen_size.hpp"

#include "platform/components.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"

namespace sprinkles {

void ScaleToScreenSize::Start() {
    SceneObject& object = Object();
    const auto* sprite = object.GetComponent<SpriteRenderer>();
    if (!sprite)
        return;
    const Camera* camera = object.Scene().MainCamera();
    if (!camera) {
        Log("ScaleToScreenSize on " + object.name + ": no main camera to fit");
        return;
    }
    // Reset before measuring, because LossyScale would otherwise include the old local scale and
    // distort the ratio.
    object.localScale = {1, 1, 1};
    const Vec3 lossy = object.LossyScale();
    const Vec2 drawn = sprite->DrawSize();
    const Vec2 world{drawn.x * lossy.x, drawn.y * lossy.y};
    // A sprite without size cannot be stretched to anything.
    if (world.x <= 0 || world.y <= 0)
        return;
    object.localScale = ScaleFor(world, camera->orthographicSize, object.Scene().ScreenSize());
}

Vec3 ScaleToScreenSize::ScaleFor(Vec2 spriteWorldSize, float orthographicSize, Vec2 screenPixels) {
    // The orthographic size is half the view height: 5 on a 1000 by 500 screen gives a 20 by 10
    // view.
    const float viewHeight = 2 * orthographicSize;
    const float viewWidth = viewHeight / screenPixels.y * screenPixels.x;
    return {viewWidth / spriteWorldSize.x, viewHeight / spriteWorldSize.y, 1};
}

} // namespace sprinkles
