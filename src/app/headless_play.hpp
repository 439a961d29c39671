#pragma once

#include "app/bot_player.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace sprinkles {

class Engine;

// One level played start to end by the bot on a headless engine with a virtual clock.
struct HeadlessPlayRequest {
    // The level document and the name it goes by in messages.
    std::string levelText;
    std::string levelName;
    // The level number it plays as (tutorials and saved results key on it).
    int levelNumber = 999;
    // The folder external tilesets are looked up in.
    std::filesystem::path levelDirectory;
    std::uint64_t seed = 1;
    // Let the bot use the in-play boosters in stock.
    bool useBoosters = false;
    // Step every frame instead of jumping over the quiet ones (the same result, slower).
    bool everyFrame = false;
    // Play as though every frame were drawn, with the work that only shows (the same result, slower).
    bool watched = false;
    // Chooses the bot's swaps instead of the greedy choice when set; told when the level ends.
    BotStrategy* strategy = nullptr;
    // Called after every frame stepped (the soak checks the board there); returning false ends the play.
    std::function<bool(Engine&)> afterFrame;
    // Game seconds after which an unfinished level counts as stuck.
    double maxGameSeconds = 3600;
};

// Plays the level through the real play screen and the pointer path; the same request always
// gives the same result. A level that cannot be loaded comes back STUCK with the loader's message.
BotResult PlayLevelHeadless(const HeadlessPlayRequest& request);

} // namespace sprinkles
