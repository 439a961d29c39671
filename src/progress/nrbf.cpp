/*
 * Writes and reads a .NET binary-format (NRBF) stream that holds exactly one string: a header, a
 * string record and an end marker. Encoding appends these parts in order. Decoding runs
 * ReadHeader, ReadString and ReadEnd over one shared Reader, whose position each stage leaves at
 * the start of the next part. The first failure stops the chain, and its message and byte offset
 * go into the result. Text is checked as UTF-8 on decoding, while encoding copies its bytes as
 * given.
 */
#include "progress/nrbf.hpp"

#include <cstdint>
#include <fmt/format.h>
#include <limits>
#include <stdexcept>

namespace sprinkles {

namespace {
constexpr std::uint8_t SERIALIZED_STREAM_HEADER = 0x00;
constexpr std::uint8_t BINARY_OBJECT_STRING = 0x06;
constexpr std::uint8_t MESSAGE_END = 0x0B;
// The encoder uses this id for both the header and the string. The decoder accepts another root id
// as long as the string record repeats it.
constexpr std::int32_t ROOT_ID = 1;
constexpr std::int32_t HEADER_ID = -1;
constexpr std::int32_t MAJOR_VERSION = 1;
constexpr std::int32_t MINOR_VERSION = 0;
// A 32-bit length needs at most five groups of seven bits.
constexpr int MAX_LENGTH_BYTES = 5;

void PutInt32(std::string& out, std::int32_t value) {
    // Working on unsigned bits and shifting puts the low byte first whatever the machine's byte
    // order: 1 becomes 01 00 00 00, and -1 becomes four FF bytes.
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((bits >> shift) & 0xFF));
}

// Writes seven bits per byte, lowest group first, with the top bit set when more follow. A length
// of 300 becomes AC 02, and 0 is still one byte.
void PutLength(std::string& out, std::uint32_t length) {
    while (length >= 0x80) {
        out.push_back(static_cast<char>((length & 0x7F) | 0x80));
        length >>= 7;
    }
    out.push_back(static_cast<char>(length));
}

// Walks the stream and remembers where the first fault is, so every message can name its byte.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes(bytes) {}

    // Returning false lets callers report and leave in one statement. The position is read at the
    // moment of the call, so pos must already point at the faulty byte.
    bool Fail(std::string what) {
        if (problem.empty())
            problem = fmt::format("{} at byte {}", what, pos);
        return false;
    }
    bool Byte(std::uint8_t& value, const char* inside) {
        if (pos >= bytes.size())
            return Fail(fmt::format("stream ends inside the {}", inside));
        value = static_cast<std::uint8_t>(bytes[pos++]);
        return true;
    }
    bool Int32(std::int32_t& value, const char* inside) {
        // The subtraction cannot wrap, because pos moves forward only after a bounds check and so
        // never passes the size.
        if (bytes.size() - pos < 4)
            return Fail(fmt::format("stream ends inside the {}", inside));
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i)
            bits |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[pos + i])) << (8 * i);
        pos += 4;
        value = static_cast<std::int32_t>(bits);
        return true;
    }
    // Inverse of PutLength, limited to 31 bits: four groups give 28 and the fifth may add three. A
    // fifth byte above 07, or one with its top bit set, is therefore refused.
    bool Length(std::uint32_t& length) {
        const std::size_t start = pos;
        length = 0;
        for (int i = 0; i < MAX_LENGTH_BYTES; ++i) {
            std::uint8_t b = 0;
            if (!Byte(b, "string length"))
                return false;
            length |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
            if (!(b & 0x80)) {
                // The fifth group may only carry the top bits of a positive 32-bit value.
                if (i == MAX_LENGTH_BYTES - 1 && b > 0x07)
                    break;
                return true;
            }
        }
        // Back to the first length byte, so that the message names where the length starts and not
        // where reading gave up.
        pos = start;
        return Fail("string length does not fit a 32-bit integer");
    }

    std::string_view bytes;
    std::size_t pos = 0;
    std::string problem;
};

bool ReadHeader(Reader& in, std::int32_t& rootId) {
    std::uint8_t type = 0;
    if (!in.Byte(type, "stream header"))
        return false;
    if (type != SERIALIZED_STREAM_HEADER) {
        // Byte has already moved past the type, so step back to report the type's own offset.
        --in.pos;
        return in.Fail("not an NRBF stream header");
    }
    std::int32_t headerId = 0, major = 0, minor = 0;
    if (!in.Int32(rootId, "stream header") || !in.Int32(headerId, "stream header"))
        return false;
    // Both numbers are read before they are judged, so the offset of the version is kept for the
    // message.
    const std::size_t versionAt = in.pos;
    if (!in.Int32(major, "stream header") || !in.Int32(minor, "stream header"))
        return false;
    if (major != MAJOR_VERSION || minor != MINOR_VERSION) {
        in.pos = versionAt;
        return in.Fail(fmt::format("unsupported NRBF version {}.{}", major, minor));
    }
    return true;
}

bool ReadString(Reader& in, std::int32_t rootId, std::string& text) {
    std::uint8_t type = 0;
    if (!in.Byte(type, "string record"))
        return false;
    if (type != BINARY_OBJECT_STRING) {
        --in.pos;
        return in.Fail("not an NRBF string record");
    }
    std::int32_t objectId = 0;
    const std::size_t idAt = in.pos;
    if (!in.Int32(objectId, "string record"))
        return false;
    if (objectId != rootId) {
        in.pos = idAt;
        return in.Fail(fmt::format("string record has object id {}, not the root id {}", objectId, rootId));
    }
    std::uint32_t length = 0;
    if (!in.Length(length))
        return false;
    // This must come before substr, which would quietly return a shorter view when the length is
    // too large.
    if (in.bytes.size() - in.pos < length)
        return in.Fail(fmt::format("string of {} bytes runs past the end of the stream", length));
    const std::string_view value = in.bytes.substr(in.pos, length);
    if (const std::size_t bad = FindInvalidUtf8(value); bad != std::string_view::npos) {
        // The checker's index counts from the start of the string, so adding it gives the offset
        // within the whole stream.
        in.pos += bad;
        return in.Fail("string is not valid UTF-8");
    }
    in.pos += length;
    text = std::string(value);
    return true;
}

bool ReadEnd(Reader& in) {
    std::uint8_t type = 0;
    if (!in.Byte(type, "stream before its MessageEnd record"))
        return false;
    if (type != MESSAGE_END) {
        --in.pos;
        return in.Fail(fmt::format("expected the MessageEnd record, found 0x{:02X}", type));
    }
    // The end marker has to be the last byte; a valid string followed by extra bytes is rejected.
    if (in.pos != in.bytes.size())
        return in.Fail("unexpected data after the MessageEnd record");
    return true;
}

// Length of the UTF-8 sequence that starts with a lead byte, 0 for a byte that cannot lead.
int SequenceLength(std::uint8_t lead) {
    if (lead < 0x80)
        return 1;
    // 80 to BF can only continue a sequence, and C0 and C1 could only start overlong two-byte
    // forms, so they fall through to 0, as do F5 and above.
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}
} // namespace

std::string EncodeNrbfString(std::string_view utf8) {
    // The same upper limit that Length accepts, so a longer text could not be read back.
    if (utf8.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw std::length_error("text too long for a serialized string");
    std::string out;
    // Room for the parts around the text: 17 header bytes, 5 for the record type and id, at most 5
    // for the length and 1 for the end marker.
    out.reserve(utf8.size() + 28);
    out.push_back(static_cast<char>(SERIALIZED_STREAM_HEADER));
    PutInt32(out, ROOT_ID);
    PutInt32(out, HEADER_ID);
    PutInt32(out, MAJOR_VERSION);
    PutInt32(out, MINOR_VERSION);
    out.push_back(static_cast<char>(BINARY_OBJECT_STRING));
    PutInt32(out, ROOT_ID);
    PutLength(out, static_cast<std::uint32_t>(utf8.size()));
    out.append(utf8);
    out.push_back(static_cast<char>(MESSAGE_END));
    return out;
}

NrbfDecoded DecodeNrbfString(std::string_view bytes) {
    Reader in(bytes);
    std::int32_t rootId = 0;
    std::string text;
    NrbfDecoded result;
    // The text is handed over only after all three stages pass, so a string followed by a bad
    // ending is not returned.
    if (ReadHeader(in, rootId) && ReadString(in, rootId, text) && ReadEnd(in))
        result.text = std::move(text);
    result.problem = in.problem;
    // On success this equals the stream's size; on failure it is the position named in the
    // message.
    result.offset = in.pos;
    return result;
}

std::size_t FindInvalidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        const int length = SequenceLength(lead);
        // A sequence cut off by the end of the text is reported at its lead byte, as are the other
        // faults below. This check also keeps the loop that follows within bounds.
        if (length == 0 || text.size() - i < static_cast<std::size_t>(length))
            return i;
        for (int k = 1; k < length; ++k)
            if ((static_cast<std::uint8_t>(text[i + k]) & 0xC0) != 0x80)
                return i;
        // These forms have well-formed continuation bytes, so only the second byte gives them
        // away: E0 80 80 is overlong, and ED A0 80 would be the surrogate U+D800.
        const auto second = static_cast<std::uint8_t>(length > 1 ? text[i + 1] : 0);
        // Overlong three- and four-byte forms, UTF-16 surrogates and code points past U+10FFFF.
        if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
            (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F))
            return i;
        i += length;
    }
    return std::string_view::npos;
}

} // namespace sprinkles
