/*
 * Sends each log line to one shared, replaceable sink, or to stderr while that sink is empty;
 * LogCapture puts itself in as the sink and later restores the one it found.
 */
#include "platform/log.hpp"

#include <cstdio>

namespace sprinkles {

namespace {
// A function-local static is built on first use, so logging works even during static
// initialization.
std::function<void(const std::string&)>& Sink() {
    static std::function<void(const std::string&)> sink;
    return sink;
}
} // namespace

void Log(const std::string& line) {
    if (Sink())
        Sink()(line);
    else
        std::fprintf(stderr, "%s\n", line.c_str());
}

void SetLogSink(std::function<void(const std::string&)> sink) {
    Sink() = std::move(sink);
}

LogCapture::LogCapture() : previous(Sink()) {
    Sink() = [this](const std::string& line) { lines.push_back(line); };
}

LogCapture::~LogCapture() {
    Sink() = previous;
}

bool LogCapture::Contains(const std::string& text) const {
    for (const auto& line : lines)
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

} // namespace sprinkles
