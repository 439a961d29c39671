// Special pieces going off: the areas they clear at the edges and corners, chains, visuals, and
// the colour and whole-board clears.

#include "board/destroy_fixture.hpp"
#include "platform/components.hpp"
#include "platform/log.hpp"

#include <algorithm>
#include <cmath>

namespace sprinkles::testing {
namespace {

class ExplodeTest : public DestroyFixture {
protected:
    // PLAIN_5X5 with one special piece put in at a cell.
    static std::vector<std::string> WithPiece(const std::string& code, int i, int j) {
        std::vector<std::string> rows = PLAIN_5X5;
        auto cells = SplitCells(rows[static_cast<std::size_t>(i)]);
        cells[static_cast<std::size_t>(j)] = code;
        std::string line;
        for (std::size_t k = 0; k < cells.size(); ++k)
            line += (k ? " " : "") + cells[k];
        rows[static_cast<std::size_t>(i)] = line;
        return rows;
    }

    int Alive(int color) const {
        int n = 0;
        for (Item* piece : board->GetListItems())
            n += piece && piece->color == color && !piece->destroying ? 1 : 0;
        return n;
    }
};

struct AreaCase {
    const char* name;
    const char* code;
    int i, j;
    BREAKER_EFFECT effect;
    std::vector<std::string> cleared;
};

using E = BREAKER_EFFECT;
const AreaCase AREAS[] = {
    {"ColumnAtLeftEdge", "b|", 0, 0, E::NORMAL, {"x....", "x....", "x....", "x....", "x...."}},
    {"ColumnAtRightEdge", "b|", 2, 4, E::NORMAL, {"....x", "....x", "....x", "....x", "....x"}},
    {"RowAtTop", "b-", 0, 2, E::NORMAL, {"xxxxx", ".....", ".....", ".....", "....."}},
    {"RowAtBottomCorner", "b-", 4, 4, E::NORMAL, {".....", ".....", ".....", ".....", "xxxxx"}},
    {"BombInCorner", "b*", 0, 0, E::NORMAL, {"xx...", "xx...", ".....", ".....", "....."}},
    {"BombAtRightEdge", "b*", 2, 4, E::NORMAL, {".....", "...xx", "...xx", "...xx", "....."}},
    {"BombInMiddle", "b*", 2, 2, E::NORMAL, {".....", ".xxx.", ".xxx.", ".xxx.", "....."}},
    {"XInTopLeftCorner", "bx", 0, 0, E::NORMAL, {"x....", ".x...", "..x..", "...x.", "....x"}},
    {"XInBottomLeftCorner", "bx", 4, 0, E::NORMAL, {"....x", "...x.", "..x..", ".x...", "x...."}},
    {"XInMiddle", "bx", 2, 2, E::NORMAL, {"x...x", ".x.x.", "..x..", ".x.x.", "x...x"}},
    {"XAtTopEdge", "bx", 0, 2, E::NORMAL, {"..x..", ".x.x.", "x...x", ".....", "....."}},
    {"BigColumnAtLeftEdge", "b|", 1, 0, E::BIG_COLUMN_BREAKER, {"xx...", "xx...", "xx...", "xx...", "xx..."}},
    {"BigColumnAtRightEdge",
     "b|",
     1,
     4,
     E::BIG_COLUMN_BREAKER,
     {"...xx", "...xx", "...xx", "...xx", "...xx"}},
    {"BigColumnInMiddle", "b|", 3, 2, E::BIG_COLUMN_BREAKER, {".xxx.", ".xxx.", ".xxx.", ".xxx.", ".xxx."}},
    {"BigRowAtTop", "b-", 0, 1, E::BIG_ROW_BREAKER, {"xxxxx", "xxxxx", ".....", ".....", "....."}},
    {"BigRowAtBottom", "b-", 4, 1, E::BIG_ROW_BREAKER, {".....", ".....", ".....", "xxxxx", "xxxxx"}},
    {"CrossInCorner", "b|", 0, 0, E::CROSS, {"xxxxx", "x....", "x....", "x....", "x...."}},
    {"CrossXInCorner", "b-", 0, 0, E::CROSS_X_BREAKER, {"xxxxx", "xx...", "x.x..", "x..x.", "x...x"}},
    {"CrossXInMiddle", "bx", 2, 2, E::CROSS_X_BREAKER, {"x.x.x", ".xxx.", "xxxxx", ".xxx.", "x.x.x"}},
    {"BombXInCorner", "b*", 4, 4, E::BOMB_X_BREAKER, {"x....", ".x...", "..x..", "...xx", "...xx"}},
    {"BombXOnXBreaker", "bx", 0, 4, E::BOMB_X_BREAKER, {"...xx", "...xx", "..x..", ".x...", "x...."}},
    {"NoneLeavesQuietly", "b|", 2, 2, E::NONE, {".....", ".....", "..x..", ".....", "....."}},
};

class ExplosionAreaTest : public ExplodeTest, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(ExplosionAreaTest, ClearsExactlyItsArea) {
    const AreaCase& c = GetParam();
    const auto rows = WithPiece(c.code, c.i, c.j);
    BuildBoard(rows);
    ItemAt(c.i, c.j)->effect = c.effect;
    DestroyAt(c.i, c.j);
    EXPECT_EQ(Pieces(), Without(rows, c.cleared));
}

INSTANTIATE_TEST_SUITE_P(Edges, ExplosionAreaTest, ::testing::ValuesIn(AREAS),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExplodeTest, SpecialsCaughtInAnAreaGoOffInTurn) {
    // The column breaker at the top catches a row breaker in row 3, which clears its own row.
    const std::vector<std::string> rows = {"b| g o", "g o p", "o p r", "r- r y"};
    BuildBoard(rows);
    DestroyAt(0, 0);
    EXPECT_EQ(Pieces(), Without(rows, {"x..", "x..", "x..", "xxx"}));
}

TEST_F(ExplodeTest, EveryPieceOfAnAreaScoresAndExplodesOnlyOnce) {
    // Two row breakers in one row: each catches the other, neither runs twice.
    BuildBoard({"b- g r-", "g o p"});
    DestroyAt(0, 0);
    EXPECT_EQ(Pieces(), (std::vector<std::string>{". . .", "g o p"}));
    EXPECT_EQ(board->score, 3 * POINTS_PER_PIECE);
    EXPECT_EQ(board->destroyingItems, 0);
}

TEST_F(ExplodeTest, CollectiblesInAnAreaStay) {
    const std::vector<std::string> rows = {"b| g", "t3 o", "o p"};
    BuildBoard(rows);
    DestroyAt(0, 0);
    EXPECT_EQ(Pieces(), (std::vector<std::string>{". g", "t3 o", ". p"}));
}

TEST_F(ExplodeTest, BlockersInsideAnAreaBreak) {
    // Rock candy of another colour, chocolate and marshmallow break when the area covers them.
    BuildBoard({"b| g", "kr o", "c2 p", "m y"});
    DestroyAt(0, 0);
    EXPECT_EQ(Pieces(), (std::vector<std::string>{". g", ". o", "c1 p", ". y"}));
}

TEST_F(ExplodeTest, CagedPieceInAnAreaOnlyLosesItsCage) {
    BuildBoard({"b| g", "r/c o", "o p"});
    DestroyAt(0, 0);
    EXPECT_EQ(Pieces(), (std::vector<std::string>{". g", "r o", ". p"}));
    EXPECT_FALSE(NodeAt(1, 0)->cage);
}

// As in a move: input is locked and the level is not complete yet.
void Resolving(Board& board) {
    board.lockSwap = true;
}
void OpenTarget(LevelLoader& l) {
    l.SetTargetSlot(1, {TARGET_TYPE::DONUT, 99, 6});
}

TEST_F(ExplodeTest, RainbowCaughtInARowClearsARandomColourFirst) {
    BuildBoard({"b- @ g", "r o r", "o r p"}, OpenTarget, "ro");
    Resolving(*board);
    const int before = Alive(5) + Alive(3);
    ItemAt(0, 0)->Destroy(false);
    // The colour clear takes its pieces one by one; run until the list is done.
    for (int f = 0; f < 600 && (board->state == GAME_STATE::DESTROYING_ITEMS || f < 2); ++f)
        engine.Frame();
    // One of the level's two colours is gone from the lower rows, the other untouched.
    const int red = Alive(5), orange = Alive(3);
    EXPECT_TRUE((red == 0 && orange == 2) || (orange == 0 && red == 3))
        << "red " << red << " orange " << orange;
    EXPECT_LT(red + orange, before);
}

TEST_F(ExplodeTest, StripesAndEffectsAppearAndStripesLeaveAfterASecond) {
    struct Visual {
        const char* code;
        E effect;
        std::vector<std::pair<std::string, float>> stripes; // name, turn about (0, 0, -1)
        std::vector<std::string> effects;
    };
    const Visual cases[] = {
        {"b|", E::NORMAL, {{"StripeAnim1(Clone)", 0}}, {"Striped (Blue)(Clone)"}},
        {"g-", E::NORMAL, {{"StripeAnim2(Clone)", 90}}, {"Striped (Green)(Clone)"}},
        {"o|", E::BIG_COLUMN_BREAKER, {{"BigStripeAnim3(Clone)", 0}}, {"Striped (Orange)(Clone)"}},
        {"p-", E::BIG_ROW_BREAKER, {{"BigStripeAnim4(Clone)", 90}}, {"Striped (Purple)(Clone)"}},
        {"r|", E::CROSS, {{"StripeAnim5(Clone)", 0}, {"StripeAnim5(Clone)", 90}}, {"Striped (Red)(Clone)"}},
        {"yx",
         E::NORMAL,
         {{"StripeAnim6(Clone)", 45}, {"StripeAnim6(Clone)", -45}},
         {"Striped (Yellow)(Clone)"}},
        {"b*", E::NORMAL, {}, {"Explosion (Blue)(Clone)"}},
        {"@", E::NORMAL, {}, {"Rainbow(Clone)"}},
        // A dragged X breaker carrying the bomb-and-X effect shows the X visuals but no bomb effect.
        {"gx",
         E::BOMB_X_BREAKER,
         {{"StripeAnim2(Clone)", 45}, {"StripeAnim2(Clone)", -45}},
         {"Striped (Green)(Clone)"}},
    };
    for (const Visual& c : cases) {
        SCOPED_TRACE(c.code);
        LogCapture log;
        BuildBoard({std::string(c.code) + " y", "y b"});
        ItemAt(0, 0)->effect = c.effect;
        const Vec3 at = ItemAt(0, 0)->Object().Position();
        ItemAt(0, 0)->Destroy(false);
        engine.Frame();
        std::vector<float> turns;
        for (SceneObject* child : board->Object().Children())
            if (child->Alive() && child->name.find("StripeAnim") != std::string::npos) {
                EXPECT_FLOAT_EQ(child->Position().z, -12);
                EXPECT_NEAR(child->Position().x, at.x, 1e-4);
                // Unturned, a stripe is a column's beam: tall and narrow.
                const SpriteRenderer* beam = child->GetComponent<SpriteRenderer>();
                ASSERT_NE(beam, nullptr);
                EXPECT_GT(beam->DrawSize().y, 5 * beam->DrawSize().x);
                turns.push_back(-child->localRotation.z);
            }
        ASSERT_EQ(turns.size(), c.stripes.size());
        for (std::size_t k = 0; k < turns.size(); ++k) {
            EXPECT_EQ(CountNamed(c.stripes[k].first), static_cast<int>(c.stripes.size()));
            EXPECT_FLOAT_EQ(turns[k], c.stripes[k].second);
        }
        for (const auto& effect : c.effects)
            EXPECT_EQ(CountNamed(effect), 1) << effect;
        if (std::string(c.code) == "gx") {
            EXPECT_EQ(CountNamed("Explosion (Green)(Clone)"), 0);
        }
        engine.Run(1.05);
        for (const auto& stripe : c.stripes)
            EXPECT_EQ(CountNamed(stripe.first), 0) << stripe.first;
        EXPECT_FALSE(log.Contains("Missing") || log.Contains("malformed"))
            << (log.Lines().empty() ? "" : log.Lines().front());
        board->Object().Scene().Destroy(&board->Object());
        engine.Frame();
    }
}

TEST_F(ExplodeTest, BombEffectIsDrawnInFront) {
    BuildBoard({"r* y", "y b"});
    ItemAt(0, 0)->Destroy(false);
    engine.Frame();
    SceneObject* effect = engine->scene.Find("Explosion (Red)(Clone)");
    ASSERT_NE(effect, nullptr);
    EXPECT_FLOAT_EQ(effect->Position().z, -12);
}

TEST_F(ExplodeTest, AreaListsFollowTheirOrder) {
    BuildBoard({"b g o", "p r y", "g b o"});
    auto types = [](const std::vector<Item*>& items) {
        std::vector<std::string> codes;
        for (Item* item : items)
            codes.push_back(item ? CodeFromPiece(item->type) : "-");
        return codes;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(types(board->ItemAround(NodeAt(0, 0))), (V{"-", "-", "-", "-", "b", "g", "-", "p", "r"}));
    EXPECT_EQ(types(board->XCrossItems(NodeAt(1, 1))), (V{"b", "o", "r", "g", "o"}));
    EXPECT_EQ(types(board->XCrossItems(NodeAt(0, 2))), (V{"o", "r", "-", "g", "-"}));
    EXPECT_EQ(types(board->ColumnItems(1)), (V{"g", "r", "b"}));
    EXPECT_EQ(types(board->RowItems(2)), (V{"g", "b", "o"}));
    EXPECT_EQ(types(board->RowItems(3)), (V{"-", "-", "-"}));
}

// The colour clear and the whole-board clear run as routines and hand over to the match cycle.

TEST_F(ExplodeTest, ColourClearTakesPiecesOneByOneAndRestoresTheState) {
    BuildBoard({"r g r", "g r g", "b o r"}, OpenTarget);
    Resolving(*board);
    ItemAt(0, 0)->DestroyItemsSameColor(5);
    EXPECT_EQ(board->state, GAME_STATE::DESTROYING_ITEMS);
    EXPECT_EQ(board->sameColorList.size(), 4u);
    std::vector<double> starts;
    const double t0 = engine->time.time;
    while (board->state == GAME_STATE::DESTROYING_ITEMS && engine->time.time - t0 < 5) {
        const int before = Alive(5);
        engine.Frame();
        if (Alive(5) < before)
            starts.push_back(engine->time.time - t0);
    }
    ASSERT_EQ(starts.size(), 4u);
    // The first waits 0.1 s, then one every 0.1 s.
    EXPECT_NEAR(starts[0], 0.1, 0.02);
    for (std::size_t k = 1; k < starts.size(); ++k)
        EXPECT_NEAR(starts[k] - starts[k - 1], 0.1, 0.02);
    EXPECT_EQ(board->state, GAME_STATE::WAITING_USER_SWAP);
    EXPECT_TRUE(board->sameColorList.empty());
    EXPECT_EQ(Alive(2), 3);
}

TEST_F(ExplodeTest, ColourClearWithNothingToClearStillHandsOver) {
    BuildBoard({"r g", "g r"}, OpenTarget);
    Resolving(*board);
    ItemAt(0, 0)->DestroyItemsSameColor(1);
    EXPECT_EQ(board->state, GAME_STATE::DESTROYING_ITEMS);
    engine.Run(0.05);
    EXPECT_EQ(board->state, GAME_STATE::DESTROYING_ITEMS);
    engine.Run(0.07);
    EXPECT_EQ(board->state, GAME_STATE::WAITING_USER_SWAP);
    EXPECT_TRUE(board->sameColorList.empty());
}

// Two clears overlapping (a rainbow caught in another's colour clear, or two set off together in
// the pre-win autoplay) give back the state the first one found, never the busy one: a stale busy
// state turns into "waiting for a swap" and lets a turn's end record the level a second time.
TEST_F(ExplodeTest, OverlappingClearsGiveBackTheStateBeforeTheFirst) {
    for (const GAME_STATE before : {GAME_STATE::PRE_WIN_AUTO_PLAYING, GAME_STATE::WAITING_USER_SWAP}) {
        SCOPED_TRACE(int(before));
        BuildBoard({"r g r", "g r g", "b o y"}, OpenTarget);
        Resolving(*board);
        board->state = before;
        // The second clear starts a little later and so ends last.
        ItemAt(0, 0)->DestroyItemsSameColor(5);
        engine.Run(0.05);
        ItemAt(1, 0)->DestroyItemsSameColor(2);
        EXPECT_EQ(board->state, GAME_STATE::DESTROYING_ITEMS);
        for (int f = 0; f < 300 && board->state == GAME_STATE::DESTROYING_ITEMS; ++f)
            engine.Frame();
        engine.Run(0.5);
        EXPECT_EQ(board->state, before);
        engine->scene.Destroy(&board->Object());
        engine.Frame();
    }
}

TEST_F(ExplodeTest, WholeBoardClearGoesColumnByColumnAndLeavesCollectibles) {
    BuildBoard({"r g b", "t1 r g", "b o t2"});
    board->DoubleRainbowDestroy();
    // The first column goes at once, the next 0.2 s later.
    EXPECT_TRUE(ItemAt(0, 0)->destroying);
    EXPECT_TRUE(ItemAt(2, 0)->destroying);
    EXPECT_FALSE(ItemAt(1, 0)->destroying);
    EXPECT_FALSE(ItemAt(0, 1)->destroying);
    engine.Run(0.15);
    EXPECT_FALSE(ItemAt(0, 1)->destroying);
    engine.Run(0.1);
    EXPECT_TRUE(ItemAt(0, 1)->destroying);
    engine.Run(0.3);
    EXPECT_TRUE(ItemAt(0, 2)->destroying);
    EXPECT_FALSE(ItemAt(2, 2)->destroying);
    EXPECT_EQ(ItemAt(1, 0)->type, ITEM_TYPE::COLLECTIBLE_1);
}

} // namespace
} // namespace sprinkles::testing
