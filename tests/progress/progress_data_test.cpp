/*
 * Tests the player's progress record, its JSON form and the save bytes around it. Document builds
 * a complete save text in which a test can swap the statistics, the opened level or the coins, and
 * ReadJson returns an empty string on success or a description of the problem. The tests cover
 * defaults, merging of level results, the order of keys, and refusal of bad input without partial
 * changes. The last one goes through EncodeNrbfString and DecodeSaveFile, so it meets faults of
 * the stream as well as of the JSON.
 */
#include "progress/nrbf.hpp"
#include "progress/progress_data.hpp"
#include "progress/save_file.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace sprinkles {
namespace {

// A save document with every key; a test replaces the piece it is about.
std::string Document(const std::string& statistics = "[]", const std::string& openedLevel = "4",
                     const std::string& coin = "120") {
    // The arguments are pasted in as raw JSON, so a test can pass null or a quoted number as well
    // as a valid value. The eight boosters hold different numbers, which makes two swapped keys
    // show up in a comparison.
    return "{\"player_coin\":" + coin + ",\"opened_level\":" + openedLevel +
           ",\"single_breaker\":1,\"row_breaker\":2,\"column_breaker\":3,\"rainbow_breaker\":4,"
           "\"oven_breaker\":5,\"begin_five_moves\":6,\"begin_rainbow\":7,\"begin_bomb_breaker\":8,"
           "\"level_statistics\":" +
           statistics + "}";
}

TEST(ProgressData, WritesCompactJsonInFileOrder) {
    ProgressData data;
    ASSERT_EQ(data.ReadJson(Document()), "");
    data.RecordLevelResult(3, 900, 2);
    // Compared as text, not as parsed JSON, so the order of the keys and the absence of spaces are
    // checked too.
    EXPECT_EQ(data.ToJson().dump(), Document("[{\"level_number\":3,\"level_score\":900,\"level_star\":2}]"));
}

TEST(ProgressData, NewPlayerHasLevelOneOpenedAndNoRecords) {
    const ProgressData data;
    EXPECT_EQ(data.openedLevel, 1);
    EXPECT_EQ(data.playerCoin, 500);
    EXPECT_TRUE(data.levelStatistics.empty());
    // An empty list is still written out. Leaving the key away would produce a document that
    // ReadJson refuses.
    EXPECT_EQ(data.ToJson().at("level_statistics").dump(), "[]");
}

TEST(ProgressData, OpenedLevelBelowTwoReadsAsOne) {
    for (const auto& [text, expected] :
         std::vector<std::pair<std::string, int>>{{"0", 1}, {"-7", 1}, {"1", 1}, {"2", 2}, {"57", 57}}) {
        SCOPED_TRACE(text);
        ProgressData data;
        ASSERT_EQ(data.ReadJson(Document("[]", text)), "");
        // Values below 1 are raised to 1 without an error, so -7 is a readable document and not a
        // rejected one.
        EXPECT_EQ(data.openedLevel, expected);
    }
}

TEST(ProgressData, KeepsTheBestScoreAndStarsIndependently) {
    struct Case {
        const char* name;
        int score, star;
        int expectedScore, expectedStar;
    };
    const std::vector<Case> cases = {
        {"lower score, more stars", 500, 3, 1000, 3},
        {"higher score, fewer stars", 1500, 1, 1500, 2},
        {"both better", 2000, 3, 2000, 3},
        {"both worse", 10, 0, 1000, 2},
        {"equal", 1000, 2, 1000, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgressData data;
        data.RecordLevelResult(4, 1000, 2);
        // Score and stars are each kept at their own maximum. After 1000 points with 2 stars, a
        // result of 1500 with 1 star leaves 1500 and 2, a pair that no single game reached.
        data.RecordLevelResult(4, c.score, c.star);
        ASSERT_EQ(data.levelStatistics.size(), 1u) << "the same level never gets a second record";
        EXPECT_EQ(data.GetLevelScore(4), c.expectedScore);
        EXPECT_EQ(data.GetLevelStar(4), c.expectedStar);
    }
}

TEST(ProgressData, LevelsWithoutARecordGiveZero) {
    ProgressData data;
    data.RecordLevelResult(2, 700, 1);
    // A missing record and a stored zero look the same to the caller of these getters.
    EXPECT_EQ(data.GetLevelStar(3), 0);
    EXPECT_EQ(data.GetLevelScore(3), 0);
    EXPECT_EQ(data.GetLevelStar(2), 1);
}

TEST(ProgressData, RecordsReadFromAFileKeepTheirMemberOrder) {
    ProgressData data;
    ASSERT_EQ(data.ReadJson(Document("[{\"level_star\":1,\"level_number\":9,\"level_score\":40}]")), "");
    // Updates the record in place, keeping the order in which its members were read. A new record
    // is written with number, score and star, so rebuilding this one would change the text.
    data.RecordLevelResult(9, 60, 3);
    EXPECT_EQ(data.ToJson().at("level_statistics").dump(),
              "[{\"level_star\":3,\"level_number\":9,\"level_score\":60}]");
}

TEST(ProgressData, ReadingAppendsToTheRecordsAlreadyHeld) {
    ProgressData data;
    data.RecordLevelResult(1, 10, 1);
    // The records read are added to those already held. A caller who wants the file's records
    // alone must read into an object without any.
    ASSERT_EQ(data.ReadJson(Document("[{\"level_number\":2,\"level_score\":20,\"level_star\":2}]")), "");
    ASSERT_EQ(data.levelStatistics.size(), 2u);
    EXPECT_EQ(data.GetLevelScore(1), 10);
    EXPECT_EQ(data.GetLevelScore(2), 20);
}

TEST(ProgressData, ThirtyTwoBitExtremesRoundTripThroughTheFileBytes) {
    ProgressData written;
    written.playerCoin = INT_MAX;
    // Booster stocks are not raised to a minimum as the opened level is: even the lowest int must
    // come back unchanged.
    written.singleBreaker = INT_MIN;
    written.RecordLevelResult(100, INT_MAX, 3);
    ProgressData read;
    // Passes through both layers, JSON text inside save bytes, into a fresh object, so no earlier
    // records mix with those read.
    ASSERT_EQ(DecodeSaveFile(EncodeSaveFile(written.ToJson().dump()), read), "");
    EXPECT_EQ(read.ToJson(), written.ToJson());
}

TEST(ProgressData, RejectsDocumentsItCannotTrustAndChangesNothing) {
    const std::string record = "{\"level_number\":1,\"level_score\":5,\"level_star\":1}";
    struct Case {
        std::string text;
        std::string problem;
    };
    // The integer limits are tested one step outside the range: 2147483648 is INT_MAX + 1, and
    // -2147483649 is INT_MIN - 1. Level records are counted from 1 in the messages, so the 3 after
    // one good record is record 2.
    const std::vector<Case> cases = {
        {"{\"player_coin\":1", "not valid JSON: "},
        {"[1,2]", "the JSON document is not an object"},
        {"{}", "key \"player_coin\" is missing"},
        {Document().replace(Document().find(",\"row_breaker\":2"), 16, ""), "key \"row_breaker\" is missing"},
        {Document("[]", "4", "\"120\""), "\"player_coin\" is not a 32-bit integer: \"120\""},
        {Document("[]", "4", "12.5"), "\"player_coin\" is not a 32-bit integer: 12.5"},
        {Document("[]", "4", "2147483648"), "\"player_coin\" is not a 32-bit integer: 2147483648"},
        {Document("[]", "4", "-2147483649"), "\"player_coin\" is not a 32-bit integer: -2147483649"},
        {Document("[]", "null"), "\"opened_level\" is not a 32-bit integer: null"},
        {Document("[]", "true"), "\"opened_level\" is not a 32-bit integer: true"},
        {"{\"player_coin\":1,\"opened_level\":1,\"single_breaker\":1,\"row_breaker\":1,\"column_breaker\":1,"
         "\"rainbow_breaker\":1,\"oven_breaker\":1,\"begin_five_moves\":1,\"begin_rainbow\":1,"
         "\"begin_bomb_breaker\":1}",
         "key \"level_statistics\" is missing"},
        {Document("{}"), "\"level_statistics\" is not a list: {}"},
        {Document("[" + record + ",3]"), "level record 2 is not an object: 3"},
        {Document("[{\"level_number\":1,\"level_score\":\"5\",\"level_star\":1}]"),
         "level record 1: \"level_score\" is not a 32-bit integer: \"5\""},
        {Document("[{\"level_number\":1,\"level_score\":5}]"), "level record 1 lacks \"level_star\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ProgressData data;
        // Gives the object something to lose. Several cases carry a valid coin count of 120 before
        // the fault, so storing values while still checking would replace the default 500 and show
        // up in the comparison below.
        data.RecordLevelResult(1, 99, 3);
        const auto before = data.ToJson();
        const std::string problem = data.ReadJson(c.text);
        // Compares just the beginning, because after "not valid JSON: " comes further detail that
        // the test does not fix.
        EXPECT_EQ(problem.substr(0, c.problem.size()), c.problem);
        EXPECT_EQ(data.ToJson(), before);
    }
}

TEST(ProgressData, SaveBytesNameTheLayerThatFailed) {
    ProgressData data;
    EXPECT_EQ(DecodeSaveFile("garbage", data), "not an NRBF stream header at byte 0");
    // The stream is sound here, so the error comes from the JSON inside it. player_coin is
    // present, and the next key in file order is the first one reported missing.
    EXPECT_EQ(DecodeSaveFile(EncodeNrbfString("{\"player_coin\":3}"), data),
              "key \"opened_level\" is missing");
    // The same object is used after two failures, which must not keep a good file from loading.
    EXPECT_EQ(DecodeSaveFile(EncodeNrbfString(Document()), data), "");
    EXPECT_EQ(data.beginBombBreaker, 8);
}

} // namespace
} // namespace sprinkles
