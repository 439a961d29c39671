#include "platform/sdl/sdl_painter.hpp"

#include "platform/log.hpp"
#include "platform/sdl/sdl_clip.hpp"
#include "platform/sdl/sdl_compat.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace sprinkles {

namespace {

constexpr float DESIGN_WIDTH = 720;
constexpr float DESIGN_HEIGHT = 1280;
// Outside the letterboxed design area.
constexpr SDL_Color BAR_COLOR{46, 22, 38, 255};
// A rasterised picture's longer side never exceeds this many pixels.
constexpr int MAX_PICTURE_SIDE = 2048;
// Texts not drawn for this many frames give their textures back.
constexpr std::uint64_t TEXT_KEEP_FRAMES = 120;
// Beyond this many bytes of text textures, texts not drawn in this paint or the last go at once: a
// counting score makes a new text every frame, and two seconds of those held megabytes. Their small
// blocks, scattered through the heap, kept about as much again from going back to the system.
constexpr std::size_t TEXT_CACHE_BYTES = 256 << 10;
// Pictures of a screen left behind go after this many painted frames (the build's PNGs come back fast).
constexpr std::uint64_t PICTURE_KEEP_FRAMES = 300;
// Pictures up to this many pixels a side are rasterised from their SVG when drawn smaller than the
// build's PNG; larger ones are shrunk from the PNG.
constexpr int SMALL_PICTURE_SIDE = 256;
// A picture drawn larger than its authored size by more than this gets the design size's texels.
constexpr float GROWTH_TOLERANCE = 0.02f;
// Items issued to the window between two hand-overs to a software rasteriser: only a heavy frame
// (a cascade's sparks and beams) reaches it, since every hand-over while the last is still drawn
// makes llvmpipe keep one more scene of its own, over a megabyte, for as long as the game runs.
constexpr std::size_t ITEMS_PER_FLUSH = 400;

Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(Clamp01(v) * 255.f));
}

SDL_Color Bytes(Color c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

void Modulate(SDL_Texture* texture, Color c) {
    SDL_SetTextureColorMod(texture, Channel(c.r), Channel(c.g), Channel(c.b));
    SDL_SetTextureAlphaMod(texture, Channel(c.a));
}

SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    return texture;
}

// The point where a ray from the centre, turned clockwise from straight up, leaves the unit square.
Vec2 SquareEdgePoint(float degrees) {
    const float r = degrees * 3.14159265f / 180.f;
    const float x = std::sin(r), y = std::cos(r);
    const float m = std::max(std::fabs(x), std::fabs(y));
    return {0.5f * x / m, 0.5f * y / m};
}

// True when every pixel of the surface is fully opaque.
bool SurfaceOpaque(SDL_Surface* surface) {
    if (!SDL_ISPIXELFORMAT_ALPHA(surface->format->format))
        return true;
    // Four-byte pixels are read in place (what PNGs decode to); others are converted first.
    const bool direct =
        surface->format->BytesPerPixel == 4 && surface->format->Amask != 0 && !SDL_MUSTLOCK(surface);
    SDL_Surface* pixels = direct ? surface : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!pixels)
        return false;
    const Uint32 alpha = pixels->format->Amask;
    bool opaque = true;
    for (int y = 0; y < pixels->h && opaque; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels->pixels) + y * pixels->pitch);
        for (int x = 0; x < pixels->w; ++x)
            if ((row[x] & alpha) != alpha) {
                opaque = false;
                break;
            }
    }
    if (!direct)
        SDL_FreeSurface(pixels);
    return opaque;
}

// The build's PNG of an SVG (its natural size) at w x h, shrunk when smaller: decoding and
// shrinking it is several times faster than rasterising the SVG. Null when the SVG must serve.
SDL_Surface* LoadRaster(const Sprite& sprite, int w, int h, SDL_Surface* decoded) {
    if (sprite.raster.empty() || w > sprite.width || h > sprite.height) {
        SDL_FreeSurface(decoded);
        return nullptr;
    }
    SDL_Surface* surface = decoded ? decoded : IMG_Load(sprite.raster.c_str());
    if (surface && (surface->w != sprite.width || surface->h != sprite.height)) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    if (!surface || (w == surface->w && h == surface->h))
        return surface;
    SDL_Surface* shrunk = ShrinkSurface(surface, w, h);
    SDL_FreeSurface(surface);
    return shrunk;
}

SDL_Vertex Vertex(const Affine& transform, Vec2 local, SDL_Color color) {
    const Vec2 p = transform.Apply(local);
    return {{p.x, p.y}, color, {local.x + 0.5f, 0.5f - local.y}};
}

} // namespace

PixelRect TurnedBounds(const SDL_FRect& r, float degrees) {
    const float rad = std::fabs(degrees) * 3.14159265f / 180.f;
    const float c = std::fabs(std::cos(rad)), s = std::fabs(std::sin(rad));
    const float halfW = 0.5f * (std::fabs(r.w) * c + std::fabs(r.h) * s);
    const float halfH = 0.5f * (std::fabs(r.w) * s + std::fabs(r.h) * c);
    const float cx = r.x + r.w * 0.5f, cy = r.y + r.h * 0.5f;
    return {cx - halfW, cy - halfH, 2 * halfW, 2 * halfH};
}

SdlPainter::SdlPainter(SDL_Renderer* target, SdlFonts& typefaces, float scale)
    : renderer(target), fonts(typefaces), rasterScale(scale), batch(target) {
    MakeWhite();
    SDL_RendererInfo info{};
    software = SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE);
    if (!software && std::string(info.name).rfind("opengl", 0) == 0) {
        startRasterising = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFlush"));
        finishRasterising = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    }
}

void SdlPainter::FinishDrawing() {
    FlushBatch();
    SDL_RenderFlush(renderer);
    if (finishRasterising)
        finishRasterising();
}

void SdlPainter::CountDrawn(std::size_t items) {
    // Drawing the still layer ends with a hand-over of its own, when the target changes back.
    if (!countingDrawn)
        return;
    drawnSinceFlush += items;
    if (!startRasterising || drawnSinceFlush < ITEMS_PER_FLUSH)
        return;
    drawnSinceFlush = 0;
    // The same commands in the same order: only when the rasteriser starts on them changes.
    FlushBatch();
    SDL_RenderFlush(renderer);
    startRasterising();
}

void SdlPainter::SetBatching(bool on) {
    batchingWanted = on;
}

SdlPainter::~SdlPainter() {
    DropDecoded();
    DropTextures();
    if (white)
        SDL_DestroyTexture(white);
}

void SdlPainter::AddDecoded(const std::filesystem::path& file, SDL_Surface* surface) {
    SDL_Surface*& slot = decoded[file.string()];
    SDL_FreeSurface(slot);
    slot = surface;
}

SDL_Surface* SdlPainter::TakeDecoded(const std::filesystem::path& file) {
    const auto it = decoded.find(file.string());
    if (it == decoded.end())
        return nullptr;
    SDL_Surface* surface = it->second;
    decoded.erase(it);
    return surface;
}

void SdlPainter::DropDecoded() {
    for (auto& [file, surface] : decoded)
        SDL_FreeSurface(surface);
    decoded.clear();
}

void SdlPainter::MakeWhite() {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return;
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 255));
    white = MakeTexture(renderer, surface);
    SDL_FreeSurface(surface);
    if (white)
        opaqueTextures.insert(white);
}

void SdlPainter::DropTextures() {
    DropPictures();
    for (auto& [key, t] : texts) {
        SDL_DestroyTexture(t.fill);
        if (t.outline)
            SDL_DestroyTexture(t.outline);
    }
    texts.clear();
    textBytes = 0;
    if (layer.texture)
        SDL_DestroyTexture(layer.texture);
    layer.texture = nullptr;
    InvalidateLayer();
}

void SdlPainter::RenewTextures() {
    DropTextures();
    if (white) {
        opaqueTextures.erase(white);
        SDL_DestroyTexture(white);
        white = nullptr;
    }
    MakeWhite();
}

void SdlPainter::SetRasterScale(float scale) {
    if (scale == rasterScale)
        return;
    rasterScale = scale;
    DropPictures();
    InvalidateLayer();
}

std::size_t SdlPainter::PictureBytes() const {
    std::size_t bytes = 0;
    for (const auto& [file, texture] : pictures) {
        int w = 0, h = 0;
        if (texture && SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) == 0)
            bytes += 4 * static_cast<std::size_t>(w) * h;
    }
    return bytes;
}

void SdlPainter::DropPictures() {
    ForgetLastPicture();
    for (auto& [file, texture] : pictures)
        if (texture) {
            opaqueTextures.erase(texture);
            SDL_DestroyTexture(texture);
        }
    pictures.clear();
    pictureUse.clear();
    pictureScale.clear();
}

void SdlPainter::DropUnusedPictures() {
    DropPicturesUnusedSince(frame > PICTURE_KEEP_FRAMES ? frame - PICTURE_KEEP_FRAMES : 0, false);
}

void SdlPainter::DropUnseenPictures() {
    // What the last two paints did not draw: a closed popup's, a finished tutorial's pictures.
    DropPicturesUnusedSince(frame > 1 ? frame - 1 : 0, true);
}

void SdlPainter::DropPicturesUnusedSince(std::uint64_t oldestKept, bool keepLayers) {
    // The still layer's pictures are not drawn while it serves, but redrawing a part of it needs them.
    std::unordered_set<std::string> layered;
    if (keepLayers)
        for (const DrawItem& item : layer.items)
            if (item.sprite && !item.sprite->solid)
                layered.insert(item.sprite->file.string());
    // Pictures that failed to load stay remembered, so their problem is logged once.
    for (auto it = pictures.begin(); it != pictures.end();) {
        SDL_Texture* texture = it->second;
        if (texture && pictureUse[texture] < oldestKept && !layered.contains(it->first)) {
            if (texture == lastPicture.texture)
                ForgetLastPicture();
            opaqueTextures.erase(texture);
            pictureUse.erase(texture);
            pictureScale.erase(texture);
            SDL_DestroyTexture(texture);
            it = pictures.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlPainter::Paint(const DrawList& list, bool useLayer) {
    ++frame;
    stats = {};
    drawnSinceFlush = 0;
    // The banner's strip lies inside the viewport but under no background: it is cleared like a bar.
    const bool bars = Letterboxed() || list.bannerHeight > 0;
    batching = !software && batchingWanted;
    canvasHeight = DESIGN_HEIGHT + std::max(0.f, list.bannerHeight);
    countingDrawn = false;
    const bool layered = useLayer && layerCaching && PaintLayer(list, bars);
    countingDrawn = true;
    if (layered) {
        DrawItems(list.items, &fromLayer, 0);
    } else {
        Clear(list, bars);
        DrawItems(list.items, nullptr, 0);
    }
    DrawItems(list.banner, nullptr, 0);
    countingDrawn = false;
    FlushBatch();
    // What the first screen did not ask for is not kept.
    if (frame == 2)
        DropDecoded();
    if (frame % 60 == 0) {
        if (frame > TEXT_KEEP_FRAMES)
            DropTextsBefore(frame - TEXT_KEEP_FRAMES);
        DropUnusedPictures();
    }
}

void SdlPainter::DrawOne(const DrawItem& item) {
    if (item.kind == DrawItem::Kind::TEXT)
        DrawText(item);
    else if (item.clip)
        DrawClipped(item);
    else
        DrawSprite(item);
}

bool SdlPainter::OnCanvas(const Affine& m) const {
    // The unit square through the transform, turned or not, and the pixel filtering reaches past it.
    const float reachX = 0.5f * (std::fabs(m.a) + std::fabs(m.c)) + 2;
    const float reachY = 0.5f * (std::fabs(m.b) + std::fabs(m.d)) + 2;
    return m.tx - reachX < DESIGN_WIDTH && m.tx + reachX > 0 && m.ty - reachY < canvasHeight &&
           m.ty + reachY > 0;
}

bool SdlPainter::Letterboxed() const {
    if (SDL_GetRenderTarget(renderer))
        return false;
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer, &viewport);
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer, &sx, &sy);
    int outputW = 0, outputH = 0;
    SDL_GetRendererOutputSize(renderer, &outputW, &outputH);
    return viewport.x * sx >= 0.5f || viewport.y * sy >= 0.5f || viewport.w * sx <= outputW - 0.5f ||
           viewport.h * sy <= outputH - 0.5f;
}

void SdlPainter::ClearBars() {
    FlushBatch();
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, BAR_COLOR.r, BAR_COLOR.g, BAR_COLOR.b, 255);
    SDL_RenderClear(renderer);
    ++stats.drawCalls;
    stats.coveredPixels += DESIGN_WIDTH * DESIGN_HEIGHT;
}

void SdlPainter::Clear(const DrawList& list, bool bars, const SDL_Rect* area) {
    // Pixels under an opaque background are never seen, so they are cleared once at most.
    const bool covered = !list.items.empty() && CoversCanvas(list.items.front());
    const SDL_Color canvas = Bytes(list.clearColor);
    if (area) {
        // A clear would ignore the clip, so the area is filled instead, each pixel once: the bars'
        // colour outside the design area, the canvas inside it unless the background covers it.
        const SDL_Rect design{0, 0, static_cast<int>(DESIGN_WIDTH), static_cast<int>(DESIGN_HEIGHT)};
        if (bars)
            FillOutside(*area, design, BAR_COLOR);
        SDL_Rect part = *area;
        if (!covered && (!bars || SDL_IntersectRect(area, &design, &part)))
            FillArea(part, canvas);
        return;
    }
    if (bars)
        ClearBars();
    if (covered)
        return;
    FlushBatch();
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, canvas.r, canvas.g, canvas.b, 255);
    if (bars) {
        const SDL_FRect whole{0, 0, DESIGN_WIDTH, DESIGN_HEIGHT};
        SDL_RenderFillRectF(renderer, &whole);
    } else {
        SDL_RenderClear(renderer);
    }
    ++stats.drawCalls;
    stats.coveredPixels += DESIGN_WIDTH * DESIGN_HEIGHT;
}

void SdlPainter::FillOutside(const SDL_Rect& area, const SDL_Rect& inner, SDL_Color color) {
    SDL_Rect middle;
    if (!SDL_IntersectRect(&area, &inner, &middle)) {
        FillArea(area, color);
        return;
    }
    // The bands above and below the inner rectangle, then the sides between them.
    const int right = area.x + area.w, bottom = area.y + area.h;
    const int middleRight = middle.x + middle.w, middleBottom = middle.y + middle.h;
    const SDL_Rect bands[] = {{area.x, area.y, area.w, middle.y - area.y},
                              {area.x, middleBottom, area.w, bottom - middleBottom},
                              {area.x, middle.y, middle.x - area.x, middle.h},
                              {middleRight, middle.y, right - middleRight, middle.h}};
    for (const SDL_Rect& band : bands)
        if (band.w > 0 && band.h > 0)
            FillArea(band, color);
}

void SdlPainter::FillArea(const SDL_Rect& area, SDL_Color color) {
    FlushBatch();
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, 255);
    SDL_RenderFillRect(renderer, &area);
    ++stats.drawCalls;
    stats.coveredPixels += static_cast<double>(area.w) * area.h;
}

bool SdlPainter::CoversCanvas(const DrawItem& item) {
    if (item.kind != DrawItem::Kind::SPRITE || item.fillMethod != FillMethod::NONE)
        return false;
    // Where it lies first: a picture off the canvas is not loaded to learn whether it is opaque.
    const Placement p = Decompose(item.transform);
    if (p.angleDegrees != 0 || p.center.x - p.width * 0.5f > 0 ||
        p.center.x + p.width * 0.5f < DESIGN_WIDTH || p.center.y - p.height * 0.5f > 0 ||
        p.center.y + p.height * 0.5f < DESIGN_HEIGHT)
        return false;
    SDL_Texture* texture = Texture(item);
    return texture && Opaque(texture, item.color);
}

bool SdlPainter::Opaque(SDL_Texture* texture, Color color) const {
    return Channel(color.a) == 255 && opaqueTextures.contains(texture);
}

SDL_Texture* SdlPainter::Texture(const DrawItem& item) {
    if (!item.sprite)
        return nullptr;
    if (item.sprite->solid)
        return white;
    // Drawn larger than its authored size (a pulsing title, a beam), a picture keeps the texels of
    // the design size: at the window's size it would be stretched, and soft.
    const Affine& m = item.transform;
    const float grow = std::max(std::hypot(m.a, m.b) / static_cast<float>(item.sprite->width),
                                std::hypot(m.c, m.d) / static_cast<float>(item.sprite->height));
    return Picture(item.sprite, grow > 1 + GROWTH_TOLERANCE ? DesignScale() : rasterScale);
}

SDL_Texture* SdlPainter::Picture(const SpriteRef& ref, float scale) {
    // Already marked as drawn in this paint, and made at a scale at least as large.
    if (lastPicture.sprite == ref && lastPicture.frame == frame && lastPicture.scale >= scale)
        return lastPicture.texture;
    const Sprite& sprite = *ref;
    const std::string key = sprite.file.string();
    if (auto it = pictures.find(key); it != pictures.end()) {
        SDL_Texture* held = it->second;
        if (!held)
            return nullptr;
        const float heldScale = pictureScale[held];
        if (heldScale >= scale) {
            pictureUse[held] = frame;
            lastPicture = {ref, held, heldScale, frame};
            return held;
        }
        ForgetLastPicture();
        // Drawn larger than its texture was made for: made again, at the size needed now. Copies of
        // it may still wait in the batch.
        FlushBatch();
        opaqueTextures.erase(held);
        pictureUse.erase(held);
        pictureScale.erase(held);
        SDL_DestroyTexture(held);
        pictures.erase(it);
    }
    SDL_Texture* texture = LoadPicture(sprite, scale);
    pictures[key] = texture;
    if (texture) {
        pictureUse[texture] = frame;
        pictureScale[texture] = scale;
        lastPicture = {ref, texture, scale, frame};
    }
    return texture;
}

SDL_Texture* SdlPainter::LoadPicture(const Sprite& sprite, float wantedScale) {
    SDL_Surface* surface = nullptr;
    if (sprite.file.extension() == ".svg") {
        // Rasterise at the size the window shows the picture at, not at its authored size.
        const float scale = std::min(wantedScale, static_cast<float>(MAX_PICTURE_SIDE) /
                                                      std::max(sprite.width, sprite.height));
        const int w = std::max(1, static_cast<int>(std::lround(sprite.width * scale)));
        const int h = std::max(1, static_cast<int>(std::lround(sprite.height * scale)));
        // A small picture shrunk from its PNG looks softer than rasterised at the size wanted, and
        // costs a millisecond less at most; a large one (a background) would take tens of ms more.
        const bool shrinkSharper =
            !CanLoadSvg() || std::max(sprite.width, sprite.height) > SMALL_PICTURE_SIDE;
        SDL_Surface* decoded = TakeDecoded(sprite.raster);
        if ((w == sprite.width && h == sprite.height) || shrinkSharper)
            surface = LoadRaster(sprite, w, h, decoded);
        else
            SDL_FreeSurface(decoded);
        if (!surface && CanLoadSvg())
            if (SDL_RWops* file = SDL_RWFromFile(sprite.file.c_str(), "rb")) {
                surface = LoadSizedSvg(file, w, h);
                SDL_RWclose(file);
            }
        // Without an SVG reader the build's PNG serves at its own size: the renderer scales it.
        if (!surface && !sprite.raster.empty() && !CanLoadSvg())
            surface = IMG_Load(sprite.raster.c_str());
    } else {
        surface = IMG_Load(sprite.file.c_str());
    }
    if (!surface) {
        Log("Picture " + sprite.file.string() + " cannot be drawn: " + IMG_GetError());
        return nullptr;
    }
    SDL_Texture* texture = MakeTexture(renderer, surface);
    if (texture && SurfaceOpaque(surface))
        opaqueTextures.insert(texture);
    SDL_FreeSurface(surface);
    if (!texture)
        Log("Picture " + sprite.file.string() + " cannot be drawn: " + SDL_GetError());
    return texture;
}

void SdlPainter::DrawSprite(const DrawItem& item) {
    // A picture wholly off the canvas (the map's far stretches) is neither loaded nor drawn.
    if (!OnCanvas(item.transform))
        return;
    SDL_Texture* texture = Texture(item);
    if (!texture)
        return;
    Color color = item.color;
    if (item.sprite->solid)
        color = {color.r * item.sprite->solidColor.r, color.g * item.sprite->solidColor.g,
                 color.b * item.sprite->solidColor.b, color.a * item.sprite->solidColor.a};
    if (color.a <= 0)
        return;
    Modulate(texture, color);
    const float fill = item.fillMethod == FillMethod::NONE ? 1.f : Clamp01(item.fillAmount);
    if (fill <= 0)
        return;
    if (item.fillMethod == FillMethod::RADIAL && fill < 1) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        DrawRadial(item, texture, color);
        return;
    }
    const Placement p = Decompose(item.transform);
    // Blending a fully opaque picture changes nothing but costs the rasteriser a read of every pixel.
    // Turned copies keep blending: the software renderer turns them into pictures with clear corners.
    const bool straight = p.angleDegrees == 0 && !p.flipY;
    SDL_SetTextureBlendMode(texture,
                            straight && Opaque(texture, color) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    SDL_Rect source{0, 0, tw, th};
    Vec2 localCentre;
    float w = p.width, h = p.height;
    if (item.fillMethod == FillMethod::HORIZONTAL && fill < 1) {
        source.w = std::max(1, static_cast<int>(std::lround(tw * fill)));
        localCentre.x = -0.5f + fill * 0.5f;
        w *= fill;
    } else if (item.fillMethod == FillMethod::VERTICAL && fill < 1) {
        source.h = std::max(1, static_cast<int>(std::lround(th * fill)));
        source.y = th - source.h;
        localCentre.y = -0.5f + fill * 0.5f;
        h *= fill;
    }
    const Vec2 c = item.transform.Apply(localCentre);
    const SDL_FRect dest{c.x - w * 0.5f, c.y - h * 0.5f, w, h};
    Copy(texture, &source, dest, p.angleDegrees, p.flipY ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
}

PixelRect SdlPainter::Reach(const DrawItem& item) {
    const Placement p = Decompose(item.transform);
    const float r = std::fabs(p.angleDegrees) * 3.14159265f / 180.f;
    const float halfW = 0.5f * (p.width * std::fabs(std::cos(r)) + p.height * std::fabs(std::sin(r)));
    const float halfH = 0.5f * (p.width * std::fabs(std::sin(r)) + p.height * std::fabs(std::cos(r)));
    return {p.center.x - halfW, p.center.y - halfH, 2 * halfW, 2 * halfH};
}

bool SdlPainter::Reaches(const PixelRect& reach, const PixelRect& area) {
    return !(area.x >= reach.x + reach.w || area.x + area.w <= reach.x || area.y >= reach.y + reach.h ||
             area.y + area.h <= reach.y);
}

bool SdlPainter::ClipPixels(const PixelRect& area, SDL_Rect& clip) const {
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer, &sx, &sy);
    clip = RoundedPixels(area, sx, sy);
    if (outerClipped)
        return SDL_IntersectRect(&clip, &outerClip, &clip) == SDL_TRUE;
    return clip.w > 0 && clip.h > 0;
}

void SdlPainter::RestoreClip() {
    SetClipPixels(renderer, outerClipped ? &outerClip : nullptr);
}

void SdlPainter::DrawClipped(const DrawItem& item) {
    // The picture's bounds, turned or not: only the rectangles it reaches need a pass.
    const PixelRect reach = Reach(item);
    for (const PixelRect& area : *item.clip) {
        SDL_Rect clip;
        if (!Reaches(reach, area) || !ClipPixels(area, clip))
            continue;
        FlushBatch();
        SetClipPixels(renderer, &clip);
        DrawSprite(item);
    }
    FlushBatch();
    RestoreClip();
}

void SdlPainter::DrawRadial(const DrawItem& item, SDL_Texture* texture, Color color) {
    // A fan from the centre, clockwise from the top, with a point at every corner it passes.
    const float end = Clamp01(item.fillAmount) * 360.f;
    std::vector<float> angles{0};
    for (float corner : {45.f, 135.f, 225.f, 315.f})
        if (corner < end)
            angles.push_back(corner);
    angles.push_back(end);
    const SDL_Color c = Bytes(color);
    std::vector<SDL_Vertex> vertices;
    for (std::size_t k = 0; k + 1 < angles.size(); ++k) {
        vertices.push_back(Vertex(item.transform, {0, 0}, c));
        vertices.push_back(Vertex(item.transform, SquareEdgePoint(angles[k]), c));
        vertices.push_back(Vertex(item.transform, SquareEdgePoint(angles[k + 1]), c));
    }
    FlushBatch();
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
    const Placement p = Decompose(item.transform);
    ++stats.drawCalls;
    stats.coveredPixels += p.width * p.height * Clamp01(item.fillAmount);
}

void SdlPainter::Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& dest, double angle,
                      SDL_RendererFlip flip) {
    SDL_Rect whole{0, 0, 0, 0};
    if (batching)
        SDL_QueryTexture(texture, nullptr, nullptr, &whole.w, &whole.h);
    // A part of a texture (a bar's fill) is copied by SDL itself: scaled, its texture coordinates
    // round a level apart from ours at a few pixels. Such copies are rare.
    const bool part = source && !SDL_RectEquals(source, &whole);
    if (batching && !part) {
        stats.drawCalls += batch.Add(texture, whole, dest, angle, flip);
    } else {
        FlushBatch();
        SDL_RenderCopyExF(renderer, texture, source, &dest, angle, nullptr, flip);
        ++stats.drawCalls;
    }
    // Only what lands on the canvas costs the rasteriser anything.
    const float w = std::min(dest.x + dest.w, DESIGN_WIDTH) - std::max(dest.x, 0.f);
    const float h = std::min(dest.y + dest.h, DESIGN_HEIGHT) - std::max(dest.y, 0.f);
    stats.coveredPixels += static_cast<double>(std::max(w, 0.f)) * std::max(h, 0.f);
}

SdlPainter::TextTexture* SdlPainter::Text(const std::string& text, int pixelSize, bool bold, bool outline) {
    std::string key = text;
    key += '\x1f';
    key += std::to_string(pixelSize);
    key += bold ? 'b' : 'r';
    key += outline ? 'o' : '-';
    if (auto it = texts.find(key); it != texts.end()) {
        it->second.lastUsed = frame;
        return &it->second;
    }
    TTF_Font* font = fonts.Get(pixelSize, bold, 0);
    if (!font)
        return nullptr;
    const SDL_Color whiteText{255, 255, 255, 255};
    SDL_Surface* surface = RenderTextLines(font, text.c_str(), whiteText);
    if (!surface)
        return nullptr;
    TextTexture entry;
    entry.width = surface->w;
    entry.height = surface->h;
    entry.fill = MakeTexture(renderer, surface);
    SDL_FreeSurface(surface);
    if (!entry.fill)
        return nullptr;
    if (outline) {
        const int rimPixels = std::max(1, static_cast<int>(std::lround(pixelSize * 0.08f)));
        if (TTF_Font* rim = fonts.Get(pixelSize, bold, rimPixels))
            if (SDL_Surface* rimSurface = RenderTextLines(rim, text.c_str(), whiteText)) {
                entry.outline = MakeTexture(renderer, rimSurface);
                entry.outlineWidth = rimSurface->w;
                entry.outlineHeight = rimSurface->h;
                SDL_FreeSurface(rimSurface);
            }
    }
    entry.lastUsed = frame;
    textBytes += entry.Bytes();
    // Only texts of earlier paints go, so the one made here and those still to come stay.
    if (textBytes > TEXT_CACHE_BYTES && frame > 1)
        DropTextsBefore(frame - 1);
    return &(texts[key] = entry);
}

bool SdlPainter::TextOnCanvas(const DrawItem& item) const {
    // Generous: no glyph is wider than two of its font size (bytes overcount letters), no line
    // taller, so only a text far off the canvas (the map's far level numbers) is left out.
    std::size_t lines = 1, longest = 0, run = 0;
    for (char ch : item.text) {
        run = ch == '\n' ? 0 : run + 1;
        lines += ch == '\n';
        longest = std::max(longest, run);
    }
    const float wide = item.boxWidth + 2 * item.fontSize * static_cast<float>(longest);
    const float high = 2 * item.fontSize * static_cast<float>(lines);
    const Affine& m = item.transform;
    return OnCanvas({m.a * wide, m.b * wide, m.c * high, m.d * high, m.tx, m.ty});
}

SdlPainter::TextTexture* SdlPainter::PlaceText(const DrawItem& item, TextPlace& place) {
    if (item.text.empty() || item.color.a <= 0 || item.fontSize <= 0 || !TextOnCanvas(item))
        return nullptr;
    // Letters are rendered at their design size once; animations scale the texture. Not at the
    // window's size: outlines are whole pixels, and a thinner rim would show.
    const int pixelSize = std::clamp(static_cast<int>(std::lround(item.fontSize * DesignScale())), 4, 400);
    TextTexture* t = Text(item.text, pixelSize, item.bold, item.outline);
    if (!t)
        return nullptr;
    place.placement = Decompose(item.transform);
    const Placement& p = place.placement;
    const float fontPixelsPerTexel = item.fontSize / static_cast<float>(pixelSize);
    const float textWidth = t->width * fontPixelsPerTexel;
    const float half = item.boxWidth * 0.5f;
    Vec2 local{0, 0};
    if (item.align == TextAlign::LEFT)
        local.x = -half + textWidth * 0.5f;
    else if (item.align == TextAlign::RIGHT)
        local.x = half - textWidth * 0.5f;
    const Vec2 c = item.transform.Apply(local);
    auto dest = [&](int texelsWide, int texelsHigh) {
        const float w = texelsWide * fontPixelsPerTexel * p.width;
        const float h = texelsHigh * fontPixelsPerTexel * p.height;
        return SDL_FRect{c.x - w * 0.5f, c.y - h * 0.5f, w, h};
    };
    place.fill = dest(t->width, t->height);
    place.outline = dest(t->outlineWidth, t->outlineHeight);
    return t;
}

PixelRect SdlPainter::TextBounds(const DrawItem& item) {
    TextPlace place;
    TextTexture* t = PlaceText(item, place);
    if (!t)
        return {};
    const float degrees = place.placement.angleDegrees;
    PixelRect box = TurnedBounds(place.fill, degrees);
    if (t->outline) {
        const PixelRect rim = TurnedBounds(place.outline, degrees);
        const float x0 = std::min(box.x, rim.x), y0 = std::min(box.y, rim.y);
        box = {x0, y0, std::max(box.x + box.w, rim.x + rim.w) - x0,
               std::max(box.y + box.h, rim.y + rim.h) - y0};
    }
    return box;
}

void SdlPainter::DrawText(const DrawItem& item) {
    TextPlace place;
    TextTexture* t = PlaceText(item, place);
    if (!t)
        return;
    const Placement& p = place.placement;
    const SDL_RendererFlip flip = p.flipY ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
    auto draw = [&](SDL_Texture* texture, const SDL_FRect& dest, Color color) {
        Modulate(texture, color);
        Copy(texture, nullptr, dest, p.angleDegrees, flip);
    };
    if (t->outline)
        draw(t->outline, place.outline, item.outlineColor.WithAlpha(item.outlineColor.a * item.color.a));
    draw(t->fill, place.fill, item.color);
}

void SdlPainter::DropTextsBefore(std::uint64_t oldestKept) {
    for (auto it = texts.begin(); it != texts.end();) {
        if (it->second.lastUsed < oldestKept) {
            textBytes -= it->second.Bytes();
            SDL_DestroyTexture(it->second.fill);
            if (it->second.outline)
                SDL_DestroyTexture(it->second.outline);
            it = texts.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace sprinkles
