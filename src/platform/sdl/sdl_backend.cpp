#include "platform/sdl/sdl_backend.hpp"

#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/sdl/sdl_audio.hpp"
#include "platform/sdl/sdl_backend_impl.hpp"
#include "platform/sdl/sdl_process_tuning.hpp"
#include "platform/sdl/sdl_renderer.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <utility>

namespace sprinkles {

namespace {

constexpr int DESIGN_WIDTH = 720;
constexpr int DESIGN_HEIGHT = 1280;
constexpr std::int64_t FIXED_FRAME_MICROS = 16'667;
// A stall (a dragged window, a breakpoint) is not replayed as one giant step.
constexpr std::int64_t LONGEST_FRAME_MICROS = 100'000;
// The longest idle sleep: a safety net should something due be missed (a second late at worst).
constexpr double LONGEST_IDLE_MICROS = 1'000'000;
// An idle sleep ends this much before the moment something is due, so that moment is never late.
constexpr double IDLE_WAKE_MARGIN_MICROS = 2'000;
// Paints after which going idle hands the heap's free pages back to the system.
constexpr int PAINTS_BEFORE_TRIM = 30;
// ... when nothing is due for at least this long, so giving it back never makes a frame late.
constexpr double TRIM_QUIET_MICROS = 100'000;
// While something moves, the heap's free pages go back after this many paints (a fraction of a
// millisecond each time)...
constexpr int PAINTS_BETWEEN_BUSY_TRIMS = 30;
// ... in a frame that left at least this many milliseconds to wait.
constexpr int BUSY_TRIM_SLACK_MILLIS = 6;
// The default window is this tall unless the screen is smaller.
constexpr int DEFAULT_WINDOW_HEIGHT = 800;
// Pictures are rasterised between a quarter and twice their natural size, as the window needs.
constexpr float MIN_RASTER_SCALE = 0.25f;
constexpr float MAX_RASTER_SCALE = 2.f;

std::runtime_error SdlError(const std::string& what) {
    return std::runtime_error(what + ": " + SDL_GetError());
}

double SecondsBetween(Uint64 from, Uint64 to) {
    return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// Decodes picture files on a second thread; where there are no threads they load when first drawn.
class PictureDecoder {
public:
    explicit PictureDecoder(const std::vector<std::filesystem::path>& files)
        : files(files), surfaces(files.size(), nullptr) {
        if (files.empty())
            return;
        try {
            worker = std::thread([this] {
                for (std::size_t k = 0; k < surfaces.size(); ++k)
                    surfaces[k] = IMG_Load(this->files[k].c_str());
            });
        } catch (const std::system_error&) {
        }
    }
    ~PictureDecoder() {
        Finish();
        for (SDL_Surface* s : surfaces)
            SDL_FreeSurface(s);
    }
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // Waits for the decoding and gives the pictures to a painter.
    void HandTo(SdlPainter& painter) {
        Finish();
        for (std::size_t k = 0; k < surfaces.size(); ++k)
            if (surfaces[k])
                painter.AddDecoded(files[k], std::exchange(surfaces[k], nullptr));
    }

private:
    void Finish() {
        if (worker.joinable())
            worker.join();
    }

    const std::vector<std::filesystem::path>& files;
    std::vector<SDL_Surface*> surfaces;
    std::thread worker;
};

// The renderer's name and, for OpenGL ones, the driver under it ("opengl on llvmpipe (LLVM ...)").
std::string DescribeRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0)
        return "an unknown renderer";
    std::string text = info.name;
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int GL_RENDERER_NAME = 0x1F01;
    if (text.rfind("opengl", 0) == 0)
        if (auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
            if (const unsigned char* name = get(GL_RENDERER_NAME))
                text += " on " + std::string(reinterpret_cast<const char*>(name));
    return text;
}

} // namespace

bool SdlOffscreen::Open(SdlFonts& fonts, bool layerCaching) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, DESIGN_WIDTH, DESIGN_HEIGHT, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return false;
    renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer)
        return false;
    painter = std::make_unique<SdlPainter>(renderer, fonts, 1.f);
    painter->SetLayerCaching(layerCaching);
    return true;
}

SdlOffscreen::~SdlOffscreen() {
    painter.reset();
    if (renderer)
        SDL_DestroyRenderer(renderer);
    if (surface)
        SDL_FreeSurface(surface);
}

SdlBackend::Impl::~Impl() {
    audio.reset();
    painter.reset();
    offscreen.reset();
    if (renderer)
        SDL_DestroyRenderer(renderer);
    if (window)
        SDL_DestroyWindow(window);
    fonts.reset();
    IMG_Quit();
    if (sdlStarted)
        SDL_Quit();
}

void SdlBackend::Impl::OpenWindow() {
    int height = DEFAULT_WINDOW_HEIGHT;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
        height = std::min(height, static_cast<int>(usable.h * 0.9));
    height = std::max(height, 320);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.designSizeCanvas) {
        height = DESIGN_HEIGHT;
        flags = 0;
    }
    const int width = height * DESIGN_WIDTH / DESIGN_HEIGHT;
    if (options.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // The renderer draws in two dimensions only: a depth and a stencil buffer would be cleared and
    // kept for nothing (1-1.5 MB on Mesa's software rasteriser).
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    window =
        SDL_CreateWindow("Sprinkles", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window)
        throw SdlError("Cannot open the game window");
    SDL_SetWindowMinimumSize(window, 180, 320);
    if (!options.icon.empty())
        if (SDL_Surface* icon = IMG_Load(options.icon.c_str())) {
            SDL_SetWindowIcon(window, icon);
            SDL_FreeSurface(icon);
        }
    renderer = CreateWindowRenderer(window);
    if (!renderer)
        throw SdlError("Cannot draw in the game window");
    SDL_RenderSetLogicalSize(renderer, DESIGN_WIDTH, DESIGN_HEIGHT);
    if (options.frameStats)
        Log("Drawing with " + DescribeRenderer(renderer));
    ReadRefreshRate();
}

void SdlBackend::Impl::ReadRefreshRate() {
    SDL_RendererInfo info{};
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window);
    // Without vsync nothing holds a present to a refresh: the loop keeps to 60 frames a second.
    const bool vsync = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    const int hz =
        vsync && display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
    pacer.SetRefreshRate(hz);
    if (!options.frameStats)
        return;
    if (pacer.RefreshesPerFrame())
        Log(fmt::format("The display refreshes {} times a second: a frame stays {} of them", hz,
                        pacer.RefreshesPerFrame()));
    else
        Log(fmt::format("The display refreshes {} times a second: at most 60 frames a second",
                        hz ? std::to_string(hz) : "an unknown number of"));
}

int SdlBackend::Impl::DrawnHeight() const {
    if (!window)
        return DESIGN_HEIGHT;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return std::max(1, std::min(h, w * DESIGN_HEIGHT / DESIGN_WIDTH));
}

float SdlBackend::Impl::RasterScale() const {
    // Pictures carry the pixels the window shows, no more: a 450 x 800 window holds 39 % of the
    // design size's texels. Eighth steps, so that resizing does not rasterise everything each frame.
    const float exact = static_cast<float>(DrawnHeight()) / DESIGN_HEIGHT;
    return std::clamp(std::ceil(exact * 8.f) / 8.f, MIN_RASTER_SCALE, MAX_RASTER_SCALE);
}

float SdlBackend::Impl::ShotRasterScale() const {
    // A screenshot has the design size: its pictures are rasterised for it, at least at that size.
    return std::max(RasterScale(), 1.f);
}

SdlBackend::SdlBackend(SdlOptions options) : impl(std::make_unique<Impl>()) {
    impl->options = std::move(options);
    impl->gate = FrameGate(impl->options.redrawEveryFrame);
    // Both before any thread starts: the allocator's settings and the environment are process-wide.
    KeepHeapSmall();
    if (!impl->options.headless)
        CapSoftwareRasterThreads(SDL_GetCPUCount());
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    const bool composeSkipped = !impl->options.headless && SkipComposeTable();
    const Uint32 systems = impl->options.headless ? 0 : SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER;
    if (SDL_Init(systems) != 0)
        throw SdlError("Cannot start SDL");
    impl->sdlStarted = true;
    impl->WatchSaves();
    IMG_Init(IMG_INIT_PNG);
    impl->fonts = std::make_unique<SdlFonts>();
    if (impl->options.headless) {
        impl->offscreen = std::make_unique<SdlOffscreen>();
        if (!impl->offscreen->Open(*impl->fonts, !impl->options.redrawEveryFrame))
            throw SdlError("Cannot make the offscreen canvas");
        impl->audio = std::make_unique<RecordingAudio>();
        return;
    }
    // Decoding the first screen's pictures overlaps the slow start of the renderer.
    PictureDecoder decoder(impl->options.firstPictures);
    impl->OpenWindow();
    RestoreComposeTable(composeSkipped);
    impl->painter = std::make_unique<SdlPainter>(impl->renderer, *impl->fonts, impl->RasterScale());
    decoder.HandTo(*impl->painter);
    impl->painter->SetLayerCaching(!impl->options.redrawEveryFrame);
    impl->painter->SetBatching(!impl->options.unbatched);
    auto audio = std::make_unique<SdlAudio>();
    impl->windowAudio = audio.get();
    impl->audio = std::move(audio);
    if (impl->options.frameStats)
        impl->stats.emplace();
}

SdlBackend::~SdlBackend() = default;

std::int64_t SdlBackend::FrameMicros() {
    if (impl->options.headless || impl->options.fixedFrames)
        return FIXED_FRAME_MICROS;
    const Uint64 now = SDL_GetPerformanceCounter();
    const Uint64 last = impl->lastFrame;
    impl->lastFrame = now;
    if (last == 0)
        return FIXED_FRAME_MICROS;
    const auto micros = static_cast<std::int64_t>(SecondsBetween(last, now) * 1e6);
    // A deliberate sleep is real time the game has to see pass (a countdown, a hint's delay).
    const std::int64_t longest = LONGEST_FRAME_MICROS + impl->sleptMicros;
    impl->sleptMicros = 0;
    return std::clamp<std::int64_t>(micros, 1, longest);
}

void SdlBackend::Present(const DrawList& frame) {
    ++impl->framesOffered;
    if (!impl->painter) {
        // Headless frames are drawn offscreen only when asked (benchmarks measure the drawing).
        if (impl->offscreen) {
            impl->offscreen->painter->Paint(frame);
            SDL_RenderFlush(impl->offscreen->renderer);
        }
        return;
    }
    // A banner takes a strip under the game: the window shows 720 x (1280 + strip), letterboxed.
    if (frame.bannerHeight != impl->bannerHeight) {
        impl->bannerHeight = frame.bannerHeight;
        SDL_RenderSetLogicalSize(impl->renderer, DESIGN_WIDTH,
                                 DESIGN_HEIGHT + static_cast<int>(std::lround(frame.bannerHeight)));
        impl->gate.Invalidate();
    }
    if (impl->gate.NeedsPaint(frame)) {
        impl->painter->Paint(frame);
        if (impl->stats) {
            impl->painter->FinishDrawing();
            impl->stats->Drawn();
        }
        if (!impl->options.windowShots.empty())
            impl->SaveWindowShot();
        SDL_RenderPresent(impl->renderer);
        impl->presentedAt = SDL_GetPerformanceCounter();
        impl->gate.Shown(frame);
        ++impl->paintsSinceTrim;
        ++impl->paintsSinceIdle;
        impl->lastFrameSkipped = false;
        if (impl->stats)
            impl->stats->Presented(impl->painter->LastPaint(), impl->painter->TextureBytes());
        // Probing the sound device waits until the player sees the first picture.
        if (impl->windowAudio)
            impl->windowAudio->Start();
    } else {
        impl->lastFrameSkipped = true;
        if (impl->stats)
            impl->stats->Skipped();
    }
    impl->WaitForNextFrame();
}

void SdlBackend::Impl::SaveWindowShot() {
    // SDL reads the viewport (the letterboxed canvas) into the top left of the window-sized shot.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    const auto file = options.windowShots / fmt::format("frame-{:05}.png", framesOffered);
    const bool saved =
        shot &&
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0 &&
        IMG_SavePNG(shot, file.c_str()) == 0;
    if (!saved)
        Log("Window shot " + file.string() + " cannot be written: " + SDL_GetError());
    if (shot)
        SDL_FreeSurface(shot);
}

void SdlBackend::Impl::ScreenLost(bool texturesLost) {
    gate.Invalidate();
    for (SdlPainter* p : {painter.get(), offscreen ? offscreen->painter.get() : nullptr})
        if (p && texturesLost)
            p->RenewTextures();
        else if (p)
            p->InvalidateLayer();
}

void SdlBackend::Impl::WaitForNextFrame() {
    if (pacedByHost)
        return;
    if (lastWake != 0) {
        const auto sinceWake = [this](Uint64 to) {
            return static_cast<std::int64_t>(SecondsBetween(lastWake, to) * 1e6);
        };
        const std::optional<std::int64_t> presented =
            presentedAt ? std::optional(sinceWake(*presentedAt)) : std::nullopt;
        int wait = pacer.WaitMillis(sinceWake(SDL_GetPerformanceCounter()), 0, presented);
        // Something always moving never lets the window go idle: what its frames freed goes back
        // now and then, in time the loop would spend waiting anyway.
        if (paintsSinceTrim >= PAINTS_BETWEEN_BUSY_TRIMS && wait >= BUSY_TRIM_SLACK_MILLIS) {
            paintsSinceTrim = 0;
            GiveBackFreeMemory();
            wait = pacer.WaitMillis(sinceWake(SDL_GetPerformanceCounter()), 0, presented);
        }
        if (wait > 0)
            SDL_Delay(static_cast<Uint32>(wait));
    }
    presentedAt.reset();
    lastWake = SDL_GetPerformanceCounter();
}

void SdlBackend::Impl::SleepWhileIdle(const Engine& engine) {
    // A browser page must hand every frame back to the browser, which sleeps for it.
    if (pacedByHost || !lastFrameSkipped || options.fixedFrames || lastFrame == 0)
        return;
    const FrameDemand due = engine.NextDue(FIXED_FRAME_MICROS);
    if (due.animating || due.quietFrames == 0)
        return;
    const double quiet = std::min(static_cast<double>(due.quietMicros), LONGEST_IDLE_MICROS);
    // Going idle after drawing a while, with time to spare: what the drawing freed goes back first.
    if (paintsSinceIdle >= PAINTS_BEFORE_TRIM && quiet >= TRIM_QUIET_MICROS) {
        paintsSinceIdle = 0;
        paintsSinceTrim = 0;
        painter->DropUnseenPictures();
        GiveBackFreeMemory();
    }
    // Time already gone since the last frame counts; waking a little early only costs a frame.
    const double sinceFrame = SecondsBetween(lastFrame, SDL_GetPerformanceCounter()) * 1e6;
    const double wait = quiet - sinceFrame - IDLE_WAKE_MARGIN_MICROS;
    if (wait < 1000)
        return;
    const Uint64 before = SDL_GetPerformanceCounter();
    SDL_WaitEventTimeout(nullptr, static_cast<int>(wait / 1000));
    const Uint64 after = SDL_GetPerformanceCounter();
    sleptMicros = static_cast<std::int64_t>(SecondsBetween(before, after) * 1e6);
    lastWake = after;
    if (stats)
        stats->Slept(SecondsBetween(before, after));
}

SDL_Surface* SdlBackend::Impl::Capture(const DrawList& frame) {
    SDL_Surface* shot =
        SDL_CreateRGBSurfaceWithFormat(0, DESIGN_WIDTH, DESIGN_HEIGHT, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot)
        return nullptr;
    if (renderer && CaptureWindow(frame, shot))
        return shot;
    if (!offscreen) {
        offscreen = std::make_unique<SdlOffscreen>();
        if (!offscreen->Open(*fonts, !options.redrawEveryFrame)) {
            offscreen.reset();
            SDL_FreeSurface(shot);
            return nullptr;
        }
    }
    offscreen->painter->Paint(frame);
    SDL_RenderFlush(offscreen->renderer);
    SDL_SetSurfaceBlendMode(offscreen->surface, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(offscreen->surface, nullptr, shot, nullptr);
    return shot;
}

bool SdlBackend::Impl::CaptureWindow(const DrawList& frame, SDL_Surface* shot) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_TARGETTEXTURE))
        return false;
    // The window's renderer draws the design canvas into a texture of exactly 720 x 1280.
    SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                            DESIGN_WIDTH, DESIGN_HEIGHT);
    if (!target)
        return false;
    // A painter of its own, with pictures at the screenshot's scale: the window's keep its size.
    // Drawn whole: a still layer would have the window's pixel size, not the screenshot's.
    bool read = false;
    {
        SdlPainter shotPainter(renderer, *fonts, ShotRasterScale());
        shotPainter.SetBatching(!options.unbatched);
        SDL_SetRenderTarget(renderer, target);
        shotPainter.Paint(frame, false);
        read =
            SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
        SDL_SetRenderTarget(renderer, nullptr);
    }
    SDL_DestroyTexture(target);
    return read;
}

bool SdlBackend::SaveScreenshot(const DrawList& frame, const std::filesystem::path& file) {
    SDL_Surface* shot = impl->Capture(frame);
    const bool saved = shot && IMG_SavePNG(shot, file.c_str()) == 0;
    if (!saved)
        Log("Screenshot " + file.string() +
            " cannot be written: " + (shot ? IMG_GetError() : SDL_GetError()));
    if (shot)
        SDL_FreeSurface(shot);
    return saved;
}

AudioService& SdlBackend::Audio() {
    return *impl->audio;
}

int SdlBackend::PixelHeight() const {
    return impl->DrawnHeight();
}

bool SdlBackend::Headless() const {
    return impl->options.headless;
}

std::filesystem::path SdlBackend::PrefPath() {
    char* path = SDL_GetPrefPath("", "sprinkles");
    if (!path)
        return {};
    std::filesystem::path result(path);
    SDL_free(path);
    return result;
}

bool SdlBackend::ShowMessageBox(const std::string& title, const std::string& text) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0;
}

} // namespace sprinkles
