// The cost of one frame: the frame loop on an empty scene and on 500 sprites, building the draw
// list, and drawing it with SDL's software renderer.
#include "platform/components.hpp"
#include "platform/engine.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/sdl/sdl_backend.hpp"

#include <benchmark/benchmark.h>

namespace sprinkles {
namespace {

// The engine takes over the backend, so each benchmark owns a complete engine that goes away with
// its local pointer.
std::unique_ptr<Engine> MakeEngine(std::unique_ptr<Backend> backend) {
    return std::make_unique<Engine>(EngineConfig{}, std::move(backend), nullptr);
}

// A camera over 500 pieces in a 25 x 20 grid, every one turned a little.
void AddSprites(Engine& engine, int count) {
    auto* camera = engine.scene.Create("Main Camera")->AddComponent<Camera>();
    camera->orthographicSize = 12;
    const SpriteRef piece = engine.resources.LoadSprite("Sprites/Board/blue");
    for (int k = 0; k < count; ++k) {
        SceneObject* o = engine.scene.Create("Piece " + std::to_string(k));
        // The grid is centred near the origin: piece 0 lands at (-10.8, -9) and piece 499, in
        // column 24 and row 19, at (10.8, 8.1).
        o->localPosition = {(k % 25 - 12) * 0.9f, (k / 25 - 10) * 0.9f, 0};
        // Angles run from 0 to 29 and start again, so pieces 0, 30 and 60 stay upright.
        o->localRotation = {0, 0, static_cast<float>(k % 30)};
        auto* sprite = o->AddComponent<SpriteRenderer>();
        sprite->sprite = piece;
        // Orders cycle through 0, 1 and 2, so pieces created one after the other never share one.
        sprite->sortingOrder = k % 3;
    }
}

void BM_HeadlessFrameEmptyScene(benchmark::State& state) {
    auto engine = MakeEngine(std::make_unique<HeadlessBackend>());
    // Only the loop body is timed, which keeps engine set-up out of the figure; a step of 16'667
    // microseconds is one frame at about 60 Hz.
    for (auto _ : state)
        engine->StepMicros(16'667);
}
BENCHMARK(BM_HeadlessFrameEmptyScene);

void BM_HeadlessFrame500Sprites(benchmark::State& state) {
    auto engine = MakeEngine(std::make_unique<HeadlessBackend>());
    AddSprites(*engine, 500);
    for (auto _ : state)
        engine->StepMicros(16'667);
}
BENCHMARK(BM_HeadlessFrame500Sprites);

void BM_DrawList500Sprites(benchmark::State& state) {
    auto engine = MakeEngine(std::make_unique<HeadlessBackend>());
    AddSprites(*engine, 500);
    // DoNotOptimize keeps the compiler from discarding a draw list that nothing reads.
    for (auto _ : state)
        benchmark::DoNotOptimize(engine->BuildFrame());
}
BENCHMARK(BM_DrawList500Sprites);

void BM_SoftwareDraw500Sprites(benchmark::State& state) {
    SdlOptions options;
    options.headless = true;
    auto engine = MakeEngine(std::make_unique<SdlBackend>(options));
    AddSprites(*engine, 500);
    const DrawList frame = engine->BuildFrame();
    // An untimed first call, so work that Present does only once stays out of the loop.
    engine->Platform().Present(frame);
    for (auto _ : state)
        engine->Platform().Present(frame);
}
BENCHMARK(BM_SoftwareDraw500Sprites)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace sprinkles

BENCHMARK_MAIN();
