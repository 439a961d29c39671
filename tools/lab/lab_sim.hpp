#pragma once

#include "app/bot_player.hpp"
#include "lab_search.hpp"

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
    // Step every frame instead of skipping the quiet ones (the same runs, slower).
    bool everyFrame = false;
    // The bot that plays: "greedy" (the default, the same as --autoplay) or "search".
    std::string bot = "greedy";
    // How far the search bot looks ahead.
    SearchOptions search;
    // This process plays slice shardIndex (from 1) of shardCount equal slices of the runs.
    int shardIndex = 1;
    int shardCount = 1;
};

// One run of a level: its number, the seed it played with and how it ended.
struct RunRecord {
    int run = 0;
    std::uint64_t seed = 0;
    BotResult result;
    // Children the search bot forked in the run (0 for the greedy bot).
    std::int64_t forks = 0;
};

// Runs "sprinkles-lab sim FILE --runs N --seed S [--jobs J] [--json] [--boosters] [--every-frame]
// [--shard K/N] [--bot greedy|search] [--search-width W] [--search-depth D]"; returns the exit code.
int RunSimCommand(const std::vector<std::string>& args);
// Runs "sprinkles-lab merge SHARD.json... [--json]": the report one sim over all runs would give.
int RunMergeCommand(const std::vector<std::string>& args);

// Reads the bot options shared by sim and report (--bot, --search-width, --search-depth) at
// args[k], moving k past a value; false when args[k] is none of them. `error` is set when the
// option is one of them but its value is wrong.
bool ParseBotOption(const std::vector<std::string>& args, std::size_t& k, SimOptions& options,
                    std::string& error);

// Plays the level document `text` options.runs times (or this shard's slice of them) on
// options.jobs worker processes, in run order; the same options give the same records whatever
// the number of workers or shards.
std::optional<std::vector<RunRecord>> PlaySimRuns(const SimOptions& options, const std::string& text,
                                                  std::string& error);

} // namespace sprinkles
