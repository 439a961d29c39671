/*
 * Runs two float readers over the same character ranges, std::from_chars as the reference and
 * FloatFromCharsByStrtof as the one under test. They must agree on success, on the value and on
 * where reading stopped. Overflow is tested for the strtof reader alone.
 */
#include "platform/number_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace sprinkles {
namespace {

// When `ok` is false, `value` and `used` are not looked at.
struct FloatCase {
    std::string text;
    bool ok;
    float value;
    // Characters read.
    std::size_t used;
};

class FloatReaders : public ::testing::TestWithParam<FloatCase> {};

// The strtof reader (the browser build's) agrees with std::from_chars on what the game reads.
TEST_P(FloatReaders, StrtofReadsWhatFromCharsReads) {
    const FloatCase& c = GetParam();
    const char* first = c.text.data();
    const char* last = first + c.text.size();
    // No case expects -7, so a reader that reports success without storing a number is caught.
    float standard = -7, portable = -7;
    const auto a = std::from_chars(first, last, standard);
    const auto b = FloatFromCharsByStrtof(first, last, portable);
    EXPECT_EQ(a.ec == std::errc(), c.ok) << c.text;
    EXPECT_EQ(b.ec == std::errc(), c.ok) << c.text;
    if (!c.ok)
        return;
    EXPECT_FLOAT_EQ(standard, c.value) << c.text;
    EXPECT_FLOAT_EQ(portable, c.value) << c.text;
    EXPECT_EQ(static_cast<std::size_t>(a.ptr - first), c.used) << c.text;
    EXPECT_EQ(static_cast<std::size_t>(b.ptr - first), c.used) << c.text;
}

// "+1" and " 1" are the telling rows: strtof itself accepts a plus sign and leading space while
// from_chars does not, so the reader has to turn them away. "-0.25px" must stop after 5
// characters, at the p.
INSTANTIATE_TEST_SUITE_P(Texts, FloatReaders,
                         ::testing::Values(FloatCase{"12.5", true, 12.5f, 4},
                                           FloatCase{"-0.25px", true, -0.25f, 5},
                                           FloatCase{"3 4", true, 3.f, 1}, FloatCase{"1e3", true, 1000.f, 3},
                                           FloatCase{".5", true, 0.5f, 2}, FloatCase{"", false, 0, 0},
                                           FloatCase{"+1", false, 0, 0}, FloatCase{" 1", false, 0, 0},
                                           FloatCase{"abc", false, 0, 0}, FloatCase{"-", false, 0, 0}));

// On overflow strtof returns an infinite value, so the reader must check for that before it writes
// to `value`.
TEST(FloatReaders, AnOutOfRangeNumberIsRefusedAndLeavesTheValue) {
    const std::string text = "1e999";
    float value = 4;
    const auto result = FloatFromCharsByStrtof(text.data(), text.data() + text.size(), value);
    EXPECT_EQ(result.ec, std::errc::result_out_of_range);
    EXPECT_EQ(value, 4.f);
}

} // namespace
} // namespace sprinkles
