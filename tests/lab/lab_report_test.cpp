// "sprinkles-lab report": how a level's runs are judged against the designed band, and what the
// CSV and the SVG carry for them.
#include "lab_report.hpp"

#include <gtest/gtest.h>

namespace sprinkles {
namespace {

// Mind the order of the arguments: autoplay seconds come before the score. Record(WON, 4, 3, 6,
// 3000) is a win with 4 moves left, 3 stars, 6 seconds and 3000 points.
RunRecord Record(BotResult::Outcome outcome, int movesLeft = 0, int stars = 0, float autoplay = 0,
                 int score = 0) {
    RunRecord r;
    r.result.score = score;
    r.result.outcome = outcome;
    r.result.movesLeft = movesLeft;
    r.result.stars = stars;
    r.result.autoplaySeconds = autoplay;
    return r;
}

// The wins are identical, so their average moves left is simply the argument; losses carry zeros.
std::vector<RunRecord> Runs(int wins, int losses, int movesLeft = 2) {
    std::vector<RunRecord> runs;
    for (int k = 0; k < wins; ++k)
        runs.push_back(Record(BotResult::Outcome::WON, movesLeft, 2, 4));
    for (int k = 0; k < losses; ++k)
        runs.push_back(Record(BotResult::Outcome::LOST));
    return runs;
}

// Here moves is what the level grants, against which the moves left in the runs are weighed. An
// empty flag means the level passes.
struct FlagCase {
    const char* what;
    int level;
    int moves;
    std::vector<RunRecord> runs;
    std::string flag;
};

TEST(LabReport, FlagsLevelsOutsideTheirBand) {
    // Five wins and five losses pass on level 14 below, so the one added run alone must cause the
    // flag.
    std::vector<RunRecord> withStuck = Runs(5, 5);
    withStuck.push_back(Record(BotResult::Outcome::STUCK));
    // The rows come in contrasts. The same even result is too hard on level 2 but fine on level
    // 14. On level 11, winning with 10 of 20 moves left is trivial while 3 of 20 passes, yet level
    // 1 may be won with 12 to spare.
    const FlagCase cases[] = {
        {"an easy first level always won", 1, 20, Runs(10, 0, 12), ""},
        {"a first level the bot loses half the time", 2, 20, Runs(5, 5), "too hard"},
        {"a level the bot never wins", 50, 25, Runs(0, 10), "never won"},
        {"a hard level won every time", 14, 25, Runs(10, 0, 3), "too easy"},
        {"an easy level won every time with most moves to spare", 11, 20, Runs(10, 0, 10), "trivial"},
        {"an easy level won every time with a few moves to spare", 11, 20, Runs(10, 0, 3), ""},
        {"a hard level inside its band", 14, 25, Runs(5, 5), ""},
        {"a run that never ended", 14, 25, withStuck, "stuck"},
        {"a designer's file with any result", 999, 25, Runs(1, 9), ""},
    };
    for (const FlagCase& c : cases)
        EXPECT_EQ(FlagOf(SummariseLevel(c.level, "x.json", c.moves, c.runs)), c.flag) << c.what;
}

TEST(LabReport, SummaryCountsOnlyWinsForMovesStarsAndAutoplay) {
    // The wins are out of order, so a median taken without sorting would be wrong: the scores
    // 3000, 1000, 2000 must give 2000. Counting the loss would move it to 2500, and the average
    // moves left from 2 to 1.5.
    std::vector<RunRecord> runs = {
        Record(BotResult::Outcome::WON, 4, 3, 6, 3000), Record(BotResult::Outcome::WON, 2, 1, 2, 1000),
        Record(BotResult::Outcome::WON, 0, 1, 0, 2000), Record(BotResult::Outcome::LOST, 0, 0, 0, 9000)};
    // One count sits on a win and the other on the loss, because these two totals cover runs of
    // both outcomes.
    runs[0].result.reshuffles = 2;
    runs[3].result.boostersUsed = 1;
    const LevelSummary s = SummariseLevel(30, "30.json", 22, runs);
    EXPECT_EQ(s.wins, 3);
    EXPECT_EQ(s.losses, 1);
    EXPECT_DOUBLE_EQ(s.WinRate(), 0.75);
    EXPECT_DOUBLE_EQ(s.movesLeftAtWin, 2);
    EXPECT_NEAR(s.starsAtWin, 5.0 / 3, 1e-9);
    // The index is the number of stars: two wins had one star and one win had three.
    EXPECT_EQ(s.starCounts[1], 2);
    EXPECT_EQ(s.starCounts[3], 1);
    EXPECT_DOUBLE_EQ(s.medianAutoplaySeconds, 2);
    // The lost run's high score does not count.
    EXPECT_DOUBLE_EQ(s.medianScoreAtWin, 2000);
    EXPECT_DOUBLE_EQ(s.highScoreAtWin, 3000);
    EXPECT_EQ(s.reshuffles, 2);
    EXPECT_EQ(s.boostersUsed, 1);
}

TEST(LabReport, TheCurveRisesInASawtooth) {
    // The first ten are the easiest; every later block of ten holds a relief after a hard level
    // and ends no easier than it began.
    for (int level = 1; level <= 10; ++level)
        EXPECT_EQ(DesignedBandOf(level).difficulty, "intro") << level;
    for (int block = 10; block < 100; block += 10) {
        bool reliefAfterHard = false;
        // Starts at the second level of the block, as each level is compared with the one before.
        // A higher lowest win rate means an easier level, so a rise is the relief.
        for (int level = block + 2; level <= block + 10; ++level)
            reliefAfterHard |= DesignedBandOf(level).lowWinRate > DesignedBandOf(level - 1).lowWinRate;
        EXPECT_TRUE(reliefAfterHard) << "levels " << block + 1 << "-" << block + 10;
        // The comparison looks reversed because a lower win rate means a harder level.
        EXPECT_LE(DesignedBandOf(block + 10).lowWinRate, DesignedBandOf(block + 1).lowWinRate) << block;
    }
    // A level outside the curve has a lower limit of 0, so no result can fall below it; the
    // designer's file in the flag test passes for that reason.
    EXPECT_EQ(DesignedBandOf(999).lowWinRate, 0);
}

TEST(LabReport, CsvAndSvgShowEveryLevelAndMarkTheFlaggedOnes) {
    const std::vector<LevelSummary> levels = {SummariseLevel(1, "1.json", 20, Runs(10, 0, 12)),
                                              SummariseLevel(2, "2.json", 20, Runs(0, 10))};
    const std::string csv = LevelsCsv(levels);
    // One header line and two levels.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 3);
    EXPECT_NE(csv.find("1,1.json,20,10,10,0,0,1.000,12.00"), std::string::npos) << csv;
    // The comma before and the line break after pin the flag to the last column.
    EXPECT_NE(csv.find(",never won\n"), std::string::npos) << csv;

    const std::string svg = CurveSvg(levels);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(svg.rfind("<svg", 0), 0u);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
    // One band behind each level, and the level never won drawn in red.
    std::size_t bands = 0;
    // Moving on by one character keeps the search from finding the same band again.
    for (std::size_t at = svg.find("fill=\"#cde8c8\"/>"); at != std::string::npos;
         at = svg.find("fill=\"#cde8c8\"/>", at + 1))
        ++bands;
    EXPECT_EQ(bands, 3u); // two levels and the legend
    // The colour and the title are searched as one string, which ties the red to this level's own
    // mark.
    EXPECT_NE(svg.find("fill=\"#d62828\"><title>level 2: won 0 of 10"), std::string::npos);
    EXPECT_EQ(svg.find("fill=\"#d62828\"><title>level 1:"), std::string::npos);
}

} // namespace
} // namespace sprinkles
