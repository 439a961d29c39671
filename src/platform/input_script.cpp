/*
 * Turns script text into a list of timed steps and hands them out as time passes. Parse keeps a
 * running time that commands move forward, so steps are stored in the order they fall due. Due
 * walks that list with a cursor and stops after a wait-for. The caller then either goes on or
 * calls HoldWaitFor, which steps the cursor back and shifts the later steps.
 */
#include "platform/input_script.hpp"

#include "platform/file_io.hpp"

#include <sstream>

namespace sprinkles {

namespace {

// An object path: a quoted text (spaces allowed) or one word.
bool ReadPath(std::istringstream& in, std::string& path) {
    in >> std::ws;
    // Without a quote the path ends at the first space. An empty pair of quotes is refused.
    if (in.peek() != '"')
        return static_cast<bool>(in >> path);
    in.get();
    std::getline(in, path, '"');
    return !path.empty() && !in.fail();
}

// Numbers are appended as they are read, so after a failure out still holds those that came before
// it. The wheel command uses this to tell one coordinate from none.
bool ReadNumbers(std::istringstream& in, std::vector<double>& out, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        double v;
        if (!(in >> v))
            return false;
        out.push_back(v);
    }
    return true;
}

} // namespace

std::optional<InputScript> InputScript::Parse(const std::string& text, const std::string& name,
                                              std::string& error) {
    InputScript script;
    // Script time of the next step. It must never decrease, because Due stops at the first step
    // that is not due yet; this is why negative waits and drag times are refused.
    double t = 0;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    using Kind = InputState::EventKind;
    auto event = [&](double at, Kind kind, double x, double y) {
        Step s;
        s.time = at;
        s.event = {kind, {static_cast<float>(x), static_cast<float>(y)}, 0};
        script.steps.push_back(s);
    };
    while (std::getline(lines, line)) {
        ++number;
        // The comment is cut before any word is read, so a '#' inside a quoted path ends the line
        // too.
        if (auto hash = line.find('#'); hash != std::string::npos)
            line.resize(hash);
        std::istringstream in(line);
        std::string command;
        if (!(in >> command))
            continue;
        std::vector<double> v;
        // Sets the message and gives the empty result in one go, so that a command can return it
        // directly.
        auto fail = [&](const std::string& what) {
            error = name + ":" + std::to_string(number) + ": " + what;
            return std::nullopt;
        };
        if (command == "wait") {
            if (!ReadNumbers(in, v, 1) || v[0] < 0)
                return fail("wait needs a number of seconds");
            t += v[0];
        } else if (command == "tap") {
            if (!ReadNumbers(in, v, 2))
                return fail("tap needs X Y");
            event(t, Kind::DOWN, v[0], v[1]);
            // Press and release get separate times, and whatever follows the tap starts no earlier
            // than the release.
            t += 0.05;
            event(t, Kind::UP, v[0], v[1]);
        } else if (command == "down" || command == "move" || command == "up") {
            if (!ReadNumbers(in, v, 2))
                return fail(command + " needs X Y");
            event(t, command == "down" ? Kind::DOWN : command == "move" ? Kind::MOVE : Kind::UP, v[0], v[1]);
        } else if (command == "drag") {
            if (!ReadNumbers(in, v, 4))
                return fail("drag needs X1 Y1 X2 Y2 [SECONDS]");
            double length = 0.25;
            if (double d; in >> d)
                length = d;
            if (length < 0)
                return fail("drag time must not be negative");
            event(t, Kind::DOWN, v[0], v[1]);
            const int moves = 8;
            // Eight evenly spaced moves, the last on the end point at the moment of release. For
            // "drag 0 0 80 160" starting at 1 s with the default 0.25 s, the fourth move falls at
            // 1.125 s on (40, 80).
            for (int k = 1; k <= moves; ++k) {
                const double f = static_cast<double>(k) / moves;
                event(t + length * f, Kind::MOVE, v[0] + (v[2] - v[0]) * f, v[1] + (v[3] - v[1]) * f);
            }
            t += length;
            event(t, Kind::UP, v[2], v[3]);
        } else if (command == "key") {
            std::string key;
            in >> key;
            if (key != "back" && key != "escape")
                return fail("unknown key '" + key + "' (known: back)");
            Step s;
            s.time = t;
            s.event = {Kind::BACK, {}, 0};
            script.steps.push_back(s);
        } else if (command == "wheel") {
            if (!ReadNumbers(in, v, 1))
                return fail("wheel needs a number of notches");
            // The move is stored ahead of the wheel step at the same time, so the pointer is in
            // place when the wheel turns.
            if (std::vector<double> at; ReadNumbers(in, at, 2))
                event(t, Kind::MOVE, at[0], at[1]);
            else if (!at.empty())
                return fail("wheel takes X Y after the notches, or nothing");
            // Looking for optional numbers leaves the stream failed when there are none; without
            // clearing it, the check for extra words below could not read what is left.
            in.clear();
            Step s;
            s.time = t;
            s.event = {Kind::WHEEL, {0, static_cast<float>(v[0])}, 0};
            script.steps.push_back(s);
        } else if (command == "tap-name" || command == "wait-for") {
            Step s;
            s.time = t;
            s.kind = command == "tap-name" ? Step::Kind::TAP_NAME : Step::Kind::WAIT_FOR;
            // Remembered because this command can still fail when it runs, long after the line
            // number is gone.
            s.where = name + ":" + std::to_string(number);
            if (!ReadPath(in, s.file))
                return fail(command + " needs an object name or path");
            s.seconds = DEFAULT_WAIT_SECONDS;
            if (s.kind == Step::Kind::WAIT_FOR)
                if (double limit; in >> limit) {
                    if (limit <= 0)
                        return fail("wait-for needs a positive number of seconds");
                    s.seconds = limit;
                }
            in.clear();
            script.steps.push_back(s);
            // Takes the same 0.05 s as tap, so the next command does not fall on the press.
            if (s.kind == Step::Kind::TAP_NAME)
                t += 0.05;
        } else if (command == "screenshot") {
            Step s;
            s.time = t;
            s.kind = Step::Kind::SCREENSHOT;
            if (!(in >> s.file))
                return fail("screenshot needs a file name");
            script.steps.push_back(s);
        } else if (command == "quit") {
            Step s;
            s.time = t;
            s.kind = Step::Kind::QUIT;
            script.steps.push_back(s);
        } else {
            return fail("unknown command '" + command + "'");
        }
        // Runs for every command, so surplus words are reported rather than dropped.
        std::string extra;
        if (in >> extra)
            return fail("unexpected '" + extra + "'");
    }
    return script;
}

std::optional<InputScript> InputScript::Load(const std::filesystem::path& file, std::string& error) {
    auto text = ReadFile(file);
    if (!text) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    return Parse(*text, file.string(), error);
}

// The tiny margin absorbs rounding in time plus delay, so a step is not put off to the next call
// by a last-digit difference.
std::vector<InputScript::Step> InputScript::Due(double now) {
    std::vector<Step> due;
    while (next < steps.size() && steps[next].time + delay <= now + 1e-9) {
        due.push_back(steps[next++]);
        if (due.back().kind == Step::Kind::WAIT_FOR)
            break;
    }
    return due;
}

// Call this after Due has returned a wait-for as its last step and before the next Due. It does
// nothing when the step given last is of another kind.
void InputScript::HoldWaitFor(double now) {
    if (next == 0 || steps[next - 1].kind != Step::Kind::WAIT_FOR)
        return;
    --next;
    // The start is noted only on the first hold of a step; repeated holds leave it alone, so
    // WaitedSeconds keeps growing. A wait-for written at 2 s and still held at 5 s makes the delay
    // 3, and a step written at 2.5 s then falls due at 5.5 s.
    if (heldStep != next) {
        heldStep = next;
        holdStart = now;
    }
    // The later steps keep their spacing from the moment the wait-for is met.
    delay = now - steps[next].time;
}

} // namespace sprinkles
