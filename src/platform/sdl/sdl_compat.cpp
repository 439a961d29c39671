/*
 * Chooses at compile time, separately for SDL_image, SDL and SDL_ttf, between the library's own
 * call and a substitute with the same signature. Where a library is too old, the substitute either
 * reports that it cannot do the work, so that the caller can take another way, or does it by hand,
 * as the line-by-line text rendering does. Surfaces handed back belong to the caller, and a
 * surface or stream passed in stays the caller's.
 */
#include "platform/sdl/sdl_compat.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace sprinkles {

// SDL_image 2.0 has no version test macro yet.
#if SDL_IMAGE_MAJOR_VERSION * 10000 + SDL_IMAGE_MINOR_VERSION * 100 + SDL_IMAGE_PATCHLEVEL >= 20600

bool CanLoadSvg() {
    return true;
}

SDL_Surface* LoadSizedSvg(SDL_RWops* file, int w, int h) {
    return IMG_LoadSizedSVG_RW(file, w, h);
}

#else

bool CanLoadSvg() {
    return false;
}

SDL_Surface* LoadSizedSvg(SDL_RWops*, int, int) {
    SDL_SetError("this SDL_image reads no SVG; the build exports pictures as PNGs");
    return nullptr;
}

#endif

#if SDL_VERSION_ATLEAST(2, 0, 16)

SDL_Surface* ShrinkSurface(SDL_Surface* surface, int w, int h) {
    // The linear stretch takes four-byte pixels of one format on both sides.
    const bool direct = surface->format->BytesPerPixel == 4;
    // Pixels of another size go through a temporary ARGB copy, freed below; a four-byte surface is
    // read directly and must not be freed, being the caller's.
    SDL_Surface* source = direct ? surface : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!source)
        return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, source->format->format);
    if (out && SDL_SoftStretchLinear(source, nullptr, out, nullptr) != 0) {
        SDL_FreeSurface(out);
        out = nullptr;
    }
    if (!direct)
        SDL_FreeSurface(source);
    return out;
}

#else

SDL_Surface* ShrinkSurface(SDL_Surface*, int, int) {
    SDL_SetError("this SDL has no linear stretch");
    return nullptr;
}

#endif

#if SDL_TTF_VERSION_ATLEAST(2, 0, 18)

bool ResizeFont(TTF_Font* font, int pixelSize) {
    return TTF_SetFontSize(font, pixelSize) == 0;
}

void CentreWrappedLines(TTF_Font* font) {
    TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
}

SDL_Surface* RenderTextLines(TTF_Font* font, const char* text, SDL_Color color) {
    // Wrap width 0 breaks the text at its newlines only, however long a line is.
    return TTF_RenderUTF8_Blended_Wrapped(font, text, color, 0);
}

#else

bool ResizeFont(TTF_Font*, int) {
    return false;
}

void CentreWrappedLines(TTF_Font*) {}

namespace {

// Empty text still gives one empty line; a blank line between two others is kept as an empty
// string.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (char c : text)
        if (c == '\n')
            lines.emplace_back();
        else if (c != '\r')
            lines.back() += c;
    return lines;
}

} // namespace

// This SDL_ttf breaks lines only at a width: the lines are rendered one by one and stacked.
SDL_Surface* RenderTextLines(TTF_Font* font, const char* text, SDL_Color color) {
    const auto lines = Lines(text);
    std::vector<SDL_Surface*> rendered;
    int width = 1;
    for (const auto& line : lines) {
        // An empty line, or one that fails to render, stays in the list as null so that later
        // lines keep their row.
        SDL_Surface* s = line.empty() ? nullptr : TTF_RenderUTF8_Blended(font, line.c_str(), color);
        rendered.push_back(s);
        if (s)
            width = std::max(width, s->w);
    }
    const int skip = TTF_FontLineSkip(font);
    // The last line adds its full height instead of a skip: 3 lines with skip 20 and height 24
    // need 2 * 20 + 24 = 64 rows.
    const int height = std::max(1, skip * static_cast<int>(lines.size() - 1) + TTF_FontHeight(font));
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    for (std::size_t i = 0; i < rendered.size(); ++i) {
        if (!rendered[i])
            continue;
        if (out) {
            // Copies colour and alpha unchanged; blending onto the transparent surface would
            // darken the soft glyph edges.
            SDL_SetSurfaceBlendMode(rendered[i], SDL_BLENDMODE_NONE);
            SDL_Rect at{(width - rendered[i]->w) / 2, static_cast<int>(i) * skip, rendered[i]->w,
                        rendered[i]->h};
            SDL_BlitSurface(rendered[i], nullptr, out, &at);
        }
        SDL_FreeSurface(rendered[i]);
    }
    return out;
}

#endif

} // namespace sprinkles
