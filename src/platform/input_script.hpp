#pragma once

#include "platform/input.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sprinkles {

// Timed input for end-to-end tests and bug reports. One command per line, '#' starts a comment;
// coordinates are design pixels (720 x 1280, origin top-left), times are seconds:
//   wait S                      pause before the next command
//   tap X Y                     press and release (0.05 s apart)
//   down X Y | move X Y | up X Y
//   drag X1 Y1 X2 Y2 [S]        press, slide over S seconds (0.25 by default), release
//   key back                    the back key (Escape)
//   wheel N [X Y]               turn the mouse wheel N notches (positive away from the player)
//   tap-name PATH               tap the centre of the first active object at PATH ("A/B/C": an
//                               object named A anywhere, then children by name); quote a path
//                               with spaces
//   wait-for PATH [S]           hold the later commands until such an object is active (10 s at
//                               most; the script fails after that)
//   screenshot FILE             save the screen as a PNG
//   quit                        end the game
class InputScript {
public:
    struct Step {
        double time = 0;
        enum class Kind { EVENT, SCREENSHOT, QUIT, TAP_NAME, WAIT_FOR } kind = Kind::EVENT;
        InputState::Event event{InputState::EventKind::MOVE, {}, 0};
        // Screenshot file, or the object path of tap-name and wait-for.
        std::string file;
        // Longest wait of wait-for, in seconds.
        double seconds = 0;
        // Where the command stands, for messages ("FILE:LINE").
        std::string where;
    };

    // Seconds a wait-for waits when the script gives no limit.
    static constexpr double DEFAULT_WAIT_SECONDS = 10;

    // Parses a script; on error returns empty and sets error to "FILE:LINE: what is wrong".
    static std::optional<InputScript> Parse(const std::string& text, const std::string& name,
                                            std::string& error);
    // Loads and parses a file.
    static std::optional<InputScript> Load(const std::filesystem::path& file, std::string& error);

    // Steps due at or before a time (seconds since start), each given once. A wait-for ends the
    // list: what follows it waits for its answer.
    std::vector<Step> Due(double now);
    // The wait-for given last is not met yet: it is given again next time, and every later step
    // moves back by the time it has waited.
    void HoldWaitFor(double now);
    // Seconds the wait-for given last has been waiting (0 when it is given for the first time, so
    // that it never inherits the time an earlier wait-for waited).
    double WaitedSeconds(double now) const { return heldStep + 1 == next ? now - holdStart : 0; }
    // True when every step has been given.
    bool Finished() const { return next >= steps.size(); }
    // Every step in time order.
    const std::vector<Step>& Steps() const { return steps; }

private:
    std::vector<Step> steps;
    std::size_t next = 0;
    // Seconds the script runs behind its written times, from the waits of wait-for.
    double delay = 0;
    // The wait-for being held and when it was first held.
    std::size_t heldStep = static_cast<std::size_t>(-1);
    double holdStart = 0;
};

} // namespace sprinkles
