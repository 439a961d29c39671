#include "platform/sdl/sdl_sprite_batch.hpp"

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

} // namespace

SpriteBatch::SpriteBatch(SDL_Renderer* target) : renderer(target) {}

int SpriteBatch::Add(SDL_Texture* picture, const SDL_Rect& source, const SDL_FRect& dest, double angle,
                     SDL_RendererFlip flip) {
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(picture, &mode);
    int calls = 0;
    if (picture != texture || mode != blend) {
        calls = Flush();
        texture = picture;
        blend = mode;
        SDL_QueryTexture(picture, nullptr, nullptr, &textureWidth, &textureHeight);
    }
    SDL_Color color{255, 255, 255, 255};
    SDL_GetTextureColorMod(picture, &color.r, &color.g, &color.b);
    SDL_GetTextureAlphaMod(picture, &color.a);
    const float minU = static_cast<float>(source.x) / static_cast<float>(textureWidth);
    const float minV = static_cast<float>(source.y) / static_cast<float>(textureHeight);
    const float maxU = static_cast<float>(source.x + source.w) / static_cast<float>(textureWidth);
    const float maxV = static_cast<float>(source.y + source.h) / static_cast<float>(textureHeight);
    const std::array<SDL_FPoint, 4> corners = Corners(dest, angle, flip);
    const std::array<SDL_FPoint, 4> uv{{{minU, minV}, {maxU, minV}, {maxU, maxV}, {minU, maxV}}};
    const int first = static_cast<int>(vertices.size());
    for (std::size_t k = 0; k < 4; ++k)
        vertices.push_back({corners[k], color, uv[k]});
    // The two triangles of the strip SDL's OpenGL renderer draws a copy with, in its order: the
    // rasteriser's interpolation then rounds exactly as it does for the copy.
    for (int corner : {0, 1, 3, 3, 1, 2})
        indices.push_back(first + corner);
    return calls;
}

int SpriteBatch::Flush() {
    if (indices.empty())
        return 0;
    // The texture may have been given another blend mode for a later copy since its run began.
    SDL_BlendMode now = blend;
    SDL_GetTextureBlendMode(texture, &now);
    if (now != blend)
        SDL_SetTextureBlendMode(texture, blend);
    SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
    if (now != blend)
        SDL_SetTextureBlendMode(texture, now);
    vertices.clear();
    indices.clear();
    // A texture freed after this may come back at the same address with another size.
    texture = nullptr;
    return 1;
}

} // namespace sprinkles
