#pragma once

#include <string>
#include <vector>

namespace sprinkles {

// Exit codes every lab command uses.
constexpr int LAB_EXIT_OK = 0;
// Some file did not pass or could not be read.
constexpr int LAB_EXIT_PROBLEMS = 1;
// The command line was wrong.
constexpr int LAB_EXIT_USAGE = 2;

// Runs "sprinkles-lab check FILE..." with the arguments after "check"; returns the exit code.
int RunCheckCommand(const std::vector<std::string>& args);
// Runs "sprinkles-lab show FILE" with the arguments after "show"; returns the exit code.
int RunShowCommand(const std::vector<std::string>& args);
// Runs "sprinkles-lab soak FILE..." with the arguments after "soak"; returns the exit code.
int RunSoakCommand(const std::vector<std::string>& args);

// True for the ways of asking for help.
bool IsHelpArgument(const std::string& arg);
// Prints "sprinkles-lab COMMAND: problem" and a hint to stderr; returns LAB_EXIT_USAGE.
int LabUsageError(const std::string& command, const std::string& problem);

} // namespace sprinkles
