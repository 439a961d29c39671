/*
 * Guards and tidies the JSON library's work: one function scans raw text for excessive nesting
 * before parsing, the other shortens exception messages.
 */
#include "platform/json_text.hpp"

namespace sprinkles {

std::optional<std::size_t> FindDeepNesting(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        if (inString) {
            // Skips the escaped character, so \" does not end the string.
            if (c == '\\')
                ++k;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth)
                return k;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // Surplus closers leave the depth at 0 instead of earning extra levels.
            --depth;
        }
    }
    return std::nullopt;
}

std::string JsonMessage(const std::exception& e) {
    std::string text = e.what();
    if (const auto close = text.find("] "); text.rfind("[json.", 0) == 0 && close != std::string::npos)
        text.erase(0, close + 2);
    return text;
}

} // namespace sprinkles
