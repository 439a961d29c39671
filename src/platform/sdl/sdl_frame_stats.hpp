#pragma once

#include <cstddef>
#include <cstdint>

namespace sprinkles {

// What drawing one frame cost the renderer.
struct PaintStats {
    // Clears, fills and texture copies issued.
    int drawCalls = 0;
    // Design pixels those calls covered, counting every overlap.
    double coveredPixels = 0;
};

// Counts the window's frames for the --frame-stats log: once a second one line with the frames
// presented and skipped, the average cost of a presented frame and the slowest frame's work. A
// frame's work ends when its picture is drawn: a present that then waits for the display's next
// refresh (vsync) is counted apart, since that wait is no work and lasts up to a whole refresh.
class FrameStats {
public:
    // Starts counting; times are read from SDL's performance counter.
    FrameStats();

    // Marks the start of a frame's work (after the loop woke up).
    void BeginFrame();
    // Marks the moment the frame's picture is wholly drawn, before it is handed to the display.
    void Drawn();
    // Counts a frame that was drawn and presented, with the bytes of the textures held after it.
    void Presented(const PaintStats& paint, std::size_t textureBytes);
    // Counts a frame whose picture had not changed, so nothing was drawn.
    void Skipped();
    // Counts time the loop slept waiting for an event or for something due.
    void Slept(double seconds);

private:
    void EndFrame();

    std::uint64_t frequency;
    std::uint64_t windowStart;
    std::uint64_t frameStart = 0;
    std::uint64_t drawnAt = 0;
    bool anyPresented = false;
    int presented = 0;
    int skipped = 0;
    double drawCalls = 0;
    double coveredPixels = 0;
    double worstFrameSeconds = 0;
    // The slowest frame counted until its present returned, the wait for the display included.
    double worstPresentedSeconds = 0;
    double sleptSeconds = 0;
    std::size_t textureBytes = 0;
};

} // namespace sprinkles
