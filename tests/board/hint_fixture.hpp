#pragma once

// Shared helpers of the hint and reshuffle tests: a board with hints on and popups that are counted.

#include "support/board_fixture.hpp"

#include "board/board_bot.hpp"
#include "ui/play_hud.hpp"
#include "ui/popup_opener.hpp"

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace sprinkles::testing {

// Counts the popups the board asks for instead of building them.
class CountingHintOpener : public PopupOpener {
public:
    int opened = 0;
    void OpenPopup() override { ++opened; }
};

using Cell = std::pair<int, int>;

class HintFixture : public BoardFixture {
protected:
    CountingHintOpener* noMatchesOpener = nullptr;
    CountingHintOpener* loseOpener = nullptr;
    CountingHintOpener* winOpener = nullptr;

    // Builds a board with hints on after `hintDelay` seconds and a target far from met, so that
    // turns never end the level by themselves.
    void BuildHints(const std::vector<std::string>& rows, std::function<void(LevelLoader&)> setup = {},
                    const std::string& colors = "bgopry") {
        Build(
            rows,
            [&](LevelLoader& l) {
                l.target1Type = TARGET_TYPE::DONUT;
                l.target1Color = 4;
                l.target1Amount = 99;
                if (setup)
                    setup(l);
            },
            colors);
        Configure::instance->showHint = true;
        Configure::instance->hintDelay = 2;
        auto make = [&](const char* name) {
            return engine->scene.Create(name)->AddComponent<CountingHintOpener>();
        };
        PlayHud* hud = engine->scene.Create("HUD")->AddComponent<PlayHud>();
        board->screen = hud;
        hud->noMatchesPopup = noMatchesOpener = make("NoMatchesOpener");
        hud->losePopup = loseOpener = make("LoseOpener");
        hud->winPopup = winOpener = make("WinOpener");
    }

    // The cells of the current hint, in hint order.
    std::vector<Cell> HintCells() const {
        std::vector<Cell> cells;
        for (const Ref<Item>& piece : board->hintItems)
            if (piece && piece->node)
                cells.emplace_back(piece->node->i, piece->node->j);
        return cells;
    }
    static std::vector<Cell> Sorted(std::vector<Cell> cells) {
        std::sort(cells.begin(), cells.end());
        return cells;
    }

    // Cells whose piece is turned away from upright (a hint shake shows as a rotation).
    std::set<Cell> TiltedCells() const {
        std::set<Cell> cells;
        const LevelLoader& l = *LevelLoader::instance;
        for (int i = 0; i < l.row; ++i)
            for (int j = 0; j < l.column; ++j)
                if (const Item* piece = ItemAt(i, j); piece && piece->Object().localRotation != Vec3{})
                    cells.insert({i, j});
        return cells;
    }

    // Runs frames for `seconds`, collecting every cell that tilted on the way.
    std::set<Cell> TiltedDuring(double seconds) {
        std::set<Cell> seen;
        for (int f = 0; f < seconds * 60; ++f) {
            engine.Frame();
            for (const Cell& c : TiltedCells())
                seen.insert(c);
        }
        return seen;
    }

    // Every swap that would form a line or fire a combination (an independent count of moves).
    std::vector<BotMove> Moves() const { return BoardBot::CandidateMoves(*board); }

    // Runs frames until `done` holds, at most `seconds`.
    bool RunUntil(const std::function<bool()>& done, double seconds = 30) {
        for (int f = 0; f < seconds * 60; ++f) {
            if (done())
                return true;
            engine.Frame();
        }
        return done();
    }
};

} // namespace sprinkles::testing
