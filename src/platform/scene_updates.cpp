// The per-frame step of the scene's components: Start and Update in a fixed order, and what the
// frame skipping of headless runs asks of them.
#include "platform/scene_service.hpp"

#include <algorithm>
#include <limits>

namespace sprinkles {

namespace {
// Position of a component among its object's components.
std::size_t IndexOnObject(const Component* component) {
    const auto& all = component->Object().Components();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].get() == component)
            return i;
    return all.size();
}

// The visiting order: by object creation, then by the order the components were added.
bool VisitedBefore(const Component* a, const Component* b) {
    const std::uint64_t idA = a->Object().Id(), idB = b->Object().Id();
    if (idA != idB)
        return idA < idB;
    return IndexOnObject(a) < IndexOnObject(b);
}
} // namespace

bool SceneService::Visitable(Component& c, std::uint64_t generation) {
    if (c.hiddenAt == generation)
        return false;
    if (!c.Object().ActiveInHierarchy()) {
        c.hiddenAt = generation;
        return false;
    }
    return c.Alive() && c.enabled;
}

void Component::PauseUpdates() {
    if (owner)
        owner->Scene().PauseUpdates(*this);
}

void Component::ResumeUpdates() {
    if (owner)
        owner->Scene().ResumeUpdates(*this);
}

void SceneService::UpdateList::Insert(Component* component) {
    // Most components come with a new object, whose place is at the end.
    const auto at = list.empty() || !VisitedBefore(component, list.back())
                        ? list.end()
                        : std::upper_bound(list.begin(), list.end(), component, VisitedBefore);
    const auto index = static_cast<std::size_t>(at - list.begin());
    if (walking && index <= cursor)
        ++cursor;
    list.insert(at, component);
}

void SceneService::ListForUpdates(Component& component) {
    // Nothing to start and nothing to step: most components (sprites, colliders, labels) never
    // take part in the per-frame step.
    if (!component.ownStart && component.noUpdate)
        return;
    // The per-frame list takes it once it has started: components waiting on inactive objects
    // would only be stepped over there every frame.
    starting.Insert(&component);
}

void SceneService::PauseUpdates(Component& component) {
    // Left in the list until the end of the step, so that a walk under way keeps its place.
    component.paused = true;
    updatesLeave = true;
}

void SceneService::ResumeUpdates(Component& component) {
    component.paused = false;
    if (component.listed || !component.Alive())
        return;
    updating.Insert(&component);
    component.listed = true;
}

void SceneService::UpdateComponents() {
    // Objects created during the step wait for the next frame; components added to existing
    // objects are visited when they land after the cursor.
    const std::uint64_t firstNew = nextId;
    if (!starting.list.empty()) {
        bool anyStarted = false;
        starting.walking = true;
        for (starting.cursor = 0; starting.cursor < starting.list.size(); ++starting.cursor) {
            Component& c = *starting.list[starting.cursor];
            if (c.started || !c.awoken || !Visitable(c, activityGeneration) || c.owner->Id() >= firstNew)
                continue;
            c.started = anyStarted = true;
            c.Start();
            // One that paused in its Start would leave the list again at the end of the step.
            if (!c.listed && c.Alive() && !c.paused) {
                updating.Insert(&c);
                c.listed = true;
            }
        }
        starting.walking = false;
        if (anyStarted)
            std::erase_if(starting.list, [](const Component* c) { return c->started; });
    }
    updating.walking = true;
    for (updating.cursor = 0; updating.cursor < updating.list.size(); ++updating.cursor) {
        Component& c = *updating.list[updating.cursor];
        if (!c.started || c.noUpdate || c.paused || !c.awoken || !Visitable(c, activityGeneration) ||
            c.owner->Id() >= firstNew)
            continue;
        c.Update();
        updatesLeave = updatesLeave || c.noUpdate;
    }
    updating.walking = false;
    if (!updatesLeave)
        return;
    updatesLeave = false;
    // Components without a per-frame step of their own have nothing left to do once started.
    std::erase_if(updating.list, [](Component* c) {
        const bool leaves = c->started && (c->noUpdate || c->paused);
        if (leaves)
            c->listed = false;
        return leaves;
    });
}

UpdateDemand SceneService::Demand() const {
    UpdateDemand demand{std::numeric_limits<double>::infinity(), false};
    const auto add = [&demand](const Component& c) {
        const UpdateDemand own = c.Demand();
        demand.quietSeconds = std::min(demand.quietSeconds, own.quietSeconds);
        demand.animating = demand.animating || own.animating;
    };
    // A Start of a class's own may do anything; one that starts with the base Start only begins
    // its Updates, which its Demand describes.
    for (Component* c : starting.list)
        if (!c->started && c->awoken && Visitable(*c, activityGeneration)) {
            if (c->ownStart)
                return {0, true};
            add(*c);
        }
    for (Component* c : updating.list) {
        if (!c->started || c->noUpdate || c->paused || !c->awoken || !Visitable(*c, activityGeneration))
            continue;
        add(*c);
        if (demand.quietSeconds <= 0 && demand.animating)
            break;
    }
    return demand;
}

void SceneService::StartQuietly() {
    bool anyStarted = false;
    for (Component* c : starting.list) {
        if (c->started || c->ownStart || !c->awoken || !Visitable(*c, activityGeneration))
            continue;
        c->started = anyStarted = true;
        c->Start();
        if (!c->listed && c->Alive() && !c->paused) {
            updating.Insert(c);
            c->listed = true;
        }
    }
    if (anyStarted)
        std::erase_if(starting.list, [](const Component* c) { return c->started; });
}

bool SceneService::FollowsAnimations() const {
    return std::any_of(updating.list.begin(), updating.list.end(), [this](Component* c) {
        return c->followsAnimations && c->started && !c->noUpdate && !c->paused && c->awoken &&
               Visitable(*c, activityGeneration);
    });
}

void SceneService::SkipFrames(int frames, float dt) {
    // Demand let the frames go only if every component waiting for the base Start was quiet.
    StartQuietly();
    for (Component* c : updating.list)
        if (c->started && !c->noUpdate && !c->paused && c->awoken && Visitable(*c, activityGeneration))
            c->SkipFrames(frames, dt);
}

} // namespace sprinkles
