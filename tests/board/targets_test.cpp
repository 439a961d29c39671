// Level targets: what counts for which slot, the copies flying to the HUD and collectibles at exits.

#include "board/destroy_fixture.hpp"
#include "platform/components.hpp"
#include "ui/play_hud.hpp"
#include "ui/ui_target.hpp"
#include "ui/ui_top.hpp"

#include <functional>

namespace sprinkles::testing {
namespace {

using TT = TARGET_TYPE;

// Sets target slot 1..4.
void Target(LevelLoader& l, int slot, TARGET_TYPE type, int amount, int color = 0) {
    // For a donut target the last value is the colour and for a collectible its number, so 2
    // matches the piece "t2". The other kinds leave it at 0.
    l.SetTargetSlot(slot, {type, amount, color});
}

// Adds the HUD side to the destroy tests: icons for the copies to fly to, and the four counters
// read together.
class TargetsTest : public DestroyFixture {
protected:
    // Puts a HUD icon for target `order` at a world position.
    SceneObject* Icon(int order, Vec3 at) {
        SceneObject* icon = engine->scene.Create("Target Icon " + std::to_string(order));
        icon->SetPosition(at);
        // The board keeps its icons in four separate fields, and this array lets the number choose
        // one. The order must be 1 to 4, since it is used less one as the index.
        Ref<SceneObject>* slots[] = {&board->target1, &board->target2, &board->target3, &board->target4};
        *slots[order - 1] = icon;
        return icon;
    }

    // Slot order is kept, and a slot that the level does not set reads 0.
    std::vector<int> Left() const {
        return {board->target1Left, board->target2Left, board->target3Left, board->target4Left};
    }
};

struct KindCase {
    // The piece in the fixture's notation. The other fields are the slot kind it must count for,
    // the name of the flying object and the picture it shows.
    const char* code;
    TARGET_TYPE target;
    const char* copy;
    const char* sprite;
};

class CollectKindTest : public TargetsTest, public ::testing::WithParamInterface<KindCase> {};

// Collects one piece directly, without destroying it, so what is seen comes from the collecting
// alone. Slot 2 falls from 2 to 1, while slot 1, for another colour, keeps its 3.
TEST_P(CollectKindTest, CountsForItsKindAndSendsACopy) {
    const KindCase& c = GetParam();
    BuildBoard({std::string(c.code) + " ."}, [&](LevelLoader& l) {
        // A donut target of another colour and a slot of the kind.
        Target(l, 1, TT::DONUT, 3, 6);
        // A donut slot needs the colour of the tested piece to match; for the other kinds the
        // colour plays no part and stays 0.
        Target(l, 2, c.target, 2, c.target == TT::DONUT ? ItemKind::ColorOf(PieceFromCode(c.code)) : 0);
    });
    const Vec3 at = ItemAt(0, 0)->Object().Position();
    board->CollectItem(ItemAt(0, 0));
    EXPECT_EQ(Left(), (std::vector<int>{3, 1, 0, 0}));
    SceneObject* copy = board->Object().FindChild(c.copy);
    ASSERT_NE(copy, nullptr);
    // The copy must start exactly where the piece stood, or it would seem to jump before it flies.
    EXPECT_EQ(copy->Position(), at);
    const SpriteRenderer* sprite = copy->GetComponent<SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->sortingLayer, "On Top UI");
    EXPECT_EQ(sprite->sprite, engine->resources.LoadSprite(c.sprite));
    EXPECT_EQ(copy->localScale, (Vec3{1, 1, 1}));
}

// Breakers of both directions share one slot kind, one name and one picture. The four-layer
// chocolate is shown by the one-layer picture, because what flies is a single layer.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CollectKindTest,
    ::testing::Values(
        KindCase{"r", TT::DONUT, "Flying Donut", "Sprites/Board/red"},
        KindCase{"gb", TT::GINGERBREAD, "Flying Gingerbread", "Sprites/Board/generic_gingerbread"},
        KindCase{"m", TT::MARSHMALLOW, "Flying Marshmallow", "Sprites/Board/marshmallow"},
        KindCase{"c4", TT::CHOCOLATE, "Flying Chocolate", "Sprites/Board/chocolate_1"},
        KindCase{"o|", TT::COLUMN_ROW_BREAKER, "Flying Column Row Breaker",
                 "Sprites/Board/column_row_breaker"},
        KindCase{"p-", TT::COLUMN_ROW_BREAKER, "Flying Column Row Breaker",
                 "Sprites/Board/column_row_breaker"},
        KindCase{"y*", TT::BOMB_BREAKER, "Flying Bomb Breaker", "Sprites/Board/generic_bomb_breaker"},
        KindCase{"bx", TT::X_BREAKER, "Flying X Breaker", "Sprites/Board/generic_x_breaker"},
        KindCase{"@", TT::RAINBOW, "Flying Rainbow", "Sprites/Board/rainbow"},
        KindCase{"kg", TT::ROCK_CANDY, "Flying Rock Candy", "Sprites/Board/generic_rock_candy"}));

// A red row breaker leaves the red donut target at 10, and the plain red donut after it brings it
// to 9.
TEST_F(TargetsTest, ABreakerIsNoDonut) {
    BuildBoard({"r- .", "r ."}, [](LevelLoader& l) { Target(l, 1, TT::DONUT, 10, 5); });
    board->CollectItem(ItemAt(0, 0));
    EXPECT_EQ(board->target1Left, 10);
    board->CollectItem(ItemAt(1, 0));
    EXPECT_EQ(board->target1Left, 9);
}

// Slots 1 and 3 both want colour 5. The first two reds empty slot 1 and the third goes on to slot
// 3, from 5 to 4, while the blue one takes slot 2 from 4 to 3.
TEST_F(TargetsTest, TargetsOfOneKindFillInOrder) {
    BuildBoard({"r . r . r", ". . . . .", "b . b . ."}, [](LevelLoader& l) {
        Target(l, 1, TT::DONUT, 2, 5);
        Target(l, 2, TT::DONUT, 4, 1);
        Target(l, 3, TT::DONUT, 5, 5);
    });
    for (int j : {0, 2, 4})
        ItemAt(0, j)->Destroy(false);
    ItemAt(2, 0)->Destroy(false);
    ASSERT_TRUE(RunUntilDestroyed());
    EXPECT_EQ(Left(), (std::vector<int>{0, 3, 4, 0}));
}

TEST_F(TargetsTest, EveryLayerCountsOnce) {
    // A three-layer chocolate hit three times and a three-layer waffle worn down three times.
    BuildBoard({"c3 . b/3"}, [](LevelLoader& l) {
        Target(l, 1, TT::CHOCOLATE, 5);
        Target(l, 2, TT::WAFFLE, 5);
    });
    for (int hit = 0; hit < 3; ++hit) {
        DestroyAt(0, 0);
        DestroyAt(0, 2);
        // A waffle wears down when a piece on it is destroyed, so the cell needs a new donut for
        // the next round. After the third hit none is needed.
        if (hit < 2)
            NodeAt(0, 2)->GenerateItem(ITEM_TYPE::DONUT_1);
    }
    // Three layers of each kind came off, so both slots fall from 5 to 2.
    EXPECT_EQ(Left(), (std::vector<int>{2, 2, 0, 0}));
    EXPECT_EQ(ItemAt(0, 0), nullptr);
    EXPECT_FALSE(NodeAt(0, 2)->waffle);
}

// These copies are drawn at three quarters of the size used for whole pieces. The cage's copy
// starts with the hit itself, and the waffle's is looked for after the next frame.
TEST_F(TargetsTest, WaffleAndCageCopiesAreSmaller) {
    BuildBoard({"b/1 g/c"}, [](LevelLoader& l) {
        Target(l, 1, TT::WAFFLE, 1);
        Target(l, 2, TT::CAGE, 1);
    });
    ItemAt(0, 0)->Destroy(false);
    ItemAt(0, 1)->Destroy(false);
    // The cage breaks at the hit, and its copy is in flight at once, before its first fixed
    // step: a turn that ends in between still waits for it.
    EXPECT_EQ(board->flyingItems, 1);
    engine.Frame();
    for (const auto& [name, sprite] : {std::pair{"Flying Waffle", "Sprites/Board/waffle_1"},
                                       std::pair{"Flying Cage", "Sprites/Board/cage_1"}}) {
        SCOPED_TRACE(name);
        SceneObject* copy = board->Object().FindChild(name);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->localScale, (Vec3{0.75f, 0.75f, 1}));
        EXPECT_EQ(copy->GetComponent<SpriteRenderer>()->sprite, engine->resources.LoadSprite(sprite));
    }
    // The counters fall before the copies land, so the level already counts as completed while
    // both are still in the air.
    EXPECT_TRUE(board->IsLevelCompleted());
}

// The second red finds the target at 0, so it sends no copy and the counter does not go below
// zero. It still earns its points.
TEST_F(TargetsTest, AMetTargetTakesNothingMore) {
    BuildBoard({"r . r"}, [](LevelLoader& l) { Target(l, 1, TT::DONUT, 1, 5); });
    ItemAt(0, 0)->Destroy(false);
    engine.Frame();
    EXPECT_EQ(CountNamed("Flying Donut"), 1);
    ItemAt(0, 2)->Destroy(false);
    engine.Frame();
    EXPECT_EQ(board->target1Left, 0);
    EXPECT_EQ(CountNamed("Flying Donut"), 1);
    ASSERT_TRUE(RunUntilDestroyed());
    EXPECT_EQ(board->score, 2 * POINTS_PER_PIECE);
}

TEST_F(TargetsTest, CopyFliesABentPathToItsIcon) {
    BuildBoard({"r ."}, [](LevelLoader& l) { Target(l, 1, TT::DONUT, 2, 5); });
    const Vec3 icon{2, 5, 0};
    Icon(1, icon);
    const Vec3 from = ItemAt(0, 0)->Object().Position();
    ItemAt(0, 0)->Destroy(false);
    engine.Frame();
    // The reference turns false once the copy is destroyed, which is how the loop below notices
    // the landing.
    Ref<SceneObject> copy = board->Object().FindChild("Flying Donut");
    ASSERT_TRUE(copy);
    // The target counts at once; the icon hears of it when the copy lands.
    EXPECT_EQ(board->target1Left, 1);
    double landed = 0;
    int mostInFlight = 0;
    Vec3 last = from;
    const double start = engine->time.time;
    // The limit of 3 seconds lets the test fail instead of hang if the copy does not land.
    while (copy && engine->time.time - start < 3) {
        // Saved before the frame, so that after the loop it holds the last place of a copy that no
        // longer exists.
        last = copy->Position();
        engine.Frame();
        mostInFlight = std::max(mostInFlight, board->flyingItems);
        landed = engine->time.time - start;
    }
    EXPECT_FALSE(copy);
    EXPECT_EQ(mostInFlight, 1);
    EXPECT_EQ(board->flyingItems, 0);
    // One copy alone: 0.4 x 2.25 s, after one fixed step of set-up.
    EXPECT_NEAR(landed, 0.9, 0.06);
    // The last saved place is from just before the landing, so it lies near the icon and need not
    // be exactly on it.
    EXPECT_LT(Vec3::Distance(last, icon), 0.3f);
}

// Five copies start together and land one after another, 0.1 s apart: the first at about 0.9 s and
// the fifth at about 0.9 + 4 x 0.1 = 1.3 s.
TEST_F(TargetsTest, MoreCopiesInFlightFlySlower) {
    BuildBoard({"r . r . r . r . r"}, [](LevelLoader& l) { Target(l, 1, TT::DONUT, 9, 5); });
    Icon(1, {0, 5, 0});
    for (int j = 0; j < 9; j += 2)
        ItemAt(0, j)->Destroy(false);
    engine.Frame();
    // References are kept because the copies are destroyed as they land, and a plain pointer would
    // then dangle.
    std::vector<Ref<SceneObject>> copies;
    for (SceneObject* child : board->Object().Children())
        if (child->name == "Flying Donut")
            copies.emplace_back(child);
    // An ASSERT, since the checks below read the first and last entries and would make no sense
    // with another count.
    ASSERT_EQ(copies.size(), 5u);
    std::vector<double> landed(copies.size(), 0);
    const double start = engine->time.time;
    for (int f = 0; f < 200; ++f) {
        engine.Frame();
        // A zero means that this copy has not landed yet, so its time is written once, in the
        // first frame that finds it gone.
        for (std::size_t k = 0; k < copies.size(); ++k)
            if (!copies[k] && landed[k] == 0)
                landed[k] = engine->time.time - start;
    }
    EXPECT_NEAR(landed.front(), 0.9, 0.06);
    EXPECT_NEAR(landed.back(), 1.3, 0.06);
    for (std::size_t k = 1; k < landed.size(); ++k)
        EXPECT_NEAR(landed[k] - landed[k - 1], 0.1, 0.04);
    EXPECT_EQ(board->flyingItems, 0);
}

// A missing icon must not leave the copy hanging: it still flies up, lands and is taken off the
// count of flying items, so a turn waiting for it can end.
TEST_F(TargetsTest, WithoutAnIconTheCopyFliesToTheTopOfTheView) {
    BuildBoard({"r ."}, [](LevelLoader& l) { Target(l, 1, TT::DONUT, 1, 5); });
    ItemAt(0, 0)->Destroy(false);
    engine.Frame();
    Ref<SceneObject> copy = board->Object().FindChild("Flying Donut");
    ASSERT_TRUE(copy);
    Vec3 last;
    while (copy) {
        last = copy->Position();
        engine.Frame();
    }
    EXPECT_GT(last.y, 4);
    EXPECT_EQ(board->flyingItems, 0);
    EXPECT_TRUE(board->IsLevelCompleted());
}

TEST_F(TargetsTest, ScoreTargetCountsTheMissingPoints) {
    // The amount is what is still missing, not the score to reach. One piece leaves it open and
    // three bring it to 0.
    BuildBoard({"r g b"}, [](LevelLoader& l) { Target(l, 1, TT::SCORE, 120); });
    ItemAt(0, 0)->Destroy(false);
    ASSERT_TRUE(RunUntilDestroyed());
    EXPECT_EQ(board->target1Left, 120 - POINTS_PER_PIECE);
    EXPECT_FALSE(board->IsLevelCompleted());
    ItemAt(0, 1)->Destroy(false);
    ItemAt(0, 2)->Destroy(false);
    ASSERT_TRUE(RunUntilDestroyed());
    EXPECT_EQ(board->target1Left, 0);
    EXPECT_TRUE(board->IsLevelCompleted());
}

TEST_F(TargetsTest, HudHearsOfScoreAndOfEachLanding) {
    BuildBoard({"r . r"}, [](LevelLoader& l) { Target(l, 1, TT::DONUT, 5, 5); });
    SceneService& scene = engine->scene;
    UITop* top = scene.Create("Top")->AddComponent<UITop>();
    top->scoreText = scene.Create("Score", &top->Object())->AddComponent<TextLabel>();
    UITarget* panel = scene.Create("Targets")->AddComponent<UITarget>();
    panel->target1Amount = scene.Create("Amount", &panel->Object())->AddComponent<TextLabel>();
    // The panel starts from the same 5 as the level's target, so the two counts can be compared.
    panel->target1Amount->text = "5";
    PlayHud* hud = scene.Create("HUD")->AddComponent<PlayHud>();
    hud->uiTop = top;
    hud->uiTarget = panel;
    // The board reports through its screen, so the hud and its parts are connected before the
    // first piece is destroyed.
    board->screen = hud;
    ItemAt(0, 0)->Destroy(false);
    ItemAt(0, 2)->Destroy(false);
    ASSERT_TRUE(RunUntilDestroyed());
    // The board has already counted both donuts, 5 - 2 = 3, before the panel hears of them.
    EXPECT_EQ(board->target1Left, 3);
    // The panel still shows the old amount while the copies fly, then counts down once per copy.
    EXPECT_EQ(panel->target1Amount->text, "5");
    // Two copies need about 0.9 s and 1.0 s, so 1.5 s is long enough for both to land.
    engine.Run(1.5);
    EXPECT_EQ(panel->target1Amount->text, "3");
    EXPECT_EQ(top->scoreText->text, std::to_string(2 * POINTS_PER_PIECE));
}

// Collectibles at their exits.

struct ExitCase {
    const char* name;
    std::vector<std::string> rows;
    // Sets the target and the exit markers on the level before the board is built from it.
    std::function<void(LevelLoader&)> setup;
    bool collected;
    std::vector<std::string> after;
};

class CollectibleExitTest : public TargetsTest, public ::testing::WithParamInterface<ExitCase> {};

// Calls the collecting step alone, without a turn around it. Its result, the remaining pieces and
// the counters have to tell the same story.
TEST_P(CollectibleExitTest, LeavesOnlyAtAnExitWithItsTargetOpen) {
    const ExitCase& c = GetParam();
    BuildBoard(c.rows, c.setup);
    const std::vector<int> before = Left();
    EXPECT_EQ(board->CollectCollectible(), c.collected);
    ASSERT_TRUE(RunUntilDestroyed());
    EXPECT_EQ(Pieces(), c.after);
    std::vector<int> expected = before;
    // The cases keep their target in slot 1, so a collected piece lowers that one by one and the
    // rest stay as they were.
    if (c.collected)
        expected[0] -= 1;
    EXPECT_EQ(Left(), expected);
}

const ExitCase EXITS[] = {
    {"BottomOfMarkedColumn",
     {"b g", "t2 o"},
     [](LevelLoader& l) {
         // Column 0 is marked and "t2" stands in its bottom cell, so all conditions are met.
         Target(l, 1, TT::COLLECTIBLE, 2, 2);
         l.collectibleCollectColumnMarkers = {0};
     },
     true,
     {"b g", ". o"}},
    {"MarkedColumnButNotItsBottom",
     {"t2 g", "b o"},
     [](LevelLoader& l) {
         // The column is marked, but "t2" is in the upper row. A marked column opens its bottom
         // cell and not the whole column.
         Target(l, 1, TT::COLLECTIBLE, 2, 2);
         l.collectibleCollectColumnMarkers = {0};
     },
     false,
     {"t2 g", "b o"}},
    {"MarkedNode",
     {"b t2", "g o"},
     [](LevelLoader& l) {
         // A node marker names a single cell by its order. With two columns, 1 is (0, 1), so this
         // exit is in the top row.
         Target(l, 1, TT::COLLECTIBLE, 2, 2);
         l.collectibleCollectNodeMarkers = {1};
     },
     true,
     {"b .", "g o"}},
    {"TargetAlreadyMet",
     {"b g", "t2 o"},
     [](LevelLoader& l) {
         // The kind and the number fit, but nothing is left to collect, so the piece stays on the
         // board.
         Target(l, 1, TT::COLLECTIBLE, 0, 2);
         l.collectibleCollectColumnMarkers = {0};
     },
     false,
     {"b g", "t2 o"}},
    {"TargetOfAnotherNumber",
     {"b g", "t2 o"},
     [](LevelLoader& l) {
         // The target asks for number 3 and the piece has number 2, so standing at the exit does
         // not help.
         Target(l, 1, TT::COLLECTIBLE, 2, 3);
         l.collectibleCollectColumnMarkers = {0};
     },
     false,
     {"b g", "t2 o"}},
    {"NoCollectibleTarget",
     {"b g", "t2 o"},
     [](LevelLoader& l) {
         Target(l, 1, TT::DONUT, 2, 1);
         l.collectibleCollectColumnMarkers = {0};
     },
     false,
     {"b g", "t2 o"}},
    {"OnlyOnePerCall",
     {"b g", "t2 t2"},
     [](LevelLoader& l) {
         // Both bottom cells are exits and both pieces fit the target. One call takes the left
         // one, from 5 to 4, and leaves the other for a later call.
         Target(l, 1, TT::COLLECTIBLE, 5, 2);
         l.collectibleCollectColumnMarkers = {0, 1};
     },
     true,
     {"b g", ". t2"}},
};

INSTANTIATE_TEST_SUITE_P(Exits, CollectibleExitTest, ::testing::ValuesIn(EXITS),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TargetsTest, CollectedCollectibleFliesAsItsOwnNumber) {
    BuildBoard({"b g", "t7 o"}, [](LevelLoader& l) {
        Target(l, 1, TT::COLLECTIBLE, 1, 7);
        l.collectibleCollectColumnMarkers = {0};
    });
    ASSERT_TRUE(board->CollectCollectible());
    SceneObject* copy = board->Object().FindChild("Flying Collectible");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<SpriteRenderer>()->sprite,
              engine->resources.LoadSprite("Sprites/Board/collectible_7"));
    // The one matching piece is taken and its target of one is met, so a second call finds nothing
    // to do.
    EXPECT_FALSE(board->CollectCollectible());
}

// Whole turns (swap, waves, gravity, end of turn).

TEST_F(TargetsTest, TurnCountsTheMatchedDonutsAndWaitsForTheirFlight) {
    BuildBoard({"r g r", "g r g", "b o b"}, [](LevelLoader& l) {
        Target(l, 1, TT::DONUT, 30, 5);
        Target(l, 2, TT::DONUT, 30, 2);
    });
    Icon(1, {-1, 5, 0});
    Icon(2, {1, 5, 0});
    // Swapping the top middle green down lines up three reds on top and three greens below.
    Swipe(0, 1, 1, 0);
    // Settling includes the flights, which is why no copy may be left in the air in the checks
    // below.
    ASSERT_TRUE(Settle());
    // Three matched donuts bring each target from 30 to 27. New pieces may form further lines, so
    // a lower number is fine too.
    EXPECT_LE(board->target1Left, 27);
    EXPECT_LE(board->target2Left, 27);
    EXPECT_EQ(board->flyingItems, 0);
    EXPECT_EQ(CountNamed("Flying Donut"), 0);
}

// The collectible already stands at its exit when the turn starts, and the swap next to it serves
// to set off a turn in which it can leave.
TEST_F(TargetsTest, TurnTakesACollectibleOutAtItsExit) {
    BuildBoard({"r g r", "g r g", "t1 o b"}, [](LevelLoader& l) {
        Target(l, 1, TT::COLLECTIBLE, 1, 1);
        // Fifty donuts of colour 6 keep the level from being complete once the collectible has
        // gone.
        Target(l, 2, TT::DONUT, 50, 6);
        l.collectibleCollectColumnMarkers = {0};
    });
    Swipe(0, 1, 1, 0);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(board->target1Left, 0);
    // The new pieces are not fixed, so the rows are searched for the collectible instead of being
    // compared with a whole board.
    for (const std::string& row : Pieces())
        EXPECT_EQ(row.find("t1"), std::string::npos) << row;
}

TEST_F(TargetsTest, TurnBringsACollectibleDownToItsExit) {
    // Clearing the three reds under it drops the collectible into the bottom cell of a marked column.
    BuildBoard({"t1 g b", "r o g", "r g o", "b r p"}, [](LevelLoader& l) {
        Target(l, 1, TT::COLLECTIBLE, 1, 1);
        Target(l, 2, TT::DONUT, 50, 6);
        l.collectibleCollectColumnMarkers = {0};
    });
    // The red at (3, 1) moves into (3, 0) and completes rows 1 to 3 of column 0. With those
    // cleared, the collectible falls from row 0 to row 3, the bottom of the marked column.
    Swipe(3, 0, 0, 1);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(board->target1Left, 0);
    for (const std::string& row : Pieces())
        EXPECT_EQ(row.find("t1"), std::string::npos) << row;
    EXPECT_EQ(board->flyingItems, 0);
}

} // namespace
} // namespace sprinkles::testing
