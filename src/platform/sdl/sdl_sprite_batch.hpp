#pragma once

#include <SDL.h>

#include <vector>

namespace sprinkles {

// Copies waiting to be drawn together. A run of copies of one texture with one blend mode goes to
// the renderer as a single SDL_RenderGeometry call, each copy placed, turned, flipped and modulated
// the way SDL_RenderCopyExF places it: a software rasteriser pays a fixed price for every call.
class SpriteBatch {
public:
    explicit SpriteBatch(SDL_Renderer* renderer);

    // Queues a copy of the texture's source rectangle onto dest (design pixels), turned clockwise
    // about its centre, with the colour and alpha modulation and blend mode the texture has now.
    // Returns the draw calls this issued: a queued run of another texture is drawn first.
    int Add(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& dest, double angle,
            SDL_RendererFlip flip);
    // Draws what is queued; returns the draw calls issued (0 or 1).
    int Flush();
    // True when nothing waits to be drawn.
    bool Empty() const { return indices.empty(); }
    // The corners queued, four a copy: the top-left, top-right, bottom-right and bottom-left of its
    // source, each with its place, colour and texture coordinates.
    const std::vector<SDL_Vertex>& Vertices() const { return vertices; }

private:
    SDL_Renderer* renderer;
    SDL_Texture* texture = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    int textureWidth = 0;
    int textureHeight = 0;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

} // namespace sprinkles
