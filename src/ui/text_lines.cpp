/*
 * Breaks label texts into lines and shrinks fonts to fit, counting chars rather than drawn widths.
 */
#include "ui/text_lines.hpp"

#include <algorithm>
#include <sstream>

namespace sprinkles {

std::pair<std::string, std::string> SplitInTwoLines(const std::string& text, std::size_t oneLine) {
    if (text.size() <= oneLine)
        return {text, {}};
    const std::size_t middle = text.size() / 2;
    const std::size_t before = text.rfind(' ', middle), after = text.find(' ', middle);
    std::size_t cut = before;
    // A tie goes to the earlier space. "Collect ten pies" has its middle at 8 and spaces at 7 and
    // 11, so it splits after "Collect".
    if (cut == std::string::npos || (after != std::string::npos && after - middle < middle - before))
        cut = after;
    if (cut == std::string::npos)
        return {text, {}};
    return {text.substr(0, cut), text.substr(cut + 1)};
}

std::string WrapText(const std::string& text, std::size_t lineLength) {
    // Reading word by word collapses runs of whitespace, so line breaks already in the text are
    // lost.
    std::istringstream words(text);
    std::string word, wrapped, line;
    while (words >> word) {
        if (!line.empty() && line.size() + 1 + word.size() > lineLength) {
            wrapped += line + '\n';
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    return wrapped + line;
}

float FitFontSize(const std::string& text, float fontSize, std::size_t lineLength) {
    std::size_t longest = 0, start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        longest = std::max(longest, end - start);
        start = end + 1;
    }
    if (longest <= lineLength || lineLength == 0)
        return fontSize;
    // For example, size 26 with 36 characters allowed and a longest line of 48 gives 19.5.
    return fontSize * static_cast<float>(lineLength) / static_cast<float>(longest);
}

} // namespace sprinkles
