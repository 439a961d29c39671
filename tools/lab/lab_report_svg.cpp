// curve.svg: the measured curve of a set of levels drawn over the designed band.

#include "lab_report.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace sprinkles {

namespace {

// Pixels. The margins around the plot hold the text: title and legend above, level numbers below,
// the two scales at the sides.
constexpr double LEFT = 70, RIGHT = 70, TOP = 60, PLOT_HEIGHT = 320, BOTTOM = 60, MIN_PLOT_WIDTH = 640;

// Goes through the source text once, so the ampersand of an inserted entity is not escaped again.
std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Turns list positions and values into picture coordinates. CurveSvg must set both fields before
// anything is drawn, as the bands, axes, lines and dots share them.
struct Frame {
    double step = 10;
    double maxMovesLeft = 1;

    // The centre of the level's slot, by its place in the list and not its level number. With a
    // step of 10, the first is at 75 and the second at 85.
    double X(std::size_t k) const { return LEFT + step * (static_cast<double>(k) + 0.5); }
    // SVG's y grows downwards, hence the 1 - rate: a rate of 1 lies at 60, 0.75 at 140 and 0 at
    // 380.
    double RateY(double rate) const { return TOP + PLOT_HEIGHT * (1 - rate); }
    double MovesY(double moves) const { return TOP + PLOT_HEIGHT * (1 - moves / maxMovesLeft); }
};

std::string Axes(const Frame& f, const std::vector<LevelSummary>& levels, double width) {
    const std::size_t count = levels.size();
    const double right = width - RIGHT;
    std::string svg;
    // Both scales share the five grid lines. With a maximum of 20 moves, the line at y = 300 reads
    // 25% on the left and 5 on the right.
    for (int tick = 0; tick <= 4; ++tick) {
        const double rate = tick / 4.0;
        const double y = f.RateY(rate);
        svg += fmt::format(R"~(<line x1="{:.1f}" y1="{:.1f}" x2="{:.1f}" y2="{:.1f}" stroke="#ddd"/>)~"
                           R"~(<text x="{:.1f}" y="{:.1f}" text-anchor="end" class="axis">{:.0f}%</text>)~"
                           R"~(<text x="{:.1f}" y="{:.1f}" class="axis">{:.0f}</text>)~"
                           "\n",
                           LEFT, y, right, y, LEFT - 6, y + 4, rate * 100, right + 6, y + 4,
                           f.maxMovesLeft * rate);
    }
    // Up to 20 levels are all labelled; a longer list gets the first and every tenth by position,
    // so that the numbers don't run into each other. Levels 1 to 100 show 1, 10, 20 and so on.
    for (std::size_t k = 0; k < count; ++k)
        if (count <= 20 || (k + 1) % 10 == 0 || k == 0)
            svg += fmt::format(R"~(<text x="{:.1f}" y="{:.1f}" text-anchor="middle" class="axis">{}</text>)~"
                               "\n",
                               f.X(k), TOP + PLOT_HEIGHT + 16, levels[k].level);
    svg += fmt::format(
        R"~(<rect x="{:.1f}" y="{:.1f}" width="{:.1f}" height="{:.1f}" fill="none" stroke="#888"/>)~"
        "\n",
        LEFT, TOP, right - LEFT, PLOT_HEIGHT);
    // Each side title turns around its own anchor point, so the rotation repeats the text's x and
    // y; change them together or the title swings away.
    svg += fmt::format(
        R"~(<text x="{:.1f}" y="{:.1f}" text-anchor="middle" class="axis">level</text>)~"
        R"~(<text x="16" y="{:.1f}" transform="rotate(-90 16 {:.1f})" text-anchor="middle" class="axis">win rate</text>)~"
        R"~(<text x="{:.1f}" y="{:.1f}" transform="rotate(90 {:.1f} {:.1f})" text-anchor="middle" class="axis">moves left at a win</text>)~"
        "\n",
        (LEFT + right) / 2, TOP + PLOT_HEIGHT + 36, TOP + PLOT_HEIGHT / 2, TOP + PLOT_HEIGHT / 2, width - 16,
        TOP + PLOT_HEIGHT / 2, width - 16, TOP + PLOT_HEIGHT / 2);
    return svg;
}

// The colours and dash pattern repeat those CurveSvg draws with, so change both together. The
// offsets are fixed; the minimum plot width leaves room for the row even with few levels.
std::string Legend() {
    const double x = LEFT;
    return fmt::format(
        R"~(<text x="{:.1f}" y="22" class="title">The bot's win rate and moves left per level</text>)~"
        R"~(<rect x="{:.1f}" y="34" width="14" height="10" fill="#cde8c8"/><text x="{:.1f}" y="43" class="axis">designed band</text>)~"
        R"~(<line x1="{:.1f}" y1="39" x2="{:.1f}" y2="39" stroke="#2a6fdb" stroke-width="2"/><text x="{:.1f}" y="43" class="axis">win rate</text>)~"
        R"~(<line x1="{:.1f}" y1="39" x2="{:.1f}" y2="39" stroke="#e08a1e" stroke-width="2" stroke-dasharray="4 3"/><text x="{:.1f}" y="43" class="axis">moves left at a win</text>)~"
        R"~(<circle cx="{:.1f}" cy="39" r="5" fill="#d62828"/><text x="{:.1f}" y="43" class="axis">outside the band</text>)~"
        "\n",
        x, x, x + 18, x + 110, x + 134, x + 140, x + 210, x + 234, x + 240, x + 375, x + 385);
}

} // namespace

std::string CurveSvg(const std::vector<LevelSummary>& levels) {
    Frame f;
    // At least 1, so an empty list still gives a valid step and an empty chart.
    const double count = static_cast<double>(std::max<std::size_t>(levels.size(), 1));
    // Aims at 40 pixels a level, within a plot 640 to 1000 wide: 10 levels get 64 each, 20 get 40
    // and 100 get 10.
    f.step = std::max(MIN_PLOT_WIDTH / count, std::min(40.0, 1000.0 / count));
    for (const LevelSummary& s : levels)
        f.maxMovesLeft = std::max(f.maxMovesLeft, s.movesLeftAtWin);
    // Rounds the scale up to a multiple of 5, so 12.3 becomes 15. It is never 0, which MovesY
    // divides by.
    f.maxMovesLeft = std::max(5.0, 5.0 * std::ceil(f.maxMovesLeft / 5.0));
    const double width = LEFT + RIGHT + f.step * count;
    const double height = TOP + PLOT_HEIGHT + BOTTOM;
    // The doubled braces in the style rules are fmt's escape for single ones.
    std::string svg =
        fmt::format(R"~(<svg xmlns="http://www.w3.org/2000/svg" width="{:.0f}" height="{:.0f}" )~"
                    R"~(viewBox="0 0 {:.0f} {:.0f}" font-family="sans-serif">)~"
                    "\n<style>.axis{{font-size:11px;fill:#444}}.title{{font-size:14px;font-weight:bold}}"
                    "</style>\n<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n",
                    width, height, width, height);
    // Painted first, since SVG puts later shapes on top. Each rectangle spans a full step and
    // meets its neighbour. Its top is the high rate: for medium, 0.92 to 0.5 gives y = 85.6 and a
    // height of 134.4.
    for (std::size_t k = 0; k < levels.size(); ++k) {
        const DesignedBand& band = levels[k].band;
        svg += fmt::format(R"~(<rect x="{:.1f}" y="{:.1f}" width="{:.1f}" height="{:.1f}" fill="#cde8c8"/>)~"
                           "\n",
                           f.X(k) - f.step / 2, f.RateY(band.highWinRate), f.step,
                           f.RateY(band.lowWinRate) - f.RateY(band.highWinRate));
    }
    svg += Axes(f, levels, width) + Legend();
    std::string rate, left;
    // A level without wins has a mean of 0 moves left, so its dashed line drops to the bottom.
    for (std::size_t k = 0; k < levels.size(); ++k) {
        rate += fmt::format("{:.1f},{:.1f} ", f.X(k), f.RateY(levels[k].WinRate()));
        left += fmt::format("{:.1f},{:.1f} ", f.X(k), f.MovesY(levels[k].movesLeftAtWin));
    }
    // The win rate comes second so that it stays on top where the lines cross.
    svg += fmt::format(
        R"~(<polyline points="{}" fill="none" stroke="#e08a1e" stroke-width="1.5" stroke-dasharray="4 3"/>)~"
        "\n"
        R"~(<polyline points="{}" fill="none" stroke="#2a6fdb" stroke-width="2"/>)~"
        "\n",
        left, rate);
    // The dots go over the lines. FlagOf decides here as in LevelsCsv, so chart and table mark the
    // same levels.
    for (std::size_t k = 0; k < levels.size(); ++k) {
        const LevelSummary& s = levels[k];
        const std::string flag = FlagOf(s);
        // The title element is what a viewer shows on hover, such as "level 14: won 3 of 50, 2.0
        // moves left, hard, too hard".
        svg += fmt::format(
            R"~(<circle cx="{:.1f}" cy="{:.1f}" r="{}" fill="{}"><title>level {}: won {} of {}, )~"
            R"~({:.1f} moves left, {}{}</title></circle>)~"
            "\n",
            f.X(k), f.RateY(s.WinRate()), flag.empty() ? 3 : 5, flag.empty() ? "#2a6fdb" : "#d62828", s.level,
            s.wins, s.runs, s.movesLeftAtWin, s.band.difficulty, flag.empty() ? "" : Escape(", " + flag));
    }
    return svg + "</svg>\n";
}

} // namespace sprinkles
