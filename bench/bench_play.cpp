// Whole player moves on the headless play screen, and the cost of one play-screen frame.
#include "app/headless_play.hpp"
#include "app/screens.hpp"
#include "board/board.hpp"
#include "level/level_loader.hpp"
#include "platform/engine.hpp"
#include "platform/file_io.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/log.hpp"

#include <benchmark/benchmark.h>

namespace sprinkles {
namespace {

// The open 9 x 9 development level as it stood when the figures were first taken (a copy, so
// that redesigned shipped levels do not move them).
const char* const LEVEL_FILE = SPRINKLES_BENCH_DATA "/nine_by_nine.json";

// Whole levels played by the greedy bot on one core; argument 1 skips quiet frames, 0 steps
// every frame. Reports player moves a second and the frames stepped and skipped per move.
void BM_PlayerMovesOnNineByNine(benchmark::State& state) {
    const auto text = ReadFile(LEVEL_FILE);
    if (!text) {
        state.SkipWithError("the 9 x 9 level is missing");
        return;
    }
    const bool skipping = state.range(0) == 1;
    state.SetLabel(skipping ? "skipping quiet frames" : "every frame");
    std::int64_t moves = 0, frames = 0, skipped = 0;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        HeadlessPlayRequest request;
        request.levelText = *text;
        request.levelName = LEVEL_FILE;
        request.levelNumber = 10;
        request.seed = seed++;
        request.everyFrame = !skipping;
        const BotResult result = PlayLevelHeadless(request);
        moves += result.movesPlayed;
        frames += result.frames;
        skipped += result.skippedFrames;
    }
    const double perMove = moves > 0 ? 1.0 / static_cast<double>(moves) : 0;
    state.counters["player_moves_per_second"] =
        benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kIsRate);
    state.counters["frames_stepped_per_move"] = static_cast<double>(frames - skipped) * perMove;
    state.counters["frames_skipped_per_move"] = static_cast<double>(skipped) * perMove;
}
BENCHMARK(BM_PlayerMovesOnNineByNine)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_PlayScreenFrameFullBoard(benchmark::State& state) {
    const auto text = ReadFile(LEVEL_FILE);
    if (!text) {
        state.SkipWithError("the 9 x 9 level is missing");
        return;
    }
    LogCapture quiet;
    Engine engine(EngineConfig{}, std::make_unique<HeadlessBackend>(), std::make_unique<ManualClock>());
    RegisterScreens(engine.scene);
    AddLongLivedObjects(engine.scene);
    std::string error;
    LevelLoader::instance->LoadLevelText(*text, LEVEL_FILE, error);
    LevelLoader::instance->level = 10;
    engine.scene.LoadScreen(PLAY_SCREEN);
    // Past the target popup: the board waits for a swap with every piece in place.
    engine.RunSeconds(5);
    for (auto _ : state)
        engine.Step();
    state.counters["pieces"] = static_cast<double>(Board::Current() ? Board::Current()->nodes.size() : 0);
}
BENCHMARK(BM_PlayScreenFrameFullBoard)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace sprinkles
BENCHMARK_MAIN();
