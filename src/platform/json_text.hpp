#pragma once

// Reading JSON from outside input (levels, tilesets, the save, preferences) without trusting it:
// nesting is bounded before anything recursive touches the document, and every failure of the
// JSON library comes back as a message instead of an exception.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace sprinkles {

// Deepest nesting of lists and objects an input document may have. Real documents nest a handful
// deep; copying, comparing and printing a document recurse once per level.
constexpr int MAX_JSON_DEPTH = 64;

// Why a text did not parse: a message without the library's tag and, when known, the byte at fault.
struct JsonTextProblem {
    enum Kind { TOO_DEEP, MALFORMED, OUT_OF_RANGE } kind;
    std::string message;
    std::optional<std::size_t> byte;
};

// The offset of the first '[' or '{' that opens a level deeper than maxDepth (strings skipped);
// none when the text stays within it. Linear and without recursion.
std::optional<std::size_t> FindDeepNesting(std::string_view text, int maxDepth = MAX_JSON_DEPTH);

// A library message without its "[json.exception...] " tag.
std::string JsonMessage(const std::exception& e);

// Parses outside input into doc; on failure doc is left alone and the problem is returned.
template <class JsonT> std::optional<JsonTextProblem> ParseJsonText(std::string_view text, JsonT& doc) {
    if (const auto deep = FindDeepNesting(text))
        return JsonTextProblem{
            JsonTextProblem::TOO_DEEP,
            "lists and objects are nested more than " + std::to_string(MAX_JSON_DEPTH) + " deep", deep};
    try {
        doc = JsonT::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // The library reports one past the offending byte.
        return JsonTextProblem{JsonTextProblem::MALFORMED, JsonMessage(e), e.byte > 0 ? e.byte - 1 : 0};
    } catch (const nlohmann::json::exception& e) {
        // A number too large for any type ("1e400") is out of range rather than malformed.
        return JsonTextProblem{JsonTextProblem::OUT_OF_RANGE, JsonMessage(e), std::nullopt};
    }
    return std::nullopt;
}

} // namespace sprinkles
