#pragma once

#include "platform/component.hpp"
#include "platform/scheduler.hpp"
#include "platform/sprite.hpp"

#include <string>
#include <vector>

namespace sprinkles {

// One texture of a screen and the raw image resource whose picture replaces it.
struct MyTexture {
    // Resource path of the encoded image, with its extension, relative to the resource root or to "360p/".
    std::string TextAssetPath;
    // The texture whose contents are replaced; every sprite and image sharing it shows the new picture.
    SpriteRef TextureRef;
};

// Swaps a screen's textures, when the screen starts, for the smaller "360p/" images on screens less
// than 700 pixels high and for the normal ones otherwise, so the rest of the game never knows.
class ResourceManager : public Component {
public:
    // Screens at least this many pixels high use the normal images.
    static constexpr int SMALL_SCREEN_HEIGHT = 700;

    // A manager for a replacement list (layouts set it before the manager wakes).
    explicit ResourceManager(std::vector<MyTexture> textures = {})
        : ReplacementTextures(std::move(textures)) {}

    // The textures to replace, processed in order.
    std::vector<MyTexture> ReplacementTextures;

    // Starts ReplaceTextures.
    void Awake() override;
    // Loads and applies each entry in turn, one frame apart.
    Routine ReplaceTextures();

    // The folder prefix of the image set for a screen height in pixels: "360p/" or nothing.
    static std::string Prefix(int pixelHeight);
    // Points a texture at the image resource at a path; false (and one log line) when the resource is
    // missing or is not an image, leaving the texture as it was.
    static bool ReplaceTexture(const SpriteRef& texture, const std::string& path);
};

} // namespace sprinkles
