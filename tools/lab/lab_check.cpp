/*
 * Checks level files from the command line and prints each finding after its file name. The
 * command settles help and argument errors before it opens a file, then passes the files one by
 * one to a helper that reads, checks and prints. The helper's true or false is counted, and that
 * count alone picks the closing line and the exit code.
 */
#include "lab_commands.hpp"

#include "level/level_check.hpp"
#include "platform/file_io.hpp"

#include <fmt/format.h>

namespace sprinkles {

namespace {

constexpr const char* USAGE = R"(Usage: sprinkles-lab check FILE...

Reads each level file and reports every problem, each with its position:
unreadable documents, missing or malformed keys, tile names the game does not
know, layers whose size is not width x height, targets outside 1..13 or that
can never be met, no colour with a positive weight, fixed pieces that already
form a line of three, markers outside the board, pieces or layers on cells
that hold none, and tile ids that differ from the shared tileset.

Exit codes: 0 every file passed, 1 some file has problems, 2 wrong arguments.
)";

// Checks one file and prints its findings; true when it passed.
bool CheckFile(const std::string& file) {
    // A file that cannot be read counts as one with problems, so the remaining files are still
    // checked.
    const InputFile read = ReadInputFile(file);
    if (!read.text) {
        fmt::print("{}: {}\n", file, read.message);
        return false;
    }
    const auto& text = read.text;
    const std::filesystem::path path(file);
    // A bare name such as "level.json" has an empty parent path; "." stands in for it, since an
    // empty folder means that a level's "source" tileset is refused.
    const auto problems =
        CheckLevelDocument(*text, LevelSource{file, path.parent_path().empty() ? "." : path.parent_path()});
    for (const auto& problem : problems)
        fmt::print("{}: {}\n", file, problem);
    if (problems.empty())
        fmt::print("{}: ok\n", file);
    return problems.empty();
}

} // namespace

int RunCheckCommand(const std::vector<std::string>& args) {
    // Help wins wherever it stands in the list, even beside a wrong option.
    for (const auto& arg : args)
        if (IsHelpArgument(arg)) {
            fmt::print("{}", USAGE);
            return LAB_EXIT_OK;
        }
    if (args.empty())
        return LabUsageError("check", "no level files given");
    // All arguments are looked at before the first file is read, so a mistyped option prints no
    // partial results. A lone "-" has length 1 and goes on as a file name.
    for (const auto& arg : args)
        if (arg.size() > 1 && arg[0] == '-')
            return LabUsageError("check", fmt::format("unknown option '{}'", arg));
    int failed = 0;
    // There is no early stop: with three files and one bad, all three are reported, then "1 of 3",
    // and the exit code is 1.
    for (const auto& file : args)
        failed += CheckFile(file) ? 0 : 1;
    if (failed > 0)
        fmt::print("{} of {} level files have problems\n", failed, args.size());
    else
        fmt::print("all {} level files passed\n", args.size());
    return failed > 0 ? LAB_EXIT_PROBLEMS : LAB_EXIT_OK;
}

} // namespace sprinkles
