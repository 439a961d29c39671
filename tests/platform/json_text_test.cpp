/*
 * Pins down what ParseJsonText promises: an empty result when the text parsed, otherwise a problem
 * with a kind, a message and a byte offset. The first test walks the nesting limit from both
 * sides, and the second feeds in texts that the JSON library itself rejects.
 */
#include "platform/json_text.hpp"

#include <gtest/gtest.h>

namespace sprinkles {
namespace {

// Nested(3) gives "[[[]]]". The brackets balance, so depth is the only ground for refusing it.
std::string Nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST(JsonText, NestingIsRefusedJustPastTheLimitAndBracketsInTextDoNotCount) {
    nlohmann::json doc;
    EXPECT_FALSE(ParseJsonText(Nested(MAX_JSON_DEPTH), doc));
    const auto deep = ParseJsonText(Nested(MAX_JSON_DEPTH + 1), doc);
    ASSERT_TRUE(deep);
    EXPECT_EQ(deep->kind, JsonTextProblem::TOO_DEEP);
    // The text starts with its opening brackets, so the first one over the limit sits at
    // zero-based offset MAX_JSON_DEPTH.
    EXPECT_EQ(deep->byte, static_cast<std::size_t>(MAX_JSON_DEPTH));
    // Brackets inside strings, also after an escaped quote, are text.
    const std::string quoted = "{\"a\":\"\\\"" + std::string(500, '[') + "\"}";
    EXPECT_FALSE(ParseJsonText(quoted, doc));
    // The escaped quote counts as one character, and 500 brackets follow it.
    EXPECT_EQ(doc["a"].get<std::string>().size(), 501u);
}

TEST(JsonText, EveryLibraryFailureComesBackAsAProblem) {
    struct Case {
        const char* text;
        JsonTextProblem::Kind kind;
        const char* says;
    };
    const Case cases[] = {
        {"{\"coins\": 1e400}", JsonTextProblem::OUT_OF_RANGE, "1e400"},
        {"-1e999", JsonTextProblem::OUT_OF_RANGE, "1e999"},
        {"{\"coins\": 12", JsonTextProblem::MALFORMED, "parse error"},
        {"", JsonTextProblem::MALFORMED, "parse error"},
        {"\"\xC3\"", JsonTextProblem::MALFORMED, "UTF-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Starting from 5 rather than null makes a document that was cleared or half filled show
        // up below.
        nlohmann::ordered_json doc = 5;
        const auto problem = ParseJsonText(c.text, doc);
        ASSERT_TRUE(problem);
        EXPECT_EQ(problem->kind, c.kind);
        EXPECT_NE(problem->message.find(c.says), std::string::npos) << problem->message;
        EXPECT_EQ(problem->message.find("[json.exception"), std::string::npos) << problem->message;
        EXPECT_EQ(doc, 5) << "a failed parse leaves the document alone";
    }
}

} // namespace
} // namespace sprinkles
