#pragma once

#include "platform/components.hpp"
#include "platform/effect_pool.hpp"

#include <optional>
#include <string>
#include <vector>

namespace sprinkles {

class SceneService;
class ResourceStore;

// A template document (see template_json.hpp) read once into the values its objects get, so that building an
// object from it is a walk over prepared data: no key looked up by name, no sprite looked up by path. The
// document is read once per process, with its pictures, for every store of the same roots.
struct ObjectTemplate {
    // A picture by resource path, and the store's sprite for it once looked up (see WithPictures).
    struct Picture {
        std::optional<std::string> path;
        SpriteRef sprite;
    };
    // A transform vector of the document; two numbers keep the object's own z.
    struct Vector {
        Vec3 value;
        bool hasZ = true;
    };
    // The values each component gets: those of the document, the component's defaults elsewhere.
    struct SpritePart {
        Picture sprite;
        std::string layer;
        int order = 0;
        std::string mask;
        Color color;
        Vec2 size;
    };
    struct MaskPart {
        std::string group;
        Vec2 size;
    };
    struct ImagePart {
        Picture sprite;
        Color color;
        FillMethod fill = FillMethod::NONE;
        float fillAmount = 1;
        bool raycast = true;
    };
    struct TextPart {
        std::string text;
        float size = 0;
        Color color;
        TextAlign align = TextAlign::CENTER;
        bool outline = false;
        std::string layer;
        int order = 0;
    };
    struct ColliderPart {
        Vec2 size;
        Vec2 offset;
    };
    struct ParticlePart {
        Picture sprite;
        int burst = 0;
        float lifetime = 0, speed = 0, startSize = 0, endSize = 0, gravity = 0, spread = 0, radius = 0;
        Color startColor, endColor;
        std::string layer;
        int order = 0;
        std::string mask;
    };
    enum class AnimatorKind { NONE, PLAIN, POPUP, BUTTON, STRIPE };

    // The child's object name (the root's comes from the template path).
    std::string name;
    std::optional<Vector> position, rotation, scale;
    std::optional<Vec2> size;
    bool active = true;
    std::optional<SpritePart> sprite;
    std::optional<MaskPart> mask;
    std::optional<ImagePart> image;
    std::optional<TextPart> text;
    std::optional<ColliderPart> collider;
    std::optional<ParticlePart> particles;
    AnimatorKind animator = AnimatorKind::NONE;
    std::vector<ObjectTemplate> children;
};

// A copy of a template whose pictures are the store's sprites.
ObjectTemplate WithPictures(const ObjectTemplate& description, ResourceStore& resources);

// Gives an object, and children made for it, what the template describes.
void BuildObject(SceneService& scene, SceneObject& object, const ObjectTemplate& description);

} // namespace sprinkles
