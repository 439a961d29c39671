#pragma once

#include "platform/draw_list.hpp"
#include "platform/sdl/sdl_fonts.hpp"

#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>

namespace sprinkles {

// Draws a frame's draw list with one SDL renderer, in 720 x 1280 design pixels. It owns the
// textures made for that renderer: pictures by file (rasterised once) and recently drawn texts.
class SdlPainter {
public:
    // Pictures are rasterised at rasterScale times their natural size (sharp on large windows).
    SdlPainter(SDL_Renderer* renderer, SdlFonts& fonts, float rasterScale);
    ~SdlPainter();
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    // Clears the design area to the frame's colour (the rest of the target to the bars' colour)
    // and draws every item in order.
    void Paint(const DrawList& frame);
    // Changes the raster scale; textures made at the old scale are dropped.
    void SetRasterScale(float scale);
    // Number of picture textures held.
    std::size_t TextureCount() const { return pictures.size(); }

private:
    struct TextTexture {
        SDL_Texture* fill = nullptr;
        SDL_Texture* outline = nullptr;
        int width = 0;
        int height = 0;
        int outlineWidth = 0;
        int outlineHeight = 0;
        std::uint64_t lastUsed = 0;
    };

    SDL_Texture* Picture(const Sprite& sprite);
    SDL_Texture* LoadPicture(const Sprite& sprite);
    void DrawSprite(const DrawItem& item);
    // Draws a masked picture once through each rectangle of its area that it reaches.
    void DrawClipped(const DrawItem& item);
    void DrawRadial(const DrawItem& item, SDL_Texture* texture, Color color);
    void DrawText(const DrawItem& item);
    TextTexture* Text(const std::string& text, int pixelSize, bool bold, bool outline);
    void DropUnusedTexts();
    void DropPictures();

    SDL_Renderer* renderer;
    SdlFonts& fonts;
    float rasterScale;
    SDL_Texture* white = nullptr;
    std::unordered_map<std::string, SDL_Texture*> pictures;
    std::unordered_map<std::string, TextTexture> texts;
    std::uint64_t frame = 0;
};

} // namespace sprinkles
