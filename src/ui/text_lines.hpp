#pragma once

#include <cstddef>
#include <string>
#include <utility>

namespace sprinkles {

// Labels do not wrap on their own: these break a text into lines for them.

// A text longer than oneLine characters is broken at the space nearest its middle; a shorter one,
// or one without a space, stays whole (the second line empty).
std::pair<std::string, std::string> SplitInTwoLines(const std::string& text, std::size_t oneLine);

// Breaks a text into lines of at most this many characters between words; a longer word keeps a
// line of its own.
std::string WrapText(const std::string& text, std::size_t lineLength);

// The font size at which the longest line of a text (lines split at '\n') stays within lineLength
// characters of the given size: that size when it already does, else smaller in proportion, since a
// label draws a line wider than its box out over its neighbours.
float FitFontSize(const std::string& text, float fontSize, std::size_t lineLength);

} // namespace sprinkles
