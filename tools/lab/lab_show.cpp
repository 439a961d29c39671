/*
 * Prints what the game gets from one level file: the loaded fields as JSON, then the board drawn
 * as text. RunShowCommand checks its arguments, reads the file, hands the text to
 * AnalyzeLevelDocument and prints only when the analysis is loadable. A failed read or load puts
 * its message on stderr and returns LAB_EXIT_PROBLEMS, so standard output then stays empty.
 */
#include "lab_commands.hpp"

#include "level/level_document.hpp"
#include "level/level_show.hpp"
#include "platform/file_io.hpp"

#include <fmt/format.h>

namespace sprinkles {

namespace {

constexpr const char* USAGE = R"(Usage: sprinkles-lab show FILE

Loads a level file the way the game does and prints every loaded field as
JSON, then the board as text. The output depends only on what the level says:
the file's name, folder and JSON layout (older or today's Tiled, embedded or
separate tileset) make no difference. Run 'sprinkles-lab check' for advice.

Exit codes: 0 shown, 1 the file cannot be read or loaded, 2 wrong arguments.
)";

} // namespace

int RunShowCommand(const std::vector<std::string>& args) {
    for (const auto& arg : args)
        if (IsHelpArgument(arg)) {
            fmt::print("{}", USAGE);
            return LAB_EXIT_OK;
        }
    if (args.size() != 1)
        return LabUsageError("show", args.empty() ? "no level file given" : "show takes one FILE");
    const std::string& file = args[0];
    // A lone "-" passes this test and goes on to ReadInputFile as a file name.
    if (file.size() > 1 && file[0] == '-')
        return LabUsageError("show", fmt::format("unknown option '{}'", file));
    const InputFile read = ReadInputFile(file);
    if (!read.text) {
        fmt::print(stderr, "{}: {}\n", file, read.message);
        return LAB_EXIT_PROBLEMS;
    }
    const auto& text = read.text;
    const std::filesystem::path path(file);
    // A bare name such as "a.json" has an empty parent path, so "." stands in for its folder.
    const LevelSource source{file, path.parent_path().empty() ? "." : path.parent_path()};
    const LevelAnalysis analysis = AnalyzeLevelDocument(*text, source, {});
    if (!analysis.Loadable()) {
        fmt::print(stderr, "{}\n", analysis.FirstError(source));
        return LAB_EXIT_PROBLEMS;
    }
    fmt::print("{}\n{}", LevelToJson(analysis.data, analysis.documentNames),
               LevelBoardPicture(analysis.data));
    return LAB_EXIT_OK;
}

} // namespace sprinkles
