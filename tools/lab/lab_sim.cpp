// Plays a level many times with the greedy bot and reports how it went.

#include "lab_sim.hpp"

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

template <class T> std::optional<T> ParseNumber(const std::string& text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<SimOptions> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    SimOptions options;
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& arg = args[k];
        auto value = [&]() -> std::optional<std::string> {
            if (k + 1 >= args.size()) {
                error = arg + " needs a value";
                return std::nullopt;
            }
            return args[++k];
        };
        if (arg == "--json") {
            options.json = true;
        } else if (arg == "--boosters") {
            options.boosters = true;
        } else if (arg == "--runs" || arg == "--jobs") {
            const auto text = value();
            if (!text)
                return std::nullopt;
            const auto number = ParseNumber<int>(*text);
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
    return options;
}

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
                {"boosters_used", r.result.boostersUsed},
                {"autoplay_seconds", r.result.autoplaySeconds},
                {"problem", r.result.problem}};
}

RunRecord RecordFromJson(const Json& j) {
    RunRecord r;
    r.run = j.at("run").get<int>();
    r.seed = j.at("seed").get<std::uint64_t>();
    const std::string outcome = j.at("outcome").get<std::string>();
    r.result.outcome = outcome == "won"    ? BotResult::Outcome::WON
                       : outcome == "lost" ? BotResult::Outcome::LOST
                                           : BotResult::Outcome::STUCK;
    r.result.movesPlayed = j.at("moves_played").get<int>();
    r.result.movesLeft = j.at("moves_left").get<int>();
    r.result.score = j.at("score").get<int>();
    r.result.stars = j.at("stars").get<int>();
    r.result.reshuffles = j.at("reshuffles").get<int>();
    r.result.frames = j.at("frames").get<std::int64_t>();
    r.result.boostersUsed = j.at("boosters_used").get<int>();
    r.result.autoplaySeconds = j.at("autoplay_seconds").get<float>();
    r.result.problem = j.at("problem").get<std::string>();
    return r;
}

Json Distribution(std::vector<int> values) {
    std::sort(values.begin(), values.end());
    double sum = 0;
    for (int v : values)
        sum += v;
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

Json Report(const SimOptions& options, const std::vector<RunRecord>& records, double seconds) {
    int wins = 0, losses = 0, stuck = 0, moves = 0, reshuffles = 0, boosters = 0;
    std::int64_t frames = 0;
    std::vector<int> movesLeft, scores;
    std::map<int, int> stars, movesLeftCounts;
    Json failures = Json::array();
    for (const RunRecord& r : records) {
        wins += r.result.outcome == BotResult::Outcome::WON;
        losses += r.result.outcome == BotResult::Outcome::LOST;
        moves += r.result.movesPlayed;
        frames += r.result.frames;
        reshuffles += r.result.reshuffles;
        boosters += r.result.boostersUsed;
        movesLeft.push_back(r.result.movesLeft);
        scores.push_back(r.result.score);
        ++stars[r.result.stars];
        ++movesLeftCounts[r.result.movesLeft];
        if (r.result.outcome == BotResult::Outcome::STUCK) {
            ++stuck;
            failures.push_back({{"run", r.run},
                                {"seed", r.seed},
                                {"move", r.result.movesPlayed},
                                {"problem", r.result.problem}});
        }
    }
    // Worst runs: losses first, then the lowest scores.
    std::vector<RunRecord> worst = records;
    std::stable_sort(worst.begin(), worst.end(), [](const RunRecord& a, const RunRecord& b) {
        const bool aLost = a.result.outcome != BotResult::Outcome::WON,
                   bLost = b.result.outcome != BotResult::Outcome::WON;
        return aLost != bLost ? aLost : a.result.score < b.result.score;
    });
    worst.resize(std::min<std::size_t>(worst.size(), 5));
    Json worstJson = Json::array();
    for (const RunRecord& r : worst)
        worstJson.push_back({{"run", r.run},
                             {"seed", r.seed},
                             {"outcome", OutcomeName(r.result.outcome)},
                             {"score", r.result.score}});
    Json starsJson = Json::object(), leftJson = Json::object();
    for (int s = 0; s <= 3; ++s)
        starsJson[std::to_string(s)] = stars[s];
    for (auto [left, count] : movesLeftCounts)
        leftJson[std::to_string(left)] = count;
    Json moveLeftStats = Distribution(movesLeft);
    moveLeftStats["counts"] = leftJson;
    return Json{{"level", options.file},
                {"runs", options.runs},
                {"seed", options.seed},
                {"wins", wins},
                {"losses", losses},
                {"stuck", stuck},
                {"moves_played", moves},
                {"moves_per_second", seconds > 0 ? moves / seconds : 0.0},
                {"frames_per_move", moves > 0 ? static_cast<double>(frames) / moves : 0.0},
                {"microseconds_per_frame", frames > 0 ? seconds * 1e6 / static_cast<double>(frames) : 0.0},
                {"reshuffles", reshuffles},
                {"boosters_used", boosters},
                {"moves_left", moveLeftStats},
                {"score", Distribution(scores)},
                {"stars", starsJson},
                {"worst_runs", worstJson},
                {"failures", failures}};
}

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
    std::cout << "  worst runs ";
    for (const Json& w : r["worst_runs"])
        std::cout << fmt::format("  seed {} ({} {})", w["seed"].get<std::uint64_t>(),
                                 w["outcome"].get<std::string>(), w["score"].get<int>());
    std::cout << fmt::format(
        "\n  speed       {:.0f} player moves per second ({:.0f} frames a move, {:.1f} us a frame)\n",
        r["moves_per_second"].get<double>(), r["frames_per_move"].get<double>(),
        r["microseconds_per_frame"].get<double>());
    for (const Json& f : r["failures"])
        std::cout << fmt::format("  FAILED run {} seed {} at move {}: {}\n", f["run"].get<int>(),
                                 f["seed"].get<std::uint64_t>(), f["move"].get<int>(),
                                 f["problem"].get<std::string>());
}

} // namespace

namespace {

RunRecord PlayRun(const SimOptions& options, const std::string& text, int run) {
    HeadlessPlayRequest request;
    request.levelText = text;
    request.levelName = options.file;
    request.levelNumber = LevelLoader::LevelNumberOfFile(options.file);
    request.useBoosters = options.boosters;
    request.levelDirectory = std::filesystem::path(options.file).parent_path();
    request.seed = Random::Derive(options.seed, static_cast<std::uint64_t>(run));
    return {run, request.seed, PlayLevelHeadless(request)};
}

// Plays the runs of one worker (run k goes to worker k mod jobs) and writes one JSON line each.
void WorkerLoop(const SimOptions& options, const std::string& text, int worker, int fd) {
    for (int run = worker; run < options.runs; run += options.jobs) {
        const std::string line = RecordToJson(PlayRun(options, text, run)).dump() + "\n";
        for (std::size_t written = 0; written < line.size();) {
            const ssize_t n = write(fd, line.data() + written, line.size() - written);
            if (n <= 0)
                _exit(3);
            written += static_cast<std::size_t>(n);
        }
    }
}

} // namespace

std::optional<std::vector<RunRecord>> PlaySimRuns(const SimOptions& options, const std::string& text,
                                                  std::string& error) {
    std::vector<RunRecord> records;
    if (options.jobs == 1) {
        for (int run = 0; run < options.runs; ++run)
            records.push_back(PlayRun(options, text, run));
        return records;
    }
    std::vector<std::pair<pid_t, FILE*>> workers;
    for (int w = 0; w < std::min(options.jobs, options.runs); ++w) {
        int fds[2];
        if (pipe(fds) != 0) {
            error = "cannot start a worker (pipe)";
            return std::nullopt;
        }
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            WorkerLoop(options, text, w, fds[1]);
            close(fds[1]);
            _exit(0);
        }
        close(fds[1]);
        if (pid < 0) {
            close(fds[0]);
            error = "cannot start a worker (fork)";
            return std::nullopt;
        }
        workers.emplace_back(pid, fdopen(fds[0], "r"));
    }
    bool ok = true;
    for (auto [pid, in] : workers) {
        char* line = nullptr;
        std::size_t capacity = 0;
        while (getline(&line, &capacity, in) > 0)
            records.push_back(RecordFromJson(Json::parse(line)));
        std::free(line);
        std::fclose(in);
        int status = 0;
        waitpid(pid, &status, 0);
        ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    if (!ok || static_cast<int>(records.size()) != options.runs) {
        error = "a worker failed before finishing its runs";
        return std::nullopt;
    }
    std::sort(records.begin(), records.end(), [](const auto& a, const auto& b) { return a.run < b.run; });
    return records;
}

int RunSimCommand(const std::vector<std::string>& args) {
    std::string error;
    const auto options = ParseOptions(args, error);
    if (!options) {
        std::cerr << "sprinkles-lab sim: " << error << "\n";
        return 2;
    }
    const auto text = ReadFile(options->file);
    if (!text) {
        std::cerr << options->file << ": cannot be read\n";
        return 1;
    }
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
        std::cerr << records->front().result.problem << "\n";
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const Json report = Report(*options, *records, seconds);
    if (options->json)
        std::cout << report.dump(2) << "\n";
    else
        PrintTable(report);
    return report["stuck"].get<int>() == 0 ? 0 : 1;
}

} // namespace sprinkles
