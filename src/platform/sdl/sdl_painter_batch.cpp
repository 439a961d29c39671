// Drawing a frame's items in as few calls as gives the same pixels: consecutive copies of one
// texture go out together (SpriteBatch), and a run of masked pictures sharing one area is drawn
// rectangle by rectangle of that area instead of picture by picture, so that the sparks of a burst
// need one call per rectangle rather than one per spark and rectangle.
#include "platform/sdl/sdl_painter.hpp"

#include "platform/sdl/sdl_clip.hpp"

namespace sprinkles {

namespace {

bool Skipped(const std::vector<char>* marks, std::size_t k, char want) {
    return marks && (*marks)[k] != want;
}

bool ClippedPicture(const DrawItem& item) {
    return item.kind == DrawItem::Kind::SPRITE && item.clip;
}

} // namespace

void SdlPainter::DrawItems(const std::vector<DrawItem>& items, const std::vector<char>* marks, char want) {
    for (std::size_t k = 0; k < items.size();) {
        if (Skipped(marks, k, want)) {
            ++k;
            continue;
        }
        if (!batching || !ClippedPicture(items[k])) {
            DrawOne(items[k++]);
            CountDrawn(1);
            continue;
        }
        // Items skipped here were drawn before (in the still layer), so the run may span them.
        std::size_t end = k + 1;
        while (end < items.size() && (Skipped(marks, end, want) ||
                                      (ClippedPicture(items[end]) && items[end].clip == items[k].clip)))
            ++end;
        DrawClippedRun(items, k, end, marks, want);
        for (; k < end; ++k)
            if (!Skipped(marks, k, want))
                CountDrawn(1);
    }
}

void SdlPainter::DrawClippedRun(const std::vector<DrawItem>& items, std::size_t first, std::size_t end,
                                const std::vector<char>* marks, char want) {
    std::vector<PixelRect> reach(end - first);
    for (std::size_t k = first; k < end; ++k)
        if (!Skipped(marks, k, want))
            reach[k - first] = Reach(items[k]);
    bool clipped = false;
    for (const PixelRect& area : *items[first].clip) {
        SDL_Rect clip;
        if (!ClipPixels(area, clip))
            continue;
        bool opened = false;
        for (std::size_t k = first; k < end; ++k) {
            if (Skipped(marks, k, want) || !Reaches(reach[k - first], area))
                continue;
            if (!opened) {
                FlushBatch();
                SetClipPixels(renderer, &clip);
                opened = clipped = true;
            }
            DrawSprite(items[k]);
        }
    }
    if (clipped) {
        FlushBatch();
        RestoreClip();
    }
}

} // namespace sprinkles
