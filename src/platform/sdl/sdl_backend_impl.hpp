#pragma once

#include "platform/audio_service.hpp"
#include "platform/frame_gate.hpp"
#include "platform/frame_pacer.hpp"
#include "platform/sdl/sdl_audio.hpp"
#include "platform/sdl/sdl_backend.hpp"
#include "platform/sdl/sdl_fonts.hpp"
#include "platform/sdl/sdl_frame_stats.hpp"
#include "platform/sdl/sdl_painter.hpp"

#include <SDL.h>

#include <memory>
#include <optional>

namespace sprinkles {

// A 720 x 1280 surface with a software renderer: the headless screen, and the screenshot target of
// a window whose renderer cannot draw into textures.
struct SdlOffscreen {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlPainter> painter;

    // Makes the surface and renderer; false (with SDL's error set) when that fails.
    bool Open(SdlFonts& fonts, bool layerCaching);
    ~SdlOffscreen();
};

struct SdlBackend::Impl {
    SdlOptions options;
    bool sdlStarted = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    // Fonts outlive every painter that uses them.
    std::unique_ptr<SdlFonts> fonts;
    std::unique_ptr<SdlPainter> painter;
    std::unique_ptr<SdlOffscreen> offscreen;
    std::unique_ptr<AudioService> audio;
    // The window's sound, opened after the first picture is shown (null headless).
    SdlAudio* windowAudio = nullptr;
    Uint64 lastFrame = 0;
    // When the loop last woke up to run a frame.
    Uint64 lastWake = 0;
    // When this frame's present returned; empty while it has presented nothing.
    std::optional<Uint64> presentedAt;
    // Fits the loop's frames to the display's refresh rate.
    FramePacer pacer;
    // The browser paces frames by its display refresh; the loop must never wait itself.
    bool pacedByHost = false;
    // The engine of the last PollEvents, for events the browser reports between frames.
    Engine* engine = nullptr;
    // The last frame showed nothing new, so the loop may sleep until something is due.
    bool lastFrameSkipped = false;
    // Microseconds the loop slept on purpose since the last frame: that frame covers them all.
    std::int64_t sleptMicros = 0;
    // Frames painted since the heap's free pages last went back to the system.
    int paintsSinceTrim = 0;
    // Frames painted since the window last went idle and gave back what the screen no longer draws:
    // the free pages going back while something moved does not stand in for that.
    int paintsSinceIdle = 0;
    FrameGate gate;
    // Height of the ad banner strip under the game area now shown (design pixels).
    float bannerHeight = 0;
    bool fingerDown = false;
    SDL_FingerID finger = 0;
    bool paused = false;
    std::optional<FrameStats> stats;
    // Frames handed to Present so far, painted or not: the number of a window shot.
    std::uint64_t framesOffered = 0;

    ~Impl();
    void OpenWindow();
    // Height in real pixels of the letterboxed design area.
    int DrawnHeight() const;
    // Picture resolution for the window's size: its drawn height over 1280, in eighths.
    float RasterScale() const;
    // Picture resolution of a 720 x 1280 screenshot taken in this window.
    float ShotRasterScale() const;
    // Draws a frame into a new 720 x 1280 surface; null when that fails.
    SDL_Surface* Capture(const DrawList& frame);
    // Draws a frame with the window's renderer into that surface; false when it cannot.
    bool CaptureWindow(const DrawList& frame, SDL_Surface* shot);
    // The renderer lost its target textures' contents (or every texture) or the screen changed:
    // everything is drawn again.
    void ScreenLost(bool texturesLost);
    // Copies every save to the page's lasting storage in the browser build (sdl_browser.cpp).
    static void WatchSaves();
    // Saves the window's pixels as just painted (SdlOptions::windowShots).
    void SaveWindowShot();
    // Holds the loop back to at most 60 frames a second, or to whole refreshes of a faster display.
    void WaitForNextFrame();
    // Reads the refresh rate of the display the window is on (vsync holds each present to it).
    void ReadRefreshRate();
    // After a frame that showed nothing new, sleeps until an event arrives or the game has
    // something due (a routine waking, an animation starting, a timer on screen ticking).
    void SleepWhileIdle(const Engine& engine);
    // Window coordinates of a finger event in design pixels.
    Vec2 FingerPosition(float x, float y) const;
};

} // namespace sprinkles
