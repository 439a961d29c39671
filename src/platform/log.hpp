#pragma once

#include <functional>
#include <string>
#include <vector>

namespace sprinkles {

// Writes one plain line to the game's log (stderr by default).
void Log(const std::string& line);

// Routes log lines somewhere else (tests capture them); an empty sink restores stderr.
void SetLogSink(std::function<void(const std::string&)> sink);

// Collects log lines while it lives; handy in tests.
class LogCapture {
public:
    // Starts capturing.
    LogCapture();
    // Restores the previous sink.
    ~LogCapture();
    // The lines written so far.
    const std::vector<std::string>& Lines() const { return lines; }
    // True when some line contains the text.
    bool Contains(const std::string& text) const;

private:
    std::vector<std::string> lines;
    std::function<void(const std::string&)> previous;
};

} // namespace sprinkles
