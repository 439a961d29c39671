// The rules the soak checks on a quiet board: each one breaks on the fault it is there to catch.

#include "support/board_fixture.hpp"

#include "board/board_invariants.hpp"

#include <functional>

namespace sprinkles::testing {
namespace {

class InvariantsTest : public BoardFixture {};

TEST_F(InvariantsTest, AQuietBoardHoldsAndEachFaultIsNamed) {
    struct Case {
        const char* name;
        // Each fault edits a freshly built board directly and never undoes it, because the loop
        // replaces the board before the next case.
        std::function<void(Board&)> fault;
        const char* says;
    };
    const Case cases[] = {
        {"a counter left up", [](Board& b) { b.droppingItems = 1; }, "droppingItems is 1 on a quiet board"},
        {"a piece off its cell", [](Board& b) { b.GetNode(1, 1)->item->Object().localPosition.y += 0.5f; },
         "cell (1, 1): its piece rests at"},
        {"a piece owned by another cell", [](Board& b) { b.GetNode(0, 0)->item->node = b.GetNode(0, 1); },
         "cell (0, 0): its piece names another cell as its own"},
        {"a piece no cell owns", [](Board& b) { b.GetNode(0, 2)->item = Ref<Item>(); },
         "stands outside the board: no cell owns it"},
        {"moves below zero", [](Board& b) { b.moveLeft = -1; }, "the move count is -1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case has no board to remove; later ones drop the board the previous fault
        // damaged.
        if (board)
            engine->scene.Destroy(&board->Object());
        engine.Frame();
        Build({"b g r", "g r b", "r b g"});
        // The untouched board must report nothing, or the text checked below could come from the
        // layout instead of the fault.
        EXPECT_EQ(QuietBoardProblems(*board), std::vector<std::string>{});
        c.fault(*board);
        const auto problems = QuietBoardProblems(*board);
        // Stops here on an empty list, since problems[0] below would read past its end.
        ASSERT_FALSE(problems.empty());
        // A substring of the first problem is enough, so figures such as the resting position may
        // follow it.
        EXPECT_NE(problems[0].find(c.says), std::string::npos) << ::testing::PrintToString(problems);
    }
}

} // namespace
} // namespace sprinkles::testing
