#pragma once

#include "platform/backend.hpp"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace sprinkles {

// How the SDL back end starts.
struct SdlOptions {
    // No window and no sound device: frames are drawn on an offscreen surface for screenshots only.
    bool headless = false;
    // Desktop full screen instead of a window.
    bool fullscreen = false;
    // Every frame covers exactly 1/60 s of game time whatever the wall clock says, so that the
    // bot replays a lab run move for move in the window.
    bool fixedFrames = false;
    // Picture for the window's icon (SVG or PNG); none when empty.
    std::filesystem::path icon;
    // Logs the frames presented and skipped, and what they cost, once a second.
    bool frameStats = false;
    // Paints every frame, even when the picture has not changed (what the window cost before).
    bool redrawEveryFrame = false;
    // Every picture is its own draw call, as before runs of them were drawn together.
    bool unbatched = false;
    // When set, each painted frame's pixels, read back from the window before it is presented, go
    // to frame-N.png in this folder (N counts the frames offered, painted or not), so that two
    // ways of drawing can be compared frame by frame.
    std::filesystem::path windowShots;
    // Pictures (PNG) of the first screen, decoded on a second thread while the window opens.
    std::vector<std::filesystem::path> firstPictures;
    // A canvas of exactly 720 x 1280 pixels that never resizes: a browser page scales it itself.
    bool designSizeCanvas = false;
};

// The desktop back end: a resizable portrait window showing the 720 x 1280 design canvas
// letterboxed, mouse and touch input, SDL_mixer sound. Headless, it opens neither window nor sound
// device, steps a fixed 1/60 s and draws with SDL's software renderer on a 720 x 1280 surface,
// so screenshots look exactly like the window.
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
    // In a browser, returns to the page and runs one frame per display refresh.
    int RunFrames(std::function<bool()> frame, std::function<int()> finish) override;

    // True in the browser build.
    static bool InBrowser();

    // The per-user data folder of the game (created when missing); empty when there is none.
    static std::filesystem::path PrefPath();

    // Shows a message in a box of the desktop and waits until the player closes it; false when
    // there is no display to show it on.
    static bool ShowMessageBox(const std::string& title, const std::string& text);

    struct Impl;

private:
    std::unique_ptr<Impl> impl;
};

} // namespace sprinkles
