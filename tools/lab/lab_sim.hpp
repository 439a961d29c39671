#pragma once

#include <string>
#include <vector>

namespace sprinkles {

// Runs "sprinkles-lab sim FILE --runs N --seed S [--jobs J] [--json] [--boosters] [--every-frame]
// [--shard K/N]"; returns the exit code.
int RunSimCommand(const std::vector<std::string>& args);
// Runs "sprinkles-lab merge SHARD.json... [--json]": the report one sim over all runs would give.
int RunMergeCommand(const std::vector<std::string>& args);

} // namespace sprinkles
