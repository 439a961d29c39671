#pragma once

#include <string>
#include <vector>

namespace sprinkles {

// Runs "sprinkles-lab save ..." with the arguments after "save"; returns the exit code.
int RunSaveCommand(const std::vector<std::string>& args);

} // namespace sprinkles
