#include "app/command_line.hpp"
#include "app/game_app.hpp"
#include "app/screens.hpp"
#include "platform/resource_store.hpp"
#include "platform/sdl/sdl_backend.hpp"

#include <cstdio>
#include <exception>
#include <fmt/format.h>

int main(int argc, char** argv) {
    using namespace sprinkles;
    const CommandLine command = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    switch (command.action) {
    case CommandLine::Action::HELP:
        fmt::print("{}", UsageText());
        return 0;
    case CommandLine::Action::VERSION:
        fmt::print("{}\n", VersionText());
        return 0;
    case CommandLine::Action::FAIL:
        fmt::print(stderr, "sprinkles: {}\n", command.error);
        return 2;
    case CommandLine::Action::RUN:
        break;
    }

    AppOptions options = command.options;
    if (options.dataDir.empty())
        options.dataDir = SdlBackend::PrefPath();
    std::string error;
    PlayerNotice notice;
    const auto plan = PrepareStart(options, error, &notice);
    if (!plan) {
        fmt::print(stderr, "sprinkles: {}\n", error);
        // Started from the desktop menu, the player sees no terminal.
        if (!options.headless && !notice.title.empty())
            SdlBackend::ShowMessageBox(notice.title, notice.text);
        return 2;
    }

    std::unique_ptr<Backend> backend;
    try {
        SdlOptions sdl;
        sdl.headless = options.headless;
        sdl.fullscreen = options.fullscreen;
        // The bot plays on the lab's clock, so that a seed from a lab report replays exactly.
        sdl.fixedFrames = options.autoplay;
        sdl.frameStats = options.frameStats;
        sdl.redrawEveryFrame = options.redrawEveryFrame;
        sdl.unbatched = options.unbatched;
        sdl.windowShots = options.windowShots;
        sdl.designSizeCanvas = SdlBackend::InBrowser();
        ResourceStore resources;
        sdl.icon = resources.Resolve("Sprites/UI/title_donut", {".svg", ".png"}).value_or("");
        // The splash is the first picture: its pictures are decoded while the window opens (a
        // browser page has no second thread for it).
        if (!options.level && options.levelFile.empty() && !SdlBackend::InBrowser())
            for (const std::string& path : SplashPictures())
                if (SpriteRef sprite = resources.LoadSprite(path); sprite && !sprite->raster.empty())
                    sdl.firstPictures.push_back(sprite->raster);
        backend = std::make_unique<SdlBackend>(sdl);
    } catch (const std::exception& e) {
        fmt::print(stderr, "sprinkles: {}\n", e.what());
        return 1;
    }
    return RunGame(*plan, std::move(backend));
}
