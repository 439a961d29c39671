// The shipped levels 1-6 agree with their tutorials: on the board each level really deals, every
// swap a step shows is accepted and makes a match (it is not undone), and every other swap is
// refused while the step shows. The steps run in order on one board, so a later step is checked on
// the board the earlier taught moves and their cascades left behind.

#include "support/headless_engine.hpp"

#include "board/board.hpp"
#include "board/item.hpp"
#include "board/node.hpp"
#include "core/configure.hpp"
#include "level/level_loader.hpp"
#include "platform/components.hpp"
#include "ui/help.hpp"

#include <string>
#include <vector>

namespace sprinkles::testing {
namespace {

// One drag a step accepts: the piece on a node dragged one way.
struct TaughtDrag {
    int node;
    SWAP_DIRECTION direction;
};

// What a taught move leaves behind: the special piece it teaches, on a node (none when `node` < 0).
struct Leaves {
    int node = -1;
    bool (*kind)(int type) = nullptr;
    const char* what = "";
};

// A step of a level that accepts only its two drags.
struct TaughtStep {
    int step;
    TaughtDrag drags[2];
    Leaves leaves{};
};

bool IsStriped(int type) {
    return ItemKind::IsColumnBreaker(type) || ItemKind::IsRowBreaker(type);
}
bool IsBomb(int type) {
    return ItemKind::IsBombBreaker(type);
}
bool IsRainbow(int type) {
    return type == ITEM_TYPE::DONUT_RAINBOW;
}

struct TutorialLevel {
    int level;
    int columns;
    std::vector<TaughtStep> steps;
    // Deals tried; level 3's refills cascade beside its taught pieces, so it gets many.
    std::uint64_t deals = 6;
};

constexpr auto DOWN = SWAP_DIRECTION::BOTTOM, UP = SWAP_DIRECTION::TOP, RIGHT = SWAP_DIRECTION::RIGHT,
               LEFT = SWAP_DIRECTION::LEFT;

const TutorialLevel LEVELS[] = {
    {1, 9, {{2, {{5, DOWN}, {14, UP}}}}},
    {2, 7, {{1, {{10, DOWN}, {17, UP}}, {17, IsStriped, "a striped donut"}}, {2, {{19, DOWN}, {26, UP}}}}},
    {3,
     8,
     {{1, {{14, DOWN}, {22, UP}}, {38, IsBomb, "a bomb, fallen to the next taught node"}},
      {2, {{38, DOWN}, {46, UP}}},
      {3, {{18, DOWN}, {26, UP}}, {26, IsRainbow, "a rainbow"}},
      {4, {{26, DOWN}, {34, UP}}}},
     250},
    {4, 8, {{1, {{36, RIGHT}, {37, LEFT}}}, {2, {{52, RIGHT}, {53, LEFT}}}}},
    {5, 8, {{1, {{42, RIGHT}, {43, LEFT}}}}},
    {6, 8, {{1, {{45, RIGHT}, {46, LEFT}}}}},
};

// The pointer travel that makes a piece choose a direction (travel is start minus now).
Vec3 TravelFor(SWAP_DIRECTION direction) {
    switch (direction) {
    case SWAP_DIRECTION::LEFT:
        return {0.4f, 0, 0};
    case SWAP_DIRECTION::RIGHT:
        return {-0.4f, 0, 0};
    case SWAP_DIRECTION::BOTTOM:
        return {0, 0.4f, 0};
    case SWAP_DIRECTION::TOP:
        return {0, -0.4f, 0};
    default:
        return {};
    }
}

const SWAP_DIRECTION ALL_DIRECTIONS[] = {UP, RIGHT, DOWN, LEFT};

// A level's real board, dealt from its file with a seed, and the tutorial controller's step.
class TutorialBoard {
public:
    TutorialBoard(int level, std::uint64_t seed)
        : engine(FreshTempDir("tutorial-level-" + std::to_string(level) + "-" + std::to_string(seed)), seed) {
        SceneService& scene = engine->scene;
        scene.Create("Configure")->AddComponent<Configure>();
        // Idle hints reshuffle or point; neither may change the board between steps.
        Configure::instance->showHint = false;
        scene.Create("LevelLoader")->AddComponent<LevelLoader>();
        Camera* camera = scene.Create("Main Camera")->AddComponent<Camera>();
        camera->orthographicSize = 6.4f;
        help = scene.Create("Help")->AddComponent<Help>();
        LevelLoader::instance->level = level;
        loaded = LevelLoader::instance->LoadLevel(false);
        Board* created = scene.Create("Board")->AddComponent<Board>();
        created->runStartSequence = false;
        board = created;
        created->moveLeft = LevelLoader::instance->moves;
        created->target1Left = LevelLoader::instance->target1Amount;
        created->target2Left = LevelLoader::instance->target2Amount;
        created->target3Left = LevelLoader::instance->target3Amount;
        created->target4Left = LevelLoader::instance->target4Amount;
        created->GenerateBoard();
        created->GenerateNoMatches();
        created->state = GAME_STATE::WAITING_USER_SWAP;
        engine.Frame();
    }

    Item* PieceOn(int order) const {
        const int columns = LevelLoader::instance->column;
        Node* node = board->GetNode(order / columns, order % columns);
        return node ? node->item.Get() : nullptr;
    }

    // Starts a drag on a piece and reports whether the board began the exchange.
    bool TryDrag(Item& piece, SWAP_DIRECTION direction) {
        piece.drag = true;
        piece.SwapDirection(TravelFor(direction));
        const bool started = engine->tweens.Count(&piece.Object()) > 0;
        if (!started)
            piece.drag = false;
        return started;
    }

    // Runs frames until the board waits for a swap again with nothing in flight, or the level is won.
    bool Settle() {
        for (int f = 0; f < 60 * 40; ++f) {
            engine.Frame();
            if (board->Idle() && board->state == GAME_STATE::WAITING_USER_SWAP && !board->lockSwap)
                return true;
            if (board->IsLevelCompleted())
                return true;
        }
        return false;
    }

    HeadlessEngine engine;
    Ref<Help> help;
    Ref<Board> board;
    bool loaded = false;
};

bool IsTaught(const TaughtStep& step, int node, SWAP_DIRECTION direction) {
    for (const TaughtDrag& drag : step.drags)
        if (drag.node == node && drag.direction == direction)
            return true;
    return false;
}

// Every drag of every movable piece except the two taught ones; none may start an exchange.
void ExpectOnlyTheTaughtDragsStart(TutorialBoard& t, const TaughtStep& step, const std::string& where) {
    const int cells = LevelLoader::instance->row * LevelLoader::instance->column;
    for (int order = 0; order < cells; ++order) {
        Item* piece = t.PieceOn(order);
        if (!piece || !piece->Movable())
            continue;
        for (SWAP_DIRECTION direction : ALL_DIRECTIONS) {
            if (IsTaught(step, order, direction))
                continue;
            EXPECT_FALSE(t.TryDrag(*piece, direction))
                << where << ": the drag of node " << order << " toward " << direction << " was accepted";
        }
    }
}

class TutorialLevels : public ::testing::TestWithParam<TutorialLevel> {};

TEST_P(TutorialLevels, EachStepAcceptsOnlyItsSwapAndTheSwapMatches) {
    const TutorialLevel& level = GetParam();
    // The two taught drags of a step take turns over the deals; the later steps run on the board the
    // earlier ones left. The pieces around every taught move are fixed but the refills are not, so the
    // level keeps the cascades of one lesson away from the pieces of the next (level 3's holes).
    for (std::uint64_t seed = 1; seed <= level.deals; ++seed)
        for (int which = 0; which < 2; ++which) {
            if (level.deals > 6 && which != static_cast<int>(seed % 2))
                continue;
            TutorialBoard t(level.level, seed);
            ASSERT_TRUE(t.loaded) << "level " << level.level;
            ASSERT_EQ(LevelLoader::instance->column, level.columns)
                << "the taught node numbers need this width";
            for (const TaughtStep& step : level.steps) {
                const std::string where = "level " + std::to_string(level.level) + " step " +
                                          std::to_string(step.step) + " seed " + std::to_string(seed);
                t.help->step = step.step;
                ExpectOnlyTheTaughtDragsStart(t, step, where);

                const TaughtDrag& drag = step.drags[which];
                Item* piece = t.PieceOn(drag.node);
                ASSERT_NE(piece, nullptr) << where;
                const int movesBefore = t.board->moveLeft;
                ASSERT_TRUE(t.TryDrag(*piece, drag.direction)) << where << ": the taught drag was refused";
                ASSERT_TRUE(t.Settle()) << where;
                EXPECT_LT(t.board->moveLeft, movesBefore)
                    << where << ": the taught swap of node " << drag.node << " made no match";
                if (step.leaves.node >= 0) {
                    const Item* left = t.PieceOn(step.leaves.node);
                    EXPECT_TRUE(left && step.leaves.kind(left->type))
                        << where << ": node " << step.leaves.node << " should hold " << step.leaves.what;
                }
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Levels, TutorialLevels, ::testing::ValuesIn(LEVELS),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

} // namespace
} // namespace sprinkles::testing
