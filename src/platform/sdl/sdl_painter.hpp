#pragma once

#include "platform/draw_list.hpp"
#include "platform/sdl/sdl_fonts.hpp"
#include "platform/sdl/sdl_frame_stats.hpp"

#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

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
    // What the last Paint issued.
    const PaintStats& LastPaint() const { return stats; }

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
    void Clear(const DrawList& list);
    bool CoversCanvas(const DrawItem& item);
    bool Opaque(SDL_Texture* texture, Color color) const;
    SDL_Texture* Texture(const DrawItem& item);
    void DrawSprite(const DrawItem& item);
    void DrawRadial(const DrawItem& item, SDL_Texture* texture, Color color);
    void DrawText(const DrawItem& item);
    TextTexture* Text(const std::string& text, int pixelSize, bool bold, bool outline);
    void DropUnusedTexts();
    void DropPictures();
    void Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& dest, double angle,
              SDL_RendererFlip flip);

    SDL_Renderer* renderer;
    SdlFonts& fonts;
    float rasterScale;
    SDL_Texture* white = nullptr;
    std::unordered_map<std::string, SDL_Texture*> pictures;
    // Textures without a single transparent pixel: drawn without blending at full alpha.
    std::unordered_set<SDL_Texture*> opaqueTextures;
    std::unordered_map<std::string, TextTexture> texts;
    std::uint64_t frame = 0;
    PaintStats stats;
};

} // namespace sprinkles
