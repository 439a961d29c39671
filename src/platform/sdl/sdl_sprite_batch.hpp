#pragma once

#include <SDL.h>

#include <cstddef>
#include <vector>

namespace sprinkles {

// Copies waiting to be drawn together. A run of copies of one texture with one blend mode goes to
// the renderer as a single SDL_RenderGeometry call, each copy placed, turned, flipped and modulated
// the way SDL_RenderCopyExF places it: a software rasteriser pays a fixed price for every call, and
// Mesa's llvmpipe keeps about 40 KB of every texture change for as long as the frame is shown.
// A copy joins an earlier waiting run of its texture when no copy queued after that run may cover
// one of its pixels: every pixel still sees its copies in the order they were queued.
class SpriteBatch {
public:
    // Target pixels from (x0, y0) to (x1, y1), both included.
    struct Pixels {
        int x0, y0, x1, y1;
    };

    explicit SpriteBatch(SDL_Renderer* renderer);

    // Queues a copy of the texture's source rectangle onto dest (design pixels), turned clockwise
    // about its centre, with the colour and alpha modulation and blend mode the texture has now.
    // Returns the draw calls this issued: with too many runs waiting, the oldest is drawn first.
    int Add(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& dest, double angle,
            SDL_RendererFlip flip);
    // Draws every waiting run in order; returns the draw calls issued.
    int Flush();
    // True when nothing waits to be drawn.
    bool Empty() const { return open == 0; }
    // The runs waiting.
    std::size_t Runs() const { return open; }
    // The corners queued in the run the last copy joined, four a copy: the top-left, top-right, bottom-right
    // and bottom-left of its source, each with its place, colour and texture coordinates.
    const std::vector<SDL_Vertex>& Vertices() const;

private:
    // The copies of one texture and blend mode, and the areas they reach.
    struct Run {
        SDL_Texture* texture = nullptr;
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;
        int textureWidth = 0;
        int textureHeight = 0;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        // Each copy's bounds while there are few; beyond that only their union is kept.
        std::vector<Pixels> reach;
        Pixels bounds{};
    };

    // The waiting run a copy of this texture reaching this area may join, or null.
    Run* JoinableRun(SDL_Texture* texture, SDL_BlendMode blend, const Pixels& area);
    // A new run at the end; draws the oldest first when all are taken. Adds the calls issued.
    Run& OpenRun(SDL_Texture* texture, SDL_BlendMode blend, int& calls);
    // Draws one run and empties it.
    void Draw(Run& run);

    SDL_Renderer* renderer;
    // Runs in drawing order; the first `open` wait, the rest keep their storage for reuse.
    std::vector<Run> runs;
    std::size_t open = 0;
    std::size_t lastRun = 0;
};

} // namespace sprinkles
