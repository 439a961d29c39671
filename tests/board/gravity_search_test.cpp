// The diagonal source search: the same answers as the plain recursive rule, at a cost that grows
// with the number of cells rather than with three to the power of the board's height.

#include "support/board_fixture.hpp"

#include <random>

namespace sprinkles::testing {
namespace {

class SourceSearchTest : public BoardFixture {};

bool OpenGap(const Node* node) {
    return node && !node->item && node->CanGoThrough();
}

bool HoldsMovable(const Node* node) {
    return node && node->item && node->item->Movable();
}

// The rule as written, without memory: straight up, then up-left, then up-right.
Node* PlainSource(const Node* node) {
    if (Node* top = node->TopNeighbor(); OpenGap(top))
        if (Node* source = PlainSource(top))
            return source;
    if (Node* topLeft = node->TopLeftNeighbor()) {
        if (OpenGap(topLeft)) {
            if (Node* source = PlainSource(topLeft))
                return source;
        } else if (HoldsMovable(topLeft)) {
            return topLeft;
        }
    }
    if (Node* topRight = node->TopRightNeighbor()) {
        if (OpenGap(topRight))
            return PlainSource(topRight);
        if (HoldsMovable(topRight))
            return topRight;
    }
    return nullptr;
}

std::vector<Vec3> PlainPath(Board& board, const Node* node) {
    std::vector<Vec3> path{board.NodeLocalPosition(node->i, node->j)};
    auto follow = [&](const Node* via) {
        const auto rest = PlainPath(board, via);
        path.insert(path.end(), rest.begin(), rest.end());
    };
    if (Node* top = node->TopNeighbor(); OpenGap(top) && PlainSource(top)) {
        follow(top);
        return path;
    }
    if (Node* topLeft = node->TopLeftNeighbor()) {
        if (OpenGap(topLeft)) {
            if (PlainSource(topLeft)) {
                follow(topLeft);
                return path;
            }
        } else if (HoldsMovable(topLeft)) {
            return path;
        }
    }
    if (Node* topRight = node->TopRightNeighbor(); OpenGap(topRight) && PlainSource(topRight))
        follow(topRight);
    return path;
}

// A 7 x 7 board of empty cells, gaps, holes, chocolate, caged and free pieces, drawn from a seed.
std::vector<std::string> RandomRows(unsigned seed) {
    std::mt19937 draw(seed);
    const char* codes[] = {".", ".", ".", "~", "~", "#", "c1", "b", "g", "r/c", "o"};
    std::vector<std::string> rows;
    for (int i = 0; i < 7; ++i) {
        std::string row;
        for (int j = 0; j < 7; ++j)
            row += std::string(j ? " " : "") + codes[draw() % std::size(codes)];
        rows.push_back(row);
    }
    return rows;
}

TEST_F(SourceSearchTest, FindsTheSameSourceAndPathAsThePlainRuleOnManyBoards) {
    int sourcesFound = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        const auto rows = RandomRows(seed);
        Build(rows, "bgor");
        SCOPED_TRACE(::testing::PrintToString(rows));
        for (int i = 0; i < 7; ++i)
            for (int j = 0; j < 7; ++j) {
                const Node* node = NodeAt(i, j);
                if (!node || node->item || !node->CanStoreItem())
                    continue;
                Node* expected = PlainSource(node);
                EXPECT_EQ(node->GetSourceNode(), expected) << "cell " << i << "," << j;
                if (expected) {
                    EXPECT_EQ(node->GetMovePath(), PlainPath(*board, node)) << "cell " << i << "," << j;
                }
                sourcesFound += expected ? 1 : 0;
            }
        engine->scene.Destroy(&board->Object());
        engine.Frame();
    }
    EXPECT_GT(sourcesFound, 20) << "the boards exercise slides, not only dead ends";
}

TEST_F(SourceSearchTest, ATallNarrowBoardPlaysATurnWithinABudgetOfCells) {
    // Three columns of gaps under chocolate: every hole at the bottom looks up all 141 gaps and
    // finds nothing, which took three to the power of the height without memory.
    std::vector<std::string> rows{"c1 c1 c1"};
    rows.insert(rows.end(), 47, "~ ~ ~");
    rows.push_back("r g r");
    rows.push_back("b r b");
    Build(rows, "bgr");
    const long before = Node::SourceCellsSearched();
    Swipe(48, 1, 1, 0);
    // The level has no target, so the turn ends the level; everything has come to rest by then.
    engine.Run(5);
    ASSERT_TRUE(board->Idle());
    const long searched = Node::SourceCellsSearched() - before;
    EXPECT_GT(searched, 140) << "the holes were searched up to the top";
    // Each search looks at each of the 150 cells at most once; a turn runs a few dozen searches.
    EXPECT_LE(searched, 150 * 60) << searched;
    EXPECT_EQ(Pieces()[48], ". . .") << "nothing can reach the cleared row";
}

} // namespace
} // namespace sprinkles::testing
