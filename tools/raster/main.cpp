// Exports every SVG picture of the game as a PNG of its natural size (generated/Raster/<path>.png),
// drawn by the same SDL_image rasteriser as the game, so that the game decodes a PNG instead of
// rasterising the SVG when it draws the picture at that size: the same pixels, sooner.
#include "platform/resource_store.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool Export(const fs::path& svg, const fs::path& png) {
    const auto size = sprinkles::ResourceStore::ImageSize(svg);
    if (!size) {
        std::fprintf(stderr, "sprinkles-raster: %s: no picture size\n", svg.c_str());
        return false;
    }
    SDL_RWops* file = SDL_RWFromFile(svg.c_str(), "rb");
    SDL_Surface* surface = file ? IMG_LoadSizedSVG_RW(file, size->first, size->second) : nullptr;
    if (file)
        SDL_RWclose(file);
    std::error_code ec;
    fs::create_directories(png.parent_path(), ec);
    const bool saved = surface && IMG_SavePNG(surface, png.c_str()) == 0;
    if (!saved)
        std::fprintf(stderr, "sprinkles-raster: %s: %s\n", svg.c_str(), IMG_GetError());
    if (surface)
        SDL_FreeSurface(surface);
    return saved;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: sprinkles-raster ASSET_DIR OUT_DIR\n");
        return 2;
    }
    const fs::path assets = argv[1];
    const fs::path out = fs::path(argv[2]) / "Raster";
    int failures = 0;
    for (const auto& entry : fs::recursive_directory_iterator(assets / "Sprites")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".svg")
            continue;
        fs::path target = out / fs::relative(entry.path(), assets);
        target.replace_extension(".png");
        if (!Export(entry.path(), target))
            ++failures;
    }
    return failures == 0 ? 0 : 1;
}
