// Plays a level many times with the bot (greedy, or the search bot) and reports how it went.

#include "lab_sim.hpp"

#include "lab_commands.hpp"

#include "app/headless_play.hpp"
#include "level/level_loader.hpp"
#include "platform/file_io.hpp"
#include "platform/random.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <map>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

namespace sprinkles {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* USAGE =
    R"(Usage: sprinkles-lab sim LEVEL_FILE [--runs N] [--seed S] [--jobs J] [--json] [--boosters]
                         [--every-frame] [--shard K/N] [--bot greedy|search]
                         [--search-width W] [--search-depth D]

Plays the level N times (default 100) from seed S (default 1) on J worker processes (default 1)
and reports wins, losses, moves left, scores, stars and the best and worst runs. Run k plays with
a seed derived from S and k, so the runs are the same whatever J or the shards are.

  --json          the report as JSON
  --boosters      the bot spends the in-play boosters in stock
  --every-frame   step every frame instead of jumping over quiet ones (the same runs, slower)
  --shard K/N     play the K-th of N equal slices of the runs and write a shard report for merge
  --bot greedy    (default) plays the swap that clears the most, as --autoplay does in the game
  --bot search    plays each candidate swap out in a forked copy of the game, followed by D greedy
                  moves, and keeps the one that gets furthest toward the level's targets
  --search-width  most candidate swaps tried at a decision, those clearing the most first
                  (1-200, default 32)
  --search-depth  greedy moves after each candidate before it is judged (0-20, default 3)
)";

// RecordFromJson matches "won" and "lost" letter for letter, so a name changed here must change
// there too, or such a run comes back as stuck.
const char* OutcomeName(BotResult::Outcome outcome) {
    switch (outcome) {
    case BotResult::Outcome::WON:
        return "won";
    case BotResult::Outcome::LOST:
        return "lost";
    case BotResult::Outcome::STUCK:
        return "stuck";
    default:
        return "playing";
    }
}

// Takes the text only when the whole of it is a number that fits T: "12x", an empty text, a
// leading space or plus sign and an overflowing value all give nullopt. A minus sign is read for
// int but refused for the unsigned seed, so callers still have to check the range.
template <class T> std::optional<T> ParseNumber(const std::string& text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Walks the arguments once and stops at the first bad one, with the reason in `error` and nullopt
// returned. `error` has to be empty on entry, because after ParseBotOption a non-empty text is
// what marks a bad value. Checks that need several options wait until after the loop, so options
// can come in any order.
std::optional<SimOptions> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    SimOptions options;
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& arg = args[k];
        // Takes the next argument as the current option's value and moves the loop's index onto
        // it, so that the loop doesn't read the value again as an option or a file.
        auto value = [&]() -> std::optional<std::string> {
            if (k + 1 >= args.size()) {
                error = arg + " needs a value";
                return std::nullopt;
            }
            return args[++k];
        };
        // True only says that the argument was one of the bot options; whether its value was good
        // shows in `error`.
        if (ParseBotOption(args, k, options, error)) {
            if (!error.empty())
                return std::nullopt;
        } else if (arg == "--json") {
            options.json = true;
        } else if (arg == "--boosters") {
            options.boosters = true;
        } else if (arg == "--every-frame") {
            options.everyFrame = true;
        } else if (arg == "--shard") {
            const auto text = value();
            if (!text)
                return std::nullopt;
            const auto slash = text->find('/');
            // Without a slash the first substr is the whole text, so "3" gives k = 3 but no n and
            // is refused below. "2/4" gives 2 and 4.
            const auto k = ParseNumber<int>(text->substr(0, slash));
            const auto n =
                slash == std::string::npos ? std::nullopt : ParseNumber<int>(text->substr(slash + 1));
            if (!k || !n || *k < 1 || *n < 1 || *k > *n) {
                error = fmt::format("--shard takes K/N with 1 <= K <= N, not \"{}\"", *text);
                return std::nullopt;
            }
            // The index stays 1-based as typed; ShardRuns takes one off for the start of the
            // slice.
            options.shardIndex = *k;
            options.shardCount = *n;
        } else if (arg == "--runs" || arg == "--jobs") {
            const auto text = value();
            if (!text)
                return std::nullopt;
            const auto number = ParseNumber<int>(*text);
            // The upper limit also bounds the shard count, which may not exceed the runs, and so
            // the products that ShardRuns works out.
            if (!number || *number < 1 || *number > 1'000'000) {
                error = fmt::format("{} takes a whole number from 1, not \"{}\"", arg, *text);
                return std::nullopt;
            }
            (arg == "--runs" ? options.runs : options.jobs) = *number;
        } else if (arg == "--seed") {
            const auto text = value();
            if (!text)
                return std::nullopt;
            const auto number = ParseNumber<std::uint64_t>(*text);
            if (!number) {
                error = fmt::format("--seed takes a whole number, not \"{}\"", *text);
                return std::nullopt;
            }
            options.seed = *number;
        } else if (!arg.empty() && arg[0] == '-') {
            // Has to come after the known options, since whatever still starts with a dash here is
            // refused rather than taken for the level file.
            error = "unknown option " + arg;
            return std::nullopt;
        } else if (options.file.empty()) {
            options.file = arg;
        } else {
            error = "sim takes one level file";
            return std::nullopt;
        }
    }
    if (options.file.empty()) {
        error = "sim needs a level file";
        return std::nullopt;
    }
    // More slices than runs would leave some empty: 2 runs in 3 slices split at 0, 0, 1 and 2, so
    // the first has none. Distribution and BestFivePercent both need at least one run.
    if (options.shardCount > options.runs) {
        error = fmt::format("--shard {}/{} has more slices than the {} runs", options.shardIndex,
                            options.shardCount, options.runs);
        return std::nullopt;
    }
    return options;
}

// One run in the form used both for a worker's line to its parent and for the "records" of a shard
// report. RecordFromJson reads it back, so a field added to the record has to be added in both, or
// it is lost as soon as there are several jobs or shards.
Json RecordToJson(const RunRecord& r) {
    return Json{{"run", r.run},
                {"seed", r.seed},
                {"outcome", OutcomeName(r.result.outcome)},
                {"moves_played", r.result.movesPlayed},
                {"moves_left", r.result.movesLeft},
                {"score", r.result.score},
                {"stars", r.result.stars},
                {"reshuffles", r.result.reshuffles},
                {"frames", r.result.frames},
                {"skipped_frames", r.result.skippedFrames},
                {"boosters_used", r.result.boostersUsed},
                {"autoplay_seconds", r.result.autoplaySeconds},
                {"problem", r.result.problem},
                {"forks", r.forks}};
}

// The reverse of RecordToJson. A missing key or one of the wrong type throws, which AddShard turns
// into its error message; only "forks" may be absent and then counts as 0.
RunRecord RecordFromJson(const Json& j) {
    RunRecord r;
    r.run = j.at("run").get<int>();
    r.seed = j.at("seed").get<std::uint64_t>();
    const std::string outcome = j.at("outcome").get<std::string>();
    // Any name but "won" and "lost" becomes STUCK, "playing" included, so a run that did not
    // finish is counted among the failures in Report.
    r.result.outcome = outcome == "won"    ? BotResult::Outcome::WON
                       : outcome == "lost" ? BotResult::Outcome::LOST
                                           : BotResult::Outcome::STUCK;
    r.result.movesPlayed = j.at("moves_played").get<int>();
    r.result.movesLeft = j.at("moves_left").get<int>();
    r.result.score = j.at("score").get<int>();
    r.result.stars = j.at("stars").get<int>();
    r.result.reshuffles = j.at("reshuffles").get<int>();
    r.result.frames = j.at("frames").get<std::int64_t>();
    r.result.skippedFrames = j.at("skipped_frames").get<std::int64_t>();
    r.result.boostersUsed = j.at("boosters_used").get<int>();
    r.result.autoplaySeconds = j.at("autoplay_seconds").get<float>();
    r.result.problem = j.at("problem").get<std::string>();
    r.forks = j.value("forks", std::int64_t{0});
    return r;
}

// Mean, extremes and quartiles of a list that must not be empty: front() and size() - 1 have no
// meaning without a value. The list is taken by value because it is sorted here, while the
// caller's order stays as it was.
Json Distribution(std::vector<int> values) {
    std::sort(values.begin(), values.end());
    double sum = 0;
    for (int v : values)
        sum += v;
    // The position is cut down to a whole index, so each figure is a value that occurred and not
    // an average of two. With 10 values p25 falls at 2.25 and takes index 2, the median at 4.5
    // takes index 4 and p75 at 6.75 takes index 6.
    auto at = [&](double q) {
        return values[static_cast<std::size_t>(q * static_cast<double>(values.size() - 1))];
    };
    return Json{{"mean", sum / static_cast<double>(values.size())},
                {"min", values.front()},
                {"p25", at(0.25)},
                {"median", at(0.5)},
                {"p75", at(0.75)},
                {"max", values.back()}};
}

// The command that plays a run again: in the window for the greedy bot (its --autoplay), in the
// lab for the search bot (the window does not fork), as the one-run slice of the same simulation.
std::string ReplayCommand(const SimOptions& options, const RunRecord& run) {
    // The simulation's own seed is given here, not the run's, because the replay derives the run's
    // seed again from the run number. With as many slices as runs, slice K holds just run K - 1:
    // run 7 of 100 becomes --shard 8/100, which plays [7, 8).
    if (options.bot == "search")
        return fmt::format("sprinkles-lab sim {} --runs {} --seed {} --bot search --search-width {} "
                           "--search-depth {}{} --shard {}/{}",
                           options.file, options.runs, options.seed, options.search.width,
                           options.search.depth, options.boosters ? " --boosters" : "", run.run + 1,
                           options.runs);
    // The game plays a single level and derives nothing from a run number, so it gets the seed
    // already derived for this run.
    return fmt::format("sprinkles --level-file {} --seed {} --autoplay", options.file, run.seed);
}

// The short form of a run for the best and worst lists, with the command that plays it again; the
// full form is RecordToJson.
Json RunsJson(const SimOptions& options, const std::vector<RunRecord>& runs) {
    Json list = Json::array();
    for (const RunRecord& r : runs)
        list.push_back({{"run", r.run},
                        {"seed", r.seed},
                        {"outcome", OutcomeName(r.result.outcome)},
                        {"moves_left", r.result.movesLeft},
                        {"score", r.result.score},
                        {"replay", ReplayCommand(options, r)}});
    return list;
}

// Runs from the best: wins before the rest, then more moves left, then the higher score.
std::vector<RunRecord> BestFirst(std::vector<RunRecord> records) {
    // Lost and stuck runs rank alike here, by moves left and then score. The sort is stable, so
    // runs equal in all three keep the order they came in, which is run order, and the lists in
    // the report don't depend on which worker finished first.
    std::stable_sort(records.begin(), records.end(), [](const RunRecord& a, const RunRecord& b) {
        const bool aWon = a.result.outcome == BotResult::Outcome::WON,
                   bWon = b.result.outcome == BotResult::Outcome::WON;
        if (aWon != bWon)
            return aWon;
        if (a.result.movesLeft != b.result.movesLeft)
            return a.result.movesLeft > b.result.movesLeft;
        return a.result.score > b.result.score;
    });
    return records;
}

// The best 5 % of the runs (at least one): how a skilled player fares.
Json BestFivePercent(const std::vector<RunRecord>& best) {
    // Rounds up: 100 runs give 5, 101 give 6 and 30 give 2. At least one run is needed, since the
    // loop below reads best[0] in any case.
    const std::size_t n = std::max<std::size_t>(1, (best.size() * 5 + 99) / 100);
    int wins = 0;
    double sum = 0;
    for (std::size_t k = 0; k < n; ++k) {
        sum += best[k].result.movesLeft;
        wins += best[k].result.outcome == BotResult::Outcome::WON;
    }
    return Json{{"runs", n},
                {"wins", wins},
                {"moves_left_mean", sum / static_cast<double>(n)},
                {"moves_left_min", best[n - 1].result.movesLeft}};
}

// Adds up the given records, at least one, into the report that is printed or merged. `records`
// may be one slice only, while "runs" states the size of the whole simulation; AddShard relies on
// that to tell how many runs must come together. PrintTable reads its figures by these keys, so
// renaming one means changing it there as well.
Json Report(const SimOptions& options, const std::vector<RunRecord>& records, double seconds) {
    int wins = 0, losses = 0, stuck = 0, moves = 0, reshuffles = 0, boosters = 0;
    std::int64_t frames = 0, skipped = 0, forks = 0;
    std::vector<int> movesLeft, scores;
    std::map<int, int> stars, movesLeftCounts;
    Json failures = Json::array();
    for (const RunRecord& r : records) {
        wins += r.result.outcome == BotResult::Outcome::WON;
        losses += r.result.outcome == BotResult::Outcome::LOST;
        moves += r.result.movesPlayed;
        frames += r.result.frames;
        skipped += r.result.skippedFrames;
        reshuffles += r.result.reshuffles;
        boosters += r.result.boostersUsed;
        forks += r.forks;
        movesLeft.push_back(r.result.movesLeft);
        scores.push_back(r.result.score);
        ++stars[r.result.stars];
        ++movesLeftCounts[r.result.movesLeft];
        // Stuck runs are counted and also listed with their seed and problem; the exit code of sim
        // and merge depends on this count.
        if (r.result.outcome == BotResult::Outcome::STUCK) {
            ++stuck;
            failures.push_back({{"run", r.run},
                                {"seed", r.seed},
                                {"move", r.result.movesPlayed},
                                {"problem", r.result.problem}});
        }
    }
    const std::vector<RunRecord> best = BestFirst(records);
    // Both lists hold up to five runs, and the worst one starts from the very last. With fewer
    // than ten runs they overlap: three runs appear in both, in opposite order.
    const std::size_t shown = std::min<std::size_t>(best.size(), 5);
    const std::vector<RunRecord> bestRuns(best.begin(), best.begin() + static_cast<long>(shown));
    const std::vector<RunRecord> worstRuns(best.rbegin(), best.rbegin() + static_cast<long>(shown));
    Json starsJson = Json::object(), leftJson = Json::object();
    // Indexing the map adds a zero for a star count that no run reached, so the keys "0" to "3"
    // all exist when PrintTable asks for them.
    for (int s = 0; s <= 3; ++s)
        starsJson[std::to_string(s)] = stars[s];
    // The map goes through its keys as numbers and the ordered JSON keeps that order, so "2" comes
    // before "10", which sorting the texts would reverse.
    for (auto [left, count] : movesLeftCounts)
        leftJson[std::to_string(left)] = count;
    Json moveLeftStats = Distribution(movesLeft);
    moveLeftStats["counts"] = leftJson;
    // Zero when no move was played, which makes the per-move figures 0 instead of dividing by
    // zero.
    const double perMove = moves > 0 ? 1.0 / moves : 0.0;
    // `seconds` is elapsed time over all workers, so the speed figures describe the simulation as
    // a whole: with several jobs at once, microseconds_per_frame can be lower than what a frame
    // costs in one process.
    Json report{{"level", options.file},
                {"runs", options.runs},
                {"seed", options.seed},
                {"bot", options.bot},
                {"boosters", options.boosters},
                {"every_frame", options.everyFrame},
                {"wins", wins},
                {"losses", losses},
                {"stuck", stuck},
                {"moves_played", moves},
                {"seconds", seconds},
                {"moves_per_second", seconds > 0 ? moves / seconds : 0.0},
                {"frames_per_move", static_cast<double>(frames) * perMove},
                {"frames_stepped_per_move", static_cast<double>(frames - skipped) * perMove},
                {"frames_skipped_per_move", static_cast<double>(skipped) * perMove},
                {"microseconds_per_frame", frames > 0 ? seconds * 1e6 / static_cast<double>(frames) : 0.0},
                {"reshuffles", reshuffles},
                {"boosters_used", boosters},
                {"moves_left", moveLeftStats},
                {"best_5_percent", BestFivePercent(best)},
                {"score", Distribution(scores)},
                {"stars", starsJson},
                {"worst_runs", RunsJson(options, worstRuns)},
                {"best_runs", RunsJson(options, bestRuns)},
                {"failures", failures}};
    // These keys exist for the search bot only. PrintTable asks for the bot before it reads them,
    // and AddShard falls back to the default width and depth without them.
    if (options.bot == "search") {
        report["search_width"] = options.search.width;
        report["search_depth"] = options.search.depth;
        report["forks_per_move"] = static_cast<double>(forks) * perMove;
        report["milliseconds_per_move"] = seconds * 1e3 * perMove;
    }
    return report;
}

// A shard's report: the slice's own figures and every run, so that `merge` can rebuild the whole.
Json ShardReport(const SimOptions& options, const std::vector<RunRecord>& records, double seconds) {
    Json report = Report(options, records, seconds);
    // AddShard knows a shard report by its "shard" and "records" keys and refuses a file that
    // lacks either.
    report["shard"] = fmt::format("{}/{}", options.shardIndex, options.shardCount);
    Json list = Json::array();
    for (const RunRecord& r : records)
        list.push_back(RecordToJson(r));
    report["records"] = std::move(list);
    return report;
}

// Works from the finished report rather than the records, so sim and merge print the same table.
// The report is const here, and looking up an absent key that way is undefined in the JSON
// library, so each key read must be one that Report writes for this bot.
void PrintTable(const Json& r) {
    std::cout << fmt::format("level {}: {} runs from seed {}\n", r["level"].get<std::string>(),
                             r["runs"].get<int>(), r["seed"].get<std::uint64_t>());
    std::cout << fmt::format("  wins {:>6}   losses {:>6}   stuck {:>4}   reshuffles {}   boosters used {}\n",
                             r["wins"].get<int>(), r["losses"].get<int>(), r["stuck"].get<int>(),
                             r["reshuffles"].get<int>(), r["boosters_used"].get<int>());
    for (const char* key : {"moves_left", "score"}) {
        const Json& d = r[key];
        std::cout << fmt::format(
            "  {:<11} mean {:>9.1f}  min {:>7}  p25 {:>7}  median {:>7}  p75 {:>7}  max {:>7}\n", key,
            d["mean"].get<double>(), d["min"].get<int>(), d["p25"].get<int>(), d["median"].get<int>(),
            d["p75"].get<int>(), d["max"].get<int>());
    }
    std::cout << "  moves left  counts";
    for (const auto& [left, count] : r["moves_left"]["counts"].items())
        std::cout << fmt::format("  {}:{}", left, count.get<int>());
    std::cout << fmt::format("\n  stars       0:{}  1:{}  2:{}  3:{}\n", r["stars"]["0"].get<int>(),
                             r["stars"]["1"].get<int>(), r["stars"]["2"].get<int>(),
                             r["stars"]["3"].get<int>());
    const Json& top = r["best_5_percent"];
    std::cout << fmt::format("  best 5 %    {} runs: moves left mean {:.1f}, min {}; {} won\n",
                             top["runs"].get<int>(), top["moves_left_mean"].get<double>(),
                             top["moves_left_min"].get<int>(), top["wins"].get<int>());
    for (const char* key : {"worst_runs", "best_runs"}) {
        // The key is a char pointer; making one side a std::string compares the letters and not
        // the addresses.
        std::cout << (key == std::string("worst_runs") ? "  worst runs\n" : "  best runs\n");
        for (const Json& w : r[key])
            std::cout << fmt::format("    {:<5} {:>2} left  score {:>7}   {}\n",
                                     w["outcome"].get<std::string>(), w["moves_left"].get<int>(),
                                     w["score"].get<int>(), w["replay"].get<std::string>());
    }
    if (r["bot"] == "search")
        std::cout << fmt::format("  search bot  width {}, depth {}: {:.1f} forks and {:.1f} ms a move\n",
                                 r["search_width"].get<int>(), r["search_depth"].get<int>(),
                                 r["forks_per_move"].get<double>(), r["milliseconds_per_move"].get<double>());
    std::cout << fmt::format("  speed       {:.0f} player moves per second ({:.0f} frames a move: {:.1f} "
                             "stepped, {:.1f} skipped; {:.1f} us a frame)\n",
                             r["moves_per_second"].get<double>(), r["frames_per_move"].get<double>(),
                             r["frames_stepped_per_move"].get<double>(),
                             r["frames_skipped_per_move"].get<double>(),
                             r["microseconds_per_frame"].get<double>());
    for (const Json& f : r["failures"])
        std::cout << fmt::format("  FAILED run {} seed {} at move {}: {}\n", f["run"].get<int>(),
                                 f["seed"].get<std::uint64_t>(), f["move"].get<int>(),
                                 f["problem"].get<std::string>());
}

} // namespace

namespace {

// Plays one run from start to end in this process. What it plays depends on the options, the level
// text and the run number alone, so any worker or shard can take any run.
RunRecord PlayRun(const SimOptions& options, const std::string& text, int run) {
    HeadlessPlayRequest request;
    request.levelText = text;
    request.levelName = options.file;
    request.levelNumber = LevelLoader::LevelNumberOfFile(options.file);
    request.useBoosters = options.boosters;
    request.everyFrame = options.everyFrame;
    request.levelDirectory = std::filesystem::path(options.file).parent_path();
    // The run number counts from 0 over the whole simulation, not within the slice; counting from
    // the slice's start would give each shard the same seeds again.
    request.seed = Random::Derive(options.seed, static_cast<std::uint64_t>(run));
    if (options.bot != "search")
        return {run, request.seed, PlayLevelHeadless(request)};
    // The request keeps a pointer to this bot and its frame callback a reference, so the bot has
    // to live until PlayLevelHeadless returns.
    SearchBot search(options.search);
    request.strategy = &search;
    request.afterFrame = [&search](Engine&) { return search.AfterFrame(); };
    RunRecord record{run, request.seed, PlayLevelHeadless(request)};
    record.forks = search.Forks();
    // A failed search ends the run through AfterFrame, whatever outcome the level had by then.
    // Marking it STUCK with the search's own reason puts it among the failures of the report.
    if (!search.Failure().empty()) {
        record.result.outcome = BotResult::Outcome::STUCK;
        record.result.problem = search.Failure();
    }
    return record;
}

// The runs of this process's slice: [first, last). Slices are contiguous and cover every run once,
// and run k always plays with the seed derived from k, so the runs are the same whatever N is.
std::pair<int, int> ShardRuns(const SimOptions& options) {
    // The end of slice k is the start of slice k + 1, so no run is left out or played twice: 10
    // runs in 3 slices split at 0, 3, 6 and 10. The product is taken in 64 bits because a million
    // runs times a million slices does not fit an int.
    auto edge = [&](int k) {
        return static_cast<int>(static_cast<std::int64_t>(options.runs) * k / options.shardCount);
    };
    return {edge(options.shardIndex - 1), edge(options.shardIndex)};
}

// Plays the runs of one worker (run first+k goes to worker k mod jobs), one JSON line each.
void WorkerLoop(const SimOptions& options, const std::string& text, int worker, int fd) {
    const auto [first, last] = ShardRuns(options);
    // With slice [10, 20) and 4 jobs, worker 1 plays runs 11, 15 and 19. Dealing runs out in turn
    // needs no talk between the workers.
    for (int run = first + worker; run < last; run += options.jobs) {
        // dump() without an indent escapes line breaks inside strings, so a record is exactly one
        // line, which is what the parent's getline counts on.
        const std::string line = RecordToJson(PlayRun(options, text, run)).dump() + "\n";
        // write may take only part of the line, so the rest is sent until all of it is in the
        // pipe.
        for (std::size_t written = 0; written < line.size();) {
            const ssize_t n = write(fd, line.data() + written, line.size() - written);
            // The worker can't hand over its runs any more; the non-zero status makes the parent
            // give up the whole simulation instead of reporting on fewer runs.
            if (n <= 0)
                _exit(3);
            written += static_cast<std::size_t>(n);
        }
    }
}

} // namespace

// Plays the slice's runs and returns them in run order, or nullopt with the reason in `error`. One
// job plays them in this process; more are forked as workers that send their records back through
// a pipe each.
std::optional<std::vector<RunRecord>> PlaySimRuns(const SimOptions& options, const std::string& text,
                                                  std::string& error) {
    std::vector<RunRecord> records;
    const auto [first, last] = ShardRuns(options);
    if (options.jobs == 1) {
        for (int run = first; run < last; ++run)
            records.push_back(PlayRun(options, text, run));
        return records;
    }
    std::vector<std::pair<pid_t, FILE*>> workers;
    // No more workers than runs: with 8 jobs and a slice of 3, three start. They still step by 8
    // in WorkerLoop, so each plays one run.
    for (int w = 0; w < std::min(options.jobs, last - first); ++w) {
        int fds[2];
        if (pipe(fds) != 0) {
            error = "cannot start a worker (pipe)";
            return std::nullopt;
        }
        // Output still in the stdio buffers would be copied into the child by fork and could then
        // be written twice.
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            WorkerLoop(options, text, w, fds[1]);
            close(fds[1]);
            // Leaves without the parent's exit handlers or buffered output, and above all without
            // going on with this loop, where the child would fork workers of its own.
            _exit(0);
        }
        // The parent's copy of the write end has to go at once. While it or a copy inherited by a
        // later worker stayed open, the reading loop below would never see the end of this pipe.
        close(fds[1]);
        if (pid < 0) {
            close(fds[0]);
            error = "cannot start a worker (fork)";
            return std::nullopt;
        }
        workers.emplace_back(pid, fdopen(fds[0], "r"));
    }
    bool ok = true;
    // Reads the workers one after another while all of them play. One whose pipe fills up waits in
    // write until its turn comes; as no worker waits for another, this can't lock up.
    for (auto [pid, in] : workers) {
        char* line = nullptr;
        std::size_t capacity = 0;
        // getline allocates the buffer and enlarges it as needed, using it again for each line, so
        // it is freed once after the loop.
        while (getline(&line, &capacity, in) > 0)
            records.push_back(RecordFromJson(Json::parse(line)));
        std::free(line);
        std::fclose(in);
        int status = 0;
        // The end of the pipe only says that the worker stopped writing; its exit status tells
        // whether it finished or died. Waiting also clears the ended process, and is done for
        // later workers even after one has failed.
        waitpid(pid, &status, 0);
        ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    // Both have to hold, a clean exit from each worker and one record for each run of the slice,
    // so that a partial result is never reported as whole.
    if (!ok || static_cast<int>(records.size()) != last - first) {
        error = "a worker failed before finishing its runs";
        return std::nullopt;
    }
    // The records arrive worker by worker, such as 0, 4, 8, 1, 5; sorting gives the order that a
    // single job would have produced.
    std::sort(records.begin(), records.end(), [](const auto& a, const auto& b) { return a.run < b.run; });
    return records;
}

// Handles the three bot options for any command that has them. False means the argument is not one
// of these and nothing was touched. True means it was, with `k` moved onto the value if there is
// one; a bad value sets `error` and leaves `options` as they were, so the caller has to look at
// `error` after a true.
bool ParseBotOption(const std::vector<std::string>& args, std::size_t& k, SimOptions& options,
                    std::string& error) {
    const std::string& arg = args[k];
    if (arg != "--bot" && arg != "--search-width" && arg != "--search-depth")
        return false;
    if (k + 1 >= args.size()) {
        error = arg + " needs a value";
        return true;
    }
    const std::string& text = args[++k];
    if (arg == "--bot") {
        if (text == "greedy" || text == "search")
            options.bot = text;
        else
            error = fmt::format("--bot takes greedy or search, not \"{}\"", text);
        return true;
    }
    // Wide or deep searches multiply the forks of every move: keep them within reason.
    const int low = arg == "--search-width" ? 1 : 0, high = arg == "--search-width" ? 200 : 20;
    // A depth of 0 is allowed and judges a candidate with no greedy moves after it, while a width
    // of 0 would leave nothing to try.
    const auto number = ParseNumber<int>(text);
    if (!number || *number < low || *number > high)
        error = fmt::format("{} takes a whole number from {} to {}, not \"{}\"", arg, low, high, text);
    else
        (arg == "--search-width" ? options.search.width : options.search.depth) = *number;
    return true;
}

// Parses the options, reads the level, plays the runs and prints the report. Returns 2 for wrong
// arguments, 1 when the level can't be read or played or any run got stuck, and 0 otherwise; lost
// runs are a normal result and don't change the code.
int RunSimCommand(const std::vector<std::string>& args) {
    if (!args.empty() && IsHelpArgument(args.front())) {
        std::cout << USAGE;
        return LAB_EXIT_OK;
    }
    std::string error;
    const auto options = ParseOptions(args, error);
    if (!options) {
        std::cerr << "sprinkles-lab sim: " << error << "\n";
        return 2;
    }
    const InputFile read = ReadInputFile(options->file);
    if (!read.text) {
        std::cerr << options->file << ": " << read.message << "\n";
        return 1;
    }
    const auto& text = read.text;
    // The level is already read at this point, so the time covers starting the workers, playing
    // and collecting the records.
    const auto start = std::chrono::steady_clock::now();
    const auto records = PlaySimRuns(*options, *text, error);
    if (!records) {
        std::cerr << "sprinkles-lab sim: " << error << "\n";
        return 1;
    }
    // A level that does not load fails every run the same way: say it once.
    if (!records->empty() && records->front().result.movesPlayed == 0 &&
        records->front().result.outcome == BotResult::Outcome::STUCK &&
        records->front().result.problem.rfind(options->file, 0) == 0) {
        // The problem text starts with the level's file name in this case, so it is printed
        // without a prefix, and no report follows.
        std::cerr << records->front().result.problem << "\n";
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const Json report = options->shardCount > 1 ? ShardReport(*options, *records, seconds)
                                                : Report(*options, *records, seconds);
    // A shard report is printed as JSON even without --json, because merge has to read it.
    if (options->json || options->shardCount > 1)
        std::cout << report.dump(2) << "\n";
    else
        PrintTable(report);
    return report["stuck"].get<int>() == 0 ? 0 : 1;
}

namespace {

// Reads one shard report and checks it belongs with the first one read.
bool AddShard(const std::string& file, std::optional<SimOptions>& options, std::vector<RunRecord>& records,
              double& seconds, std::string& error) {
    const auto text = ReadFile(file);
    if (!text) {
        error = file + ": cannot be read";
        return false;
    }
    try {
        const Json shard = Json::parse(*text);
        if (!shard.contains("records") || !shard.contains("shard")) {
            error = file + ": not a shard report (made by sim --shard K/N)";
            return false;
        }
        // The options that decide what the runs are, taken back from the report. The number of
        // jobs is left out, as it changes only the speed.
        SimOptions own;
        own.file = shard.at("level").get<std::string>();
        own.runs = shard.at("runs").get<int>();
        own.seed = shard.at("seed").get<std::uint64_t>();
        own.boosters = shard.at("boosters").get<bool>();
        own.everyFrame = shard.at("every_frame").get<bool>();
        // A report without a "bot" key counts as greedy, and missing search keys take the
        // defaults, so two greedy shards compare equal here.
        own.bot = shard.value("bot", std::string("greedy"));
        own.search.width = shard.value("search_width", own.search.width);
        own.search.depth = shard.value("search_depth", own.search.depth);
        // The first report sets what the rest must match. The level is compared as the path was
        // typed, so the same file under another path is refused. The K/N of the shards is not
        // compared: 1/2, 3/4 and 4/4 of 100 runs fit together as 0-49, 50-74 and 75-99.
        if (!options) {
            options = own;
        } else if (own.file != options->file || own.runs != options->runs || own.seed != options->seed ||
                   own.boosters != options->boosters || own.everyFrame != options->everyFrame ||
                   own.bot != options->bot || own.search.width != options->search.width ||
                   own.search.depth != options->search.depth) {
            error = file + ": a shard of another simulation (level, runs, seed or options differ)";
            return false;
        }
        // Times add up even if the shards ran side by side, so the merged speed is per shard at
        // work and not per elapsed second.
        seconds += shard.at("seconds").get<double>();
        for (const Json& r : shard.at("records"))
            records.push_back(RecordFromJson(r));
    } catch (const std::exception& e) {
        // Text that is not JSON, a missing key and a value of the wrong type all throw and end up
        // here. Records already added from this file do no harm, since the caller stops at the
        // first failure.
        error = file + ": not a readable shard report (" + e.what() + ")";
        return false;
    }
    return true;
}

} // namespace

// Puts the shard reports of one simulation together, checks that each run is there exactly once
// and builds the same report that a single sim would give, apart from the timing.
int RunMergeCommand(const std::vector<std::string>& args) {
    bool json = false;
    std::vector<std::string> files;
    for (const auto& arg : args) {
        if (arg == "--json")
            json = true;
        else if (!arg.empty() && arg[0] == '-')
            return LabUsageError("merge", "unknown option " + arg);
        else
            files.push_back(arg);
    }
    // With at least one file, `options` is set by the time the loop over the files has ended,
    // which the code after it relies on.
    if (files.empty())
        return LabUsageError("merge", "merge needs the shard reports of one simulation");
    std::optional<SimOptions> options;
    std::vector<RunRecord> records;
    double seconds = 0;
    std::string error;
    for (const auto& file : files)
        if (!AddShard(file, options, records, seconds, error)) {
            std::cerr << "sprinkles-lab merge: " << error << "\n";
            return LAB_EXIT_PROBLEMS;
        }
    std::sort(records.begin(), records.end(), [](const auto& a, const auto& b) { return a.run < b.run; });
    // After sorting, run k has to stand at position k. Going on to the larger of the two counts
    // also finds runs missing at the end and records beyond the last run.
    for (int k = 0; k < static_cast<int>(records.size()) || k < options->runs; ++k)
        if (k >= static_cast<int>(records.size()) || records[k].run != k) {
            // A number below its position is a repeat: 0, 1, 1, 2 stops at k = 2 and names run 1.
            // A number above it is a gap: 0, 2 stops at k = 1 and names run 1 as missing.
            const bool twice = k < static_cast<int>(records.size()) && records[k].run < k;
            std::cerr << fmt::format("sprinkles-lab merge: run {} is {}; give every shard once\n",
                                     twice ? records[k].run : k, twice ? "in two shards" : "missing");
            return LAB_EXIT_PROBLEMS;
        }
    const Json report = Report(*options, records, seconds);
    if (json)
        std::cout << report.dump(2) << "\n";
    else
        PrintTable(report);
    // The same rule as for sim, now over all shards: a single stuck run makes the merge report a
    // problem, though the report is printed in full.
    return report["stuck"].get<int>() == 0 ? LAB_EXIT_OK : LAB_EXIT_PROBLEMS;
}

} // namespace sprinkles
