// sprinkles-lab soak: plays levels many times with the bot and checks the board after every turn.
// Meant for the sanitizer build (`make soak`), where a use-after-free or an overflow also stops it.

#include "lab_commands.hpp"

#include "app/headless_play.hpp"
#include "board/board.hpp"
#include "board/board_invariants.hpp"
#include "level/level_loader.hpp"
#include "platform/engine.hpp"
#include "platform/file_io.hpp"
#include "platform/random.hpp"

#include <fmt/format.h>

#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace sprinkles {

namespace {

// The defaults quoted here (20 runs, 120 s, 600 s) are plain text, so they have to be changed
// together with the initial values in SoakOptions.
constexpr const char* USAGE = R"(Usage: sprinkles-lab soak [--runs N] [--seed S] [--turn-seconds T]
                          [--watchdog SECONDS] FILE...

Plays every level file N times (20 by default) with the greedy bot, each run on
its own seed derived from S, and checks the board after every turn: every busy
counter back at zero, every piece resting on the cell that owns it, no piece
outside the board, the move count never below zero. A turn that has not ended
after T seconds of game time (120 by default) fails the run; a run that takes
more than SECONDS of real time (600 by default) stops the program with the
level and seed it was playing. Every failure names the level file and the seed;
'sprinkles --level-file FILE --seed SEED --autoplay' replays it on screen.

Exit codes: 0 every run held, 1 some run broke a rule or a file cannot be read,
2 wrong arguments.
)";

struct SoakOptions {
    std::vector<std::string> files;
    int runs = 20;
    std::uint64_t seed = 1;
    double turnSeconds = 120;
    unsigned watchdogSeconds = 600;
};

// The bare word "help" counts too, so a level file of that exact name has to be given with a path,
// such as ./help.
bool IsHelp(const std::string& arg) {
    return arg == "--help" || arg == "-h" || arg == "help";
}

int UsageError(const std::string& problem) {
    fmt::print(stderr, "sprinkles-lab soak: {}\nTry 'sprinkles-lab soak --help'.\n", problem);
    return LAB_EXIT_USAGE;
}

// Accepts the text only if the whole of it is a number: "20x" stops at the x, so end falls short
// and the result is false. The value may already have been overwritten by then (20 here), so
// callers must not use it after a false. Empty or out-of-range text fails through the error code.
template <class T> bool ParseNumber(const std::string& text, T& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// Returns an exit code when the command should end at once (help or a usage error) and -1 when it
// should go on. Options and files may be mixed in any order, and a repeated option keeps its last
// value.
int ParseOptions(const std::vector<std::string>& args, SoakOptions& options) {
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& arg = args[k];
        if (IsHelp(arg)) {
            fmt::print("{}", USAGE);
            return LAB_EXIT_OK;
        }
        if (arg.empty() || arg[0] != '-') {
            options.files.push_back(arg);
            continue;
        }
        // Every option takes a value, so a missing one is caught once here, before ++k below would
        // step past the last argument.
        if (k + 1 >= args.size())
            return UsageError(arg + " needs a value");
        const std::string& text = args[++k];
        bool ok = false;
        if (arg == "--runs")
            ok = ParseNumber(text, options.runs) && options.runs >= 1;
        else if (arg == "--seed")
            ok = ParseNumber(text, options.seed);
        else if (arg == "--turn-seconds")
            ok = ParseNumber(text, options.turnSeconds) && options.turnSeconds > 0;
        else if (arg == "--watchdog")
            ok = ParseNumber(text, options.watchdogSeconds) && options.watchdogSeconds >= 1;
        else
            return UsageError(fmt::format("unknown option '{}'", arg));
        if (!ok)
            return UsageError(fmt::format("{} takes a positive number, not '{}'", arg, text));
    }
    if (options.files.empty())
        return UsageError("no level file given");
    // No exit code is negative, which is how RunSoakCommand tells "go on" from LAB_EXIT_OK after
    // --help.
    return -1;
}

// The line the watchdog prints, written before each run: a signal handler may not format text.
char watchdogLine[512];

// Runs inside the SIGALRM handler, so it only writes the line prepared by SoakLevel and leaves
// through _Exit, which runs no destructors and flushes no stdio buffers.
void OnWatchdog(int) {
    const ssize_t ignored = ::write(STDERR_FILENO, watchdogLine, std::strlen(watchdogLine));
    (void)ignored;
    std::_Exit(LAB_EXIT_PROBLEMS);
}

// Follows the board from frame to frame: a turn starts when the board stops taking swaps (a swap
// locks it) and ends when it takes them again.
class TurnWatch {
public:
    // Game time is compared in microseconds: a limit of 120 s becomes 120,000,000.
    explicit TurnWatch(double turnSeconds) : turnMicros(static_cast<std::int64_t>(turnSeconds * 1e6)) {}

    // Checks the board after a frame; false (with the problem kept) to stop the run.
    bool AfterFrame(Engine& engine) {
        // Without a board there is nothing to check; the run goes on and the turn state stays as
        // it was.
        Board* board = Board::Current();
        if (!board)
            return true;
        const std::int64_t now = engine.time.ticks;
        // These rules must hold even in the middle of a turn, so they are checked on every frame;
        // the quiet-board rules below are checked only on the frame where a turn ends.
        if (Fail(AnyTimeBoardProblems(*board)))
            return false;
        // The board takes the next swap: the turn before it (if any) has ended.
        const bool ready = board->state == GAME_STATE::WAITING_USER_SWAP && !board->lockSwap;
        // wasReady still holds the previous frame's state here, so this is true only on the change
        // from busy to ready. The first time the board becomes ready no turn has been played yet,
        // and turns > 0 skips the check.
        if (ready && !wasReady && turns > 0 && Fail(QuietBoardProblems(*board)))
            return false;
        // The opposite change starts a turn. As wasReady begins false, the busy frames before the
        // first ready board are not counted as a turn.
        if (!ready && wasReady) {
            ++turns;
            turnStart = now;
        }
        wasReady = ready;
        // A turn that began at 5,000,000 with the 120 s limit fails on the first frame later than
        // 125,000,000. Frames in OPENING_POPUP never fail this test, but they do not move
        // turnStart either.
        if (!ready && turns > 0 && board->state != GAME_STATE::OPENING_POPUP &&
            now - turnStart > turnMicros) {
            problem =
                fmt::format("turn {} has not ended after {:.0f} s of game time", turns, turnMicros / 1e6);
            return false;
        }
        return true;
    }

    // What went wrong, or empty.
    const std::string& Problem() const { return problem; }
    int Turns() const { return turns; }

private:
    // Returns true when there is a problem, the reverse of AfterFrame. Only the first problem is
    // quoted: three of them give its text and "(and 2 more)".
    bool Fail(const std::vector<std::string>& problems) {
        if (problems.empty())
            return false;
        problem = fmt::format("after turn {}: {}", turns, problems.front());
        if (problems.size() > 1)
            problem += fmt::format(" (and {} more)", problems.size() - 1);
        return true;
    }

    std::int64_t turnMicros;
    // Game time at which the latest turn began; it has a meaning only once turns is above zero.
    std::int64_t turnStart = 0;
    bool wasReady = false;
    int turns = 0;
    std::string problem;
};

// Plays one level's runs; the number of runs that broke a rule.
int SoakLevel(const SoakOptions& options, const std::string& file, const std::string& text) {
    int failed = 0, won = 0, turns = 0;
    for (int run = 0; run < options.runs; ++run) {
        HeadlessPlayRequest request;
        request.levelText = text;
        request.levelName = file;
        request.levelNumber = LevelLoader::LevelNumberOfFile(file);
        request.levelDirectory = std::filesystem::path(file).parent_path();
        // Only S and the run number go into the seed, not the file. The derived seed is the one
        // printed on failure, so a single run can be replayed without repeating those before it.
        request.seed = Random::Derive(options.seed, static_cast<std::uint64_t>(run));
        // Must be filled before the alarm is set, since the handler prints it as it stands. A very
        // long path is cut to fit the buffer, still with its terminating zero.
        std::snprintf(watchdogLine, sizeof watchdogLine,
                      "%s: seed %llu: the run did not finish within %u s of real time (a turn that never "
                      "ends?)\n",
                      file.c_str(), static_cast<unsigned long long>(request.seed), options.watchdogSeconds);
        // Each run needs a fresh watch, because turns and wasReady describe one board only. The
        // callback holds it by reference, so it has to outlive the PlayLevelHeadless call.
        TurnWatch watch(options.turnSeconds);
        request.afterFrame = [&watch](Engine& engine) { return watch.AfterFrame(engine); };
        ::alarm(options.watchdogSeconds);
        // The alarm covers this call alone; alarm(0) cancels it, so reporting and reading the next
        // file do not use up the limit.
        const BotResult result = PlayLevelHeadless(request);
        ::alarm(0);
        turns += watch.Turns();
        won += result.outcome == BotResult::Outcome::WON ? 1 : 0;
        // A broken board rule takes precedence over a stuck bot, and a run adds at most one to
        // failed. Any other outcome without a problem is not a failure, whether or not it was won.
        std::string problem = watch.Problem();
        if (problem.empty() && result.outcome == BotResult::Outcome::STUCK)
            problem = result.problem.empty() ? "the bot got stuck" : result.problem;
        if (!problem.empty()) {
            ++failed;
            fmt::print("{}: seed {}: {}\n", file, request.seed, problem);
        }
    }
    fmt::print("{}: {} runs, {} turns checked, {} won, {} broke a rule\n", file, options.runs, turns, won,
               failed);
    // Flushed after every file, so that this report is not lost if the watchdog ends the program
    // during a later one.
    std::fflush(stdout);
    return failed;
}

} // namespace

int RunSoakCommand(const std::vector<std::string>& args) {
    SoakOptions options;
    if (const int status = ParseOptions(args, options); status >= 0)
        return status;
    // Installed before any run sets an alarm: the default action of SIGALRM would end the process
    // without printing the level and seed.
    std::signal(SIGALRM, OnWatchdog);
    int failed = 0;
    for (const auto& file : options.files) {
        const InputFile read = ReadInputFile(file);
        if (!read.text) {
            fmt::print("{}: {}\n", file, read.message);
            // An unreadable file counts as one failure, and the remaining files are still played.
            ++failed;
            continue;
        }
        failed += SoakLevel(options, file, *read.text);
    }
    return failed == 0 ? LAB_EXIT_OK : LAB_EXIT_PROBLEMS;
}

} // namespace sprinkles
