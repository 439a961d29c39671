#pragma once

// Shared helpers of the match, swap, combination and type-change tests.

#include "support/board_fixture.hpp"
#include "ui/help.hpp"

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace sprinkles::testing {

// Rows with every "." cell filled from a pattern of green, orange, purple and yellow that forms no
// line, so that blue (and any piece written in) stands out alone.
inline std::vector<std::string> Fill(const std::vector<std::string>& rows) {
    const std::string background = "gopy";
    std::vector<std::string> filled;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto cells = SplitCells(rows[i]);
        std::string line;
        for (std::size_t j = 0; j < cells.size(); ++j) {
            const std::string code = cells[j] == "." ? std::string(1, background[(i + 2 * j) % 4]) : cells[j];
            line += (j ? " " : "") + code;
        }
        filled.push_back(line);
    }
    return filled;
}

// A square board of `size` rows of "." cells, with codes put in at cells.
inline std::vector<std::string> Blank(int size,
                                      const std::vector<std::pair<std::pair<int, int>, std::string>>& put) {
    std::vector<std::vector<std::string>> cells(
        static_cast<std::size_t>(size), std::vector<std::string>(static_cast<std::size_t>(size), "."));
    for (const auto& [at, code] : put)
        cells[static_cast<std::size_t>(at.first)][static_cast<std::size_t>(at.second)] = code;
    std::vector<std::string> rows;
    for (const auto& row : cells) {
        std::string line;
        for (std::size_t j = 0; j < row.size(); ++j)
            line += (j ? " " : "") + row[j];
        rows.push_back(line);
    }
    return rows;
}

class MatchFixture : public BoardFixture {
protected:
    // Builds a board with a target no move meets (no cages stand anywhere), so that a turn ends
    // by waiting for the next swap rather than playing out the level.
    void BuildBoard(const std::vector<std::string>& rows, const std::string& colors = "bgopry") {
        Build(
            rows,
            [](LevelLoader& l) {
                l.target1Type = TARGET_TYPE::CAGE;
                l.target1Amount = 99;
            },
            colors);
    }

    // Builds a board whose "." cells get the background pattern; refills use `colors`.
    void BuildFilled(const std::vector<std::string>& rows, const std::string& colors = "gopy") {
        BuildBoard(Fill(rows), colors);
    }

    // Runs frames until a condition holds (at most `seconds`); false on a time-out.
    bool RunUntil(const std::function<bool()>& done, double seconds = 10) {
        const int frames = static_cast<int>(seconds * 60);
        for (int f = 0; f < frames; ++f) {
            if (done())
                return true;
            engine.Frame();
        }
        return done();
    }

    // Starts a swipe of the piece at (i, j) toward (di, dj) the way the touch routing does, and
    // hands the pointer travel to the piece.
    void Drag(int i, int j, int di, int dj) {
        Item* piece = ItemAt(i, j);
        ASSERT_NE(piece, nullptr) << "no piece at " << i << "," << j;
        piece->drag = true;
        // The travel is start minus now: a swipe to the right has a negative x, a swipe down a positive y.
        piece->SwapDirection({-0.5f * static_cast<float>(dj), 0.5f * static_cast<float>(di), 0});
    }

    // Drags and runs until the swap and everything it started has settled.
    void SwapAndSettle(int i, int j, int di, int dj) {
        Drag(i, j, di, dj);
        ASSERT_TRUE(Settle()) << "the board did not settle after the swap";
    }

    // Every live piece, held weakly, with the cell it stood on.
    struct Snapshot {
        std::vector<std::pair<std::pair<int, int>, Ref<Item>>> pieces;
    };
    Snapshot Take() const {
        Snapshot shot;
        const LevelLoader& l = *LevelLoader::instance;
        for (int i = 0; i < l.row; ++i)
            for (int j = 0; j < l.column; ++j)
                if (Item* piece = ItemAt(i, j))
                    shot.pieces.push_back({{i, j}, piece});
        return shot;
    }

    // Rows of the snapshot's cells: "x" where the piece that stood there is gone, "." elsewhere.
    std::vector<std::string> Cleared(const Snapshot& shot) const {
        const LevelLoader& l = *LevelLoader::instance;
        std::vector<std::string> rows(static_cast<std::size_t>(l.row),
                                      std::string(static_cast<std::size_t>(l.column), '.'));
        for (const auto& [at, piece] : shot.pieces)
            if (!piece)
                rows[static_cast<std::size_t>(at.first)][static_cast<std::size_t>(at.second)] = 'x';
        return rows;
    }

    // Runs until destruction has started and ended again: the pieces a move hit are gone, and
    // nothing has fallen yet into their cells' place in the snapshot's eyes.
    bool RunUntilDestructionEnds(double seconds = 10) {
        if (!RunUntil([&] { return board->destroyingItems > 0; }, seconds))
            return false;
        return RunUntil([&] { return board->destroyingItems == 0; }, seconds);
    }

    // Creates the tutorial controller at a step of a level.
    void StartTutorial(int level, int step) {
        LevelLoader::instance->level = level;
        Help* help = engine->scene.Create("Help")->AddComponent<Help>();
        help->help = true;
        help->step = step;
    }
};

} // namespace sprinkles::testing
