#include "platform/draw_list.hpp"

#include "platform/effect_pool.hpp"
#include "platform/scene_service.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace sprinkles {

namespace {

// Interface items are numbered after every world sorting layer.
constexpr int CANVAS_LAYERS = 1000;

Affine ScaleMatrix(float w, float h) {
    return {w, 0, 0, h, 0, 0};
}

// The clip of a masked picture: its group's area (none when the group has no mask).
ClipArea ClipOf(const MaskAreas& masks, const std::string& group) {
    auto it = masks.find(group);
    return it == masks.end() ? ClipArea{} : ClipArea{it->second};
}

// Where a world item goes in the drawing order; every item has its own (object id, then its place
// among the object's items), so a plain sort gives the one order.
struct WorldKey {
    int layer;
    int order;
    std::uint64_t id;
    int sub;
    std::uint32_t index;

    bool operator<(const WorldKey& o) const {
        if (layer != o.layer)
            return layer < o.layer;
        if (order != o.order)
            return order < o.order;
        if (id != o.id)
            return id < o.id;
        return sub < o.sub;
    }
};

// A masked item whose clip waits for every mask of its group: a world picture may be masked by
// an interface mask and the other way round, so the areas are known only once the scene is read.
struct PendingClip {
    std::vector<DrawItem>* items;
    std::size_t index;
    const std::string* group;
};

// What one walk over the scene gathers: the world's items with their sorting keys, the masks'
// rectangles and the items waiting for their clip. Each object is visited once.
struct Collected {
    const SceneService& scene;
    std::vector<DrawItem> world;
    std::vector<WorldKey> keys;
    MaskRects masks;
    std::vector<PendingClip> clips;

    void AddWorld(const std::string& sortingLayer, int order, std::uint64_t id, int sub, DrawItem&& item,
                  const std::string& maskGroup) {
        if (!maskGroup.empty())
            clips.push_back({&world, world.size(), &maskGroup});
        keys.push_back({scene.SortingLayerIndex(sortingLayer), order, id, sub,
                        static_cast<std::uint32_t>(world.size())});
        world.push_back(std::move(item));
    }

    void AddCanvas(std::vector<DrawItem>& out, DrawItem&& item, const std::string& maskGroup) {
        if (!maskGroup.empty())
            clips.push_back({&out, out.size(), &maskGroup});
        out.push_back(std::move(item));
    }
};

// The placement of an object's items, worked out only for an object that draws something (most
// containers draw nothing).
class LazyPlace {
public:
    LazyPlace(const SceneObject& o, const Affine& view) : object(o), view(view) {}
    const Affine& operator()() {
        if (!known) {
            m = view * object.WorldMatrix();
            known = true;
        }
        return m;
    }

private:
    const SceneObject& object;
    const Affine& view;
    Affine m;
    bool known = false;
};

DrawItem TextItem(const TextLabel& label, const Affine& m, float unitsToPixels) {
    DrawItem item;
    item.kind = DrawItem::Kind::TEXT;
    item.transform = m;
    item.color = label.color;
    item.text = label.text;
    item.fontSize = label.fontSize * unitsToPixels;
    item.align = label.align;
    item.bold = label.bold;
    item.outline = label.outline;
    item.outlineColor = label.outlineColor;
    return item;
}

DrawItem ParticleItem(const ParticleEffect& p, const ParticleEffect::Particle& particle, const Affine& m) {
    DrawItem item;
    item.sprite = p.sprite;
    item.color = particle.color;
    item.transform = m * Affine::Trs(particle.position, particle.angle, {particle.size, particle.size, 1});
    return item;
}

void CollectWorld(Collected& out, const SceneObject& o, const Affine& view) {
    if (!o.ActiveSelf() || !o.Alive() || o.GetComponent<Canvas>())
        return;
    LazyPlace world(o, view);
    int sub = 0;
    for (const auto& c : o.Components()) {
        if (!c->Alive() || !c->enabled)
            continue;
        if (auto* s = dynamic_cast<const SpriteRenderer*>(c.get()); s && s->sprite && s->color.a > 0) {
            const Vec2 size = s->DrawSize();
            DrawItem item;
            item.sprite = s->sprite;
            item.transform = world() * ScaleMatrix(size.x, size.y);
            item.color = s->color;
            out.AddWorld(s->sortingLayer, s->sortingOrder, o.Id(), sub++, std::move(item), s->maskGroup);
        } else if (auto* t = dynamic_cast<const TextLabel*>(c.get()); t && !t->text.empty()) {
            // World text sizes are given as if 100 pixels made a unit.
            out.AddWorld(t->sortingLayer, t->sortingOrder, o.Id(), sub++,
                         TextItem(*t, world() * ScaleMatrix(0.01f, 0.01f), 1), {});
        } else if (auto* p = dynamic_cast<const ParticleEffect*>(c.get()); p && p->sprite) {
            for (const auto& particle : p->Particles())
                if (particle.age < particle.life)
                    out.AddWorld(p->sortingLayer, p->sortingOrder, o.Id(), sub++,
                                 ParticleItem(*p, particle, world()), p->maskGroup);
        } else if (auto* mask = dynamic_cast<const SpriteMask*>(c.get())) {
            out.masks[mask->group].push_back(MaskBounds(world(), mask->size));
        }
    }
    for (auto* child : o.Children())
        CollectWorld(out, *child, view);
}

void CollectCanvas(Collected& collected, const SceneObject& o, const Affine& view,
                   std::vector<DrawItem>& out) {
    if (!o.ActiveSelf() || !o.Alive())
        return;
    LazyPlace m(o, view);
    for (const auto& c : o.Components()) {
        if (!c->Alive() || !c->enabled)
            continue;
        if (auto* image = dynamic_cast<const UIImage*>(c.get());
            image && image->color.a > 0 && image->sprite) {
            Vec2 size = o.rectSize;
            if (image->preserveAspect && !image->sprite->solid) {
                const float aspect = static_cast<float>(image->sprite->width) / image->sprite->height;
                if (size.x / size.y > aspect)
                    size.x = size.y * aspect;
                else
                    size.y = size.x / aspect;
            }
            DrawItem item;
            item.sprite = image->sprite;
            item.transform = m() * ScaleMatrix(size.x, size.y);
            item.color = image->color;
            item.fillAmount = image->fillAmount;
            item.fillMethod = image->fillMethod;
            out.push_back(std::move(item));
        } else if (auto* t = dynamic_cast<const TextLabel*>(c.get());
                   t && !t->text.empty() && t->color.a > 0) {
            DrawItem item = TextItem(*t, m(), 1);
            // The label's box width lets the renderer align inside the rectangle.
            item.boxWidth = o.rectSize.x;
            out.push_back(std::move(item));
        } else if (auto* s = dynamic_cast<const SpriteRenderer*>(c.get()); s && s->sprite && s->color.a > 0) {
            DrawItem item;
            item.sprite = s->sprite;
            item.transform = m() * ScaleMatrix(o.rectSize.x, o.rectSize.y);
            item.color = s->color;
            collected.AddCanvas(out, std::move(item), s->maskGroup);
        } else if (auto* p = dynamic_cast<const ParticleEffect*>(c.get()); p && p->sprite) {
            // Interface effects (the win popup's star bursts) are sized in canvas pixels.
            for (const auto& particle : p->Particles())
                if (particle.age < particle.life)
                    collected.AddCanvas(out, ParticleItem(*p, particle, m()), p->maskGroup);
        } else if (auto* mask = dynamic_cast<const SpriteMask*>(c.get())) {
            collected.masks[mask->group].push_back(MaskBounds(m(), o.rectSize));
        }
    }
    for (auto* child : o.Children())
        CollectCanvas(collected, *child, view, out);
}

// The world's items in drawing order, each told its sorting layer.
void MoveWorldItems(Collected& collected, std::vector<DrawItem>& out) {
    std::sort(collected.keys.begin(), collected.keys.end());
    out.reserve(out.size() + collected.keys.size());
    for (const WorldKey& key : collected.keys) {
        out.push_back(std::move(collected.world[key.index]));
        out.back().layer = key.layer;
    }
}

} // namespace

DrawList BuildDrawList(const SceneService& scene) {
    DrawList list;
    Collected collected{scene, {}, {}, {}, {}};
    const Camera* camera = scene.MainCamera();
    Affine view;
    if (camera) {
        const Vec3 eye = camera->Object().Position();
        const float ppu = camera->PixelsPerUnit();
        view = {ppu, 0, 0, -ppu, 360.f - eye.x * ppu, 640.f + eye.y * ppu};
        list.clearColor = camera->background;
        for (auto* root : scene.Roots())
            CollectWorld(collected, *root, view);
    }
    std::vector<std::pair<int, const SceneObject*>> canvases;
    for (auto* root : scene.Roots())
        if (root->ActiveSelf())
            if (auto* canvas = root->GetComponent<Canvas>())
                canvases.emplace_back(canvas->sortOrder, root);
    std::stable_sort(canvases.begin(), canvases.end(), [](auto& a, auto& b) { return a.first < b.first; });
    // The interface's items go after the world's, which are placed once they are sorted.
    std::vector<DrawItem> interface;
    const Affine canvasView{1, 0, 0, -1, 360, 640};
    int canvasLayer = CANVAS_LAYERS;
    for (auto& [order, root] : canvases) {
        const float strip = root->GetComponent<Canvas>()->bannerStripHeight;
        if (strip <= 0) {
            const std::size_t first = interface.size();
            CollectCanvas(collected, *root, canvasView, interface);
            for (std::size_t k = first; k < interface.size(); ++k)
                interface[k].layer = canvasLayer;
            ++canvasLayer;
            continue;
        }
        list.bannerHeight = std::max(list.bannerHeight, strip);
        CollectCanvas(collected, *root, Affine{1, 0, 0, -1, 360, 1280.f + strip * 0.5f}, list.banner);
    }
    // Every mask is known now: the masked items get their group's area.
    const MaskAreas masks = AreasOf(collected.masks);
    for (const PendingClip& pending : collected.clips)
        (*pending.items)[pending.index].clip = ClipOf(masks, *pending.group);
    list.items.reserve(collected.keys.size() + interface.size());
    MoveWorldItems(collected, list.items);
    std::move(interface.begin(), interface.end(), std::back_inserter(list.items));
    return list;
}

Placement Decompose(const Affine& m) {
    Placement p;
    p.center = {m.tx, m.ty};
    // Screen space flips y, so an unflipped picture has a negative determinant.
    p.width = std::sqrt(m.a * m.a + m.b * m.b);
    p.height = std::sqrt(m.c * m.c + m.d * m.d);
    p.angleDegrees = std::atan2(m.b, m.a) * 180.f / 3.14159265f;
    const float det = m.a * m.d - m.b * m.c;
    p.flipY = det > 0;
    return p;
}

} // namespace sprinkles
