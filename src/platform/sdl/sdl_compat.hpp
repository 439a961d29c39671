#pragma once

// The few calls whose SDL libraries differ between the desktop (Debian's SDL2_image 2.6 and
// SDL2_ttf 2.20) and the browser (Emscripten's ports: SDL2_image 2.0, a 2.0.15 SDL2_ttf).
// The back end calls these instead, so that the versions are told apart in this one place.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#ifndef SDL_HINT_AUDIODRIVER
#define SDL_HINT_AUDIODRIVER "SDL_AUDIODRIVER"
#endif

namespace sprinkles {

// True when this SDL_image rasterises SVG pictures (the browser's packs them as PNGs instead).
bool CanLoadSvg();

// An SVG picture rasterised at w x h; null (with SDL's error set) when it cannot be read.
SDL_Surface* LoadSizedSvg(SDL_RWops* file, int w, int h);

// A copy of a picture resampled to w x h (linear filtering); null when this SDL cannot.
SDL_Surface* ShrinkSurface(SDL_Surface* surface, int w, int h);

// Sets an open font to another pixel size; false when this SDL_ttf cannot (open another instead).
bool ResizeFont(TTF_Font* font, int pixelSize);

// Makes wrapped text of this font centre each line.
void CentreWrappedLines(TTF_Font* font);

// Text broken at its newlines, each line centred, in one colour on a transparent surface.
SDL_Surface* RenderTextLines(TTF_Font* font, const char* text, SDL_Color color);

} // namespace sprinkles
