/*
 * Converts between calendar parts and 64-bit tick counts, reads and writes both text forms, and
 * parses durations. Building a DateTime goes from date to day number to ticks; the getters go the
 * other way, dividing ticks by the day length and turning the day number back into a date.
 * FromParts checks nothing itself, so both parsers run ValidParts on their fields before calling
 * it. SystemClock::Now feeds it the fields of the system's local time.
 */
#include "platform/local_clock.hpp"

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace sprinkles {

namespace {

// Days from 0001-01-01 for a proleptic Gregorian date.
std::int64_t DaysFromCivil(int y, int m, int d) {
    // January and February count as months 10 and 11 of the year before, which puts the leap day
    // at the very end of the counted year.
    y -= m <= 2;
    // Integer division truncates toward zero, so negative years are shifted by 399 to round down
    // and keep yoe within 0..399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of a year that starts on 1 March: 1 April has month index 1 and gives (153 + 2) / 5 =
    // 31. For 1 January of year 1 the index is 10, so doy and doe are 306 and the result is 306 -
    // 719468 + 719162 = 0.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719162 days separate 0001-01-01 from 1970-01-01; days_from_civil counts from 1970.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468 + 719162;
}

struct Civil {
    int year, month, day;
};

// Undoes DaysFromCivil step by step: first the 400-year era, then the year in it, then the month
// and day counted from March.
Civil CivilFromDays(std::int64_t days) {
    std::int64_t z = days - 719162 + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365. Day 1460 is the leap day closing the fourth
    // year: 1460 / 365 would give 4, while (1460 - 1) / 365 gives the right 3.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Inverse of the month formula: doy 31 gives (155 + 2) / 153 = 1, which is April, and the next
    // line makes it day 1.
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // January and February were counted in the previous year, so they get their year back here.
    return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

bool ValidParts(int y, int mo, int d, int h, int mi, int s) {
    static const int monthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is tested before it indexes the table. February is allowed 29 days here and
    // narrowed below: 2000 keeps its 29th, 1900 does not.
    if (y < 1 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > monthDays[mo - 1])
        return false;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (mo == 2 && d == 29 && !leap)
        return false;
    return h >= 0 && h < 24 && mi >= 0 && mi < 60 && s >= 0 && s < 60;
}

} // namespace

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, int offset) {
    const std::int64_t days = DaysFromCivil(year, month, day);
    // The LL factors make the time sum 64-bit before it is scaled to ticks.
    return {days * TICKS_PER_DAY + (hour * 3600LL + minute * 60LL + second) * TICKS_PER_SECOND, offset};
}

int DateTime::Year() const {
    return CivilFromDays(ticks / TICKS_PER_DAY).year;
}
int DateTime::Month() const {
    return CivilFromDays(ticks / TICKS_PER_DAY).month;
}
int DateTime::Day() const {
    return CivilFromDays(ticks / TICKS_PER_DAY).day;
}
int DateTime::Hour() const {
    return static_cast<int>((ticks % TICKS_PER_DAY) / (3600 * TICKS_PER_SECOND));
}
// A day is a whole number of hours, so the remainder can be taken from the full count without
// removing the days first. Second does the same with minutes.
int DateTime::Minute() const {
    return static_cast<int>((ticks % (3600 * TICKS_PER_SECOND)) / (60 * TICKS_PER_SECOND));
}
int DateTime::Second() const {
    return static_cast<int>((ticks % (60 * TICKS_PER_SECOND)) / TICKS_PER_SECOND);
}
DateTime DateTime::Date() const {
    return {ticks - ticks % TICKS_PER_DAY, utcOffsetMinutes};
}

DateTime DateTime::AddSeconds(double seconds) const {
    // Rounds to the nearest tick instead of cutting off, so 0.1 seconds adds 1,000,000 ticks
    // despite the inexact double.
    return {ticks + static_cast<std::int64_t>(std::llround(seconds * TICKS_PER_SECOND)), utcOffsetMinutes};
}

DateTime DateTime::AddDays(int days) const {
    return {ticks + days * TICKS_PER_DAY, utcOffsetMinutes};
}

std::string DateTime::ToGeneralString() const {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d:%02d", Month(), Day(), Year(), Hour(),
                  Minute(), Second());
    return buffer;
}

std::string DateTime::ToRoundTripString() const {
    char buffer[64];
    // Always below 10,000,000 in size, which matches the seven digits printed.
    const int fraction = static_cast<int>(ticks % TICKS_PER_SECOND);
    // The sign is printed separately, so hours and minutes come from the absolute value: -90
    // becomes "-01:30".
    const int offset = std::abs(utcOffsetMinutes);
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%07d%c%02d:%02d", Year(), Month(),
                  Day(), Hour(), Minute(), Second(), fraction, utcOffsetMinutes < 0 ? '-' : '+', offset / 60,
                  offset % 60);
    return buffer;
}

std::optional<DateTime> DateTime::ParseGeneral(const std::string& text) {
    int mo, d, y, h, mi, s;
    char tail;
    // The extra %c catches trailing text: a character after the seconds raises the count to 7 and
    // the text is refused.
    if (std::sscanf(text.c_str(), "%d/%d/%d %d:%d:%d%c", &mo, &d, &y, &h, &mi, &s, &tail) != 6)
        return std::nullopt;
    if (!ValidParts(y, mo, d, h, mi, s))
        return std::nullopt;
    return FromParts(y, mo, d, h, mi, s);
}

std::optional<DateTime> DateTime::ParseRoundTrip(const std::string& text) {
    int y, mo, d, h, mi, s, consumed = 0;
    // %n stores how many characters were read and does not add to the returned count; the optional
    // fraction and offset are parsed from that position.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &consumed) != 6)
        return std::nullopt;
    if (!ValidParts(y, mo, d, h, mi, s))
        return std::nullopt;
    DateTime result = FromParts(y, mo, d, h, mi, s);
    std::size_t at = static_cast<std::size_t>(consumed);
    if (at < text.size() && text[at] == '.') {
        std::int64_t fraction = 0;
        int digits = 0;
        // Scales the fraction to seven digits, which are ticks: ".5" reads 5 and is multiplied by
        // ten six times to 5,000,000. Digits after the seventh are skipped, not rounded.
        for (++at; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at, ++digits)
            if (digits < 7)
                fraction = fraction * 10 + (text[at] - '0');
        for (; digits < 7; ++digits)
            fraction *= 10;
        result.ticks += fraction;
    }
    // The text may also end here or go on with 'Z', and both leave the offset at 0. The sign
    // covers hours and minutes together, so "-01:30" gives -90.
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        int oh = 0, om = 0;
        if (std::sscanf(text.c_str() + at + 1, "%2d:%2d", &oh, &om) != 2)
            return std::nullopt;
        result.utcOffsetMinutes = (text[at] == '-' ? -1 : 1) * (oh * 60 + om);
    } else if (at < text.size() && text[at] != 'Z') {
        return std::nullopt;
    }
    return result;
}

DateTime SystemClock::Now() const {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // localtime_r yields whole seconds only, so the fraction comes from the same time point; a
    // second reading of the clock could fall in another second. One microsecond is ten ticks.
    const auto micros = duration_cast<microseconds>(now.time_since_epoch()).count() % 1'000'000;
    DateTime result =
        DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                            local.tm_min, local.tm_sec, static_cast<int>(local.tm_gmtoff / 60));
    result.ticks += micros * 10;
    return result;
}

} // namespace sprinkles

namespace sprinkles {

// Adds up number-and-unit pairs from left to right: "1h30m" gives 3600 + 1800 = 5400. The sign is
// applied last, so the length limit needs to test only the positive total.
std::optional<double> ParseDuration(const std::string& text) {
    std::size_t at = 0;
    double sign = 1;
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        sign = text[at++] == '-' ? -1 : 1;
    double total = 0;
    // Stays false for an empty text or a lone sign, neither of which is a duration.
    bool any = false;
    while (at < text.size()) {
        std::size_t digits = at;
        while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits])))
            ++digits;
        // Refuses a unit without a number, a number without a unit, and more than nine digits. It
        // must come before the switch, which reads text[digits].
        if (digits == at || digits == text.size() || digits - at > 9)
            return std::nullopt;
        const double amount = std::stod(text.substr(at, digits - at));
        switch (text[digits]) {
        case 's':
            total += amount;
            break;
        case 'm':
            total += amount * 60;
            break;
        case 'h':
            total += amount * 3600;
            break;
        case 'd':
            total += amount * 86400;
            break;
        default:
            return std::nullopt;
        }
        at = digits + 1;
        any = true;
    }
    // Beyond a century the date arithmetic would leave the calendar the clock can show.
    if (!any || total > 100.0 * 365 * 86400)
        return std::nullopt;
    return sign * total;
}

} // namespace sprinkles
