// sprinkles-lab: the level designer's tools. Each subcommand lives in its own lab_<name>.cpp.

#include "lab_commands.hpp"
#include "lab_report.hpp"
#include "lab_save.hpp"
#include "lab_sim.hpp"

#include <fmt/format.h>

#include <cstdio>
#include <string_view>

namespace sprinkles {

namespace {

// One row of the command table: name is the word matched on the command line, summary is the whole
// line printed in the usage text, and run receives the arguments after the name.
struct Subcommand {
    std::string_view name;
    std::string_view summary;
    int (*run)(const std::vector<std::string>& args);
};

// Both PrintUsage and the dispatch in main read this table, so one new row makes a command known
// to both. Rows are listed in this order.
constexpr Subcommand SUBCOMMANDS[] = {
    {"check", "check FILE...   report every problem in level files", RunCheckCommand},
    {"show", "show FILE       print a level's loaded fields as JSON and its board as text", RunShowCommand},
    {"sim", "sim FILE        play a level many times with the bot and report how it went", RunSimCommand},
    {"save", "save show FILE  print the progress a save file holds", RunSaveCommand},
    {"report", "report FILE...  play levels with the bot and write the measured curve (CSV, SVG)",
     RunReportCommand},
};

// Goes to stdout when help was asked for and to stderr when it follows an error.
void PrintUsage(std::FILE* to) {
    fmt::print(to, "Usage: sprinkles-lab COMMAND [ARGS...]\n\nCommands:\n");
    for (const auto& command : SUBCOMMANDS)
        fmt::print(to, "  {}\n", command.summary);
    fmt::print(to, "\nRun 'sprinkles-lab COMMAND --help' for the details of a command.\n");
}

} // namespace

bool IsHelpArgument(const std::string& arg) {
    return arg == "--help" || arg == "-h" || arg == "help";
}

// Returns the exit code, so a command can report and leave in one statement.
int LabUsageError(const std::string& command, const std::string& problem) {
    fmt::print(stderr, "sprinkles-lab {}: {}\nTry 'sprinkles-lab {} --help'.\n", command, problem, command);
    return LAB_EXIT_USAGE;
}

} // namespace sprinkles

int main(int argc, char** argv) {
    using namespace sprinkles;
    if (argc < 2) {
        PrintUsage(stderr);
        return LAB_EXIT_USAGE;
    }
    const std::string name = argv[1];
    if (IsHelpArgument(name)) {
        PrintUsage(stdout);
        return LAB_EXIT_OK;
    }
    if (name == "--version") {
        fmt::print("sprinkles-lab {}\n", SPRINKLES_VERSION);
        return LAB_EXIT_OK;
    }
    // The check on argc above keeps argv + 2 within the array: "sprinkles-lab sim" passes an empty
    // list, "sprinkles-lab sim a.json" a list of one.
    for (const auto& command : SUBCOMMANDS)
        if (command.name == name)
            return command.run(std::vector<std::string>(argv + 2, argv + argc));
    fmt::print(stderr, "sprinkles-lab: unknown command '{}'\n\n", name);
    PrintUsage(stderr);
    return LAB_EXIT_USAGE;
}
