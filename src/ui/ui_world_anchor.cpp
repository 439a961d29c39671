/*
 * Turns an interface object's canvas position into a world point through the main camera and keeps
 * the anchor's own object there.
 */
#include "ui/ui_world_anchor.hpp"

#include "platform/components.hpp"
#include "platform/engine.hpp"
#include "platform/scene_object.hpp"
#include "platform/scene_service.hpp"

namespace sprinkles {

Vec3 WorldPositionOf(const SceneObject& object) {
    const Vec3 position = object.Position();
    if (!object.OwningCanvas())
        return position;
    const Camera* camera = object.Scene().MainCamera();
    if (!camera)
        return position;
    // Canvas space has its origin at the screen centre; screen points start at the bottom-left.
    const Vec2 screen = object.Scene().ScreenSize();
    // On a 720 by 1280 screen, canvas (0, 0) becomes screen point (360, 640), the centre.
    const Vec3 world = camera->ScreenToWorldPoint({position.x + screen.x / 2, position.y + screen.y / 2, 0});
    return {world.x, world.y, 0};
}

void UIWorldAnchor::Start() {
    Follow();
    // Pausing comes after the first Follow, so an unwatched anchor still has its starting place.
    if (!Engine::Get().Watched())
        PauseUpdates();
}

void UIWorldAnchor::Follow() {
    if (const SceneObject* followed = target.Get())
        Object().SetPosition(WorldPositionOf(*followed));
}

} // namespace sprinkles
