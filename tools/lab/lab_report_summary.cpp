// The designed difficulty curve and what a level's runs come to against it.

#include "lab_report.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <numeric>

namespace sprinkles {

namespace {

// One letter per level from 1: Intro, Easy, Medium, Hard, Very hard. After the first ten each
// block of ten rises in a sawtooth (a harder level, then relief) and ends on its hardest level;
// levels that teach something stay easy.
constexpr std::string_view CURVE = "IIIIIIIIII"
                                   "EEEHEEHMHH"
                                   "EMMHEMHMHV"
                                   "EMMHEMHMHV"
                                   "EMMHEMHMHV"
                                   "EMHHEMHHHV"
                                   "EMHHEMHHHV"
                                   "EMHHEEHHHV"
                                   "EMHHMMHHVV"
                                   "MMHHMHHVHV";

// The order must follow LETTERS in DesignedBandOf, whose letter position is the index here.
// Neighbouring bands overlap, so a win rate of 0.8 fits both easy and medium.
constexpr DesignedBand BANDS[] = {{"intro", 0.85, 1.0},
                                  {"easy", 0.75, 1.0},
                                  {"medium", 0.5, 0.92},
                                  {"hard", 0.3, 0.75},
                                  {"very hard", 0.15, 0.55}};

// A level after the first ten is trivial when the bot always wins with this share of its moves left.
constexpr double TRIVIAL_MOVES_LEFT = 0.35;

// An empty list gives 0 instead of a division by zero, so a level without wins gets plain zeros.
// The start value 0.0 keeps the sum in floating point; an int 0 would cut off the fraction at each
// step.
double Mean(const std::vector<double>& values) {
    return values.empty()
               ? 0
               : std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

// The value below which the share q of the values lie (nearest rank).
double Quantile(std::vector<double> values, double q) {
    // Must come first: size() - 1 is unsigned and would wrap around on an empty list.
    if (values.empty())
        return 0;
    // Sorts the function's own copy, so the caller's list keeps its order.
    std::sort(values.begin(), values.end());
    // Adding 0.5 before the cut rounds to the nearest index. With 10 values, q = 0.9 gives 8.6 and
    // picks index 8, while q = 0.5 gives 5.0 and picks index 5, the upper of the two middle
    // values.
    return values[static_cast<std::size_t>(q * static_cast<double>(values.size() - 1) + 0.5)];
}

} // namespace

DesignedBand DesignedBandOf(int level) {
    // Each level takes its letter by position, so a lost or extra letter would shift the levels
    // after it.
    static_assert(CURVE.size() == 100);
    // With a band from 0 to 1, FlagOf can't call such a level too hard or too easy.
    if (level < 1 || level > static_cast<int>(CURVE.size()))
        return {"any", 0.0, 1.0};
    constexpr std::string_view LETTERS = "IEMHV";
    // Level 20 reads CURVE[19], an H, which is at position 3 in LETTERS and so gives the hard
    // band, 0.3 to 0.75. A new letter needs an entry in both LETTERS and BANDS, or the index runs
    // out of the table.
    return BANDS[LETTERS.find(CURVE[static_cast<std::size_t>(level - 1)])];
}

LevelSummary SummariseLevel(int level, const std::string& file, int moves,
                            const std::vector<RunRecord>& runs) {
    LevelSummary s;
    s.level = level;
    s.file = file;
    s.moves = moves;
    s.runs = static_cast<int>(runs.size());
    s.band = DesignedBandOf(level);
    // Filled by wins only, so each ends up with s.wins entries and lost runs don't pull the
    // averages down.
    std::vector<double> left, stars, scores, autoplay;
    for (const RunRecord& r : runs) {
        // Reshuffles and boosters are totals over all runs, whatever their outcome.
        s.reshuffles += r.result.reshuffles;
        s.boostersUsed += r.result.boostersUsed;
        switch (r.result.outcome) {
        case BotResult::Outcome::WON:
            ++s.wins;
            left.push_back(r.result.movesLeft);
            stars.push_back(r.result.stars);
            scores.push_back(r.result.score);
            autoplay.push_back(r.result.autoplaySeconds);
            // The clamp keeps the index inside the four counters; the mean above uses the stars as
            // reported.
            ++s.starCounts[std::clamp(r.result.stars, 0, 3)];
            break;
        case BotResult::Outcome::LOST:
            ++s.losses;
            break;
        // Whatever is neither won nor lost lands here, so wins, losses and stuck add up to runs.
        default:
            ++s.stuck;
        }
    }
    s.movesLeftAtWin = Mean(left);
    s.starsAtWin = Mean(stars);
    s.medianScoreAtWin = Quantile(scores, 0.5);
    s.highScoreAtWin = Quantile(scores, 0.9);
    s.autoplaySeconds = Mean(autoplay);
    s.medianAutoplaySeconds = Quantile(autoplay, 0.5);
    return s;
}

// The first test that matches names the flag, so a single stuck run hides what the win rate would
// say.
std::string FlagOf(const LevelSummary& s) {
    if (s.stuck > 0)
        return "stuck";
    // Tested before the band, since a rate of 0 would otherwise read as "too hard".
    if (s.runs > 0 && s.wins == 0)
        return "never won";
    const double rate = s.WinRate();
    // Both limits belong to the band: a rate exactly on one is inside.
    if (rate < s.band.lowWinRate)
        return "too hard";
    if (rate > s.band.highWinRate)
        return "too easy";
    // Winning every run passes the test above only where the band reaches 1.0, so a medium or
    // harder level never gets here with a full score. With 20 moves, a mean of 8 left is trivial
    // and 6 is not. The check on moves stops 0 >= 0 from counting.
    if (s.level > 10 && s.wins == s.runs && s.moves > 0 && s.movesLeftAtWin >= TRIVIAL_MOVES_LEFT * s.moves)
        return "trivial";
    return "";
}

std::string LevelsCsv(const std::vector<LevelSummary>& levels) {
    // The names must stay in step with the format's fields and arguments below; nothing checks
    // that a value sits under its own heading.
    std::string csv = "level,file,moves,runs,wins,losses,stuck,win_rate,moves_left_at_win,stars_at_win,"
                      "stars_0,stars_1,stars_2,stars_3,median_score_at_win,high_score_at_win,autoplay_"
                      "seconds,median_autoplay_seconds,"
                      "reshuffles,boosters_used,difficulty,band_low,band_high,flag\n";
    for (const LevelSummary& s : levels)
        csv += fmt::format("{},{},{},{},{},{},{},{:.3f},{:.2f},{:.2f},{},{},{},{},{:.0f},{:.0f},{:.2f},{:.2f}"
                           ",{},{},{},{:.2f},"
                           "{:.2f},{}\n",
                           s.level, s.file, s.moves, s.runs, s.wins, s.losses, s.stuck, s.WinRate(),
                           s.movesLeftAtWin, s.starsAtWin, s.starCounts[0], s.starCounts[1], s.starCounts[2],
                           s.starCounts[3], s.medianScoreAtWin, s.highScoreAtWin, s.autoplaySeconds,
                           s.medianAutoplaySeconds, s.reshuffles, s.boostersUsed, s.band.difficulty,
                           s.band.lowWinRate, s.band.highWinRate, FlagOf(s));
    return csv;
}

} // namespace sprinkles
