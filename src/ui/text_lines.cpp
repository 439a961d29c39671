#include "ui/text_lines.hpp"

#include <sstream>

namespace sprinkles {

std::pair<std::string, std::string> SplitInTwoLines(const std::string& text, std::size_t oneLine) {
    if (text.size() <= oneLine)
        return {text, {}};
    const std::size_t middle = text.size() / 2;
    const std::size_t before = text.rfind(' ', middle), after = text.find(' ', middle);
    std::size_t cut = before;
    if (cut == std::string::npos || (after != std::string::npos && after - middle < middle - before))
        cut = after;
    if (cut == std::string::npos)
        return {text, {}};
    return {text.substr(0, cut), text.substr(cut + 1)};
}

std::string WrapText(const std::string& text, std::size_t lineLength) {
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

} // namespace sprinkles
