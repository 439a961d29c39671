// "sprinkles-lab report": plays a set of levels many times and writes the measured curve.

#include "lab_report.hpp"
#include "lab_commands.hpp"

#include "level/level_loader.hpp"
#include "platform/file_io.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>

namespace sprinkles {

namespace {

constexpr const char* USAGE =
    "Usage: sprinkles-lab report LEVEL_FILE... --out DIR [--runs N] [--seed S] [--jobs J] [--boosters]\n"
    "                            [--bot greedy|search] [--search-width W] [--search-depth D]\n"
    "\n"
    "Plays every level N times (default 100) with the bot (greedy, or the search bot of\n"
    "'sprinkles-lab sim --help') from seed S (default 1) on J workers (default 1) and writes\n"
    "DIR/levels.csv (a row per level: wins, losses, win rate, moves left and\n"
    "stars at a win, seconds of pre-win autoplay, reshuffles, boosters used, the designed band and\n"
    "a flag when the level falls outside it) and DIR/curve.svg (win rate and moves left per level over\n"
    "the designed band). A line per level goes to stderr while it runs; the flagged levels and the\n"
    "median pre-win autoplay are printed at the end. The same arguments give the same report.\n";

// The sim member holds the settings shared by all levels; its file is left for ReportLevel to fill
// in on a copy.
struct ReportOptions {
    std::vector<std::string> files;
    std::filesystem::path out;
    SimOptions sim;
};

// The whole text must be a number that fits an int: "12x" stops before the x, and an empty or too
// large text gives an error, so each yields nothing. "-5" is accepted, which leaves the lower
// bound to the caller.
std::optional<int> WholeNumber(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Walks the arguments once, with k stepping over the value of each option that has one. On failure
// it returns nothing and leaves the reason in error.
std::optional<ReportOptions> ParseReportOptions(const std::vector<std::string>& args, std::string& error) {
    ReportOptions options;
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& arg = args[k];
        const bool takesValue = arg == "--runs" || arg == "--jobs" || arg == "--seed" || arg == "--out";
        // Checked ahead of the branches below, so that their args[++k] cannot run past the end
        // when, say, "--out" is the last argument.
        if (takesValue && k + 1 >= args.size()) {
            error = arg + " needs a value";
            return std::nullopt;
        }
        // True means the argument was a bot option and is dealt with; a filled error then says
        // that its value was bad. Other arguments fall through to the report's own options.
        if (ParseBotOption(args, k, options.sim, error)) {
            if (!error.empty())
                return std::nullopt;
        } else if (arg == "--boosters") {
            options.sim.boosters = true;
        } else if (arg == "--out") {
            options.out = args[++k];
        } else if (arg == "--runs" || arg == "--jobs") {
            const std::string& text = args[++k];
            const auto number = WholeNumber(text);
            // The number is tested for presence first, then for the range 1 to 1,000,000, so zero
            // and negative counts end here and never reach the simulation.
            if (!number || *number < 1 || *number > 1'000'000) {
                error = fmt::format("{} takes a whole number from 1, not \"{}\"", arg, text);
                return std::nullopt;
            }
            (arg == "--runs" ? options.sim.runs : options.sim.jobs) = *number;
        } else if (arg == "--seed") {
            // Parsed apart from WholeNumber because a seed has 64 unsigned bits: 3000000000 is
            // fine here but too large for an int. A minus sign does not parse for an unsigned
            // type, so "-1" is refused.
            const std::string& text = args[++k];
            std::uint64_t seed = 0;
            const auto [end, failed] = std::from_chars(text.data(), text.data() + text.size(), seed);
            if (failed != std::errc() || end != text.data() + text.size()) {
                error = fmt::format("--seed takes a whole number, not \"{}\"", text);
                return std::nullopt;
            }
            options.sim.seed = seed;
        } else if (!arg.empty() && arg[0] == '-') {
            error = "unknown option " + arg;
            return std::nullopt;
        } else {
            // The order given is kept: levels are played, and later reported, in this order.
            options.files.push_back(arg);
        }
    }
    if (options.files.empty())
        error = "report needs at least one level file";
    else if (options.out.empty())
        error = "report needs --out DIR";
    // Earlier failures have already returned, so an error at this point comes from the two checks
    // for missing arguments.
    if (!error.empty())
        return std::nullopt;
    return options;
}

// The level's move budget, or nothing (with the reason) when the document cannot be read.
std::optional<int> MovesOf(const std::string& file, const std::string& text, std::string& error) {
    // The last argument turns exceptions off: malformed text gives a discarded value, which is not
    // an object, so moves stays null and the message below can tell the two cases apart.
    const auto document = nlohmann::json::parse(text, nullptr, false);
    // Each contains test must come before its lookup, because the document is const and looking up
    // a missing key in a const JSON object is undefined.
    const auto* moves = document.is_object() && document.contains("properties") &&
                                document["properties"].is_object() && document["properties"].contains("moves")
                            ? &document["properties"]["moves"]
                            : nullptr;
    if (moves && moves->is_number_integer())
        return moves->get<int>();
    // A number written as text, such as "25", counts as well, but "25 moves" does not, as
    // WholeNumber wants the whole string.
    if (moves && moves->is_string())
        if (const auto number = WholeNumber(moves->get<std::string>()))
            return number;
    error =
        document.is_discarded() ? file + ": is not a JSON document" : file + ": has no whole number of moves";
    return std::nullopt;
}

// Plays one level; its summary, or nothing (with the reason) when it cannot be played.
std::optional<LevelSummary> ReportLevel(const ReportOptions& options, const std::string& file,
                                        std::vector<double>& autoplay, std::string& error) {
    const auto text = ReadFile(file);
    if (!text) {
        error = file + ": cannot be read";
        return std::nullopt;
    }
    // The budget is read before playing, so a document without one fails at once instead of after
    // all its runs.
    const auto moves = MovesOf(file, *text, error);
    if (!moves)
        return std::nullopt;
    // A copy, so that one level's file name does not leak into the shared options.
    SimOptions sim = options.sim;
    sim.file = file;
    const auto runs = PlaySimRuns(sim, *text, error);
    if (!runs)
        return std::nullopt;
    // A level that does not load fails its first run at once with the loader's message.
    if (!runs->empty() && runs->front().result.outcome == BotResult::Outcome::STUCK &&
        runs->front().result.movesPlayed == 0 && runs->front().result.problem.rfind(file, 0) == 0) {
        // The rfind call with position 0 is a prefix test: the message must begin with the file's
        // name. A run that got stuck during play does not meet all three conditions and is counted
        // in the summary instead.
        error = runs->front().result.problem;
        return std::nullopt;
    }
    // Only won runs add their seconds, and the list is shared by all levels, so the printed median
    // is over wins, not over levels.
    for (const RunRecord& r : *runs)
        if (r.result.outcome == BotResult::Outcome::WON)
            autoplay.push_back(r.result.autoplaySeconds);
    return SummariseLevel(LevelLoader::LevelNumberOfFile(file),
                          std::filesystem::path(file).filename().string(), *moves, *runs);
}

bool WriteReport(const std::filesystem::path& out, const std::vector<LevelSummary>& levels,
                 std::string& error) {
    // The error code is not looked at: if the folder could not be made, the first write fails and
    // reports it. A folder that already exists is no error.
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    // Both texts are built before the first write. A failure stops the loop, so levels.csv may be
    // in place without curve.svg. The first pair spells out its type so that the second can be a
    // plain brace list.
    for (const auto& [name, contents] :
         {std::pair{"levels.csv", LevelsCsv(levels)}, {"curve.svg", CurveSvg(levels)}})
        if (!WriteFileAtomically(out / name, contents)) {
            error = (out / name).string() + ": cannot be written";
            return false;
        }
    return true;
}

// The autoplay list is taken by value because it is sorted here for the median.
void PrintSummary(const std::vector<LevelSummary>& levels, std::vector<double> autoplay,
                  const SimOptions& sim) {
    // The designed bands were set with the greedy bot's win rates: say when another bot played.
    fmt::print("{} levels, {} runs each{}\n", levels.size(), sim.runs,
               sim.bot == "greedy" ? "" : " with the " + sim.bot + " bot (the bands are the greedy bot's)");
    int flagged = 0;
    for (const LevelSummary& s : levels)
        if (const std::string flag = FlagOf(s); !flag.empty()) {
            fmt::print("  level {} ({}): {}: won {} of {}, {:.1f} moves left, designed {} ({:.0f}-{:.0f}%)\n",
                       s.level, s.file, flag, s.wins, s.runs, s.movesLeftAtWin, s.band.difficulty,
                       s.band.lowWinRate * 100, s.band.highWinRate * 100);
            ++flagged;
        }
    fmt::print("{} levels outside their band\n", flagged);
    std::sort(autoplay.begin(), autoplay.end());
    // Skipped when no run was won, since back() and the middle element need at least one entry.
    // For an even count the upper middle is taken: of 1, 2, 3 and 4 it prints 3.
    if (!autoplay.empty())
        fmt::print("pre-win autoplay at a win: median {:.1f} s, longest {:.1f} s over {} wins\n",
                   autoplay[autoplay.size() / 2], autoplay.back(), autoplay.size());
}

} // namespace

// Plays all levels first and writes the files after, so a level that cannot be played ends the
// command with nothing written to the output folder. Progress and errors go to stderr, which keeps
// stdout for the summary.
int RunReportCommand(const std::vector<std::string>& args) {
    // Help is looked for in the first argument only; anywhere later it is parsed like any other
    // argument.
    if (!args.empty() && IsHelpArgument(args.front())) {
        fmt::print("{}", USAGE);
        return LAB_EXIT_OK;
    }
    std::string error;
    const auto options = ParseReportOptions(args, error);
    if (!options)
        return LabUsageError("report", error);
    std::vector<LevelSummary> levels;
    std::vector<double> autoplay;
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& file : options->files) {
        const auto level = ReportLevel(*options, file, autoplay, error);
        if (!level) {
            fmt::print(stderr, "sprinkles-lab report: {}\n", error);
            return LAB_EXIT_PROBLEMS;
        }
        levels.push_back(*level);
        // Measured from the start of the command, so the figure grows from level to level and is
        // not the time of this level alone.
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const std::string flag = FlagOf(*level);
        fmt::print(stderr, "report: [{}/{}] {}: won {} of {}, {:.1f} moves left{} ({:.0f} s)\n",
                   levels.size(), options->files.size(), file, level->wins, level->runs,
                   level->movesLeftAtWin, flag.empty() ? "" : ", " + flag, seconds);
    }
    if (!WriteReport(options->out, levels, error)) {
        fmt::print(stderr, "sprinkles-lab report: {}\n", error);
        return LAB_EXIT_PROBLEMS;
    }
    PrintSummary(levels, autoplay, options->sim);
    // The report is already written by now: stuck runs only change the exit code. Levels outside
    // their band are printed but do not make the command fail.
    const bool stuck =
        std::any_of(levels.begin(), levels.end(), [](const LevelSummary& s) { return s.stuck > 0; });
    return stuck ? LAB_EXIT_PROBLEMS : LAB_EXIT_OK;
}

} // namespace sprinkles
