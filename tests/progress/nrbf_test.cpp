/*
 * Tests writing one string as an NRBF stream, reading it back, and the UTF-8 check the text must
 * pass. A fixed stream for "abc" is the base: it is compared with the encoder's output, then cut
 * short, altered or extended to provoke errors. A failed decode leaves the text empty and gives a
 * problem message ending in a byte offset, and the tests compare those messages word for word. A
 * change of wording or of the reported offset therefore breaks them.
 */
#include "progress/nrbf.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sprinkles {
namespace {

// Takes plain ints so that values above 0x7F need no cast at each use. Building the string byte by
// byte also keeps zero bytes, at which a string made from a C literal would end.
std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values)
        out.push_back(static_cast<char>(v));
    return out;
}

// The stream of "abc" as a reference writer lays it out.
const std::string ABC =
    Bytes({0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00,
           0x00, 0x00, 0x00, 0x06, 0x01, 0x00, 0x00, 0x00, 0x03, 0x61, 0x62, 0x63, 0x0B});

TEST(Nrbf, EncodesAbcByteForByte) {
    EXPECT_EQ(EncodeNrbfString("abc"), ABC);
    // Decodes the fixed bytes and not the encoder's own output, so a mistake made the same way in
    // both directions cannot hide.
    const NrbfDecoded decoded = DecodeNrbfString(ABC);
    ASSERT_TRUE(decoded.text) << decoded.problem;
    EXPECT_EQ(*decoded.text, "abc");
}

TEST(Nrbf, LengthPrefixUsesSevenBitGroupsLowestFirst) {
    struct Case {
        std::size_t length;
        std::string prefix;
    };
    // The lengths sit on both sides of the points where the prefix grows by a byte. For 300, the
    // low seven bits are 44, stored with the high bit set as 0xAC because more follows; the
    // remaining 2 is stored as 0x02.
    const std::vector<Case> cases = {
        {0, Bytes({0x00})},
        {127, Bytes({0x7F})},
        {128, Bytes({0x80, 0x01})},
        {300, Bytes({0xAC, 0x02})},
        {16383, Bytes({0xFF, 0x7F})},
        {16384, Bytes({0x80, 0x80, 0x01})},
        {2'097'152, Bytes({0x80, 0x80, 0x80, 0x01})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string text(c.length, 'x');
        const std::string stream = EncodeNrbfString(text);
        // The prefix starts at byte 22 whatever the length. After it come the text and one closing
        // byte, so 300 characters make 22 + 2 + 300 + 1 = 325 bytes.
        EXPECT_EQ(stream.substr(22, c.prefix.size()), c.prefix);
        EXPECT_EQ(stream.size(), 22 + c.prefix.size() + c.length + 1);
        EXPECT_EQ(stream.back(), '\x0B');
        const NrbfDecoded decoded = DecodeNrbfString(stream);
        ASSERT_TRUE(decoded.text) << decoded.problem;
        EXPECT_EQ(*decoded.text, text);
    }
}

TEST(Nrbf, LengthCountsUtf8BytesNotCharacters) {
    const std::string text = "Cr\u00e8me br\u00fbl\u00e9e \u2014 \U0001F369";
    const std::string stream = EncodeNrbfString(text);
    // The three accented letters take two bytes each, the dash three, the emoji four and the other
    // eleven characters one: 24 in all. That is below 128, so the prefix is a single byte and the
    // text starts at byte 23.
    EXPECT_EQ(static_cast<unsigned char>(stream[22]), text.size());
    EXPECT_EQ(text.size(), 24u); // 17 characters
    EXPECT_EQ(stream.substr(23, text.size()), text);
    const NrbfDecoded decoded = DecodeNrbfString(stream);
    ASSERT_TRUE(decoded.text) << decoded.problem;
    EXPECT_EQ(*decoded.text, text);
}

TEST(Nrbf, EveryTruncationIsReportedAtTheEnd) {
    // Stops one short of the full size, since the whole stream is valid.
    for (std::size_t size = 0; size < ABC.size(); ++size) {
        SCOPED_TRACE(size);
        const NrbfDecoded decoded = DecodeNrbfString(std::string_view(ABC).substr(0, size));
        EXPECT_FALSE(decoded.text);
        EXPECT_NE(decoded.problem.find("at byte"), std::string::npos) << decoded.problem;
    }
    EXPECT_EQ(DecodeNrbfString("").problem, "stream ends inside the stream header at byte 0");
    // The offset names the start of the field that could not be read, not the place where the
    // bytes ran out: 20 bytes remain, but the report says 18.
    EXPECT_EQ(DecodeNrbfString(ABC.substr(0, 20)).problem, "stream ends inside the string record at byte 18");
    EXPECT_EQ(DecodeNrbfString(ABC.substr(0, 24)).problem,
              "string of 3 bytes runs past the end of the stream at byte 23");
    EXPECT_EQ(DecodeNrbfString(ABC.substr(0, 26)).problem,
              "stream ends inside the stream before its MessageEnd record at byte 26");
}

TEST(Nrbf, MalformedStreamsNameTheFaultAndItsByte) {
    struct Case {
        const char* name;
        std::size_t at;
        std::string replacement;
        std::string problem;
    };
    // Replacements keep the stream's size, so the other offsets stay valid. With the length
    // lowered to 2, the text ends after "ab" and the "c" at byte 25 is taken for the end record,
    // hence 0x63 in the message.
    const std::vector<Case> cases = {
        {"not a header", 0, Bytes({0x01}), "not an NRBF stream header at byte 0"},
        {"newer version", 9, Bytes({0x02}), "unsupported NRBF version 2.0 at byte 9"},
        {"object record instead of a string", 17, Bytes({0x04}), "not an NRBF string record at byte 17"},
        {"string is not the root", 18, Bytes({0x02}),
         "string record has object id 2, not the root id 1 at byte 18"},
        {"length too long", 22, Bytes({0x05}),
         "string of 5 bytes runs past the end of the stream at byte 23"},
        {"length too short", 22, Bytes({0x02}), "expected the MessageEnd record, found 0x63 at byte 25"},
        {"wrong end record", 26, Bytes({0x0C}), "expected the MessageEnd record, found 0x0C at byte 26"},
        {"not UTF-8", 24, Bytes({0xFF}), "string is not valid UTF-8 at byte 24"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string stream = ABC;
        stream.replace(c.at, c.replacement.size(), c.replacement);
        const NrbfDecoded decoded = DecodeNrbfString(stream);
        EXPECT_FALSE(decoded.text);
        EXPECT_EQ(decoded.problem, c.problem);
    }
}

TEST(Nrbf, RejectsTrailingBytesAndOversizedLengths) {
    EXPECT_EQ(DecodeNrbfString(ABC + "x").problem, "unexpected data after the MessageEnd record at byte 27");

    // Everything before the length prefix, so that a prefix of any size can be attached.
    const std::string head = ABC.substr(0, 22);
    for (const std::string& prefix :
         {Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}), Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x08})}) {
        // The first prefix still asks for more after five bytes. The second ends in time, but 8 in
        // its fifth group already stands for 2^31, one more than a signed 32-bit integer holds; 7
        // is the largest that fits. Both are reported at byte 22, where the prefix begins.
        const NrbfDecoded decoded = DecodeNrbfString(head + prefix + "abc\x0B");
        EXPECT_EQ(decoded.problem, "string length does not fit a 32-bit integer at byte 22");
    }
    // The largest 32-bit length decodes as a length, then is found to run past the end.
    EXPECT_EQ(DecodeNrbfString(head + Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x07}) + "abc\x0B").problem,
              "string of 2147483647 bytes runs past the end of the stream at byte 27");
}

TEST(Nrbf, Utf8CheckFindsTheFirstBadByte) {
    struct Case {
        std::string text;
        std::size_t bad;
    };
    // The value returned for valid text. Otherwise the result is the index where the faulty
    // sequence starts, even if a later byte breaks it: in the last case the second byte is wrong,
    // yet the answer is 0.
    const std::size_t ok = std::string_view::npos;
    const std::vector<Case> cases = {
        {"plain", ok},
        {"\u00e9\u20ac\U0010FFFF", ok},
        {"a\x80", 1},            // continuation byte without a lead
        {"ab\xC0\x80", 2},       // overlong two-byte form of NUL
        {"\xE0\x80\xAF", 0},     // overlong three-byte form
        {"x\xED\xA0\x80", 1},    // UTF-16 surrogate
        {"\xF4\x90\x80\x80", 0}, // past U+10FFFF
        {"ok\xE2\x82", 2},       // sequence cut short
        {"\xE2\x28\xA1", 0},     // bad continuation
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FindInvalidUtf8(c.text), c.bad);
    }
}

} // namespace
} // namespace sprinkles
