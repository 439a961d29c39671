#pragma once

#include <charconv>

namespace sprinkles {

// Reads a decimal floating-point number at the start of [first, last) like std::from_chars (no
// leading space or '+', the C locale's dot): libc++ 13, the browser build's library, lacks the
// floating-point std::from_chars, so every reader of a float goes through here.
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value);

// The same through strtof, for libraries without the floating-point std::from_chars.
std::from_chars_result FloatFromCharsByStrtof(const char* first, const char* last, float& value);

} // namespace sprinkles
