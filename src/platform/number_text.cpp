/*
 * Reads a float from a character range with std::from_chars where the library offers it, and
 * otherwise through strtof with the same kind of result.
 */
#include "platform/number_text.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace sprinkles {

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value);
#else
    return FloatFromCharsByStrtof(first, last, value);
#endif
}

std::from_chars_result FloatFromCharsByStrtof(const char* first, const char* last, float& value) {
    // Only the characters of a decimal number reach strtof, so it cannot read hex, "inf" or space.
    const char* end = first;
    // strchr also matches the set's own terminating zero, so a NUL in the input has to be ruled
    // out first.
    while (end < last && *end != '\0' && std::strchr("0123456789.eE+-", *end))
        ++end;
    if (first == end || *first == '+')
        return {first, std::errc::invalid_argument};
    const std::string digits(first, end);
    char* stop = nullptr;
    errno = 0;
    const float read = std::strtof(digits.c_str(), &stop);
    if (stop == digits.c_str())
        return {first, std::errc::invalid_argument};
    // Maps the stop position back into the caller's range: "1.5-2" ends after "1.5". On a range
    // error value stays untouched.
    const char* ptr = first + (stop - digits.c_str());
    if (errno == ERANGE)
        return {ptr, std::errc::result_out_of_range};
    value = read;
    return {ptr, std::errc()};
}

} // namespace sprinkles
