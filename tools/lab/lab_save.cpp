/*
 * Checks the arguments of the save command, reads the named file into a ProgressData and prints
 * that as JSON. Results go to standard output and problems to standard error, so redirected output
 * holds nothing but the JSON. Each step returns its exit code up to the caller instead of ending
 * the program.
 */
#include "lab_save.hpp"

#include "progress/progress_data.hpp"
#include "progress/save_file.hpp"

#include <cstdio>
#include <fmt/format.h>

namespace sprinkles {

namespace {
constexpr int EXIT_DAMAGED = 1;
constexpr int EXIT_USAGE = 2;

constexpr const char* USAGE = R"(Usage: sprinkles-lab save show FILE

Reads a saved-progress file (donut.dat) and prints the progress it holds as
JSON: coins, opened level, the eight booster stocks and every level's best
score and stars. The file is only read, never changed.

Exit codes: 0 read, 1 the file is missing or damaged, 2 wrong arguments.
)";

bool IsHelp(const std::string& arg) {
    return arg == "--help" || arg == "-h" || arg == "help";
}

// Returns the code so that a caller can report and leave in one statement.
int UsageError(const std::string& problem) {
    fmt::print(stderr, "sprinkles-lab save: {}\nTry 'sprinkles-lab save --help'.\n", problem);
    return EXIT_USAGE;
}

int Show(const std::string& file) {
    ProgressData progress;
    const SaveFileRead read = ReadSaveFile(file, progress);
    if (read.status == SaveFileRead::MISSING) {
        fmt::print(stderr, "{}: no such file\n", file);
        return EXIT_DAMAGED;
    }
    if (read.status == SaveFileRead::UNREADABLE) {
        fmt::print(stderr, "{}: {}\n", file, read.problem);
        return EXIT_DAMAGED;
    }
    if (read.status == SaveFileRead::DAMAGED) {
        fmt::print(stderr, "{}: cannot be read as a save file: {}\n", file, read.problem);
        return EXIT_DAMAGED;
    }
    // Reached only after each failed status has returned, so a partly read progress is not
    // printed.
    fmt::print("{}\n", progress.ToJson().dump(2));
    return 0;
}
} // namespace

int RunSaveCommand(const std::vector<std::string>& args) {
    if (args.empty())
        return UsageError("missing command (show)");
    // Help is looked for in every position before other checks, so "show --help" prints the usage
    // and returns 0.
    for (const auto& arg : args)
        if (IsHelp(arg)) {
            fmt::print("{}", USAGE);
            return 0;
        }
    if (args[0] != "show")
        return UsageError(fmt::format("unknown command '{}'", args[0]));
    if (args.size() != 2)
        return UsageError(args.size() < 2 ? "show needs a FILE" : "show takes one FILE");
    // A lone "-" passes as a file name.
    if (args[1].size() > 1 && args[1][0] == '-')
        return UsageError(fmt::format("unknown option '{}'", args[1]));
    return Show(args[1]);
}

} // namespace sprinkles
