#pragma once

#include "platform/ad_service.hpp"
#include "platform/audio_service.hpp"
#include "platform/backend.hpp"
#include "platform/effect_pool.hpp"
#include "platform/game_time.hpp"
#include "platform/input.hpp"
#include "platform/input_script.hpp"
#include "platform/local_clock.hpp"
#include "platform/pref_store.hpp"
#include "platform/random.hpp"
#include "platform/resource_store.hpp"
#include "platform/scene_service.hpp"
#include "platform/scheduler.hpp"
#include "platform/tween_service.hpp"

#include <filesystem>
#include <memory>
#include <optional>

namespace sprinkles {

// How an engine is set up.
struct EngineConfig {
    // Seed of the one random generator.
    std::uint64_t seed = 1;
    // Folder of the save file and the preferences; empty keeps everything in memory.
    std::filesystem::path dataDir;
    // Resource roots searched in order.
    std::vector<std::filesystem::path> resourceRoots = ResourceStore::DefaultRoots();
};

// The preferences file of a data folder.
std::filesystem::path PreferencesFilePath(const std::filesystem::path& dataDir);

// What the coming frames have to do (see Engine::NextDue).
struct FrameDemand {
    // Frames of the asked length that can pass with nothing due: no input or scripted step, no
    // routine waking, no animation starting, ending or calling back, no component at work.
    // 0: the next frame has work.
    std::int64_t quietFrames = 0;
    // Microseconds of real time until something is due (0: at once, and whenever quietFrames is 0;
    // max: nothing waits for time, only for input).
    std::int64_t quietMicros = 0;
    // Something moves on screen meanwhile (an animation, an effect): a window keeps drawing. Not
    // asked when quietFrames is 0, since the next frame is stepped anyway.
    bool animating = false;
};

// The running game's services and its frame loop. One engine exists at a time; game code reaches
// it through Engine::Get().
class Engine {
public:
    Engine(EngineConfig config, std::unique_ptr<Backend> backend, std::unique_ptr<LocalClock> clock);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine that exists now.
    static Engine& Get();
    // True while an engine exists.
    static bool Exists();

    const EngineConfig config;
    GameTime time;
    Random random;
    InputState input;
    ResourceStore resources;
    SceneService scene;
    TweenService tweens;
    Scheduler routines;
    PrefStore prefs;
    EffectPool effects;

    // The back end (window or headless).
    Backend& Platform() { return *backend; }
    // The sound device.
    AudioService& Audio() { return backend->Audio(); }
    // The local wall clock.
    LocalClock& Clock() { return *clock; }
    // Replaces the wall clock (tests set dates).
    void SetClock(std::unique_ptr<LocalClock> newClock) { clock = std::move(newClock); }
    // The ads service (one whose loads all fail until the program sets another).
    AdService& Ads() { return *adService; }
    // Replaces the ads service.
    void SetAdService(std::unique_ptr<AdService> service) { adService = std::move(service); }

    // Runs one frame of the back end's frame length; false once the game should end.
    bool Step();
    // Runs one frame covering a number of microseconds.
    void StepMicros(std::int64_t micros);
    // What the coming frames have to do, for frames of a length in microseconds. Headless runs
    // skip the quiet frames; a window can sleep for quietMicros when nothing animates.
    FrameDemand NextDue(std::int64_t frameMicros) const;
    // Jumps over up to `limit` quiet frames of the back end's length without stepping them: the
    // clock, the fixed steps, the animations and the components' clocks end exactly where stepping
    // every frame would have left them, so the next Step sees the same game bit for bit. Headless
    // only (a window never skips); returns the frames skipped.
    std::int64_t SkipIdleFrames(std::int64_t limit);
    // Frames skipped by SkipIdleFrames so far.
    std::int64_t SkippedFrames() const { return skippedFrames; }
    // Runs frames until a number of seconds of unscaled time have passed.
    void RunSeconds(double seconds);
    // Plays a script of timed input alongside the frames.
    void SetScript(InputScript script) { this->script = std::move(script); }
    // Saves the next drawn frame to a PNG; the result is reported by ScreenshotResult.
    void RequestScreenshot(std::filesystem::path file) { screenshotFile = std::move(file); }
    // Says whether anything of this run is ever drawn (the lab's plays are not): components may
    // then leave out work that only shows.
    void SetWatched(bool value) { watched = value; }
    // False for a run whose frames nobody ever draws.
    bool Watched() const { return watched; }
    // Asks the loop to end after this frame.
    void RequestQuit() { quitRequested = true; }
    // True once something asked the game to end.
    bool QuitRequested() const { return quitRequested; }
    // Sends the application-pause hook (true: to the background).
    void Pause(bool paused);
    // Sends the application-quit hook and flushes the preferences.
    void Quit();
    // The draw list of the scene as it stands.
    DrawList BuildFrame() const { return BuildDrawList(scene); }
    // False when a screenshot could not be written.
    bool ScreenshotsOk() const { return screenshotsOk; }
    // The first failure of the script (a tap-name or wait-for that found nothing); empty while none.
    const std::string& ScriptError() const { return scriptError; }

private:
    void ApplyInput();
    void RunScript();
    void SkipSpan(std::int64_t frames, std::int64_t frameMicros);
    // Frames of a scaled length in microseconds that pass before the next one that runs a fixed
    // step (a routine waiting for one needs that frame and no earlier).
    std::int64_t FramesBeforeFixedStep(std::int64_t scaledStep) const;
    // Taps the centre of the object at a path; false when it is not there or not on screen.
    bool TapObject(const std::string& path, std::string& problem);
    void FailScript(const std::string& message);
    std::unique_ptr<Backend> backend;
    std::unique_ptr<LocalClock> clock;
    std::unique_ptr<AdService> adService;
    std::optional<InputScript> script;
    std::filesystem::path screenshotFile;
    double fixedAccumulator = 0;
    bool quitRequested = false;
    bool quitSent = false;
    bool screenshotsOk = true;
    bool watched = true;
    std::int64_t skippedFrames = 0;
    std::string scriptError;
};

} // namespace sprinkles
