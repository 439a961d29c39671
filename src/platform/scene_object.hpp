#pragma once

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/ref.hpp"

#include <memory>
#include <string>
#include <vector>

namespace sprinkles {

class SceneService;
class Canvas;

// A node of the scene tree: a name, an active flag, a local transform, children and components.
class SceneObject : public Tracked {
public:
    // The components of an object, in the order they were added.
    using ComponentList = std::vector<std::unique_ptr<Component>, PoolAllocator<std::unique_ptr<Component>>>;

    SceneObject(SceneService& scene, std::string name, std::uint64_t id);
    ~SceneObject() override;

    // The object's name; found again by SceneService::Find.
    std::string name;
    // Position relative to the parent (world units in the world, design pixels under a canvas).
    Vec3 localPosition;
    // Euler angles in degrees; only z turns a 2D picture.
    Vec3 localRotation;
    // Scale relative to the parent.
    Vec3 localScale{1, 1, 1};
    // Size of the interface rectangle (design pixels), centred on the position.
    Vec2 rectSize{100, 100};
    // Kept when another screen is loaded.
    bool dontDestroyOnLoad = false;

    // The scene this object lives in.
    SceneService& Scene() const { return scene; }
    // Creation order, unique for the run.
    std::uint64_t Id() const { return id; }

    // The parent, or null for a root object.
    SceneObject* Parent() const { return parent; }
    // Children in drawing order.
    const std::vector<SceneObject*>& Children() const { return children; }
    // Moves the object under a new parent (null: to the root); keepWorld keeps its world position.
    void SetParent(SceneObject* newParent, bool keepWorld = true);
    // Index among the parent's children (or among the roots).
    int SiblingIndex() const;
    // Moves the object to an index among its siblings.
    void SetSiblingIndex(int index);
    // Moves the object to the front (drawn first).
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // Moves the object to the back (drawn last, on top).
    void SetAsLastSibling();
    // The direct child with this name, or a path "a/b" of names; null when absent.
    SceneObject* FindChild(const std::string& path) const;

    // The object's own active flag.
    bool ActiveSelf() const { return active; }
    // True when the object and all its parents are active.
    bool ActiveInHierarchy() const {
        if (activeCacheGeneration != *activityGeneration)
            RefreshActivity();
        return activeCache && Alive();
    }
    // Switches the object on or off.
    void SetActive(bool value);

    // Local transform as a matrix.
    Affine LocalMatrix() const;
    // Transform from this object's space to its root's space (world, or canvas for interface objects).
    Affine WorldMatrix() const;
    // Position in world (or canvas) space.
    Vec3 Position() const;
    // Moves the object to a world (or canvas) position.
    void SetPosition(Vec3 world);
    // Product of the scales up to the root.
    Vec3 LossyScale() const;
    // The canvas this object is drawn on, or null for a world object.
    Canvas* OwningCanvas() const;

    // Adds a component; its Awake runs now, or after the template that is being built.
    template <class T, class... Args> T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Component& base = *raw;
        base.ownStart = !KeepsBaseStart<T>;
        base.noUpdate = KeepsBaseUpdate<T>;
        Attach(std::move(component));
        return raw;
    }
    // The first live component of type T, or null.
    template <class T> T* GetComponent() const {
        for (const auto& c : components)
            if (c->Alive())
                if (auto* t = ComponentAs<T>(c.get()))
                    return t;
        return nullptr;
    }
    // The first component of type T on this object or below it.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (auto* t = GetComponent<T>())
            return t;
        for (auto* child : children)
            if (includeInactive || child->ActiveSelf())
                if (auto* t = child->GetComponentInChildren<T>(includeInactive))
                    return t;
        return nullptr;
    }
    // Every component of type T on this object and below it, depth first.
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectComponents(found, includeInactive);
        return found;
    }
    // All components, in the order they were added.
    const ComponentList& Components() const { return components; }

private:
    friend class SceneService;
    void Attach(std::unique_ptr<Component> component);
    void RefreshActivity() const;
    template <class T> void CollectComponents(std::vector<T*>& found, bool includeInactive) const {
        for (const auto& c : components)
            if (c->Alive())
                if (auto* t = ComponentAs<T>(c.get()))
                    found.push_back(t);
        for (auto* child : children)
            if (includeInactive || child->ActiveSelf())
                child->CollectComponents(found, includeInactive);
    }

    SceneService& scene;
    std::uint64_t id;
    bool active = true;
    // OwningCanvas's answer, valid while neither the scene's activity generation (parents, canvases
    // added) nor the count of destroyed objects moves.
    mutable Canvas* canvasCache = nullptr;
    mutable std::uint64_t canvasCacheGeneration = 0;
    mutable std::uint64_t canvasCacheDeaths = 0;
    // ActiveInHierarchy's answer for the parents, valid for one activity generation of the scene
    // (the scene's counter, read through a pointer so that the question stays inline).
    const std::uint64_t* activityGeneration;
    mutable bool activeCache = false;
    mutable std::uint64_t activeCacheGeneration = 0;
    SceneObject* parent = nullptr;
    std::vector<SceneObject*> children;
    ComponentList components;
};

} // namespace sprinkles
