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
//   screenshot FILE             save the screen as a PNG
//   quit                        end the game
class InputScript {
public:
    struct Step {
        double time = 0;
        enum class Kind { EVENT, SCREENSHOT, QUIT } kind = Kind::EVENT;
        InputState::Event event{InputState::EventKind::MOVE, {}, 0};
        std::string file;
    };

    // Parses a script; on error returns empty and sets error to "FILE:LINE: what is wrong".
    static std::optional<InputScript> Parse(const std::string& text, const std::string& name,
                                            std::string& error);
    // Loads and parses a file.
    static std::optional<InputScript> Load(const std::filesystem::path& file, std::string& error);

    // Steps due at or before a time (seconds since start), each given once.
    std::vector<Step> Due(double now);
    // Time of the next step still to give, or null when every one has been given.
    std::optional<double> NextTime() const {
        return next < steps.size() ? std::optional<double>(steps[next].time) : std::nullopt;
    }
    // Steps count as due this much before their time.
    static constexpr double DueSlack = 1e-9;
    // True when every step has been given.
    bool Finished() const { return next >= steps.size(); }
    // Every step in time order.
    const std::vector<Step>& Steps() const { return steps; }

private:
    std::vector<Step> steps;
    std::size_t next = 0;
};

} // namespace sprinkles
