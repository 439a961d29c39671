#pragma once

#include "platform/audio_service.hpp"
#include "platform/backend.hpp"

namespace sprinkles {

// A back end without window or sound device: fixed frame steps on a virtual clock.
// Tests and the level lab run every rule through it exactly as on screen.
class HeadlessBackend : public Backend {
public:
    // Frames of a fixed length (60 per second by default).
    explicit HeadlessBackend(std::int64_t frameMicros = 16'667) : frameMicros(frameMicros) {}

    bool PollEvents(Engine&) override { return true; }
    std::int64_t FrameMicros() override { return frameMicros; }
    void Present(const DrawList&) override {}
    bool SaveScreenshot(const DrawList&, const std::filesystem::path&) override { return false; }
    AudioService& Audio() override { return audio; }

    // The recorded sound calls.
    RecordingAudio audio;

private:
    std::int64_t frameMicros;
};

} // namespace sprinkles
