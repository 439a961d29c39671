#pragma once

#include "lab_sim.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace sprinkles {

// The win rate the design asks of the lab's bot on one level: its difficulty and the band.
struct DesignedBand {
    std::string_view difficulty;
    double lowWinRate = 0;
    double highWinRate = 1;
};

// The designed difficulty of a level of the shipped progression (levels 1 to 100); other numbers
// (the debug board, a designer's file) get the widest band.
DesignedBand DesignedBandOf(int level);

// What the runs of one level came to: one row of levels.csv and one point of curve.svg.
struct LevelSummary {
    int level = 0;
    std::string file;
    int moves = 0;
    int runs = 0;
    int wins = 0;
    int losses = 0;
    int stuck = 0;
    // Mean moves left when the targets were met, over the wins.
    double movesLeftAtWin = 0;
    // Mean stars over the wins, and how many wins earned 0, 1, 2 and 3 stars.
    double starsAtWin = 0;
    int starCounts[4] = {0, 0, 0, 0};
    // Median and 90th percentile of the score over the wins: where the star scores belong.
    double medianScoreAtWin = 0;
    double highScoreAtWin = 0;
    // Mean and median seconds of pre-win autoplay over the wins.
    double autoplaySeconds = 0;
    double medianAutoplaySeconds = 0;
    int reshuffles = 0;
    int boostersUsed = 0;
    DesignedBand band;

    double WinRate() const { return runs > 0 ? static_cast<double>(wins) / runs : 0; }
};

// Sums up the runs of one level against its designed band.
LevelSummary SummariseLevel(int level, const std::string& file, int moves,
                            const std::vector<RunRecord>& runs);

// Why a level falls outside its design ("never won", "too hard", "too easy", "trivial", "stuck"),
// or empty when it is inside.
std::string FlagOf(const LevelSummary& level);

// levels.csv: a header and one row per level, in the order given.
std::string LevelsCsv(const std::vector<LevelSummary>& levels);

// curve.svg: win rate and mean moves left per level over the designed band, flagged levels marked.
std::string CurveSvg(const std::vector<LevelSummary>& levels);

// Runs "sprinkles-lab report FILE... --runs N --seed S --jobs J --out DIR [--boosters]"; returns
// the exit code.
int RunReportCommand(const std::vector<std::string>& args);

} // namespace sprinkles
