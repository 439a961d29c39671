#pragma once

// Shared helpers of the destruction, blocker, explosion and target tests.

#include "support/board_fixture.hpp"

#include <concepts>
#include <string>
#include <vector>

namespace sprinkles::testing {

// Five rows of plain donuts in which no two neighbours share a colour.
inline const std::vector<std::string> PLAIN_5X5 = {
    "b g o p r", "g o p r y", "o p r y b", "p r y b g", "r y b g o",
};

class DestroyFixture : public BoardFixture {
protected:
    // Builds a board (the setup may set targets and markers) and makes every destroyed piece score
    // one wave's worth.
    template <class Setup>
    requires std::invocable<Setup&, LevelLoader&>
    void BuildBoard(const std::vector<std::string>& rows, Setup setup, const std::string& colors = "bgopry") {
        Build(rows, setup, colors);
        board->dropTime = 1;
    }
    void BuildBoard(const std::vector<std::string>& rows, const std::string& colors = "bgopry") {
        BuildBoard(
            rows, [](LevelLoader&) {}, colors);
    }

    // Runs frames until no destruction is under way (at least one frame); false on a time-out.
    bool RunUntilDestroyed(double seconds = 5) {
        const int frames = static_cast<int>(seconds * 60);
        for (int f = 0; f < frames; ++f) {
            engine.Frame();
            if (board->destroyingItems == 0)
                return true;
        }
        return false;
    }

    // Destroys the piece at a cell and waits until it and everything it set off are gone.
    void DestroyAt(int i, int j) {
        Item* piece = ItemAt(i, j);
        ASSERT_NE(piece, nullptr) << "no piece at " << i << "," << j;
        piece->Destroy(false);
        ASSERT_TRUE(RunUntilDestroyed());
    }

    // The board rows with the cells marked 'x' in `mask` emptied (mask rows are written without spaces).
    static std::vector<std::string> Without(const std::vector<std::string>& rows,
                                            const std::vector<std::string>& mask) {
        std::vector<std::string> result;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto cells = SplitCells(rows[i]);
            std::string line;
            for (std::size_t j = 0; j < cells.size(); ++j)
                line += (j ? " " : "") + (mask[i][j] == 'x' ? std::string(".") : cells[j]);
            result.push_back(line);
        }
        return result;
    }

    // Live objects with a name (effects, stripes, flying copies).
    int CountNamed(const std::string& name) const {
        int n = 0;
        for (const SceneObject* root : engine.engine->scene.Roots())
            n += CountIn(*root, name);
        return n;
    }

private:
    static int CountIn(const SceneObject& object, const std::string& name) {
        int n = object.Alive() && object.ActiveInHierarchy() && object.name == name ? 1 : 0;
        for (const SceneObject* child : object.Children())
            n += CountIn(*child, name);
        return n;
    }
};

} // namespace sprinkles::testing
