#pragma once

#include "platform/scene_object.hpp"

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <unordered_map>
#include <vector>

namespace sprinkles {

class ResourceStore;
class Camera;
struct ObjectTemplate;

// Owns every scene object: creation from templates, lookup by name, deferred destruction,
// screens, sorting layers and hit tests.
class SceneService {
public:
    // Builds an object tree in code for a template path.
    using TemplateBuilder = std::function<void(SceneObject&)>;
    // Builds a whole screen.
    using ScreenBuilder = std::function<void(SceneService&)>;

    explicit SceneService(ResourceStore& resources);
    ~SceneService();

    // Creates an empty active object at the root (or under a parent, keeping local coordinates).
    SceneObject* Create(const std::string& name, SceneObject* parent = nullptr);
    // Creates an object from a template path, named after the template with "(Clone)" appended.
    // A missing template logs one line and gives an empty object of that name.
    SceneObject* Instantiate(const std::string& templatePath, SceneObject* parent = nullptr);
    // Same, at a world position.
    SceneObject* Instantiate(const std::string& templatePath, Vec3 position, SceneObject* parent = nullptr);
    // Registers a code-built template under a resource path (screens' popups, buttons, HUD parts).
    void RegisterTemplate(const std::string& templatePath, TemplateBuilder builder);
    // True when a code-built or file template exists for the path.
    bool HasTemplate(const std::string& templatePath) const;

    // Marks an object and everything under it dead at once; memory is freed at the end of the frame.
    // Destroying a dead object does nothing.
    void Destroy(SceneObject* object);
    // Destroys one component (dead at once, freed at the end of the frame).
    void Destroy(Component* component);
    // Destroys every object, also those that survive screen loads.
    void DestroyAll();
    // Frees what was destroyed this frame.
    void FreeDestroyed();

    // The first live, active object with this name, or null.
    SceneObject* Find(const std::string& name) const;
    // The first active object at a path "A/B/C": an object named A anywhere, then its children by
    // name; null when none is active.
    SceneObject* FindPath(const std::string& path) const;
    // Like Find, but also finds inactive objects.
    SceneObject* FindIncludingInactive(const std::string& name) const;
    // Every live object whose component of type T exists.
    template <class T> std::vector<T*> FindAll() const {
        std::vector<T*> found;
        for (const auto& o : objects)
            if (o->Alive())
                if (auto* c = o->GetComponent<T>())
                    found.push_back(c);
        return found;
    }
    // The root objects in order.
    const std::vector<SceneObject*>& Roots() const { return roots; }
    // Number of live objects.
    std::size_t LiveCount() const;

    // Registers a screen by name.
    void RegisterScreen(const std::string& name, ScreenBuilder builder);
    // Destroys every root that does not survive screen loads and builds the named screen.
    // Returns false (and logs) when no such screen exists.
    bool LoadScreen(const std::string& name);
    // The screen shown now.
    const std::string& CurrentScreen() const { return currentScreen; }

    // Sets the world sorting layers, bottom first.
    void SetSortingLayers(std::vector<std::string> names) { sortingLayers = std::move(names); }
    // Index of a sorting layer; unknown names sort with the first layer.
    int SortingLayerIndex(const std::string& name) const;

    // The main camera, or null.
    Camera* MainCamera() const;
    // The design screen size in pixels (720 x 1280).
    Vec2 ScreenSize() const { return {720, 1280}; }
    // Height of the drawn game area in real pixels (changes the texture set on small screens).
    int pixelHeight = 1280;

    // World objects with a collider under a world point, topmost first.
    std::vector<SceneObject*> HitTestWorld(Vec2 world) const;
    // The first of HitTestWorld's list that `accept` takes, when every object it may take lies in
    // `root`'s subtree: only that subtree is walked, and no list is built or sorted.
    SceneObject* TopHitWorldBelow(SceneObject& root, Vec2 world,
                                  const std::function<bool(const SceneObject&)>& accept) const;
    // Interface objects taking hits under a screen point (design pixels, origin bottom-left), topmost first.
    std::vector<SceneObject*> HitTestUI(Vec2 screen) const;
    // Delivers a pointer press to the topmost interface object and its parents; true when one took it.
    bool DispatchPointerDown(const PointerEvent& event);
    // Delivers a release to the object that took the press.
    void DispatchPointerUp(const PointerEvent& event);

    // Runs Start where due, then Update, on every active object (the per-frame step).
    void UpdateComponents();
    // What the per-frame step has to do in the coming frames: the shortest quiet time of the
    // components that update (0 while a Start is due), and whether any of them animates.
    UpdateDemand Demand() const;
    // Lets every updating component keep its clocks over frames that were skipped.
    void SkipFrames(int frames, float dt);
    // True while an updating component copies what animations moved in its SkipFrames.
    bool FollowsAnimations() const;
    // Takes a component out of the per-frame step (and the frame skipping's questions) until
    // ResumeUpdates: for one whose Update has nothing to do until something else wakes it.
    void PauseUpdates(Component& component);
    // Puts a paused component back into the per-frame step at the place it had.
    void ResumeUpdates(Component& component);
    // Calls a hook on every live component (application pause and quit).
    void ForEachComponent(const std::function<void(Component&)>& visit);

    // Called by SceneObject when it gains a component.
    void OnComponentAdded(Component& component);
    // Called by SceneObject when its root status changes.
    void OnParentChanged(SceneObject& object, SceneObject* oldParent);
    // Roots list, for sibling order of root objects.
    std::vector<SceneObject*>& MutableRoots() { return roots; }

    // Changes whenever an object's active flag or parent changes; cached activity is valid while
    // it stays the same.
    std::uint64_t ActivityGeneration() const { return activityGeneration; }
    // The counter behind ActivityGeneration, which objects read directly.
    const std::uint64_t& ActivityGenerationCounter() const { return activityGeneration; }
    // Tells the scene that some object's activity may have changed.
    void ActivityChanged() { ++activityGeneration; }

private:
    void KillTree(SceneObject* object);
    void CollectUIHits(SceneObject* object, Vec2 point, std::vector<SceneObject*>& hits) const;

    // What Instantiate builds a template path from, looked up once per path: the code-built
    // template, else the file's, and the name its objects get.
    struct TemplateSource {
        const TemplateBuilder* builder = nullptr;
        const ObjectTemplate* description = nullptr;
        std::string cloneName;
    };
    const TemplateSource& SourceOf(const std::string& templatePath);

    ResourceStore& resources;
    std::vector<std::unique_ptr<SceneObject>> objects;
    std::vector<SceneObject*> roots;
    std::vector<std::unique_ptr<Component>> deadComponents;
    std::map<std::string, TemplateBuilder> builders;
    // Emptied whenever a template is registered.
    std::unordered_map<std::string, TemplateSource> sources;
    std::map<std::string, ScreenBuilder> screens;
    std::vector<std::string> sortingLayers{"Default"};
    std::string currentScreen;
    std::vector<Component*> pendingAwake;
    // Every camera component added and not yet freed, so that finding the main one does not walk
    // every object.
    std::vector<Camera*> cameras;
    // Components in the order the per-frame step visits them: by object creation, then by the
    // order they were added to their object. Dense, so that a frame does not walk every object.
    struct UpdateList {
        std::vector<Component*> list;
        // The entry being visited while a pass walks the list.
        std::size_t cursor = 0;
        bool walking = false;
        // Adds a component at its place; an entry added at or before the cursor moves it along.
        void Insert(Component* component);
    };
    // True for a component that the step may visit now (alive, switched on, on an active object);
    // notes on it the generation in which its object was found inactive.
    static bool Visitable(Component& component, std::uint64_t generation);
    // Lists a component that was just added, for its Start and its Update.
    void ListForUpdates(Component& component);
    // Starts, inside skipped frames, the components waiting for the base Start (which does
    // nothing): their Updates begin as they would have in the first of those frames.
    void StartQuietly();
    // Components whose Start has not run yet.
    UpdateList starting;
    // Components that may still need Start or Update.
    UpdateList updating;
    int buildDepth = 0;
    std::uint64_t nextId = 1;
    std::uint64_t activityGeneration = 1;
    bool anyDead = false;
    // A component paused or found without a per-frame step of its own: the end of the next step
    // takes it out of the list.
    bool updatesLeave = false;
    // A live object was put under a destroyed parent; a component was destroyed on its own.
    bool adoptedByDead = false;
    bool componentsDead = false;
    // The smallest id among the objects that died, or that lost a component, since the last
    // FreeDestroyed.
    std::uint64_t firstDeadId = std::numeric_limits<std::uint64_t>::max();
    Ref<SceneObject> pressedObject;
};

// Canvas coordinates (centre origin, y up) of a screen point in design pixels (origin bottom-left).
inline Vec2 ScreenToCanvas(Vec2 screen) {
    return {screen.x - 360.f, screen.y - 640.f};
}

} // namespace sprinkles
