/*
 * Turns the program's arguments into a CommandLine holding an action, the options and an error
 * text. ParseCommandLine walks the arguments once, splits off values written with an equals sign,
 * and hands each option to Parser::Valued or Parser::Flag, which write into one shared result. The
 * first failure, or a request for help or the version, ends the walk; otherwise Check then looks
 * for options that exclude each other. An option's name appears in a name list, in the branch that
 * stores it and in the usage text, and these must be kept in step.
 */
#include "app/command_line.hpp"

#include "platform/local_clock.hpp"

#include <charconv>
#include <fmt/format.h>
#include <initializer_list>

namespace sprinkles {

namespace {

// Accepts the text only if all of it is one number that fits T. from_chars skips no spaces and
// takes no plus sign, reports empty or overflowing text through ec, and stops at the first foreign
// character, so "12x" leaves ptr short of end and is refused.
template <class T> std::optional<T> WholeNumber(const std::string& text, T lowest) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc{} || ptr != end || value < lowest)
        return std::nullopt;
    return value;
}

struct Parser {
    CommandLine result;

    // Returns false in every case, so a caller can record the error and report failure in one
    // return statement. The FAIL action is what the caller of ParseCommandLine sees.
    bool Fail(const std::string& message) {
        result.action = CommandLine::Action::FAIL;
        result.error = message;
        return false;
    }

    // Writes to out only on success; on failure the message names the option, the lowest value
    // allowed and the text given.
    template <class T> bool Number(const std::string& option, const std::string& value, T lowest, T& out) {
        if (auto n = WholeNumber<T>(value, lowest)) {
            out = *n;
            return true;
        }
        return Fail(fmt::format("{} needs a whole number of at least {}, not '{}'", option, lowest, value));
    }

    bool Path(const std::string& option, const std::string& value, std::filesystem::path& out) {
        // Only an empty name is refused, as in "--script="; whether the path exists is not checked
        // here. An empty path also stands for an option not given, as Check relies on for the
        // level file.
        if (value.empty())
            return Fail(option + " needs a file or folder name");
        out = value;
        return true;
    }

    // Expects an option that TakesValue accepts. Each branch returns, and what remains at the end
    // is taken to be --level.
    bool Valued(const std::string& option, const std::string& value) {
        AppOptions& o = result.options;
        if (option == "--data-dir")
            return Path(option, value, o.dataDir);
        if (option == "--screenshot")
            return Path(option, value, o.screenshot);
        if (option == "--script")
            return Path(option, value, o.script);
        if (option == "--window-shots")
            return Path(option, value, o.windowShots);
        if (option == "--level-file")
            return Path(option, value, o.levelFile);
        if (option == "--time-offset") {
            if (auto seconds = ParseDuration(value)) {
                o.timeOffsetSeconds = *seconds;
                return true;
            }
            return Fail(
                "--time-offset needs a duration such as 90m, -2h, 3d or 1h30m (at most a century), not '" +
                value + "'");
        }
        if (option == "--seed") {
            // Parsed into a local first, so the stored seed stays untouched when the text is
            // refused.
            std::uint64_t seed = 0;
            if (!Number<std::uint64_t>(option, value, 0, seed))
                return false;
            o.seed = seed;
            return true;
        }
        if (option == "--ads") {
            if (value != "house" && value != "off")
                return Fail("--ads takes 'house' or 'off', not '" + value + "'");
            o.adsOff = value == "off";
            return true;
        }
        if (option == "--frames") {
            long frames = 0;
            if (!Number<long>(option, value, 1, frames))
                return false;
            o.frames = frames;
            return true;
        }
        // There is no name test here: a name added to TakesValue without a branch above would be
        // read as a level number.
        int level = 0;
        if (!Number<int>(option, value, 1, level))
            return false;
        o.level = level;
        return true;
    }

    // Flags are applied in the order given, so with both --windowed and --fullscreen the later one
    // wins. Help and version also return true; it is the changed action that stops the loop in
    // ParseCommandLine.
    bool Flag(const std::string& option) {
        AppOptions& o = result.options;
        if (option == "--help" || option == "-h")
            result.action = CommandLine::Action::HELP;
        else if (option == "--version")
            result.action = CommandLine::Action::VERSION;
        else if (option == "--windowed")
            o.fullscreen = false;
        else if (option == "--fullscreen")
            o.fullscreen = true;
        else if (option == "--headless")
            o.headless = true;
        else if (option == "--autoplay")
            o.autoplay = true;
        else if (option == "--frame-stats")
            o.frameStats = true;
        else if (option == "--redraw-every-frame")
            o.redrawEveryFrame = true;
        else if (option == "--unbatched")
            o.unbatched = true;
        else if (option == "--test-controls")
            o.testControls = true;
        else
            return Fail("unknown option '" + option + "' (see --help)");
        return true;
    }

    // Runs after all arguments are read, because the options of a conflicting pair may come in
    // either order.
    bool Check() {
        const AppOptions& o = result.options;
        if (o.level && !o.levelFile.empty())
            return Fail("--level and --level-file cannot be used together");
        if (o.headless && o.fullscreen)
            return Fail("--fullscreen needs a window, which --headless does not open");
        return true;
    }
};

bool OneOf(const std::string& option, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (option == name)
            return true;
    return false;
}

// Decides whether the next argument is consumed, so an option that Valued handles must be listed
// here to reach it.
bool TakesValue(const std::string& option) {
    return OneOf(option, {"--data-dir", "--seed", "--frames", "--screenshot", "--script", "--level",
                          "--level-file", "--time-offset", "--ads", "--window-shots"});
}

// Serves only to word the error for a flag given a value: "--headless=1" is told that it takes no
// value, while an unlisted name is reported as unknown. Flag itself does the recognizing.
bool IsFlag(const std::string& option) {
    return OneOf(option,
                 {"--help", "-h", "--version", "--windowed", "--fullscreen", "--headless", "--autoplay",
                  "--frame-stats", "--redraw-every-frame", "--unbatched", "--test-controls"});
}

} // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    Parser parser;
    for (std::size_t k = 0; k < args.size(); ++k) {
        std::string option = args[k];
        std::optional<std::string> value;
        // Splits at the first equals sign only, so "--data-dir=a=b" gives the option "--data-dir"
        // and the value "a=b". Arguments without two leading dashes are left whole.
        if (auto eq = option.find('='); option.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = option.substr(eq + 1);
            option.resize(eq);
        }
        bool ok = true;
        if (TakesValue(option)) {
            // The next argument is taken even if it starts with a dash, which lets "--time-offset
            // -2h" work. An empty value after an equals sign still counts as given, so nothing
            // more is consumed.
            if (!value && k + 1 < args.size())
                value = args[++k];
            ok = value ? parser.Valued(option, *value) : parser.Fail(option + " needs a value (see --help)");
        } else if (value && IsFlag(option)) {
            ok = parser.Fail(option + " takes no value");
        } else {
            // With a value present Flag is not called at all, so an unknown name with a value
            // changes no option and gets its error below.
            ok = !value && parser.Flag(option);
            if (value)
                parser.Fail("unknown option '" + option + "' (see --help)");
        }
        // --help and --version answer at once, whatever follows.
        if (!ok || parser.result.action != CommandLine::Action::RUN)
            return parser.result;
    }
    // The returned bool can be ignored because a conflict is already recorded in the result
    // through Fail.
    parser.Check();
    return parser.result;
}

std::string VersionText() {
    return std::string("sprinkles ") + SPRINKLES_VERSION;
}

std::string UsageText() {
    // A raw string is printed exactly as written, line breaks and indentation included, so a note
    // placed inside it would appear in the help.
    return R"(Usage: sprinkles [OPTION]...
A match-3 puzzle game: swap neighbouring donuts, clear lines, beat each level's targets.

  --help               show this text and exit
  --version            show the version and exit
  --windowed           play in a window (the default)
  --fullscreen         play on the whole screen (F11 switches while playing)
  --data-dir DIR       keep the save file and the preferences in DIR
                       (default: the per-user data folder, ~/.local/share/sprinkles/)
  --seed N             start the random generator from N, so a game can be replayed
  --level N            open level N at once
  --level-file FILE    open a level document from disk (a designer's preview; a file
                       named N.json plays as level N, any other name as the debug level)
  --headless           no window and no sound device; needs --frames or a script that quits
  --frames N           quit after N frames
  --screenshot FILE    save the last frame (720 x 1280) as a PNG when the game quits
  --script FILE        play timed input from FILE (taps, drags, keys, waits; see docs/command-line.md)
  --autoplay           let the bot play every level the play screen opens (with --level N)
  --frame-stats        log each second the frames presented and skipped and what they cost
  --redraw-every-frame paint every frame, even when the picture has not changed
  --unbatched          draw every picture with a call of its own, not in runs (for comparisons)
  --window-shots DIR   save every frame the window paints in DIR as frame-N.png (for comparisons)
  --time-offset D      run the game's local clock D ahead of the real one (90m, -2h, 3d, 1h30m):
                       try life recovery and daily rewards without waiting
  --ads house|off      our own house ads (the default) or none at all
  --test-controls      offer the testers' buttons in the daily rewards (reset, a day on, an hour on)

Keys: Escape is the back key, F11 switches full screen.
Exit status: 0 when all went well, 1 when a screenshot or the window failed, 2 for a bad option or input file,
3 when a script's tap-name or wait-for found nothing.
)";
}

} // namespace sprinkles
