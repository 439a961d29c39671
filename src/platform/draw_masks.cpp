// Mask areas: where the pictures of a mask group may show, as rectangles the renderer clips to.

#include "platform/draw_list.hpp"

#include "platform/scene_service.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace sprinkles {

namespace {

// Edges closer than this many pixels are one edge: neighbouring cells meet without a seam.
constexpr float SAME_EDGE = 0.5f;

using Span = std::pair<float, float>;

// The horizontal spans the rectangles cover over the whole band from y0 to y1, joined.
std::vector<Span> SpansOfBand(const std::vector<PixelRect>& rects, float y0, float y1) {
    // A rectangle takes part only if it covers the band from top to bottom. DisjointUnion cuts its
    // bands at the rectangles' own edges, and the tolerance allows for edges it merged because
    // they were nearly equal.
    std::vector<Span> spans;
    for (const PixelRect& r : rects)
        if (r.y <= y0 + SAME_EDGE && r.y + r.h >= y1 - SAME_EDGE)
            spans.emplace_back(r.x, r.x + r.w);
    // Ordered by left edge, a span can only touch the last joined one, so a single pass is enough.
    // The max below keeps a nested span from shortening it: 0 to 10, 2 to 5 and 10.3 to 20 become
    // 0 to 20.
    std::sort(spans.begin(), spans.end());
    std::vector<Span> joined;
    for (const Span& s : spans) {
        if (!joined.empty() && s.first <= joined.back().second + SAME_EDGE)
            joined.back().second = std::max(joined.back().second, s.second);
        else
            joined.push_back(s);
    }
    return joined;
}

// Comparing index by index works because both lists come sorted and joined from SpansOfBand.
bool SameSpans(const std::vector<Span>& a, const std::vector<Span>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t k = 0; k < a.size(); ++k)
        if (std::fabs(a[k].first - b[k].first) > SAME_EDGE ||
            std::fabs(a[k].second - b[k].second) > SAME_EDGE)
            return false;
    return true;
}

// The axis-aligned bounds of the unit square centred on the origin under a transform.
PixelRect Bounds(const Affine& m) {
    // All four corners are tried, since a rotation or a flipping view can make any of them the
    // outermost. A rotated square yields its enclosing box.
    float left = 1e30f, top = 1e30f, right = -1e30f, bottom = -1e30f;
    for (Vec2 corner : {Vec2{-0.5f, -0.5f}, Vec2{0.5f, -0.5f}, Vec2{-0.5f, 0.5f}, Vec2{0.5f, 0.5f}}) {
        const Vec2 p = m.Apply(corner);
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    return {left, top, right - left, bottom - top};
}

void CollectMasks(const SceneObject& o, const Affine& view, bool onCanvas, MaskRects& out) {
    // An inactive or dead object hides its whole subtree, not just its own masks.
    if (!o.ActiveSelf() || !o.Alive())
        return;
    const Affine m = view * o.WorldMatrix();
    for (const auto& c : o.Components())
        if (auto* mask = dynamic_cast<const SpriteMask*>(c.get()); mask && mask->Alive() && mask->enabled) {
            const Vec2 size = onCanvas ? o.rectSize : mask->size;
            out[mask->group].push_back(MaskBounds(m, size));
        }
    // A canvas below a world object is left out, because this walk would place it with the world
    // view. Below a canvas everything shares the canvas view.
    for (const SceneObject* child : o.Children())
        if (onCanvas || !child->GetComponent<Canvas>())
            CollectMasks(*child, view, onCanvas, out);
}

} // namespace

// Scales the unit square to the size first and places it second, so the size is in the object's
// own units.
PixelRect MaskBounds(const Affine& place, Vec2 size) {
    return Bounds(place * Affine{size.x, 0, 0, size.y, 0, 0});
}

MaskAreas AreasOf(const MaskRects& rects) {
    MaskAreas areas;
    for (const auto& [group, list] : rects)
        areas[group] = std::make_shared<const std::vector<PixelRect>>(DisjointUnion(list));
    return areas;
}

// Cuts the plane into horizontal bands and emits the joined spans of each, so the results never
// cover a spot twice. Squares of side 10 at (0, 0) and (5, 5) give bands at 0, 5 and 10 with spans
// 0 to 10, 0 to 15 and 5 to 15: three rectangles.
std::vector<PixelRect> DisjointUnion(const std::vector<PixelRect>& rects) {
    std::vector<float> edges;
    for (const PixelRect& r : rects)
        if (r.w > 0 && r.h > 0) {
            edges.push_back(r.y);
            edges.push_back(r.y + r.h);
        }
    std::sort(edges.begin(), edges.end());
    std::vector<float> ys;
    for (float y : edges)
        if (ys.empty() || y > ys.back() + SAME_EDGE)
            ys.push_back(y);

    std::vector<PixelRect> out;
    std::vector<Span> above;
    // The rectangles of the band above, which a band with the same spans extends downward.
    std::vector<std::size_t> growing;
    // Written as k + 1 because size() is unsigned: with no edges, size() - 1 would wrap around.
    for (std::size_t k = 0; k + 1 < ys.size(); ++k) {
        const float y0 = ys[k], y1 = ys[k + 1];
        std::vector<Span> spans = SpansOfBand(rects, y0, y1);
        // A band without spans leaves growing empty, so no rectangle is stretched across a
        // vertical gap.
        if (!growing.empty() && SameSpans(spans, above)) {
            for (std::size_t index : growing)
                out[index].h = y1 - out[index].y;
        } else {
            growing.clear();
            for (const Span& s : spans) {
                // Indices are kept rather than pointers, which would dangle when out reallocates.
                growing.push_back(out.size());
                out.push_back({s.first, y0, s.second - s.first, y1 - y0});
            }
        }
        above = std::move(spans);
    }
    return out;
}

MaskAreas CollectMaskAreas(const SceneService& scene, const Affine* worldView) {
    MaskRects rects;
    // Moves the canvas origin to pixel (360, 640) and flips y: canvas point (100, 50) lands at
    // (460, 590).
    const Affine canvasView{1, 0, 0, -1, 360, 640};
    for (const SceneObject* root : scene.Roots()) {
        if (root->GetComponent<Canvas>())
            CollectMasks(*root, canvasView, true, rects);
        else if (worldView)
            CollectMasks(*root, *worldView, false, rects);
    }
    return AreasOf(rects);
}

} // namespace sprinkles
