#include "platform/draw_list.hpp"

#include "platform/effect_pool.hpp"
#include "platform/scene_service.hpp"

#include <algorithm>
#include <cmath>

namespace sprinkles {

namespace {

// Interface items are numbered after every world sorting layer.
constexpr int CANVAS_LAYERS = 1000;

Affine ScaleMatrix(float w, float h) {
    return {w, 0, 0, h, 0, 0};
}

struct WorldEntry {
    int layer;
    int order;
    std::uint64_t id;
    int sub;
    DrawItem item;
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

void CollectWorld(const SceneService& scene, const SceneObject& o, const Affine& view,
                  std::vector<WorldEntry>& out) {
    if (!o.ActiveSelf() || !o.Alive() || o.GetComponent<Canvas>())
        return;
    const Affine world = view * o.WorldMatrix();
    int sub = 0;
    for (const auto& c : o.Components()) {
        if (!c->Alive() || !c->enabled)
            continue;
        if (auto* s = dynamic_cast<const SpriteRenderer*>(c.get()); s && s->sprite && s->color.a > 0) {
            const Vec2 size = s->DrawSize();
            DrawItem item;
            item.sprite = s->sprite;
            item.transform = world * ScaleMatrix(size.x, size.y);
            item.color = s->color;
            out.push_back({scene.SortingLayerIndex(s->sortingLayer), s->sortingOrder, o.Id(), sub++, item});
        } else if (auto* t = dynamic_cast<const TextLabel*>(c.get()); t && !t->text.empty()) {
            // World text sizes are given as if 100 pixels made a unit.
            out.push_back({scene.SortingLayerIndex(t->sortingLayer), t->sortingOrder, o.Id(), sub++,
                           TextItem(*t, world * ScaleMatrix(0.01f, 0.01f), 1)});
        } else if (auto* p = dynamic_cast<const ParticleEffect*>(c.get()); p && p->sprite) {
            for (const auto& particle : p->Particles()) {
                if (particle.age >= particle.life)
                    continue;
                DrawItem item;
                item.sprite = p->sprite;
                item.color = particle.color;
                item.transform =
                    world * Affine::Trs(particle.position, particle.angle, {particle.size, particle.size, 1});
                out.push_back(
                    {scene.SortingLayerIndex(p->sortingLayer), p->sortingOrder, o.Id(), sub++, item});
            }
        }
    }
    for (auto* child : o.Children())
        CollectWorld(scene, *child, view, out);
}

void CollectCanvas(const SceneObject& o, const Affine& view, std::vector<DrawItem>& out) {
    if (!o.ActiveSelf() || !o.Alive())
        return;
    const Affine m = view * o.WorldMatrix();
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
            item.transform = m * ScaleMatrix(size.x, size.y);
            item.color = image->color;
            item.fillAmount = image->fillAmount;
            item.fillMethod = image->fillMethod;
            out.push_back(item);
        } else if (auto* t = dynamic_cast<const TextLabel*>(c.get());
                   t && !t->text.empty() && t->color.a > 0) {
            DrawItem item = TextItem(*t, m, 1);
            // The label's box width lets the renderer align inside the rectangle.
            item.boxWidth = o.rectSize.x;
            out.push_back(item);
        } else if (auto* s = dynamic_cast<const SpriteRenderer*>(c.get()); s && s->sprite && s->color.a > 0) {
            DrawItem item;
            item.sprite = s->sprite;
            item.transform = m * ScaleMatrix(o.rectSize.x, o.rectSize.y);
            item.color = s->color;
            out.push_back(item);
        } else if (auto* p = dynamic_cast<const ParticleEffect*>(c.get()); p && p->sprite) {
            // Interface effects (the win popup's star bursts) are sized in canvas pixels.
            for (const auto& particle : p->Particles())
                if (particle.age < particle.life) {
                    DrawItem burst;
                    burst.sprite = p->sprite;
                    burst.color = particle.color;
                    burst.transform =
                        m * Affine::Trs(particle.position, particle.angle, {particle.size, particle.size, 1});
                    out.push_back(burst);
                }
        }
    }
    for (auto* child : o.Children())
        CollectCanvas(*child, view, out);
}

} // namespace

DrawList BuildDrawList(const SceneService& scene) {
    DrawList list;
    if (const Camera* camera = scene.MainCamera()) {
        list.clearColor = camera->background;
        const Vec3 eye = camera->Object().Position();
        const float ppu = camera->PixelsPerUnit();
        const Affine view{ppu, 0, 0, -ppu, 360.f - eye.x * ppu, 640.f + eye.y * ppu};
        std::vector<WorldEntry> world;
        for (auto* root : scene.Roots())
            CollectWorld(scene, *root, view, world);
        std::stable_sort(world.begin(), world.end(), [](const WorldEntry& a, const WorldEntry& b) {
            if (a.layer != b.layer)
                return a.layer < b.layer;
            if (a.order != b.order)
                return a.order < b.order;
            if (a.id != b.id)
                return a.id < b.id;
            return a.sub < b.sub;
        });
        for (auto& e : world) {
            e.item.layer = e.layer;
            list.items.push_back(std::move(e.item));
        }
    }
    std::vector<std::pair<int, const SceneObject*>> canvases;
    for (auto* root : scene.Roots())
        if (root->ActiveSelf())
            if (auto* canvas = root->GetComponent<Canvas>())
                canvases.emplace_back(canvas->sortOrder, root);
    std::stable_sort(canvases.begin(), canvases.end(), [](auto& a, auto& b) { return a.first < b.first; });
    const Affine canvasView{1, 0, 0, -1, 360, 640};
    int canvasLayer = CANVAS_LAYERS;
    for (auto& [order, root] : canvases) {
        const float strip = root->GetComponent<Canvas>()->bannerStripHeight;
        if (strip <= 0) {
            const std::size_t first = list.items.size();
            CollectCanvas(*root, canvasView, list.items);
            for (std::size_t k = first; k < list.items.size(); ++k)
                list.items[k].layer = canvasLayer;
            ++canvasLayer;
            continue;
        }
        list.bannerHeight = std::max(list.bannerHeight, strip);
        CollectCanvas(*root, Affine{1, 0, 0, -1, 360, 1280.f + strip * 0.5f}, list.banner);
    }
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
