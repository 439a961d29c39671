/*
 * Runs three text-fitting functions over small tables of inputs and expected results, with no
 * engine or scene needed. Each loop streams the input text into a failed check, so the row at
 * fault can be told from the test output.
 */
#include "ui/text_lines.hpp"

#include <gtest/gtest.h>

namespace sprinkles {
namespace {

// With a limit of 9, "one two" takes 7 characters and adding " three" would make 13, so the line
// breaks; "three four" would be 10 and breaks too. Runs of spaces collapse to one.
TEST(WrapText, BreaksBetweenWordsAndKeepsALongWordWhole) {
    const struct {
        std::string text;
        std::size_t length;
        std::string wrapped;
    } cases[] = {
        {"", 10, ""},
        {"short", 10, "short"},
        {"one two three four", 9, "one two\nthree\nfour"},
        {"a donut.dat.damaged-20260101-120000 b", 12, "a\ndonut.dat.damaged-20260101-120000\nb"},
        {"  spaced   out  ", 20, "spaced out"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WrapText(c.text, c.length), c.wrapped) << c.text;
}

// The 41-character text has its middle near 20; the space at index 19 is nearer than the one at
// 26. The second line then has 21 characters, so the limit of 20 decides whether to split, not how
// long a half may be.
TEST(SplitInTwoLines, BreaksALongTextAtTheSpaceNearestItsMiddle) {
    using Lines = std::pair<std::string, std::string>;
    const struct {
        std::string text;
        std::size_t oneLine;
        Lines lines;
    } cases[] = {
        {"fits on one line", 20, {"fits on one line", ""}},
        {"collect twelve blue donuts and four stars", 20, {"collect twelve blue", "donuts and four stars"}},
        {"aa bbbbbbbbbbbbbbbbbb c", 10, {"aa", "bbbbbbbbbbbbbbbbbb c"}},
        {"nospacesatallinthistext", 10, {"nospacesatallinthistext", ""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitInTwoLines(c.text, c.oneLine), c.lines) << c.text;
}

// The longest line sets the size, not the whole text: 22 characters against a limit of 11 give 26
// * 11 / 22 = 13.
TEST(FitFontSize, ShrinksOnlyForALineLongerThanTheLimit) {
    const struct {
        std::string text;
        float size;
    } cases[] = {
        {"", 26},
        {"exactly ten", 26},            // at the limit of 11 characters
        {"twenty-two characters!", 13}, // twice the limit: half the size
        {"short\ntwenty-two characters!\nshort", 13},
        {"twenty-two characters!\n", 13},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(FitFontSize(c.text, 26, 11), c.size) << c.text;
}

} // namespace
} // namespace sprinkles
