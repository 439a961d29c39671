#pragma once

#include "app/bot_player.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sprinkles {

// What "sprinkles-lab sim" is asked to play.
struct SimOptions {
    std::string file;
    int runs = 100;
    std::uint64_t seed = 1;
    int jobs = 1;
    bool json = false;
    bool boosters = false;
};

// One run of a level: its number, the seed it played with and how it ended.
struct RunRecord {
    int run = 0;
    std::uint64_t seed = 0;
    BotResult result;
};

// Runs "sprinkles-lab sim FILE --runs N --seed S [--jobs J] [--json] [--boosters]"; returns the exit code.
int RunSimCommand(const std::vector<std::string>& args);

// Plays the level document `text` options.runs times on options.jobs worker processes, in run
// order; the same options give the same records whatever the number of workers.
std::optional<std::vector<RunRecord>> PlaySimRuns(const SimOptions& options, const std::string& text,
                                                  std::string& error);

} // namespace sprinkles
