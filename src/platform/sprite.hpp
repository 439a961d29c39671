#pragma once

#include "platform/math.hpp"

#include <filesystem>
#include <memory>
#include <string>

namespace sprinkles {

// A picture: an SVG or PNG file, or a solid colour made in code.
struct Sprite {
    // The resource path it was loaded by (empty for a solid colour).
    std::string resourcePath;
    // The file on disk (empty for a solid colour).
    std::filesystem::path file;
    // The SVG exported at build time as a PNG of its natural size (empty when there is none).
    std::filesystem::path raster;
    // Natural size in pixels.
    int width = 1;
    int height = 1;
    // Pixels per world unit: a 96 px piece is 0.96 units wide.
    float pixelsPerUnit = 100;
    // True for a one-pixel texture of solidColor.
    bool solid = false;
    Color solidColor;

    // Size in world units.
    Vec2 WorldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
    // A one-pixel sprite of a colour, for dimmers and fades.
    static std::shared_ptr<const Sprite> Solid(Color color);
};

using SpriteRef = std::shared_ptr<const Sprite>;

// A sound clip file.
struct AudioClip {
    std::string resourcePath;
    std::filesystem::path file;
};

using ClipRef = std::shared_ptr<const AudioClip>;

} // namespace sprinkles
