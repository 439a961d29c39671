#pragma once

#include "platform/backend.hpp"

#include <filesystem>
#include <memory>

namespace sprinkles {

// How the SDL back end starts.
struct SdlOptions {
    // No window and no sound device: frames are drawn offscreen for screenshots only.
    bool headless = false;
    // Desktop full screen instead of a window.
    bool fullscreen = false;
};

// The desktop back end: a portrait window with a 720 x 1280 letterboxed canvas, mouse and touch,
// SDL_mixer sound. Headless, it draws on an offscreen surface with a fixed 1/60 s step.
// This header carries no SDL types, so the game never sees SDL.
class SdlBackend : public Backend {
public:
    // Opens the window (or the offscreen surface); throws std::runtime_error when that fails.
    explicit SdlBackend(SdlOptions options);
    ~SdlBackend() override;

    bool PollEvents(Engine& engine) override;
    std::int64_t FrameMicros() override;
    void Present(const DrawList& frame) override;
    bool SaveScreenshot(const DrawList& frame, const std::filesystem::path& file) override;
    AudioService& Audio() override;
    int PixelHeight() const override;
    bool Headless() const override;

    // The per-user data folder of the game (created when missing); empty when there is none.
    static std::filesystem::path PrefPath();

    struct Impl;

private:
    std::unique_ptr<Impl> impl;
};

} // namespace sprinkles
