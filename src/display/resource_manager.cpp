#include "display/resource_manager.hpp"

#include "platform/engine.hpp"
#include "platform/log.hpp"

namespace sprinkles {

void ResourceManager::Awake() {
    Engine::Get().routines.Start(this, ReplaceTextures(), "ReplaceTextures");
}

std::string ResourceManager::Prefix(int pixelHeight) {
    return pixelHeight < SMALL_SCREEN_HEIGHT ? "360p/" : "";
}

Routine ResourceManager::ReplaceTextures() {
    const std::string prefix = Prefix(Engine::Get().scene.pixelHeight);
    for (std::size_t i = 0; i < ReplacementTextures.size(); ++i) {
        // Resource loads finish at once here, so waiting for the load costs no frame.
        ReplaceTexture(ReplacementTextures[i].TextureRef, prefix + ReplacementTextures[i].TextAssetPath);
        co_await NextFrame{};
    }
}

bool ResourceManager::ReplaceTexture(const SpriteRef& texture, const std::string& path) {
    if (!texture) {
        Log("Texture replacement " + path + ": no texture to replace");
        return false;
    }
    auto& resources = Engine::Get().resources;
    const auto file = resources.Resolve(path, {""});
    if (!file) {
        Log("Texture replacement " + path + " is missing");
        return false;
    }
    const auto size = ResourceStore::ImageSize(*file);
    if (!size || size->first <= 0 || size->second <= 0) {
        Log("Texture replacement " + path + " is not a PNG or SVG image");
        return false;
    }
    // Sprites share their picture record, so rewriting it here changes every holder at once. The
    // pixel density follows the new width, which keeps every sprite's size on screen unchanged.
    auto shared = std::const_pointer_cast<Sprite>(texture);
    shared->pixelsPerUnit *= static_cast<float>(size->first) / static_cast<float>(shared->width);
    shared->width = size->first;
    shared->height = size->second;
    shared->file = *file;
    shared->solid = false;
    return true;
}

} // namespace sprinkles
