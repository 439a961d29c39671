#pragma once

#include "platform/components.hpp"
#include "platform/math.hpp"
#include "platform/sprite.hpp"

#include <string>
#include <vector>

namespace sprinkles {

class SceneService;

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
    // The world sorting layer it was drawn in, or 1000 plus its canvas's place for interface items:
    // the renderer keeps runs of whole layers that stay the same.
    int layer = 0;

    // Same picture, place, colour and text: drawing either gives the same pixels.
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

// Reads the scene (never changing it) into a draw list: the world by camera, sorting layer and order,
// then every canvas in order.
DrawList BuildDrawList(const SceneService& scene);
// Splits a unit-square transform into centre, size, angle and flips.
Placement Decompose(const Affine& transform);

} // namespace sprinkles
