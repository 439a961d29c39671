#pragma once

#include "platform/box_grid.hpp"
#include "platform/draw_list.hpp"
#include "platform/sdl/sdl_fonts.hpp"
#include "platform/sdl/sdl_frame_stats.hpp"
#include "platform/sdl/sdl_sprite_batch.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace sprinkles {

// The bounds of a copy turned about its own centre by some degrees, as SDL turns it.
PixelRect TurnedBounds(const SDL_FRect& rect, float degrees);

// Draws a frame's draw list with one SDL renderer, in 720 x 1280 design pixels. It owns the
// textures made for that renderer: pictures by file (rasterised once) and recently drawn texts.
class SdlPainter {
public:
    // Pictures are rasterised at rasterScale times their design size: the window's pixels per design
    // pixel, so that they carry no more texels than the window shows. Texts, and pictures drawn
    // larger than their design size, keep at least the design size's texels.
    SdlPainter(SDL_Renderer* renderer, SdlFonts& fonts, float rasterScale);
    ~SdlPainter();
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    // Clears the design area to the frame's colour (the rest of the target to the bars' colour)
    // and draws every item in order. With useLayer the bottom layers that stayed the same come
    // from the cached still layer (the same pixels, drawn once).
    void Paint(const DrawList& frame, bool useLayer = true);
    // Hands over a picture file decoded ahead of time; it is used (or freed) by the second paint.
    void AddDecoded(const std::filesystem::path& file, SDL_Surface* surface);
    // Turns the still layer on or off; off, every item is drawn every time.
    void SetLayerCaching(bool on);
    // Turns drawing runs of copies together on or off; off, every copy is its own draw call. A
    // software renderer always draws copy by copy (its triangles round unlike its copies).
    void SetBatching(bool on);
    // Gives back the pictures of the last two paints' screens that neither drew nor the still layer
    // holds (the window goes idle: a closed popup's pictures need not wait for their time).
    void DropUnseenPictures();
    // Forgets the still layer's pixels (the window was resized, the screen changed, targets were lost).
    void InvalidateLayer();
    // Makes every texture again: the renderer lost them all.
    void RenewTextures();
    // Changes the raster scale; textures made at the old scale are dropped.
    void SetRasterScale(float scale);
    // Number of picture textures held.
    std::size_t TextureCount() const { return pictures.size(); }
    // Bytes the pictures' textures take together (four a texel).
    std::size_t PictureBytes() const;
    // Bytes the texts' textures take together.
    std::size_t TextBytes() const { return textBytes; }
    // Waits until every command issued so far is drawn (on an OpenGL renderer; elsewhere it only
    // issues them): for timing a frame's drawing apart from its present.
    void FinishDrawing();
    // Bytes of every texture held: pictures, texts and the still layer.
    std::size_t TextureBytes() const {
        return PictureBytes() + textBytes +
               (layer.texture ? 4 * static_cast<std::size_t>(layer.width) * layer.height : 0);
    }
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

        // The bytes its textures take (four a texel).
        std::size_t Bytes() const {
            return 4 * (static_cast<std::size_t>(width) * height +
                        static_cast<std::size_t>(outlineWidth) * outlineHeight);
        }
    };

    // Where a text's textures land, in design pixels.
    struct TextPlace {
        Placement placement;
        SDL_FRect fill{};
        SDL_FRect outline{};
    };

    // The picture's texture made at least at this raster scale.
    SDL_Texture* Picture(const SpriteRef& sprite, float scale);
    // Forgets the picture looked up last (its texture was given back or made again).
    void ForgetLastPicture() { lastPicture = {}; }
    SDL_Texture* LoadPicture(const Sprite& sprite, float scale);
    struct StillLayer {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        float scaleX = 1;
        float scaleY = 1;
        // The items it holds in drawing order, and the frame colour under them.
        std::vector<DrawItem> items;
        Color clearColor;
        // Whether the banner's strip was cleared with it.
        bool bars = false;
        bool valid = false;
    };

    // The raster scale of texts and of pictures drawn larger than their design size.
    float DesignScale() const { return std::max(rasterScale, 1.f); }
    bool Letterboxed() const;
    // True when a picture drawn through this transform reaches the canvas of the frame being
    // painted (the banner's strip included).
    bool OnCanvas(const Affine& transform) const;
    // True unless a text lies wholly off that canvas, judged without rendering it.
    bool TextOnCanvas(const DrawItem& item) const;
    // Clears the target as a frame's background, or only the area given.
    void Clear(const DrawList& list, bool bars, const SDL_Rect* area = nullptr);
    void FillArea(const SDL_Rect& area, SDL_Color color);
    // Fills the parts of the area outside the inner rectangle.
    void FillOutside(const SDL_Rect& area, const SDL_Rect& inner, SDL_Color color);
    void ClearBars();
    void DrawOne(const DrawItem& item);
    // Draws the items whose mark is want (every item without marks), in order.
    void DrawItems(const std::vector<DrawItem>& items, const std::vector<char>* marks, char want);
    // Draws items [first, end) that share one clip area, area rectangle by rectangle, each
    // rectangle's pictures together: the rectangles are disjoint, so the pixels are the same.
    void DrawClippedRun(const std::vector<DrawItem>& items, std::size_t first, std::size_t end,
                        const std::vector<char>* marks, char want);
    // Draws the copies waiting in the batch.
    void FlushBatch() { stats.drawCalls += batch.Flush(); }
    // Counts items drawn; every so many, hands what is drawn so far to the renderer's rasteriser.
    void CountDrawn(std::size_t items);
    // The bounds of a picture, turned or not, in design pixels.
    static PixelRect Reach(const DrawItem& item);
    // True when a picture of these bounds reaches into the area rectangle.
    static bool Reaches(const PixelRect& reach, const PixelRect& area);
    // An area rectangle in the target's whole pixels, inside the outer clip when there is one; false
    // when nothing is left of it.
    bool ClipPixels(const PixelRect& area, SDL_Rect& clip) const;
    // Sets the clip back to the outer clip (none without one).
    void RestoreClip();
    // The design area's size in the target's pixels, and the scale from design pixels to them.
    SDL_Point TargetPixels(float& scaleX, float& scaleY) const;
    // Draws the still layer when it serves this frame (fromLayer then marks the items it holds).
    bool PaintLayer(const DrawList& list, bool bars);
    // Counts how many paints each item has stayed the same.
    void AgeItems(const DrawList& list);
    // True when the layer holds items of this frame that it can stand in for.
    bool LayerMatches(const DrawList& list);
    // True when the layer was drawn for this target's size and scale and this frame's colour.
    bool LayerFits(const DrawList& list) const;
    // True when the layer can be drawn again in part for this frame (or shown with its changes).
    bool Updatable(const DrawList& list) const;
    // Marks the frame's items that the layer holds, matched in drawing order.
    void MatchHeld(const DrawList& list, std::vector<char>& held);
    // This paint's bounds of item k, worked out once.
    const PixelRect& ItemBounds(const DrawList& list, std::size_t k);
    // Marks the items that can go into a new layer (only among those marked, when given); returns
    // how many.
    std::size_t ChooseLayer(const DrawList& list, std::vector<char>& chosen, const std::vector<char>* among);
    // Draws the chosen items into the layer: again only where they changed, when those areas cover
    // at most maxShare of it, else whole (or not at all, unless mayDrawWhole).
    void BuildLayer(const DrawList& list, const std::vector<char>& chosen, double maxShare,
                    bool mayDrawWhole);
    // The areas where the chosen items differ from the layer's (target pixel scale sx, sy); false
    // when they cover more than maxShare of it.
    bool ChangedAreas(const DrawList& list, const std::vector<char>& chosen, float sx, float sy,
                      double maxShare, std::vector<SDL_Rect>& areas);
    // Draws the chosen items again inside those areas only, over a cleared background.
    void RedrawAreas(const DrawList& list, const std::vector<char>& chosen,
                     const std::vector<SDL_Rect>& areas, bool bars);
    // Has the renderer meet, while the layer is drawn whole, the states a partial redraw needs.
    void WarmRedraws(const DrawList& list, const std::vector<char>& chosen);
    void DrawLayer(bool bars);
    // A rectangle holding every pixel an item can touch, in design pixels.
    PixelRect Bounds(const DrawItem& item);
    PixelRect TextBounds(const DrawItem& item);
    TextTexture* PlaceText(const DrawItem& item, TextPlace& place);
    void MakeWhite();
    void DropTextures();
    SDL_Surface* TakeDecoded(const std::filesystem::path& file);
    void DropDecoded();
    bool CoversCanvas(const DrawItem& item);
    bool Opaque(SDL_Texture* texture, Color color) const;
    SDL_Texture* Texture(const DrawItem& item);
    void DrawSprite(const DrawItem& item);
    // Draws a masked picture once through each rectangle of its area that it reaches.
    void DrawClipped(const DrawItem& item);
    void DrawRadial(const DrawItem& item, SDL_Texture* texture, Color color);
    void DrawText(const DrawItem& item);
    TextTexture* Text(const std::string& text, int pixelSize, bool bold, bool outline);
    // Gives back the textures of texts last drawn before the given paint.
    void DropTextsBefore(std::uint64_t oldestKept);
    void DropUnusedPictures();
    // Gives back pictures last drawn before the given paint, but those of the still layer's items
    // when keepLayers is set.
    void DropPicturesUnusedSince(std::uint64_t oldestKept, bool keepLayers);
    void DropPictures();
    void Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& dest, double angle,
              SDL_RendererFlip flip);

    SDL_Renderer* renderer;
    SdlFonts& fonts;
    float rasterScale;
    SDL_Texture* white = nullptr;
    std::unordered_map<std::string, SDL_Texture*> pictures;
    // The paint each picture was last drawn in, and the raster scale it was made at.
    std::unordered_map<SDL_Texture*, std::uint64_t> pictureUse;
    std::unordered_map<SDL_Texture*, float> pictureScale;
    // The picture looked up last in this paint: a run of one sprite (a burst's particles) finds its
    // texture without building the file's name and looking it up for every particle. It holds the
    // sprite, so that no other sprite can come to its address while it is remembered.
    struct LastPicture {
        SpriteRef sprite;
        SDL_Texture* texture = nullptr;
        float scale = 0;
        std::uint64_t frame = 0;
    };
    LastPicture lastPicture;
    // Textures without a single transparent pixel: drawn without blending at full alpha.
    std::unordered_set<SDL_Texture*> opaqueTextures;
    std::unordered_map<std::string, TextTexture> texts;
    // The bytes the texts' textures take together.
    std::size_t textBytes = 0;
    // Picture files decoded ahead of time, by file name.
    std::unordered_map<std::string, SDL_Surface*> decoded;
    std::uint64_t frame = 0;
    PaintStats stats;
    bool layerCaching = true;
    SpriteBatch batch;
    // SDL's software renderer draws every copy on its own and its still layer whole: it rasterises
    // triangles unlike copies, pays little a call, and samples a clipped scaled copy from other
    // source pixels than an unclipped one.
    bool software = true;
    // Whether runs of copies are wanted together, and whether this paint draws them so.
    bool batchingWanted = true;
    bool batching = false;
    // The OpenGL renderer's glFlush, when it has one: a software rasteriser (Mesa's llvmpipe)
    // rasterises nothing until it is called, so calling it during a paint lets its threads draw
    // the first items while the rest are still being issued.
    void (*startRasterising)() = nullptr;
    // Its glFinish, for FinishDrawing.
    void (*finishRasterising)() = nullptr;
    // Items drawn on the window since the last hand-over, counted only while countingDrawn.
    std::size_t drawnSinceFlush = 0;
    bool countingDrawn = false;
    // Design pixels from the canvas's top to the bottom of what this paint shows.
    float canvasHeight = 1280;
    StillLayer layer;
    // A clip every drawing keeps inside (the area of the layer being drawn again), when set, in the
    // target's pixels.
    SDL_Rect outerClip{};
    bool outerClipped = false;
    // The frame painted last and how many paints each of its items had lasted.
    std::vector<DrawItem> previousItems;
    std::vector<int> previousAges;
    Color previousClear;
    // The last paint's items by hash (and place), and which of them this paint's items matched.
    std::vector<std::pair<std::uint64_t, std::uint32_t>> previousOrder;
    std::vector<char> matchedBefore;
    std::vector<std::uint32_t> matchedLead;
    // This paint's ages, how many of its items are moving, and which of them the layer holds.
    std::vector<int> ages;
    std::size_t movingItems = 0;
    std::vector<char> fromLayer;
    // Busy paints in a row (those moving many items).
    int busyPaints = 0;
    // This paint's item bounds, each worked out when first needed.
    std::vector<PixelRect> itemBounds;
    std::vector<char> boundsKnown;
    // The live items' bounds while the layer is matched or chosen.
    BoxGrid liveBoxes;
};

} // namespace sprinkles
