#pragma once

#include "platform/engine.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/log.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace sprinkles::testing {

// A fresh empty folder under the build's test area, removed again by the caller's fixture if wanted.
// CTest runs tests side by side, so the folder is the running test's own.
inline std::filesystem::path FreshTempDir(const std::string& name) {
    const char* base = std::getenv("SPRINKLES_TEST_TMP");
    std::string own = name;
    if (const auto* test = ::testing::UnitTest::GetInstance()->current_test_info())
        own += std::string("-") + test->test_suite_name() + "." + test->name();
    for (char& c : own)
        if (c == '/')
            c = '_';
    auto dir = std::filesystem::path(base ? base : "/tmp/sprinkles-tests") / own;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// A headless engine on a virtual clock (60 frames a second) with a hand-set wall clock.
class HeadlessEngine {
public:
    explicit HeadlessEngine(std::filesystem::path dataDir = {}, std::uint64_t seed = 7) {
        auto backendOwner = std::make_unique<HeadlessBackend>();
        backend = backendOwner.get();
        auto clockOwner = std::make_unique<ManualClock>();
        clock = clockOwner.get();
        EngineConfig config;
        config.seed = seed;
        config.dataDir = std::move(dataDir);
        engine = std::make_unique<Engine>(config, std::move(backendOwner), std::move(clockOwner));
    }

    // Runs one 1/60 s frame.
    void Frame() { engine->StepMicros(16'667); }
    // Runs frames of exactly the given length.
    void Frame(std::int64_t micros) { engine->StepMicros(micros); }
    // Runs whole frames until the seconds have passed.
    void Run(double seconds) { engine->RunSeconds(seconds); }

    Engine& operator*() { return *engine; }
    Engine* operator->() { return engine.get(); }

    std::unique_ptr<Engine> engine;
    HeadlessBackend* backend = nullptr;
    ManualClock* clock = nullptr;
};

} // namespace sprinkles::testing
