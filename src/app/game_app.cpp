#include "app/game_app.hpp"

#include "app/bot_player.hpp"
#include "app/screens.hpp"
#include "level/level_loader.hpp"
#include "platform/engine.hpp"
#include "platform/file_io.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/house_ad_service.hpp"
#include "platform/log.hpp"
#include "progress/save_file.hpp"
#include "ui/ui_daily_rewards.hpp"

#include <charconv>
#include <fmt/format.h>
#include <random>

namespace sprinkles {

namespace {

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines)
        text += (text.empty() ? "" : "; ") + line;
    return text;
}

// Loads the chosen level into the loader; on failure returns the one-line reason.
std::optional<std::string> LoadChosenLevel(LevelLoader& loader, const AppOptions& options) {
    std::string error;
    if (!options.levelFile.empty()) {
        if (!loader.LoadLevelFile(options.levelFile, error))
            return error;
        loader.level = LevelLoader::LevelNumberOfFile(options.levelFile);
        return std::nullopt;
    }
    loader.level = *options.level;
    LogCapture capture;
    if (!loader.LoadLevel(false))
        return fmt::format("level {} cannot be loaded ({})", *options.level, Joined(capture.Lines()));
    return std::nullopt;
}

// Tries the chosen level on a throwaway engine, so that a broken level never opens a window.
std::optional<std::string> CheckChosenLevel(const AppOptions& options) {
    Engine check(EngineConfig{}, std::make_unique<HeadlessBackend>(), nullptr);
    auto* loader = check.scene.Create("LevelLoader")->AddComponent<LevelLoader>();
    return LoadChosenLevel(*loader, options);
}

std::optional<std::string> CheckDataDir(const std::filesystem::path& dir) {
    if (dir.empty())
        return std::nullopt;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!std::filesystem::is_directory(dir))
        return fmt::format("--data-dir {}: the folder cannot be made ({})", dir.string(),
                           ec ? ec.message() : "a file has that name");
    return std::nullopt;
}

std::optional<std::string> CheckScreenshot(const std::filesystem::path& file) {
    if (file.empty())
        return std::nullopt;
    const auto folder = file.parent_path();
    if (!folder.empty() && !std::filesystem::is_directory(folder))
        return fmt::format("--screenshot {}: the folder {} does not exist", file.string(), folder.string());
    return std::nullopt;
}

bool ScriptQuits(const std::optional<InputScript>& script) {
    if (!script)
        return false;
    for (const auto& step : script->Steps())
        if (step.kind == InputScript::Step::Kind::QUIT)
            return true;
    return false;
}

// How far the bot got on the board shown last.
void LogBotResult(const SceneService& scene) {
    const auto bots = scene.FindAll<BotPlayer>();
    if (bots.empty())
        return;
    const BotResult& r = bots.front()->Result();
    static const char* const outcomes[] = {"still playing", "won", "lost", "stuck"};
    Log(fmt::format("Autoplay: {} after {} moves, score {}, {} stars{}{}",
                    outcomes[static_cast<int>(r.outcome)], r.movesPlayed, r.score, r.stars,
                    r.problem.empty() ? "" : ": ", r.problem));
}

// The splash screen, or the play screen of the level the command line chose.
bool OpenFirstScreen(Engine& engine, const AppOptions& options) {
    if (!options.level && options.levelFile.empty())
        return engine.scene.LoadScreen(SPLASH_SCREEN);
    // The long-lived objects come first, so that the level is loaded before the board asks for it.
    AddLongLivedObjects(engine.scene);
    LevelLoader* loader = LevelLoader::instance.Get();
    if (auto problem =
            loader ? LoadChosenLevel(*loader, options) : std::optional<std::string>("no level loader")) {
        fmt::print(stderr, "sprinkles: {}\n", *problem);
        return false;
    }
    return engine.scene.LoadScreen(PLAY_SCREEN);
}

// The house ads, configured by the resource "Ads/house_ads"; a bad setting keeps its default.
std::unique_ptr<AdService> MakeHouseAds(Engine& engine) {
    HouseAdSettings settings;
    if (auto text = engine.resources.LoadText("Ads/house_ads")) {
        std::vector<std::string> problems;
        settings = HouseAdSettings::Parse(*text, problems);
        if (!problems.empty())
            Log("Ads/house_ads.json: " + Joined(problems) + "; the default is used for these");
    }
    return std::make_unique<HouseAdService>(engine.scene, engine.resources, std::move(settings));
}

// The notice for a data folder that cannot be used; heldElsewhere when another game holds it.
PlayerNotice DataFolderNotice(const std::filesystem::path& folder, const std::string& error,
                              bool heldElsewhere) {
    if (heldElsewhere)
        return {"Sprinkles is already running",
                fmt::format("Sprinkles is already open, playing the progress kept in {}.\n\n"
                            "Switch to that window, or close it and start the game again.",
                            folder.string())};
    return {"Sprinkles cannot start",
            fmt::format("Your progress cannot be kept: {}\n\nCheck that the folder can be written to, "
                        "then start the game again.",
                        error)};
}

} // namespace

std::optional<StartPlan> PrepareStart(const AppOptions& options, std::string& error, PlayerNotice* notice) {
    StartPlan plan;
    plan.options = options;
    plan.seed = options.seed ? *options.seed : std::random_device{}();
    if (!options.script.empty()) {
        plan.script = InputScript::Load(options.script, error);
        if (!plan.script)
            return std::nullopt;
    }
    if (options.headless && !options.frames && !ScriptQuits(plan.script)) {
        error = "--headless needs --frames N or a --script that ends with quit";
        return std::nullopt;
    }
    if (auto problem = CheckDataDir(options.dataDir)) {
        error = *problem;
        if (notice)
            *notice = DataFolderNotice(options.dataDir, error, false);
        return std::nullopt;
    }
    if (auto problem = CheckScreenshot(options.screenshot)) {
        error = *problem;
        return std::nullopt;
    }
    if (!options.windowShots.empty() && !std::filesystem::is_directory(options.windowShots)) {
        error = fmt::format("--window-shots {}: no such folder", options.windowShots.string());
        return std::nullopt;
    }
    if (options.level || !options.levelFile.empty())
        if (auto problem = CheckChosenLevel(options)) {
            error = *problem;
            return std::nullopt;
        }
    // Last, so that a bad option or file is reported first whoever holds the folder.
    if (!options.dataDir.empty()) {
        bool heldElsewhere = false;
        plan.dataLock = DataFolderLock::Acquire(options.dataDir, error, &heldElsewhere);
        if (!plan.dataLock) {
            if (notice)
                *notice = DataFolderNotice(options.dataDir, error, heldElsewhere);
            return std::nullopt;
        }
        // With the folder held, a temporary file beside the save is a killed run's leftover.
        RemoveLeftoverTemporaries(SaveFilePath(options.dataDir));
        RemoveLeftoverTemporaries(PreferencesFilePath(options.dataDir));
    }
    return plan;
}

namespace {

// A started game and what its frames need; owned by the frame loop, which may outlive RunGame's
// caller (a browser returns from main and calls the loop once per display refresh).
struct RunningGame {
    StartPlan plan;
    std::unique_ptr<Engine> engine;
    long frame = 0;

    // One frame; false once the game should end.
    bool Frame() {
        const auto& frames = plan.options.frames;
        if (frames && frame >= *frames)
            return false;
        ++frame;
        return engine->Step();
    }

    // Reports the run and shuts the engine down; returns the exit status.
    int Finish() {
        const AppOptions& options = plan.options;
        if (options.autoplay)
            LogBotResult(engine->scene);
        int status = engine->ScreenshotsOk() ? 0 : 1;
        if (!engine->ScriptError().empty())
            status = 3;
        if (!options.screenshot.empty() &&
            !engine->Platform().SaveScreenshot(engine->BuildFrame(), options.screenshot))
            status = 1;
        engine->Quit();
        return status;
    }
};

} // namespace

int RunGame(const StartPlan& plan, std::unique_ptr<Backend> backend) {
    const AppOptions& options = plan.options;
    EngineConfig config;
    config.seed = plan.seed;
    config.dataDir = options.dataDir;
    std::unique_ptr<LocalClock> clock;
    if (options.timeOffsetSeconds != 0) {
        clock = std::make_unique<OffsetClock>(std::make_unique<SystemClock>(), options.timeOffsetSeconds);
        Log(fmt::format("Local clock moved by {} s: it shows {}", options.timeOffsetSeconds,
                        clock->Now().ToGeneralString()));
    }
    auto game = std::make_shared<RunningGame>();
    game->plan = plan;
    game->engine = std::make_unique<Engine>(config, std::move(backend), std::move(clock));
    Engine& engine = *game->engine;
    Log(fmt::format("Seed {} (replay with --seed {})", plan.seed, plan.seed));
    if (auto installed = ResourceStore::InstalledDataDir())
        Log("Resources from " + installed->string());
    if (options.dataDir.empty())
        Log("No data folder: progress is kept in memory only");
    if (!options.adsOff)
        engine.SetAdService(MakeHouseAds(engine));
    RegisterScreens(engine.scene, options.autoplay);
    DailyRewardsInterface::showTestControls = options.testControls;
    if (plan.script)
        engine.SetScript(*plan.script);
    if (!OpenFirstScreen(engine, options))
        return 2;
    return engine.Platform().RunFrames([game] { return game->Frame(); }, [game] { return game->Finish(); });
}

} // namespace sprinkles
