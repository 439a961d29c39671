#pragma once

#include "platform/draw_list.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>

namespace sprinkles {

class AudioService;
class InputState;
class Engine;

// What a platform gives the frame loop: events, frame time, drawing and sound.
class Backend {
public:
    virtual ~Backend() = default;

    // Moves window and device events into the input queue; false when the user closed the game.
    virtual bool PollEvents(Engine& engine) = 0;
    // Microseconds the next frame covers (real time on screen, a fixed step headless).
    virtual std::int64_t FrameMicros() = 0;
    // Shows a frame.
    virtual void Present(const DrawList& frame) = 0;
    // Writes a frame to a 720 x 1280 PNG; false when this back end cannot draw.
    virtual bool SaveScreenshot(const DrawList& frame, const std::filesystem::path& file) = 0;
    // The sound device.
    virtual AudioService& Audio() = 0;
    // Height in real pixels of the drawn game area.
    virtual int PixelHeight() const { return 1280; }
    // True when nothing is drawn (frames are still built when a screenshot is due).
    virtual bool Headless() const { return true; }
    // Calls frame until it returns false, then finish, and returns finish's exit status. A back end
    // whose host must get control back between frames (a browser page) calls frame once per display
    // refresh instead and returns 0 at once: the two callbacks own everything they use.
    virtual int RunFrames(std::function<bool()> frame, std::function<int()> finish) {
        while (frame()) {
        }
        return finish();
    }
};

} // namespace sprinkles
