#pragma once

#include <string>
#include <vector>

namespace sprinkles {

// Runs "sprinkles-lab sim FILE --runs N --seed S [--jobs J] [--json] [--boosters]"; returns the exit code.
int RunSimCommand(const std::vector<std::string>& args);

} // namespace sprinkles
