#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace sprinkles {

// The outcome of decoding a binary serialization stream that should hold one string.
struct NrbfDecoded {
    // The string's value when the stream is sound.
    std::optional<std::string> text;
    // What is wrong with the stream, ending in the byte offset where it went wrong.
    std::string problem;
    // Offset of the first byte that could not be accepted.
    std::size_t offset = 0;
};

// Builds the binary serialization stream (stream header, one string record, message end) holding a
// UTF-8 text.
std::string EncodeNrbfString(std::string_view utf8);

// Reads a stream made by EncodeNrbfString (or any writer of the same single-string layout).
NrbfDecoded DecodeNrbfString(std::string_view bytes);

// Offset of the first byte that is not part of valid UTF-8, or npos when the whole text is valid.
std::size_t FindInvalidUtf8(std::string_view text);

} // namespace sprinkles
