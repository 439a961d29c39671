#pragma once

#include "platform/components.hpp"
#include "platform/math.hpp"
#include "platform/sprite.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sprinkles {

class SceneService;

// An axis-aligned rectangle in design pixels (origin top-left, y down).
struct PixelRect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;

    bool operator==(const PixelRect&) const = default;
};

// The area a masked item shows in: disjoint rectangles shared by every item of a mask group,
// compared by what they cover (a new frame's equal area is the same area).
struct ClipArea {
    std::shared_ptr<const std::vector<PixelRect>> rects;

    explicit operator bool() const { return rects != nullptr; }
    const std::vector<PixelRect>& operator*() const { return *rects; }
    friend bool operator==(const ClipArea& a, const ClipArea& b) {
        return a.rects == b.rects || (a.rects && b.rects && *a.rects == *b.rects);
    }
};

// Rectangles that do not overlap, together covering exactly what the given ones cover (shared
// edges join up), ordered from the top. Drawing once through each of them draws every pixel once.
std::vector<PixelRect> DisjointUnion(const std::vector<PixelRect>& rects);

// One thing to draw: a sprite (or solid rectangle) or a text, placed by a transform that maps the
// unit square centred on the origin (y up) to design pixels (origin top-left, y down). For a text
// the transform maps font pixels instead, so that scaling the object scales the letters.
struct DrawItem {
    enum class Kind { SPRITE, TEXT };
    Kind kind = Kind::SPRITE;
    SpriteRef sprite;
    Affine transform;
    Color color;
    float fillAmount = 1;
    FillMethod fillMethod = FillMethod::NONE;
    std::string text;
    float fontSize = 40;
    TextAlign align = TextAlign::CENTER;
    // Width of the box a text is aligned in, in font pixels (0: aligned on the position).
    float boxWidth = 0;
    bool bold = true;
    bool outline = false;
    Color outlineColor;
    // When set, the item shows only inside this area (its mask group's).
    ClipArea clip;
    // The world sorting layer it was drawn in, or 1000 plus its canvas's place for interface items:
    // the renderer keeps runs of whole layers that stay the same.
    int layer = 0;

    // Same picture, place, colour, text and clip: drawing either gives the same pixels.
    friend bool operator==(const DrawItem& x, const DrawItem& y) = default;
};

// Everything one frame shows, in drawing order.
struct DrawList {
    Color clearColor = Color::Bytes(250, 228, 236);
    std::vector<DrawItem> items;
    // The ad banner's strip, drawn under the 720 x 1280 game area (its items' y from 1280 down).
    std::vector<DrawItem> banner;
    // Height of that strip; 0 when no banner shows.
    float bannerHeight = 0;

    friend bool operator==(const DrawList& x, const DrawList& y) = default;
};

// A transform taken apart for a renderer that draws rotated rectangles.
struct Placement {
    Vec2 center;
    float width = 0;
    float height = 0;
    float angleDegrees = 0;
    bool flipX = false;
    bool flipY = false;
};

// The area of every mask group, in design pixels: the disjoint union of its active masks, world
// masks placed by the world view (none without a camera), canvas masks by their rectangles.
using MaskAreas = std::map<std::string, std::shared_ptr<const std::vector<PixelRect>>>;
MaskAreas CollectMaskAreas(const SceneService& scene, const Affine* worldView);
// The rectangles of every mask group's masks, as a scene walk gathers them.
using MaskRects = std::map<std::string, std::vector<PixelRect>>;
// The area of each group: the disjoint union of its rectangles.
MaskAreas AreasOf(const MaskRects& rects);
// The bounds of a mask of this size placed by a transform (design pixels).
PixelRect MaskBounds(const Affine& place, Vec2 size);

// Reads the scene (never changing it) into a draw list: the world by camera, sorting layer and order,
// then every canvas in order.
DrawList BuildDrawList(const SceneService& scene);
// Splits a unit-square transform into centre, size, angle and flips.
Placement Decompose(const Affine& transform);

} // namespace sprinkles
