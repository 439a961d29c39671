#pragma once

#include "level/level_loader.hpp"
#include "level_sketch.hpp"
#include "platform/file_io.hpp"
#include "support/headless_engine.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace sprinkles::testing {

// A headless engine with one level loader whose resources come from a fresh folder.
class LoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        std::replace(name.begin(), name.end(), '/', '_');
        dir = FreshTempDir(name);
        std::filesystem::create_directories(dir / "Levels");
        engine->resources = ResourceStore({dir});
        loader = engine->scene.Create("LevelLoader")->AddComponent<LevelLoader>();
    }

    // Writes a file under the resource folder.
    void WriteResource(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((dir / path).parent_path());
        ASSERT_TRUE(WriteFileAtomically(dir / path, text));
    }
    void WriteLevel(int level, const Json& doc) {
        WriteResource("Levels/" + std::to_string(level) + ".json", doc.dump(1));
    }

    // Loads a document as text; the error is kept in `error`.
    bool LoadText(const Json& doc, const std::string& name = "Levels/1") {
        error.clear();
        return loader->LoadLevelText(doc.dump(), name, error);
    }

    // The loaded level alone, for comparing two loads.
    const LevelData& Data() const { return *loader; }

    HeadlessEngine engine;
    LevelLoader* loader = nullptr;
    std::filesystem::path dir;
    std::string error;
};

} // namespace sprinkles::testing
