// The still layer: the items of the picture that stayed the same for a few paints (the background,
// the board's tiles and waffles, the HUD's plates, the map's road and buttons) are drawn once into
// a texture of the target's own pixel size and copied 1:1 under the rest. An item above a moving
// one joins the layer only when nothing moving drawn before it reaches its pixels, so drawing it
// earlier changes no pixel. When a few of its items change (a waffle breaks, a piece comes to rest)
// the layer is drawn again only around them, clipped, with the same items in the same order.
//
// A busy paint (a cascade's bursts: a thousand sparks on the move) changes the layer as little as
// it can: pieces that came to rest join it in a quieter paint, and when some of its items went
// away it is drawn again only where they were. Drawing more into it there costs the frame twice:
// the renderer finishes the layer's texture before the frame may copy it.
#include "platform/sdl/sdl_painter.hpp"

#include "platform/sdl/sdl_clip.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <tuple>
#include <unordered_map>

namespace sprinkles {

namespace {

// Fewer items than this are cheaper to draw than to keep.
constexpr std::size_t MIN_LAYER_ITEMS = 3;
// Paints an item must stay the same before it is cached, so a moving piece does not rebuild it.
constexpr int STABLE_PAINTS = 3;
// Every so many paints a valid layer is checked for items that have come to rest since it was built.
constexpr std::uint64_t PROMOTE_EVERY = 30;
// The layer is built again when at least this many items more could join it.
constexpr std::size_t PROMOTE_ITEMS = 8;
// Bounds grow by this many design pixels: filtering and anti-aliasing reach past a picture's edge.
constexpr float BOUNDS_MARGIN = 2;
// A layer whose changed areas cover more than this share of it is drawn again whole; in a busy
// paint more of it is drawn again in part, as that draws fewer pixels than drawing it whole.
constexpr double MAX_CHANGED_SHARE = 0.5;
constexpr double MAX_BUSY_CHANGED_SHARE = 0.8;
// Paints moving fewer items than this may draw the whole layer again for items that came to rest.
constexpr std::size_t QUIET_ITEMS = 50;
// A paint with at least this many moving items is busy. A board at play moves a few dozen pieces
// and their bursts; a cascade of specials moves over a thousand sparks, stars and beams.
constexpr std::size_t BUSY_ITEMS = 400;
// After this many busy paints in a row the layer is drawn anyway: a screen that never stops
// bustling still gets one.
constexpr int BUSY_PATIENCE = 90;

void Mix(std::uint64_t& h, std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
}

void MixFloat(std::uint64_t& h, float f) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    Mix(h, bits);
}

// Equal items hash equally (a clip is left to the comparison).
std::uint64_t HashItem(const DrawItem& item) {
    std::uint64_t h = static_cast<std::uint64_t>(item.kind);
    Mix(h, reinterpret_cast<std::uintptr_t>(item.sprite.get()));
    for (float f : {item.transform.a, item.transform.b, item.transform.c, item.transform.d, item.transform.tx,
                    item.transform.ty, item.color.r, item.color.g, item.color.b, item.color.a,
                    item.fillAmount, item.fontSize})
        MixFloat(h, f);
    if (!item.text.empty())
        Mix(h, std::hash<std::string>{}(item.text));
    Mix(h, static_cast<std::uint64_t>(item.layer));
    return h;
}

PixelRect Grow(PixelRect r, float by) {
    return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by};
}

PixelRect Union(const PixelRect& a, const PixelRect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Adds an area, joined with every area it overlaps, so that no pixel is drawn twice.
void AddArea(std::vector<SDL_Rect>& areas, SDL_Rect area) {
    for (bool joined = true; joined;) {
        joined = false;
        for (auto it = areas.begin(); it != areas.end(); ++it)
            if (SDL_HasIntersection(&*it, &area)) {
                SDL_UnionRect(&*it, &area, &area);
                areas.erase(it);
                joined = true;
                break;
            }
    }
    areas.push_back(area);
}

} // namespace

void SdlPainter::SetLayerCaching(bool on) {
    layerCaching = on;
    InvalidateLayer();
}

void SdlPainter::InvalidateLayer() {
    layer.items.clear();
    layer.valid = false;
    previousItems.clear();
    previousAges.clear();
    previousOrder.clear();
    busyPaints = 0;
}

SDL_Point SdlPainter::TargetPixels(float& sx, float& sy) const {
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer, &viewport);
    SDL_RenderGetScale(renderer, &sx, &sy);
    return {static_cast<int>(std::lround(viewport.w * sx)), static_cast<int>(std::lround(viewport.h * sy))};
}

PixelRect SdlPainter::Bounds(const DrawItem& item) {
    PixelRect box;
    if (item.kind == DrawItem::Kind::TEXT) {
        box = TextBounds(item);
    } else {
        const Placement p = Decompose(item.transform);
        box = TurnedBounds({p.center.x - p.width * 0.5f, p.center.y - p.height * 0.5f, p.width, p.height},
                           p.angleDegrees);
    }
    if (item.clip) {
        PixelRect area{box.x, box.y, 0, 0};
        bool any = false;
        for (const PixelRect& r : *item.clip)
            area = any ? Union(area, r) : r, any = true;
        const float x0 = std::max(box.x, area.x), y0 = std::max(box.y, area.y);
        const float x1 = std::min(box.x + box.w, area.x + area.w),
                    y1 = std::min(box.y + box.h, area.y + area.h);
        box = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    }
    return Grow(box, BOUNDS_MARGIN);
}

void SdlPainter::AgeItems(const DrawList& list) {
    // Each item is matched to the first equal one of the last paint not matched yet; its age counts
    // the paints it has lasted. The last paint's items are looked up by hash in a sorted list.
    ages.assign(list.items.size(), 1);
    if (list.clearColor == previousClear && !previousItems.empty()) {
        matchedBefore.assign(previousItems.size(), 0);
        // For the first entry of each hash, how many entries from it on are matched already, so that
        // a run of equal items (a burst's sparks starting together) is not searched again and again.
        matchedLead.assign(previousOrder.size(), 0);
        for (std::size_t k = 0; k < list.items.size(); ++k) {
            const std::uint64_t h = HashItem(list.items[k]);
            const auto first = std::lower_bound(previousOrder.begin(), previousOrder.end(),
                                                std::pair<std::uint64_t, std::uint32_t>{h, 0});
            const auto start = static_cast<std::size_t>(first - previousOrder.begin());
            if (first == previousOrder.end() || first->first != h)
                continue;
            for (std::size_t at = start + matchedLead[start];
                 at < previousOrder.size() && previousOrder[at].first == h; ++at) {
                const std::uint32_t before = previousOrder[at].second;
                if (matchedBefore[before] || !(previousItems[before] == list.items[k]))
                    continue;
                matchedBefore[before] = 1;
                ages[k] = previousAges[before] + 1;
                while (start + matchedLead[start] < previousOrder.size() &&
                       previousOrder[start + matchedLead[start]].first == h &&
                       matchedBefore[previousOrder[start + matchedLead[start]].second])
                    ++matchedLead[start];
                break;
            }
        }
    }
    previousItems = list.items;
    previousAges = ages;
    previousClear = list.clearColor;
    previousOrder.resize(list.items.size());
    for (std::size_t k = 0; k < list.items.size(); ++k)
        previousOrder[k] = {HashItem(list.items[k]), static_cast<std::uint32_t>(k)};
    std::sort(previousOrder.begin(), previousOrder.end());
    movingItems = static_cast<std::size_t>(
        std::count_if(ages.begin(), ages.end(), [](int age) { return age < STABLE_PAINTS; }));
}

const PixelRect& SdlPainter::ItemBounds(const DrawList& list, std::size_t k) {
    if (!boundsKnown[k]) {
        itemBounds[k] = Bounds(list.items[k]);
        boundsKnown[k] = 1;
    }
    return itemBounds[k];
}

bool SdlPainter::LayerMatches(const DrawList& list) {
    if (!LayerFits(list))
        return false;
    // The layer's items, in order, among the frame's; none under a live item drawn before it.
    fromLayer.assign(list.items.size(), 0);
    liveBoxes.Clear();
    std::size_t next = 0;
    for (std::size_t k = 0; k < list.items.size() && next < layer.items.size(); ++k) {
        if (list.items[k] == layer.items[next]) {
            if (!liveBoxes.Empty() && liveBoxes.Overlaps(ItemBounds(list, k)))
                return false;
            fromLayer[k] = 1;
            ++next;
        } else {
            liveBoxes.Add(ItemBounds(list, k));
        }
    }
    return next == layer.items.size();
}

bool SdlPainter::LayerFits(const DrawList& list) const {
    float sx = 1, sy = 1;
    const SDL_Point size = TargetPixels(sx, sy);
    return layer.valid && size.x == layer.width && size.y == layer.height && sx == layer.scaleX &&
           sy == layer.scaleY && list.clearColor == layer.clearColor;
}

std::size_t SdlPainter::ChooseLayer(const DrawList& list, std::vector<char>& chosen,
                                    const std::vector<char>* among) {
    chosen.assign(list.items.size(), 0);
    liveBoxes.Clear();
    std::size_t count = 0;
    for (std::size_t k = 0; k < list.items.size(); ++k) {
        const PixelRect& box = ItemBounds(list, k);
        if (ages[k] >= STABLE_PAINTS && (!among || (*among)[k]) && !liveBoxes.Overlaps(box)) {
            chosen[k] = 1;
            ++count;
        } else {
            liveBoxes.Add(box);
        }
    }
    return count;
}

void SdlPainter::MatchHeld(const DrawList& list, std::vector<char>& held) {
    // In order, as ChangedAreas matches them: an item found later in the layer than the one before
    // it was drawn in the same order.
    std::vector<std::pair<std::uint64_t, std::uint32_t>> order(layer.items.size());
    for (std::size_t k = 0; k < layer.items.size(); ++k)
        order[k] = {HashItem(layer.items[k]), static_cast<std::uint32_t>(k)};
    std::sort(order.begin(), order.end());
    held.assign(list.items.size(), 0);
    std::uint32_t next = 0;
    for (std::size_t k = 0; k < list.items.size(); ++k) {
        const std::uint64_t h = HashItem(list.items[k]);
        for (auto at = std::lower_bound(order.begin(), order.end(), std::pair{h, next});
             at != order.end() && at->first == h; ++at)
            if (layer.items[at->second] == list.items[k]) {
                held[k] = 1;
                next = at->second + 1;
                break;
            }
    }
}

bool SdlPainter::PaintLayer(const DrawList& list, bool bars) {
    itemBounds.resize(list.items.size());
    boundsKnown.assign(list.items.size(), 0);
    AgeItems(list);
    busyPaints = movingItems >= BUSY_ITEMS ? busyPaints + 1 : 0;
    const bool busy = busyPaints > 0 && busyPaints <= BUSY_PATIENCE;
    const bool matches = LayerMatches(list);
    // Items that came to rest join the layer later, in a quieter paint: nothing is wrong meanwhile.
    if (matches && (busy || frame % PROMOTE_EVERY != 0)) {
        DrawLayer(bars);
        return true;
    }
    std::vector<char> chosen;
    if (matches) {
        if (ChooseLayer(list, chosen, nullptr) >= layer.items.size() + PROMOTE_ITEMS)
            BuildLayer(list, chosen, MAX_CHANGED_SHARE, movingItems < QUIET_ITEMS);
    } else {
        // A busy paint only lets go of what left the layer: drawn again where it was, nothing more.
        std::vector<char> held;
        const bool shrink = busy && Updatable(list);
        if (shrink)
            MatchHeld(list, held);
        if (ChooseLayer(list, chosen, shrink ? &held : nullptr) >= MIN_LAYER_ITEMS)
            BuildLayer(list, chosen, busy ? MAX_BUSY_CHANGED_SHARE : MAX_CHANGED_SHARE, true);
        else
            layer.valid = false;
    }
    if (!layer.valid)
        return false;
    DrawLayer(bars);
    return true;
}

bool SdlPainter::Updatable(const DrawList& list) const {
    return !software && layer.texture && layer.bars == (list.bannerHeight > 0) && LayerFits(list);
}

void SdlPainter::BuildLayer(const DrawList& list, const std::vector<char>& chosen, double maxShare,
                            bool mayDrawWhole) {
    // The texture has the pixel size of the design area on the target, so copying it back is exact.
    float sx = 1, sy = 1;
    const SDL_Point size = TargetPixels(sx, sy);
    const int w = size.x, h = size.y;
    // The banner's strip is part of the texture, cleared the way the window clears it.
    const bool bars = list.bannerHeight > 0;
    std::vector<SDL_Rect> areas;
    const bool update = Updatable(list) && ChangedAreas(list, chosen, sx, sy, maxShare, areas);
    if (!update && !mayDrawWhole)
        return;
    layer.valid = false;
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
    FlushBatch();
    SDL_Texture* target = SDL_GetRenderTarget(renderer);
    if (SDL_SetRenderTarget(renderer, layer.texture) != 0) {
        layerCaching = false;
        return;
    }
    SDL_RenderSetScale(renderer, sx, sy);
    layer.scaleX = sx;
    layer.scaleY = sy;
    if (update) {
        RedrawAreas(list, chosen, areas, bars);
    } else {
        if (!software)
            WarmRedraws(list, chosen);
        Clear(list, bars);
        DrawItems(list.items, &chosen, 1);
    }
    FlushBatch();
    layer.items.clear();
    for (std::size_t k = 0; k < list.items.size(); ++k)
        if (chosen[k])
            layer.items.push_back(list.items[k]);
    SDL_SetRenderTarget(renderer, target);
    layer.clearColor = list.clearColor;
    layer.bars = bars;
    layer.valid = true;
    fromLayer = chosen;
}

void SdlPainter::DrawLayer(bool bars) {
    if (bars)
        ClearBars();
    const SDL_FRect dest{0, 0, layer.width / layer.scaleX, layer.height / layer.scaleY};
    Copy(layer.texture, nullptr, dest, 0, SDL_FLIP_NONE);
}

bool SdlPainter::ChangedAreas(const DrawList& list, const std::vector<char>& chosen, float sx, float sy,
                              double maxShare, std::vector<SDL_Rect>& areas) {
    // The chosen items matched in order to equal items of the layer: outside the bounds of the
    // items left over on either side, the same items in the same order give the same pixels.
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> held;
    for (std::size_t k = 0; k < layer.items.size(); ++k)
        held[HashItem(layer.items[k])].push_back(k);
    std::vector<char> kept(layer.items.size(), 0);
    std::vector<PixelRect> changed;
    std::size_t next = 0;
    for (std::size_t k = 0; k < list.items.size(); ++k) {
        if (!chosen[k])
            continue;
        const DrawItem& item = list.items[k];
        bool found = false;
        if (auto it = held.find(HashItem(item)); it != held.end())
            for (auto at = std::lower_bound(it->second.begin(), it->second.end(), next);
                 at != it->second.end() && !found; ++at)
                if (layer.items[*at] == item) {
                    kept[*at] = 1;
                    next = *at + 1;
                    found = true;
                }
        if (!found)
            changed.push_back(ItemBounds(list, k));
    }
    for (std::size_t k = 0; k < layer.items.size(); ++k)
        if (!kept[k])
            changed.push_back(Bounds(layer.items[k]));
    // Whole design pixels, grown by more than a target pixel: the clip is rounded to those.
    const float designW = layer.width / sx, designH = layer.height / sy;
    const float pad = 1 + std::ceil(1 / std::min(sx, sy));
    areas.clear();
    for (const PixelRect& r : changed) {
        const int x0 = static_cast<int>(std::max(0.f, std::floor(r.x - pad)));
        const int y0 = static_cast<int>(std::max(0.f, std::floor(r.y - pad)));
        const int x1 = static_cast<int>(std::min(std::ceil(designW), std::ceil(r.x + r.w + pad)));
        const int y1 = static_cast<int>(std::min(std::ceil(designH), std::ceil(r.y + r.h + pad)));
        if (x1 > x0 && y1 > y0)
            AddArea(areas, {x0, y0, x1 - x0, y1 - y0});
    }
    double covered = 0;
    for (const SDL_Rect& a : areas)
        covered += static_cast<double>(a.w) * a.h;
    return covered <= maxShare * designW * designH;
}

void SdlPainter::RedrawAreas(const DrawList& list, const std::vector<char>& chosen,
                             const std::vector<SDL_Rect>& areas, bool bars) {
    std::vector<char> marks(list.items.size(), 0);
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer, &sx, &sy);
    // The fill reaches past the area, so that the clip, rounded out to whole target pixels, is
    // filled to its edges.
    const int reach = static_cast<int>(std::ceil(1 / std::min(sx, sy)));
    for (const SDL_Rect& area : areas) {
        FlushBatch();
        // Every target pixel the area touches is drawn again, with every item that reaches it.
        outerClip = CoveringPixels(area, sx, sy);
        outerClipped = true;
        SetClipPixels(renderer, &outerClip);
        const SDL_Rect fill{area.x - reach, area.y - reach, area.w + 2 * reach, area.h + 2 * reach};
        Clear(list, bars, &fill);
        const PixelRect box = DesignArea(outerClip, sx, sy);
        for (std::size_t k = 0; k < list.items.size(); ++k)
            marks[k] = chosen[k] && Overlap(ItemBounds(list, k), box);
        DrawItems(list.items, &marks, 1);
    }
    FlushBatch();
    outerClipped = false;
    SetClipPixels(renderer, nullptr);
}

void SdlPainter::WarmRedraws(const DrawList& list, const std::vector<char>& chosen) {
    // Drawing a part of the layer again fills it and draws its items clipped, into the layer's
    // texture: pipeline states that a software rasteriser compiles code for when it first meets
    // them, tens of milliseconds in the middle of a cascade. One item of each kind and a fill,
    // clipped to a pixel that the whole layer is drawn over next, meet them in this paint instead.
    std::vector<char> marks(list.items.size(), 0);
    std::vector<std::tuple<Uint32, SDL_BlendMode, SDL_ScaleMode, bool, bool>> kinds;
    for (std::size_t k = 0; k < list.items.size(); ++k) {
        const DrawItem& item = list.items[k];
        // A picture off the canvas is not loaded for this: it would not be drawn.
        const bool text = item.kind == DrawItem::Kind::TEXT;
        if (!chosen[k] || !(text ? TextOnCanvas(item) : OnCanvas(item.transform)))
            continue;
        std::tuple<Uint32, SDL_BlendMode, SDL_ScaleMode, bool, bool> kind{
            0, SDL_BLENDMODE_BLEND, SDL_ScaleModeLinear, text, bool(item.clip)};
        if (!text)
            if (SDL_Texture* texture = Texture(item)) {
                SDL_QueryTexture(texture, &std::get<0>(kind), nullptr, nullptr, nullptr);
                SDL_GetTextureBlendMode(texture, &std::get<1>(kind));
                SDL_GetTextureScaleMode(texture, &std::get<2>(kind));
            }
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) {
            kinds.push_back(kind);
            marks[k] = 1;
        }
    }
    FlushBatch();
    outerClip = {0, 0, 1, 1};
    outerClipped = true;
    SetClipPixels(renderer, &outerClip);
    FillArea({0, 0, 1, 1}, SDL_Color{0, 0, 0, 255});
    DrawItems(list.items, &marks, 1);
    FlushBatch();
    outerClipped = false;
    SetClipPixels(renderer, nullptr);
}

} // namespace sprinkles
