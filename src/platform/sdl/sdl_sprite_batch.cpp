#include "platform/sdl/sdl_sprite_batch.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace sprinkles {

namespace {

// The corners of a copy in design pixels, in SDL's order (top-left, top-right, bottom-right,
// bottom-left of the source), computed with SDL_RenderCopyExF's own arithmetic so that the pixels
// stay the same; the renderer scales them to the target's pixels as it scales a copy.
std::array<SDL_FPoint, 4> Corners(const SDL_FRect& dest, double angle, SDL_RendererFlip flip) {
    float minX = dest.x, maxX = dest.x + dest.w;
    float minY = dest.y, maxY = dest.y + dest.h;
    // SDL draws a copy that is neither turned nor flipped as a plain rectangle.
    if (flip == SDL_FLIP_NONE && static_cast<int>(angle / 360) == angle / 360)
        return {{{minX, minY}, {maxX, minY}, {maxX, maxY}, {minX, maxY}}};
    if (flip & SDL_FLIP_HORIZONTAL)
        std::swap(minX, maxX);
    if (flip & SDL_FLIP_VERTICAL)
        std::swap(minY, maxY);
    const float radians = static_cast<float>((M_PI * angle) / 180.0);
    const float s = std::sin(radians), c = std::cos(radians);
    const float centerX = dest.w / 2.0f + dest.x, centerY = dest.h / 2.0f + dest.y;
    const float sMinX = s * (minX - centerX), sMinY = s * (minY - centerY);
    const float sMaxX = s * (maxX - centerX), sMaxY = s * (maxY - centerY);
    const float cMinX = c * (minX - centerX), cMinY = c * (minY - centerY);
    const float cMaxX = c * (maxX - centerX), cMaxY = c * (maxY - centerY);
    return {{{(cMinX - sMinY) + centerX, (sMinX + cMinY) + centerY},
             {(cMaxX - sMinY) + centerX, (sMaxX + cMinY) + centerY},
             {(cMaxX - sMaxY) + centerX, (sMaxX + cMaxY) + centerY},
             {(cMinX - sMaxY) + centerX, (sMinX + cMaxY) + centerY}}};
}

// Waiting runs, at most: a copy looks back through these for one of its texture.
constexpr std::size_t MAX_RUNS = 8;
// A run remembers this many copies' bounds one by one; past that, their union.
constexpr std::size_t MAX_REACH = 24;

// How far a corner may land from where it is computed, in target pixels: the renderer's float
// arithmetic and the rasteriser's snapping to its sub-pixel grid move it by far less.
constexpr float SNAP = 0.05f;

// The target pixels whose centres the copy with these corners may cover (inclusive). Renderers
// sample a pixel at its centre and give an edge through a centre to one side only, so two copies
// that merely abut (a row of tiles) share none.
SpriteBatch::Pixels Covered(const std::array<SDL_FPoint, 4>& corners, float sx, float sy) {
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const SDL_FPoint& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const auto first = [](float v) { return static_cast<int>(std::ceil(v - 0.5f - SNAP)); };
    const auto last = [](float v) { return static_cast<int>(std::floor(v - 0.5f + SNAP)); };
    return {first(minX * sx), first(minY * sy), last(maxX * sx), last(maxY * sy)};
}

bool Overlap(const SpriteBatch::Pixels& a, const SpriteBatch::Pixels& b) {
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

SpriteBatch::Pixels Union(const SpriteBatch::Pixels& a, const SpriteBatch::Pixels& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

} // namespace

SpriteBatch::SpriteBatch(SDL_Renderer* target) : renderer(target) {
    runs.reserve(MAX_RUNS);
}

int SpriteBatch::Add(SDL_Texture* picture, const SDL_Rect& source, const SDL_FRect& dest, double angle,
                     SDL_RendererFlip flip) {
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(picture, &mode);
    const std::array<SDL_FPoint, 4> corners = Corners(dest, angle, flip);
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer, &sx, &sy);
    const Pixels area = Covered(corners, sx, sy);
    int calls = 0;
    Run* run = JoinableRun(picture, mode, area);
    if (!run)
        run = &OpenRun(picture, mode, calls);
    SDL_Color color{255, 255, 255, 255};
    SDL_GetTextureColorMod(picture, &color.r, &color.g, &color.b);
    SDL_GetTextureAlphaMod(picture, &color.a);
    const float w = static_cast<float>(run->textureWidth), h = static_cast<float>(run->textureHeight);
    const float minU = static_cast<float>(source.x) / w, minV = static_cast<float>(source.y) / h;
    const float maxU = static_cast<float>(source.x + source.w) / w;
    const float maxV = static_cast<float>(source.y + source.h) / h;
    const std::array<SDL_FPoint, 4> uv{{{minU, minV}, {maxU, minV}, {maxU, maxV}, {minU, maxV}}};
    const int first = static_cast<int>(run->vertices.size());
    for (std::size_t k = 0; k < 4; ++k)
        run->vertices.push_back({corners[k], color, uv[k]});
    // The two triangles of the strip SDL's OpenGL renderer draws a copy with, in its order: the
    // rasteriser's interpolation then rounds exactly as it does for the copy.
    for (int corner : {0, 1, 3, 3, 1, 2})
        run->indices.push_back(first + corner);
    run->bounds = first == 0 ? area : Union(run->bounds, area);
    if (run->reach.size() < MAX_REACH)
        run->reach.push_back(area);
    lastRun = static_cast<std::size_t>(run - runs.data());
    return calls;
}

SpriteBatch::Run* SpriteBatch::JoinableRun(SDL_Texture* texture, SDL_BlendMode blend, const Pixels& area) {
    for (std::size_t k = open; k-- > 0;) {
        Run& run = runs[k];
        if (run.texture == texture && run.blend == blend)
            return &run;
        if (!Overlap(run.bounds, area))
            continue;
        // Past MAX_REACH copies only the union is known, and it is taken as reached.
        const std::size_t copies = run.indices.size() / 6;
        if (copies > run.reach.size())
            return nullptr;
        for (const Pixels& r : run.reach)
            if (Overlap(r, area))
                return nullptr;
    }
    return nullptr;
}

SpriteBatch::Run& SpriteBatch::OpenRun(SDL_Texture* texture, SDL_BlendMode blend, int& calls) {
    if (open == MAX_RUNS) {
        // Drawing the oldest run now keeps every pixel's order: nothing waits before it.
        Draw(runs.front());
        ++calls;
        std::rotate(runs.begin(), runs.begin() + 1, runs.begin() + static_cast<std::ptrdiff_t>(open));
        --open;
    }
    if (open == runs.size())
        runs.emplace_back();
    Run& run = runs[open++];
    run.texture = texture;
    run.blend = blend;
    SDL_QueryTexture(texture, nullptr, nullptr, &run.textureWidth, &run.textureHeight);
    return run;
}

int SpriteBatch::Flush() {
    const int calls = static_cast<int>(open);
    for (std::size_t k = 0; k < open; ++k)
        Draw(runs[k]);
    open = 0;
    return calls;
}

void SpriteBatch::Draw(Run& run) {
    // The texture may have been given another blend mode for a later copy since its run began.
    SDL_BlendMode now = run.blend;
    SDL_GetTextureBlendMode(run.texture, &now);
    if (now != run.blend)
        SDL_SetTextureBlendMode(run.texture, run.blend);
    SDL_RenderGeometry(renderer, run.texture, run.vertices.data(), static_cast<int>(run.vertices.size()),
                       run.indices.data(), static_cast<int>(run.indices.size()));
    if (now != run.blend)
        SDL_SetTextureBlendMode(run.texture, now);
    run.vertices.clear();
    run.indices.clear();
    run.reach.clear();
    // A texture freed after this may come back at the same address with another size.
    run.texture = nullptr;
}

const std::vector<SDL_Vertex>& SpriteBatch::Vertices() const {
    static const std::vector<SDL_Vertex> none;
    return lastRun < open ? runs[lastRun].vertices : none;
}

} // namespace sprinkles
