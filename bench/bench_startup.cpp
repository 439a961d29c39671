// Start-up time: from nothing to the splash screen's first presented frame, the way the program
// starts (a window when a display exists, the offscreen canvas otherwise).
#include "app/screens.hpp"
#include "platform/engine.hpp"
#include "platform/sdl/sdl_backend.hpp"

#include <benchmark/benchmark.h>
#include <cstdlib>

namespace sprinkles {
namespace {

void BM_StartupToFirstPresentedFrame(benchmark::State& state) {
    const bool window = std::getenv("DISPLAY") != nullptr;
    state.SetLabel(window ? "window" : "offscreen (no DISPLAY)");
    for (auto _ : state) {
        SdlOptions options;
        options.headless = !window;
        auto engine =
            std::make_unique<Engine>(EngineConfig{}, std::make_unique<SdlBackend>(options), nullptr);
        RegisterScreens(engine->scene);
        engine->scene.LoadScreen(SPLASH_SCREEN);
        engine->Step();
        if (!window)
            engine->Platform().Present(engine->BuildFrame());
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToFirstPresentedFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
} // namespace sprinkles

BENCHMARK_MAIN();
