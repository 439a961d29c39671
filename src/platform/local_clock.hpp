#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace sprinkles {

// A local date and time as .NET-style ticks: 100-nanosecond steps since 1 January of year 1.
struct DateTime {
    std::int64_t ticks = 0;
    // Offset of local time from UTC in minutes (for the round-trip text).
    int utcOffsetMinutes = 0;

    static constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;
    static constexpr std::int64_t TICKS_PER_DAY = 86'400 * TICKS_PER_SECOND;

    // A date-time from its calendar parts.
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int utcOffsetMinutes = 0);
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    // Midnight of the same day.
    DateTime Date() const;
    // This moment moved by a number of seconds.
    DateTime AddSeconds(double seconds) const;
    // This moment moved by whole days.
    DateTime AddDays(int days) const;
    // Seconds from another moment to this one.
    double SecondsSince(const DateTime& other) const {
        return static_cast<double>(ticks - other.ticks) / TICKS_PER_SECOND;
    }
    friend auto operator<=>(const DateTime& a, const DateTime& b) { return a.ticks <=> b.ticks; }
    friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks == b.ticks; }

    // The general date-and-time text of the game's culture (invariant): "MM/dd/yyyy HH:mm:ss".
    std::string ToGeneralString() const;
    // The round-trip text "yyyy-MM-ddTHH:mm:ss.fffffff+hh:mm".
    std::string ToRoundTripString() const;
    // Parses the general text; empty when malformed.
    static std::optional<DateTime> ParseGeneral(const std::string& text);
    // Parses the round-trip text (the offset is optional); empty when malformed.
    static std::optional<DateTime> ParseRoundTrip(const std::string& text);
};

// The local wall clock; injected so that tests and the lab choose the date.
class LocalClock {
public:
    virtual ~LocalClock() = default;
    // The current local date and time.
    virtual DateTime Now() const = 0;
};

// The machine's clock in local time.
class SystemClock : public LocalClock {
public:
    DateTime Now() const override;
};

// Another clock moved by a fixed number of seconds (--time-offset: trying time away by hand).
class OffsetClock : public LocalClock {
public:
    OffsetClock(std::unique_ptr<LocalClock> base, double seconds) : base(std::move(base)), seconds(seconds) {}
    DateTime Now() const override { return base->Now().AddSeconds(seconds); }

private:
    std::unique_ptr<LocalClock> base;
    double seconds;
};

// Reads a duration such as "90m", "-2h", "3d" or "1h30m" (units s, m, h, d; one sign in front) as
// seconds; empty when malformed or longer than a century.
std::optional<double> ParseDuration(const std::string& text);

// A clock that shows whatever it is set to; tests move it by hand.
class ManualClock : public LocalClock {
public:
    explicit ManualClock(DateTime start = DateTime::FromParts(2026, 1, 1, 12)) : now(start) {}
    DateTime Now() const override { return now; }
    // Sets the time.
    void Set(DateTime time) { now = time; }
    // Moves the time forward.
    void Advance(double seconds) { now = now.AddSeconds(seconds); }

private:
    DateTime now;
};

} // namespace sprinkles
