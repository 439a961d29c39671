#include "platform/scene_service.hpp"

#include "platform/components.hpp"
#include "platform/log.hpp"
#include "platform/object_template.hpp"
#include "platform/resource_store.hpp"

#include <algorithm>
#include <limits>
#include <optional>

namespace sprinkles {

SceneService::SceneService(ResourceStore& store) : resources(store) {}

SceneService::~SceneService() {
    DestroyAll();
    FreeDestroyed();
}

SceneObject* SceneService::Create(const std::string& name, SceneObject* parent) {
    auto object = std::make_unique<SceneObject>(*this, name, nextId++);
    SceneObject* raw = object.get();
    objects.push_back(std::move(object));
    if (!parent) {
        roots.push_back(raw);
        return raw;
    }
    // What SetParent(parent, false) does for an object that has no place yet.
    ActivityChanged();
    raw->parent = parent;
    parent->children.push_back(raw);
    if (!parent->Alive())
        anyDead = adoptedByDead = true;
    return raw;
}

void SceneService::RegisterTemplate(const std::string& path, TemplateBuilder builder) {
    builders[path] = std::move(builder);
    sources.clear();
}

bool SceneService::HasTemplate(const std::string& path) const {
    return builders.count(path) > 0 || resources.Resolve(path, {".json"}).has_value();
}

const SceneService::TemplateSource& SceneService::SourceOf(const std::string& path) {
    auto [it, added] = sources.try_emplace(path);
    TemplateSource& source = it->second;
    if (added) {
        const auto slash = path.find_last_of('/');
        source.cloneName = (slash == std::string::npos ? path : path.substr(slash + 1)) + "(Clone)";
        if (auto found = builders.find(path); found != builders.end())
            source.builder = &found->second;
        else
            source.description = resources.LoadObjectTemplate(path);
    }
    return source;
}

SceneObject* SceneService::Instantiate(const std::string& path, SceneObject* parent) {
    // Copied out: a builder that registers templates empties the table of sources.
    const TemplateSource& source = SourceOf(path);
    const TemplateBuilder* builder = source.builder;
    const ObjectTemplate* description = source.description;
    ++buildDepth;
    SceneObject* object = Create(source.cloneName, parent);
    if (builder)
        (*builder)(*object);
    else if (description)
        BuildObject(*this, *object, *description);
    else if (!resources.LoadTemplate(path))
        resources.ReportMissing("template", path);
    if (--buildDepth == 0) {
        // Awake runs once the whole tree exists and its fields are set, in creation order. An
        // Awake may build more, which gathers its own list meanwhile.
        auto pending = std::move(pendingAwake);
        pendingAwake.clear();
        for (auto* c : pending)
            if (c->Alive() && !c->awoken) {
                c->awoken = true;
                c->Awake();
            }
        // The list's memory serves the next build.
        if (pendingAwake.capacity() == 0) {
            pending.clear();
            pendingAwake = std::move(pending);
        }
    }
    return object;
}

SceneObject* SceneService::Instantiate(const std::string& path, Vec3 position, SceneObject* parent) {
    SceneObject* object = Instantiate(path, parent);
    object->SetPosition(position);
    return object;
}

void SceneService::OnComponentAdded(Component& component) {
    ListForUpdates(component);
    if (auto* camera = ComponentAs<Camera>(&component))
        cameras.push_back(camera);
    // Objects keep the canvas they are drawn on until the activity generation moves.
    if (ComponentAs<Canvas>(&component))
        ActivityChanged();
    if (buildDepth > 0) {
        pendingAwake.push_back(&component);
        return;
    }
    component.awoken = true;
    component.Awake();
}

void SceneService::OnParentChanged(SceneObject& object, SceneObject* oldParent) {
    if (!oldParent)
        std::erase(roots, &object);
    if (!object.Parent())
        roots.push_back(&object);
    else if (!object.Parent()->Alive())
        anyDead = adoptedByDead = true;
}

void SceneService::KillTree(SceneObject* object) {
    if (!object->Alive())
        return;
    object->MarkDead();
    firstDeadId = std::min(firstDeadId, object->Id());
    for (const auto& c : object->components)
        if (c->Alive()) {
            c->MarkDead();
            if (c->awoken)
                c->OnDestroy();
        }
    // Children may change while OnDestroy hooks run; walk a copy.
    const auto children = object->children;
    for (auto* child : children)
        KillTree(child);
}

void SceneService::Destroy(SceneObject* object) {
    if (!object || !object->Alive())
        return;
    anyDead = true;
    KillTree(object);
    if (object->parent)
        std::erase(object->parent->children, object);
    else
        std::erase(roots, object);
    object->parent = nullptr;
}

void SceneService::Destroy(Component* component) {
    if (!component || !component->Alive())
        return;
    anyDead = componentsDead = true;
    firstDeadId = std::min(firstDeadId, component->owner->Id());
    component->MarkDead();
    if (component->awoken)
        component->OnDestroy();
}

void SceneService::DestroyAll() {
    const auto copy = roots;
    for (auto* root : copy)
        Destroy(root);
}

void SceneService::FreeDestroyed() {
    if (!anyDead)
        return;
    anyDead = false;
    // An object moved under a parent after the parent was destroyed goes with it, as if it had
    // been there at the destruction; freeing the parent alone would leave it a dangling parent.
    for (bool more = adoptedByDead; more;) {
        more = false;
        for (auto& o : objects)
            if (o->Alive() && o->parent && !o->parent->Alive()) {
                KillTree(o.get());
                more = true;
            }
    }
    const auto dead = [](const Component* c) { return !c->Alive() || !c->owner->Alive(); };
    std::erase_if(starting.list, dead);
    std::erase_if(updating.list, dead);
    std::erase_if(cameras, [](const Camera* c) { return !c->Alive() || !c->Object().Alive(); });
    adoptedByDead = false;
    // Objects stay in creation order: those made before the first one that died are left alone,
    // and a level's long-lived objects (the screen, the board's cells) are not walked each time.
    const auto firstDead = static_cast<std::size_t>(
        std::lower_bound(objects.begin(), objects.end(), firstDeadId,
                         [](const auto& o, std::uint64_t id) { return o->Id() < id; }) -
        objects.begin());
    firstDeadId = std::numeric_limits<std::uint64_t>::max();
    objects.erase(std::remove_if(objects.begin() + static_cast<std::ptrdiff_t>(firstDead), objects.end(),
                                 [](const auto& o) { return !o->Alive(); }),
                  objects.end());
    // Live objects lose components only to a Destroy of the component itself.
    if (componentsDead)
        for (std::size_t k = firstDead; k < objects.size(); ++k)
            std::erase_if(objects[k]->components, [](const auto& c) { return !c->Alive(); });
    componentsDead = false;
}

SceneObject* SceneService::Find(const std::string& name) const {
    for (const auto& o : objects)
        if (o->name == name && o->ActiveInHierarchy())
            return o.get();
    return nullptr;
}

SceneObject* SceneService::FindPath(const std::string& path) const {
    const auto slash = path.find('/');
    const std::string first = path.substr(0, slash);
    for (const auto& o : objects) {
        if (o->name != first || !o->ActiveInHierarchy())
            continue;
        SceneObject* found = slash == std::string::npos ? o.get() : o->FindChild(path.substr(slash + 1));
        if (found && found->ActiveInHierarchy())
            return found;
    }
    return nullptr;
}

SceneObject* SceneService::FindIncludingInactive(const std::string& name) const {
    for (const auto& o : objects)
        if (o->name == name && o->Alive())
            return o.get();
    return nullptr;
}

std::size_t SceneService::LiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(objects.begin(), objects.end(), [](const auto& o) { return o->Alive(); }));
}

void SceneService::RegisterScreen(const std::string& name, ScreenBuilder builder) {
    screens[name] = std::move(builder);
}

bool SceneService::LoadScreen(const std::string& name) {
    auto it = screens.find(name);
    if (it == screens.end()) {
        Log("No screen named '" + name + "'");
        return false;
    }
    const auto copy = roots;
    for (auto* root : copy)
        if (!root->dontDestroyOnLoad)
            Destroy(root);
    currentScreen = name;
    it->second(*this);
    return true;
}

int SceneService::SortingLayerIndex(const std::string& name) const {
    auto it = std::find(sortingLayers.begin(), sortingLayers.end(), name);
    return it == sortingLayers.end() ? 0 : static_cast<int>(it - sortingLayers.begin());
}

Camera* SceneService::MainCamera() const {
    // The first active object, in creation order, whose first camera is a main one.
    Camera* found = nullptr;
    for (Camera* c : cameras) {
        const SceneObject& o = c->Object();
        if (!c->Alive() || !c->isMain || (found && found->Object().Id() <= o.Id()) ||
            !o.ActiveInHierarchy() || o.GetComponent<Camera>() != c)
            continue;
        found = c;
    }
    return found;
}

namespace {
// An object whose collider holds a world point, with what puts it above the others.
struct WorldHit {
    SceneObject* object;
    int layer, order;
    std::uint64_t id;
};

// True when `a` lies above `b`: the later sorting layer, the higher order, the later created.
bool Above(const WorldHit& a, const WorldHit& b) {
    if (a.layer != b.layer)
        return a.layer > b.layer;
    if (a.order != b.order)
        return a.order > b.order;
    return a.id > b.id;
}

// The object's hit when its enabled collider holds the world point (the object is known active).
std::optional<WorldHit> WorldHitOf(const SceneService& scene, SceneObject& o, Vec2 world) {
    auto* box = o.GetComponent<BoxCollider>();
    if (!box || !box->enabled)
        return std::nullopt;
    const Vec2 local = o.WorldMatrix().Inverse().Apply(world) - box->offset;
    if (std::fabs(local.x) > box->size.x / 2 || std::fabs(local.y) > box->size.y / 2)
        return std::nullopt;
    auto* sprite = o.GetComponent<SpriteRenderer>();
    return WorldHit{&o, sprite ? scene.SortingLayerIndex(sprite->sortingLayer) : 0,
                    sprite ? sprite->sortingOrder : 0, o.Id()};
}
} // namespace

std::vector<SceneObject*> SceneService::HitTestWorld(Vec2 world) const {
    std::vector<WorldHit> hits;
    for (const auto& o : objects)
        if (o->ActiveInHierarchy())
            if (const auto hit = WorldHitOf(*this, *o, world))
                hits.push_back(*hit);
    std::stable_sort(hits.begin(), hits.end(), Above);
    std::vector<SceneObject*> result;
    for (const auto& h : hits)
        result.push_back(h.object);
    return result;
}

SceneObject* SceneService::TopHitWorldBelow(SceneObject& root, Vec2 world,
                                            const std::function<bool(const SceneObject&)>& accept) const {
    if (!root.ActiveInHierarchy())
        return nullptr;
    std::optional<WorldHit> top;
    // Below an active root an object is active in the hierarchy exactly when it and every parent
    // up to the root are active and alive: a subtree that is not is skipped whole.
    const auto visit = [&](const auto& self, SceneObject& o) -> void {
        if (const auto hit = WorldHitOf(*this, o, world); hit && (!top || Above(*hit, *top)) && accept(o))
            top = hit;
        for (SceneObject* child : o.Children())
            if (child->ActiveSelf() && child->Alive())
                self(self, *child);
    };
    visit(visit, root);
    return top ? top->object : nullptr;
}

void SceneService::CollectUIHits(SceneObject* object, Vec2 point, std::vector<SceneObject*>& hits) const {
    if (!object->ActiveSelf() || !object->Alive())
        return;
    bool target = false;
    if (auto* image = object->GetComponent<UIImage>(); image && image->enabled && image->raycastTarget)
        target = true;
    for (const auto& c : object->components)
        if (c->Alive() && c->enabled && c->HandlesPointer())
            target = true;
    if (target) {
        const Vec2 local = object->WorldMatrix().Inverse().Apply(point);
        if (std::fabs(local.x) <= object->rectSize.x / 2 && std::fabs(local.y) <= object->rectSize.y / 2)
            hits.push_back(object);
    }
    for (auto* child : object->children)
        CollectUIHits(child, point, hits);
}

std::vector<SceneObject*> SceneService::HitTestUI(Vec2 screen) const {
    std::vector<std::pair<int, SceneObject*>> canvases;
    for (auto* root : roots)
        if (root->ActiveSelf())
            if (auto* canvas = root->GetComponent<Canvas>(); canvas && canvas->bannerStripHeight <= 0)
                canvases.emplace_back(canvas->sortOrder, root);
    std::stable_sort(canvases.begin(), canvases.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<SceneObject*> hits;
    const Vec2 point = ScreenToCanvas(screen);
    for (auto& [order, root] : canvases)
        CollectUIHits(root, point, hits);
    std::reverse(hits.begin(), hits.end());
    return hits;
}

bool SceneService::DispatchPointerDown(const PointerEvent& event) {
    const auto hits = HitTestUI(event.position);
    if (hits.empty())
        return false;
    // The topmost target takes the press; it bubbles up to the nearest object that handles it.
    for (SceneObject* o = hits.front(); o; o = o->parent) {
        bool handled = false;
        for (std::size_t i = 0; i < o->components.size(); ++i) {
            Component& c = *o->components[i];
            if (c.Alive() && c.enabled && c.HandlesPointer()) {
                c.OnPointerDown(event);
                handled = true;
            }
        }
        if (handled) {
            pressedObject = o;
            break;
        }
    }
    return true;
}

void SceneService::DispatchPointerUp(const PointerEvent& event) {
    SceneObject* o = pressedObject.Get();
    pressedObject.Reset();
    if (!o)
        return;
    for (std::size_t i = 0; i < o->components.size(); ++i) {
        Component& c = *o->components[i];
        if (c.Alive() && c.enabled && c.HandlesPointer())
            c.OnPointerUp(event);
    }
}

void SceneService::ForEachComponent(const std::function<void(Component&)>& visit) {
    const std::size_t count = objects.size();
    for (std::size_t i = 0; i < count && i < objects.size(); ++i)
        for (std::size_t k = 0; k < objects[i]->components.size(); ++k) {
            Component& c = *objects[i]->components[k];
            if (c.Alive() && c.awoken)
                visit(c);
        }
}

} // namespace sprinkles
