/*
 * Turns prepared templates into live scene objects. WithPictures goes first, copying a template
 * and filling in the sprites of one store. BuildObject then sets the transform, size and active
 * state, adds the components and repeats this for the children. It reads only the sprite of a
 * picture, never its path, so the lookup has to be done by then.
 */
#include "platform/object_template.hpp"

#include "platform/resource_store.hpp"
#include "platform/scene_service.hpp"

namespace sprinkles {

namespace {

// An absent vector leaves the target alone, and one of two numbers keeps its z: (1, 2) over (0, 0,
// 5) gives (1, 2, 5).
void ApplyVector(const std::optional<ObjectTemplate::Vector>& vector, Vec3& target) {
    if (vector)
        target = {vector->value.x, vector->value.y, vector->hasZ ? vector->value.z : target.z};
}

// Copies the values of a part without asking whether the document gave them, so defaults must
// already be in the template.
void AddParts(SceneObject& object, const ObjectTemplate& t) {
    if (const auto& p = t.sprite) {
        auto* s = object.AddComponent<SpriteRenderer>();
        s->sprite = p->sprite.sprite;
        s->sortingLayer = p->layer;
        s->sortingOrder = p->order;
        s->maskGroup = p->mask;
        s->color = p->color;
        s->size = p->size;
    }
    if (const auto& p = t.mask) {
        auto* m = object.AddComponent<SpriteMask>();
        m->group = p->group;
        m->size = p->size;
    }
    if (const auto& p = t.image) {
        auto* i = object.AddComponent<UIImage>();
        i->sprite = p->sprite.sprite;
        i->color = p->color;
        i->fillMethod = p->fill;
        i->fillAmount = p->fillAmount;
        i->raycastTarget = p->raycast;
    }
    if (const auto& p = t.text) {
        auto* l = object.AddComponent<TextLabel>();
        l->text = p->text;
        l->fontSize = p->size;
        l->color = p->color;
        l->align = p->align;
        l->outline = p->outline;
        l->sortingLayer = p->layer;
        l->sortingOrder = p->order;
    }
    if (const auto& p = t.collider) {
        auto* b = object.AddComponent<BoxCollider>();
        b->size = p->size;
        b->offset = p->offset;
    }
    if (const auto& p = t.particles) {
        auto* e = object.AddComponent<ParticleEffect>();
        e->sprite = p->sprite.sprite;
        e->burst = p->burst;
        e->lifetime = p->lifetime;
        e->speed = p->speed;
        e->startSize = p->startSize;
        e->endSize = p->endSize;
        e->gravity = p->gravity;
        e->spreadDegrees = p->spread;
        e->radius = p->radius;
        e->startColor = p->startColor;
        e->endColor = p->endColor;
        e->sortingLayer = p->layer;
        e->sortingOrder = p->order;
        e->maskGroup = p->mask;
    }
    // PLAIN gets an Animator too, but no states are added to it here.
    if (t.animator != ObjectTemplate::AnimatorKind::NONE) {
        auto* a = object.AddComponent<Animator>();
        if (t.animator == ObjectTemplate::AnimatorKind::POPUP)
            Animator::AddPopupStates(*a);
        else if (t.animator == ObjectTemplate::AnimatorKind::BUTTON)
            Animator::AddButtonStates(*a);
        else if (t.animator == ObjectTemplate::AnimatorKind::STRIPE)
            Animator::AddStripeStates(*a);
    }
}

} // namespace

ObjectTemplate WithPictures(const ObjectTemplate& description, ResourceStore& resources) {
    ObjectTemplate t = description;
    const auto look = [&](ObjectTemplate::Picture& picture) {
        // A picture without a path is set to null, so the copy keeps no sprite from an earlier
        // lookup.
        picture.sprite = picture.path ? resources.LoadSprite(*picture.path) : nullptr;
    };
    if (t.sprite)
        look(t.sprite->sprite);
    if (t.image)
        look(t.image->sprite);
    if (t.particles)
        look(t.particles->sprite);
    // Replaces the children of the copy; the description passed in stays as it was.
    for (auto& child : t.children)
        child = WithPictures(child, resources);
    return t;
}

void BuildObject(SceneService& scene, SceneObject& object, const ObjectTemplate& t) {
    ApplyVector(t.position, object.localPosition);
    ApplyVector(t.rotation, object.localRotation);
    ApplyVector(t.scale, object.localScale);
    if (t.size)
        object.rectSize = *t.size;
    // Set before the components are added, so they join an object that already has its active
    // state.
    object.SetActive(t.active);
    AddParts(object, t);
    // Only children take their name from the template; the name of the object passed in is left
    // alone. The recursion ends at templates without children.
    for (const auto& child : t.children)
        BuildObject(scene, *scene.Create(child.name, &object), child);
}

} // namespace sprinkles
