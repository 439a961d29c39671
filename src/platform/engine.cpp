/*
 * Owns the game's services and drives them one frame at a time. StepMicros moves the clocks first,
 * then runs script, input, ads, fixed steps, components, tweens and timed routines, and only then
 * draws. Scripted events are queued before input is applied, so they act in the same frame.
 * Destroyed objects are freed at the very end. A request to quit only sets a flag, so the current
 * frame still completes.
 */
#include "platform/engine.hpp"

#include "platform/log.hpp"
#include "platform/offline_ad_service.hpp"

#include <fmt/format.h>

#include <cassert>

namespace sprinkles {

namespace {
Engine* current = nullptr;

// Appending to an empty folder would give a relative path in the working directory, so an empty
// one stays empty.
std::filesystem::path PrefsFile(const EngineConfig& config) {
    return config.dataDir.empty() ? std::filesystem::path{} : PreferencesFilePath(config.dataDir);
}
} // namespace

std::filesystem::path PreferencesFilePath(const std::filesystem::path& dataDir) {
    return dataDir / "preferences.json";
}

// Members are built in the order the class declares them: config comes first because the others
// read it after cfg was moved from, resources precede scene, and scene precedes effects.
Engine::Engine(EngineConfig cfg, std::unique_ptr<Backend> platform, std::unique_ptr<LocalClock> wallClock)
    : config(std::move(cfg)), random(config.seed), resources(config.resourceRoots), scene(resources),
      prefs(PrefsFile(config)), effects(scene), backend(std::move(platform)), clock(std::move(wallClock)) {
    assert(!current && "only one engine at a time");
    current = this;
    if (!clock)
        clock = std::make_unique<SystemClock>();
    adService = std::make_unique<OfflineAdService>();
    // Set here because backend is built after scene.
    scene.pixelHeight = backend->PixelHeight();
}

Engine::~Engine() {
    // Objects go first, while the services they talk to still exist.
    scene.DestroyAll();
    scene.FreeDestroyed();
    // Cleared last, so Engine::Get() still works while objects are torn down.
    current = nullptr;
}

Engine& Engine::Get() {
    assert(current && "no engine exists");
    return *current;
}

bool Engine::Exists() {
    return current != nullptr;
}

bool Engine::Step() {
    if (!backend->PollEvents(*this))
        quitRequested = true;
    StepMicros(backend->FrameMicros());
    return !quitRequested;
}

void Engine::RunSeconds(double seconds) {
    // Counts unscaled ticks, so the time scale has no influence; the last frame may run past the
    // end.
    const std::int64_t end = time.unscaledTicks + static_cast<std::int64_t>(seconds * 1e6);
    while (time.unscaledTicks < end && !quitRequested)
        Step();
}

void Engine::ApplyInput() {
    for (const auto& e : input.BeginFrame()) {
        // Input has y growing downward, the scene has it growing upward: y 200 becomes 1080.
        const PointerEvent pointer{e.button, {e.position.x, 1280.f - e.position.y}};
        if (e.kind == InputState::EventKind::DOWN)
            scene.DispatchPointerDown(pointer);
        else if (e.kind == InputState::EventKind::UP)
            scene.DispatchPointerUp(pointer);
    }
}

void Engine::RunScript() {
    if (!script)
        return;
    for (const auto& step : script->Due(time.unscaledTime)) {
        switch (step.kind) {
        case InputScript::Step::Kind::EVENT:
            input.Queue(step.event);
            break;
        case InputScript::Step::Kind::SCREENSHOT:
            // The script runs before the components update, so this picture shows the scene as the
            // previous frame left it, under the new clock.
            if (!backend->SaveScreenshot(BuildFrame(), step.file))
                screenshotsOk = false;
            break;
        case InputScript::Step::Kind::QUIT:
            quitRequested = true;
            break;
        case InputScript::Step::Kind::TAP_NAME:
            if (std::string problem; !TapObject(step.file, problem))
                FailScript(step.where + ": tap-name " + step.file + ": " + problem);
            break;
        case InputScript::Step::Kind::WAIT_FOR:
            if (scene.FindPath(step.file))
                break;
            if (script->WaitedSeconds(time.unscaledTime) >= step.seconds)
                FailScript(fmt::format("{}: wait-for {}: no active object of that name after {} s",
                                       step.where, step.file, step.seconds));
            else
                script->HoldWaitFor(time.unscaledTime);
            break;
        }
        // After a failure the remaining steps due in this frame are dropped.
        if (!scriptError.empty())
            return;
    }
}

bool Engine::TapObject(const std::string& path, std::string& problem) {
    SceneObject* object = scene.FindPath(path);
    if (!object) {
        problem = "no active object of that name";
        return false;
    }
    Vec2 point;
    if (object->OwningCanvas()) {
        const Vec3 centre = object->Position();
        // The result is in input coordinates: a canvas object at (0, 0) is tapped at (360, 640).
        // ApplyInput flips y back.
        point = {centre.x + 360.f, 640.f - centre.y};
    } else if (const Camera* camera = scene.MainCamera()) {
        const Vec3 screen = camera->WorldToScreenPoint(object->Position());
        point = {screen.x, 1280.f - screen.y};
    } else {
        problem = "a world object, and the screen has no camera";
        return false;
    }
    if (point.x < 0 || point.x > 720 || point.y < 0 || point.y > 1280) {
        problem = fmt::format("its centre ({:.0f}, {:.0f}) is off the screen", point.x, point.y);
        return false;
    }
    input.Queue({InputState::EventKind::DOWN, point, 0});
    input.Queue({InputState::EventKind::UP, point, 0});
    return true;
}

void Engine::FailScript(const std::string& message) {
    // The first failure is the one worth reading; the game ends so that a test sees it at once.
    if (scriptError.empty()) {
        scriptError = message;
        Log("Script failed: " + message);
    }
    quitRequested = true;
}

void Engine::StepMicros(std::int64_t micros) {
    // Time: scaled ticks follow the time scale; both stay integers.
    const auto scaled = static_cast<std::int64_t>(static_cast<double>(micros) * time.timeScale);
    // The cast cuts off fractions: 16667 microseconds at scale 0.5 add 8333 ticks. The times in
    // seconds are recomputed from the tick totals, so they gather no rounding drift. SkipSpan
    // repeats this arithmetic and must change along with it.
    time.unscaledTicks += micros;
    time.ticks += scaled;
    time.unscaledDeltaTime = static_cast<float>(micros * 1e-6);
    time.deltaTime = static_cast<float>(scaled * 1e-6);
    time.time = time.ticks * 1e-6;
    time.unscaledTime = time.unscaledTicks * 1e-6;
    ++time.frameCount;
    routines.BeginFrame(time.time, time.frameCount);

    RunScript();
    ApplyInput();
    adService->DeliverEvents(time.unscaledTime);

    // The remainder carries over: with a fixed step of 0.02, a frame of 0.05 runs two steps and
    // leaves about 0.01.
    fixedAccumulator += time.deltaTime;
    while (fixedAccumulator >= time.fixedDeltaTime) {
        fixedAccumulator -= time.fixedDeltaTime;
        routines.RunFixedStep();
    }

    scene.UpdateComponents();
    tweens.Update(scaled, micros);
    routines.RunTimed();
    // Comes after the components, so a burst that ended in this frame is freed at once.
    effects.Collect();

    // A headless run builds the draw list only when a screenshot is pending.
    if (!backend->Headless() || !screenshotFile.empty()) {
        const DrawList frame = BuildFrame();
        if (!backend->Headless())
            backend->Present(frame);
        if (!screenshotFile.empty()) {
            if (!backend->SaveScreenshot(frame, screenshotFile))
                screenshotsOk = false;
            // Cleared even after a failed save, so one request makes one attempt.
            screenshotFile.clear();
        }
    }

    routines.RunEndOfFrame();
    scene.FreeDestroyed();
}

void Engine::Pause(bool paused) {
    scene.ForEachComponent([&](Component& c) { c.OnApplicationPause(paused); });
}

void Engine::Quit() {
    if (quitSent)
        return;
    // Set before the hooks run, so a hook that calls Quit returns at once. Saving comes last to
    // include preferences the hooks change.
    quitSent = true;
    scene.ForEachComponent([](Component& c) { c.OnApplicationQuit(); });
    prefs.Save();
}

} // namespace sprinkles
