// The still layer: the longest run of whole sorting layers at the bottom of the picture that has
// stayed the same for a few paints (the background, the board's tiles, borders and waffles) is
// drawn once into a texture of the target's own pixel size and copied 1:1 under the rest.
#include "platform/sdl/sdl_painter.hpp"

#include <algorithm>
#include <cmath>

namespace sprinkles {

namespace {

// Fewer items than this are cheaper to draw than to keep.
constexpr std::size_t MIN_LAYER_ITEMS = 3;
// Paints the same bottom run must last before it is cached, so a moving piece does not rebuild it.
constexpr int STABLE_PAINTS = 3;

// Where the run of equal items ends, cut back to the start of the sorting layer it ends in.
std::size_t StillRun(const DrawList& list, const std::vector<DrawItem>& before) {
    const std::size_t n = std::min(list.items.size(), before.size());
    std::size_t equal = 0;
    while (equal < n && list.items[equal] == before[equal])
        ++equal;
    if (equal == list.items.size())
        return equal;
    while (equal > 0 && list.items[equal - 1].layer == list.items[equal].layer)
        --equal;
    return equal;
}

} // namespace

void SdlPainter::SetLayerCaching(bool on) {
    layerCaching = on;
    InvalidateLayer();
}

void SdlPainter::InvalidateLayer() {
    layer.items.clear();
    layer.valid = false;
    previousValid = false;
    candidate = 0;
    candidatePaints = 0;
}

SDL_Point SdlPainter::TargetPixels(float& sx, float& sy) const {
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer, &viewport);
    SDL_RenderGetScale(renderer, &sx, &sy);
    return {static_cast<int>(std::lround(viewport.w * sx)), static_cast<int>(std::lround(viewport.h * sy))};
}

bool SdlPainter::LayerMatches(const DrawList& list) const {
    float sx = 1, sy = 1;
    const SDL_Point size = TargetPixels(sx, sy);
    return layer.valid && size.x == layer.width && size.y == layer.height && sx == layer.scaleX &&
           sy == layer.scaleY && list.clearColor == layer.clearColor &&
           list.items.size() >= layer.items.size() &&
           std::equal(layer.items.begin(), layer.items.end(), list.items.begin());
}

std::size_t SdlPainter::PaintBottom(const DrawList& list, bool bars) {
    if (!layerCaching) {
        Clear(list, bars);
        return 0;
    }
    if (!LayerMatches(list)) {
        layer.valid = false;
        const std::size_t still =
            previousValid && list.clearColor == previousClear ? StillRun(list, previousItems) : 0;
        candidatePaints = still == candidate ? candidatePaints + 1 : 1;
        candidate = still;
        if (still >= MIN_LAYER_ITEMS && candidatePaints >= STABLE_PAINTS)
            BuildLayer(list, still);
    }
    previousItems = list.items;
    previousClear = list.clearColor;
    previousValid = true;
    if (!layer.valid) {
        Clear(list, bars);
        return 0;
    }
    DrawLayer(bars);
    return layer.items.size();
}

void SdlPainter::BuildLayer(const DrawList& list, std::size_t count) {
    // The texture has the pixel size of the design area on the target, so copying it back is exact.
    float sx = 1, sy = 1;
    const SDL_Point size = TargetPixels(sx, sy);
    const int w = size.x, h = size.y;
    if (layer.texture && (layer.width != w || layer.height != h)) {
        SDL_DestroyTexture(layer.texture);
        layer.texture = nullptr;
    }
    if (!layer.texture) {
        layer.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!layer.texture) {
            // A renderer without target textures simply draws everything every time.
            layerCaching = false;
            return;
        }
        SDL_SetTextureScaleMode(layer.texture, SDL_ScaleModeNearest);
        SDL_SetTextureBlendMode(layer.texture, SDL_BLENDMODE_NONE);
        layer.width = w;
        layer.height = h;
    }
    SDL_Texture* target = SDL_GetRenderTarget(renderer);
    if (SDL_SetRenderTarget(renderer, layer.texture) != 0) {
        layerCaching = false;
        return;
    }
    SDL_RenderSetScale(renderer, sx, sy);
    layer.scaleX = sx;
    layer.scaleY = sy;
    // The banner's strip is part of the texture, cleared the way the window clears it.
    Clear(list, list.bannerHeight > 0);
    DrawItems(list.items, 0, count);
    SDL_SetRenderTarget(renderer, target);
    layer.items.assign(list.items.begin(), list.items.begin() + static_cast<std::ptrdiff_t>(count));
    layer.clearColor = list.clearColor;
    layer.valid = true;
}

void SdlPainter::DrawLayer(bool bars) {
    if (bars)
        ClearBars();
    const SDL_FRect dest{0, 0, layer.width / layer.scaleX, layer.height / layer.scaleY};
    Copy(layer.texture, nullptr, dest, 0, SDL_FLIP_NONE);
}

} // namespace sprinkles
