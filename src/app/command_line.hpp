#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sprinkles {

// What the command line asks the game to do.
struct AppOptions {
    // Desktop full screen instead of a window.
    bool fullscreen = false;
    // No window and no sound device (frames are still drawn for screenshots).
    bool headless = false;
    // Folder of the save file and the preferences; empty: the system's per-user folder.
    std::filesystem::path dataDir;
    // Seed of the random generator; drawn at start when not given.
    std::optional<std::uint64_t> seed;
    // Quit after this many frames.
    std::optional<long> frames;
    // Where to save the last frame as a PNG.
    std::filesystem::path screenshot;
    // Timed input to play.
    std::filesystem::path script;
    // Open this level's play screen at once.
    std::optional<int> level;
    // Open the play screen with a level document from disk.
    std::filesystem::path levelFile;
    // Let the bot play every board the play screen shows.
    bool autoplay = false;
    // Log the frames presented and skipped each second (a window's drawing cost).
    bool frameStats = false;
    // Paint every frame even when nothing changed (to compare with the usual drawing).
    bool redrawEveryFrame = false;
    // One draw call per picture instead of runs of them together (to compare the two).
    bool unbatched = false;
    // Save every frame the window paints, read back from the window, as a PNG in this folder.
    std::filesystem::path windowShots;
    // Seconds the game's local clock runs ahead of the real one (negative: behind).
    double timeOffsetSeconds = 0;
    // Our own house ads (the default), or none: every ad load fails and the game plays on.
    bool adsOff = false;
    // Offer the testers' buttons of the daily rewards popup.
    bool testControls = false;
};

// The parsed command line: run, print help or version, or refuse with one line.
struct CommandLine {
    enum class Action { RUN, HELP, VERSION, FAIL };
    Action action = Action::RUN;
    AppOptions options;
    // One line naming the option at fault (for FAIL).
    std::string error;
};

// Reads the arguments after the program name. Values follow their option ("--seed 7") or an
// equals sign ("--seed=7").
CommandLine ParseCommandLine(const std::vector<std::string>& args);
// The --help text.
std::string UsageText();
// The --version line.
std::string VersionText();

} // namespace sprinkles
