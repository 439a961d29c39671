#include "platform/scene_object.hpp"

#include "platform/components.hpp"
#include "platform/scene_service.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <sstream>

namespace sprinkles {

SceneObject::SceneObject(SceneService& owner, std::string objectName, std::uint64_t objectId)
    : name(std::move(objectName)), scene(owner), id(objectId),
      activityGeneration(&owner.ActivityGenerationCounter()) {}

SceneObject::~SceneObject() = default;

void SceneObject::Attach(std::unique_ptr<Component> component) {
    component->owner = this;
    // Most objects get a few components; one block for them instead of growing it one by one.
    if (components.empty())
        components.reserve(4);
    Component& ref = *component;
    components.push_back(std::move(component));
    scene.OnComponentAdded(ref);
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorld) {
    if (newParent == parent || newParent == this)
        return;
    scene.ActivityChanged();
    // Position is the world matrix's translation and SetPosition goes back through the new
    // parent's inverse, bit for bit as the whole matrices would, at a fraction of the cost.
    const Vec3 world = keepWorld ? Position() : Vec3{};
    const Vec3 worldScale = keepWorld ? LossyScale() : Vec3{};
    SceneObject* old = parent;
    if (parent)
        std::erase(parent->children, this);
    parent = newParent;
    if (parent)
        parent->children.push_back(this);
    scene.OnParentChanged(*this, old);
    if (keepWorld) {
        const float depth = localPosition.z;
        SetPosition(world);
        localPosition.z = depth;
        const Vec3 parentScale = parent ? parent->LossyScale() : Vec3{1, 1, 1};
        auto safe = [](float a, float b) { return b == 0 ? a : a / b; };
        localScale = {safe(worldScale.x, parentScale.x), safe(worldScale.y, parentScale.y), localScale.z};
    }
}

int SceneObject::SiblingIndex() const {
    const auto& list = parent ? parent->children : scene.Roots();
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void SceneObject::SetSiblingIndex(int index) {
    auto& list = parent ? parent->children : scene.MutableRoots();
    std::erase(list, this);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void SceneObject::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}

SceneObject* SceneObject::FindChild(const std::string& path) const {
    std::istringstream parts(path);
    std::string part;
    const SceneObject* at = this;
    while (std::getline(parts, part, '/')) {
        const SceneObject* found = nullptr;
        for (auto* child : at->children)
            if (child->Alive() && child->name == part) {
                found = child;
                break;
            }
        if (!found)
            return nullptr;
        at = found;
    }
    return const_cast<SceneObject*>(at);
}

void SceneObject::RefreshActivity() const {
    // The frame loop asks ActiveInHierarchy for every component of every object: walk the parents
    // once per change of activity anywhere in the scene, not once per question.
    activeCache = active && (!parent || parent->ActiveInHierarchy());
    activeCacheGeneration = *activityGeneration;
}

void SceneObject::SetActive(bool value) {
    if (active == value)
        return;
    active = value;
    scene.ActivityChanged();
}

Affine SceneObject::LocalMatrix() const {
    return Affine::Trs(localPosition, localRotation.z, localScale);
}

Affine SceneObject::WorldMatrix() const {
    Affine m = LocalMatrix();
    for (const SceneObject* o = parent; o; o = o->parent)
        m = o->LocalMatrix() * m;
    return m;
}

namespace {
// True for a transform that moves, turns and scales nothing, with each zero a positive one: its
// matrix is then {1, +0, -0, 1, +0, +0}, and so is the product of several (a board and its cells).
// The bits of a float (+0 and 1 each have one pattern), compared as integers.
std::uint32_t Bits(float v) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

// The bits of a vector's x and y together: one load and one comparison for the pair.
std::uint64_t PairBits(const Vec3& v) {
    static_assert(offsetof(Vec3, y) == offsetof(Vec3, x) + sizeof(float));
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v.x, sizeof bits);
    return bits;
}

bool PlainIdentity(const SceneObject& o) {
    constexpr std::uint64_t ONES = 0x3f8000003f800000;
    return (PairBits(o.localPosition) | Bits(o.localRotation.z)) == 0 && PairBits(o.localScale) == ONES;
}

bool PlainIdentityChain(const SceneObject* o) {
    for (; o; o = o->Parent())
        if (!PlainIdentity(*o))
            return false;
    return true;
}
} // namespace

Vec3 SceneObject::Position() const {
    // Only the world matrix's translation: each parent's local transform applied to the point is
    // the same arithmetic as that column of the product, without the rest of it.
    float x = localPosition.x, y = localPosition.y, z = localPosition.z;
    for (const SceneObject* o = parent; o; o = o->parent) {
        float nextX = 0;
        if (PlainIdentity(*o)) {
            // The same operations with the plain matrix's entries (only the products by 1 left
            // out): a negative zero becomes a positive one, as through the whole matrix.
            nextX = x + -0.f * y + 0.f;
            y = 0.f * x + y + 0.f;
        } else {
            const Affine m = o->LocalMatrix();
            nextX = m.a * x + m.c * y + m.tx;
            y = m.b * x + m.d * y + m.ty;
        }
        x = nextX;
        z += o->localPosition.z;
    }
    return {x, y, z};
}

void SceneObject::SetPosition(Vec3 world) {
    if (parent && PlainIdentityChain(parent)) {
        // Parents that move nothing (a board and its cells): the inverse of their plain matrix is
        // {1, -0, +0, 1, -0, -0}; these are the general path's operations with it.
        float parentZ = 0;
        for (const SceneObject* o = parent; o; o = o->parent)
            parentZ += o->localPosition.z;
        localPosition = {world.x + 0.f * world.y + -0.f, -0.f * world.x + world.y + -0.f, world.z - parentZ};
        return;
    }
    // The parent's world matrix and depth in one walk up the tree.
    Affine parentWorld;
    float parentZ = 0;
    if (parent) {
        parentWorld = parent->LocalMatrix();
        parentZ += parent->localPosition.z;
        for (const SceneObject* o = parent->parent; o; o = o->parent) {
            parentWorld = o->LocalMatrix() * parentWorld;
            parentZ += o->localPosition.z;
        }
    }
    const Vec2 local = parentWorld.Inverse().Apply({world.x, world.y});
    localPosition = {local.x, local.y, world.z - parentZ};
}

Vec3 SceneObject::LossyScale() const {
    Vec3 s = localScale;
    for (const SceneObject* o = parent; o; o = o->parent)
        s = {s.x * o->localScale.x, s.y * o->localScale.y, s.z * o->localScale.z};
    return s;
}

Canvas* SceneObject::OwningCanvas() const {
    // Anchors ask this every frame; only a new parent, a new canvas or a destruction changes it.
    const std::uint64_t deaths = Tracked::Deaths();
    if (canvasCacheGeneration == *activityGeneration && canvasCacheDeaths == deaths)
        return canvasCache;
    canvasCache = nullptr;
    for (const SceneObject* o = this; o && !canvasCache; o = o->parent)
        canvasCache = o->GetComponent<Canvas>();
    canvasCacheGeneration = *activityGeneration;
    canvasCacheDeaths = deaths;
    return canvasCache;
}

} // namespace sprinkles
