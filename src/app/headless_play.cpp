/*
 * Plays one level without a window until the bot finishes, the frames run out or the caller's
 * callback stops it, and returns what the bot achieved. It builds its own engine, loads the level
 * text before the play screen opens, then adds the bot and steps the engine. A level that fails to
 * load returns early, before any screen or bot exists.
 */
#include "app/headless_play.hpp"

#include "app/screens.hpp"
#include "board/board.hpp"
#include "level/level_loader.hpp"
#include "platform/engine.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/local_clock.hpp"
#include "platform/log.hpp"

namespace sprinkles {

BotResult PlayLevelHeadless(const HeadlessPlayRequest& request) {
    EngineConfig config;
    config.seed = request.seed;
    Engine engine(config, std::make_unique<HeadlessBackend>(), std::make_unique<ManualClock>());
    engine.SetWatched(request.watched);
    // The game's log lines would drown the lab's report.
    LogCapture quiet;
    RegisterScreens(engine.scene);
    AddLongLivedObjects(engine.scene);
    BotResult failed;
    failed.outcome = BotResult::Outcome::STUCK;
    LevelLoader* loader = LevelLoader::instance.Get();
    if (!loader) {
        failed.problem = "the play screen has no level loader";
        return failed;
    }
    std::string error;
    if (!loader->LoadLevelText(request.levelText, request.levelName, error, request.levelDirectory)) {
        failed.problem = error;
        return failed;
    }
    loader->level = request.levelNumber;
    engine.scene.LoadScreen(PLAY_SCREEN);
    engine.Step();
    BotPlayer* bot = engine.scene.Create("BotPlayer")->AddComponent<BotPlayer>();
    bot->useBoosters = request.useBoosters;
    bot->strategy = request.strategy;
    const std::int64_t frameMicros = engine.Platform().FrameMicros();
    // Rounded down to whole frames: at 20000 microseconds a frame, 3600 seconds give 180000
    // frames. They are counted from here, so the step taken before the bot arrived does not use
    // them up.
    const auto maxFrames =
        static_cast<std::int64_t>(request.maxGameSeconds * 1e6 / static_cast<double>(frameMicros));
    const auto frameCount = [&] { return static_cast<std::int64_t>(engine.time.frameCount); };
    const std::int64_t lastFrame = frameCount() + maxFrames;
    while (frameCount() < lastFrame && !bot->Finished()) {
        // One frame is held back for the Step below: with 100 frames left, at most 99 are offered
        // for skipping.
        if (!request.everyFrame)
            engine.SkipIdleFrames(lastFrame - frameCount() - 1);
        engine.Step();
        if (request.afterFrame && !request.afterFrame(engine))
            break;
    }
    BotResult result = bot->Result();
    result.frames = frameCount();
    result.skippedFrames = engine.SkippedFrames();
    if (!bot->Finished()) {
        result.outcome = BotResult::Outcome::STUCK;
        result.problem = "the level did not end within the game-time limit";
    }
    // Told last, once the outcome and frame counts are final; a level that failed to load never
    // gets this far.
    if (request.strategy)
        request.strategy->LevelEnded(result);
    return result;
}

} // namespace sprinkles
