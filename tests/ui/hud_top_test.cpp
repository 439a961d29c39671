/*
 * Checks the top bar of the play HUD: level, score, moves, and the progress bar with its three
 * star marks. UpdateScoreAmount and UpdateProgressBar start half-second animations, so the tests
 * step the engine and compare values part-way and at the end; when the run is not watched, both
 * apply their final values at once. Timings assume frames of 1/60 s. The last test covers the
 * mapping from interface to world positions that places the ring at the move counter.
 */
#include "hud_fixture.hpp"

#include "ui/play_hud.hpp"
#include "ui/ui_top.hpp"
#include "ui/ui_world_anchor.hpp"

#include <cmath>

namespace sprinkles {
namespace {

using testing::HudFixture;

class TopBar : public HudFixture {
protected:
    // Reuses the board if there is one. Tests that build several bars destroy the old "UITop"
    // between cases.
    UITop& Build() {
        BuildPlayHud(Screen(), board ? *board : MakeBoard());
        engine.Frame(); // the bar's set-up runs when it first becomes active
        return *PlayHud::Of(*board)->uiTop;
    }
    static int Shown(const Ref<TextLabel>& label) { return std::stoi(label->text); }
    // A mark without a sprite counts as not gold.
    static bool Gold(const Ref<UIImage>& mark) {
        return mark->sprite && mark->sprite->resourcePath == "Sprites/UI/star_gold";
    }
};

TEST_F(TopBar, SetUpShowsLevelZeroScoreMovesAndAnEmptyBar) {
    struct Case {
        bool fiveMovesBooster;
        int moves;
    };
    // The booster adds its five moves during set-up: 20 + 5 = 25. It therefore has to be set
    // before Build().
    for (const Case c : {Case{false, 20}, Case{true, 25}}) {
        Settings().beginFiveMoves = c.fiveMovesBooster;
        UITop& top = Build();
        EXPECT_EQ(top.levelText->text, "Level 12");
        EXPECT_EQ(top.scoreText->text, "0");
        EXPECT_EQ(top.movesText->text, std::to_string(c.moves))
            << "five-moves booster " << c.fiveMovesBooster;
        EXPECT_EQ(top.progess->fillAmount, 0.f);
        EXPECT_EQ(top.star3, 3000);
        engine->scene.Destroy(Screen().FindChild("UITop"));
    }
}

TEST_F(TopBar, StarMarksSitAtTheirShareOfTheBar) {
    UITop& top = Build();
    const SceneObject& bar = top.progess->Object();
    // Positions are centres, so half the width is taken off to reach the left end. A bar 300 wide
    // centred at 0 starts at -150 and has its marks at -51, 48 and 150.
    const float left = bar.localPosition.x - bar.rectSize.x / 2;
    const std::pair<Ref<UIImage>, float> marks[] = {
        {top.progressStar1, 0.33f}, {top.progressStar2, 0.66f}, {top.progressStar3, 1.0f}};
    for (const auto& [mark, share] : marks) {
        EXPECT_NEAR(mark->Object().localPosition.x, left + share * bar.rectSize.x, 0.01f);
        EXPECT_EQ(mark->Object().localPosition.y, bar.localPosition.y);
    }
}

TEST_F(TopBar, BarPositionFollowsTheStarBands) {
    struct Case {
        int score;
        float progress;
    };
    // Each band of 1000 points fills its own share: 0.33, 0.33 and 0.34. So 2500 gives 0.66 + 0.5
    // * 0.34 = 0.83, and scores above 3000 stay at 1.
    const Case cases[] = {{0, 0},        {500, 0.165f}, {999, 0.32967f}, {1000, 0.33f}, {1500, 0.495f},
                          {2000, 0.66f}, {2500, 0.83f}, {3000, 1.0f},    {9000, 1.0f}};
    UITop& top = Build();
    // The slide writes the fill while less than half a second has passed and stops there: at
    // 60 frames a second its last write is 29/30 of the way.
    const float lastShare = 29.f / 30.f;
    float fill = 0;
    for (const Case c : cases) {
        top.UpdateProgressBar(c.score);
        // The target share is set by the call itself, before a frame has run; the visible fill
        // follows.
        EXPECT_NEAR(top.progress, c.progress, 1e-4f) << "score " << c.score;
        engine.Run(0.6);
        // A slide starts from the fill actually reached, so the small shortfall carries over.
        // After 500 the fill is 0.165 * 29/30 = 0.1595, and the slide to 0.32967 ends at about
        // 0.3240.
        fill += (c.progress - fill) * lastShare;
        EXPECT_NEAR(top.progess->fillAmount, fill, 1e-3f) << "fill after the slide, score " << c.score;
    }
}

TEST_F(TopBar, BarSlidesOverHalfASecondFromWhereItIs) {
    UITop& top = Build();
    top.UpdateProgressBar(3000);
    engine.Run(0.25);
    EXPECT_GT(top.progess->fillAmount, 0.3f);
    EXPECT_LT(top.progess->fillAmount, 0.7f);
    engine.Run(0.3);
    // The last write leaves the fill at 29/30, about 0.967, which the tolerance of 0.04 allows
    // for.
    EXPECT_NEAR(top.progess->fillAmount, 1.0f, 0.04f);
}

TEST_F(TopBar, EachMarkTurnsGoldOnceAndOnlyFromItsOwnBand) {
    UITop& top = Build();
    // A jump from nothing into the second band: only mark 2, half a second later.
    top.UpdateProgressBar(2500);
    engine.Run(0.4);
    EXPECT_FALSE(Gold(top.progressStar2));
    engine.Run(0.2);
    EXPECT_FALSE(Gold(top.progressStar1));
    EXPECT_TRUE(Gold(top.progressStar2));
    // Mark 1 stays plain for good; mark 3 comes with its own band.
    top.UpdateProgressBar(3200);
    engine.Run(0.6);
    EXPECT_FALSE(Gold(top.progressStar1));
    EXPECT_TRUE(Gold(top.progressStar3));
    // The flags remember which marks have been handled; the first band was jumped over, so its
    // flag stays false.
    EXPECT_TRUE(top.greeting2 && top.greeting3 && !top.greeting1);
}

TEST_F(TopBar, AFirstScoreTurnsOnlyTheMarkOfItsBand) {
    struct Case {
        int score;
        int mark; // 0: none
    };
    // Both sides of each band's edge: 999 earns nothing and 1000 the first mark, 1999 still the
    // first and 2000 the second. A new bar is built per case because marks keep their gold.
    const Case cases[] = {{999, 0}, {1000, 1}, {1999, 1}, {2000, 2}, {2999, 2}, {3000, 3}, {8000, 3}};
    for (const Case c : cases) {
        UITop& top = Build();
        top.UpdateProgressBar(c.score);
        engine.Run(0.6);
        const bool gold[] = {Gold(top.progressStar1), Gold(top.progressStar2), Gold(top.progressStar3)};
        for (int mark = 1; mark <= 3; ++mark)
            EXPECT_EQ(gold[mark - 1], mark == c.mark) << "score " << c.score << ", mark " << mark;
        engine->scene.Destroy(Screen().FindChild("UITop"));
    }
}

TEST_F(TopBar, ScoreCountsUpFrameByFrame) {
    UITop& top = Build();
    top.UpdateScoreAmount(1000);
    EXPECT_EQ(top.scoreText->text, "0");
    engine.Frame();
    // One 1/60 s frame of half a second: a thirtieth of the way, truncated.
    EXPECT_EQ(top.scoreText->text, "33");
    int last = 33;
    // With the frame above this makes 41 frames, about 0.68 s, enough for the half-second count to
    // finish. The number must not step back on the way.
    for (int f = 0; f < 40; ++f) {
        engine.Frame();
        EXPECT_GE(Shown(top.scoreText), last);
        last = Shown(top.scoreText);
    }
    EXPECT_EQ(top.scoreText->text, "1000");
    EXPECT_EQ(top.start, 1000);
}

TEST_F(TopBar, QuickSuccessiveScoresEndOnTheNewestTotal) {
    UITop& top = Build();
    top.UpdateScoreAmount(1000);
    // The first count runs from 0 to 0.5 s and the second from 0.2 to 0.7 s. The checks fall at
    // 0.52 s, when just the first has ended, and at 0.82 s, when both have.
    engine.Run(0.2);
    top.UpdateScoreAmount(1600);
    engine.Run(0.32);
    // The first routine has finished and moved the counting base to its own total.
    EXPECT_EQ(top.start, 1000);
    EXPECT_GE(Shown(top.scoreText), 1000);
    EXPECT_LT(Shown(top.scoreText), 1600);
    engine.Run(0.3);
    EXPECT_EQ(top.scoreText->text, "1600");
    EXPECT_EQ(top.start, 1600);
}

TEST_F(TopBar, ARunNobodyWatchesShowsEachScoreAtOnce) {
    UITop& top = Build();
    engine->SetWatched(false);
    top.UpdateScoreAmount(1000);
    top.UpdateProgressBar(1000);
    top.UpdateScoreAmount(2500);
    top.UpdateProgressBar(2500);
    // No frame has passed: the label, the bar and the marks of both bands crossed stand final.
    EXPECT_EQ(top.scoreText->text, "2500");
    EXPECT_NEAR(top.progess->fillAmount, 0.83f, 1e-4f);
    EXPECT_TRUE(Gold(top.progressStar1) && Gold(top.progressStar2));
    EXPECT_FALSE(Gold(top.progressStar3));
    // No routine is left running that could later write an older value over the final one.
    EXPECT_EQ(engine->routines.Count(&top), 0);
    // A count-up seen later starts from the total shown.
    engine->SetWatched(true);
    top.UpdateScoreAmount(2600);
    engine.Frame();
    // One frame of the new count: 2500 + 100 / 30 = 2503.3, truncated.
    EXPECT_EQ(top.scoreText->text, "2503");
}

TEST_F(TopBar, MovesCountDownButNeverBelowZero) {
    Level().moves = 2;
    UITop& top = Build();
    top.DecreaseMoves(false);
    EXPECT_EQ(top.movesText->text, "1");
    top.DecreaseMoves(false);
    // The third call for two moves: the count has to stop at 0 and not reach -1.
    top.DecreaseMoves(false);
    EXPECT_EQ(top.movesText->text, "0");
    EXPECT_EQ(top.moves, 0);
}

TEST_F(TopBar, RingPlaysAtTheMoveCounterWithEffectAndAfterBuyingMoves) {
    Level().moves = 0;
    UITop& top = Build();
    top.DecreaseMoves(false);
    EXPECT_EQ(engine->effects.Created(), 0);
    // The argument asks for the ring, whether or not a move is left to take off.
    top.DecreaseMoves(true); // nothing left to count down, the ring still plays
    EXPECT_EQ(top.movesText->text, "0");
    const SceneObject* ring = engine->scene.Find("Moves Ring(Clone)");
    ASSERT_NE(ring, nullptr);
    const Vec3 at = ring->Position();
    const Vec3 label = WorldPositionOf(top.movesText->Object());
    EXPECT_NEAR(at.x, label.x, 1e-4f);
    EXPECT_NEAR(at.y, label.y, 1e-4f);
    top.Set5Moves();
    EXPECT_EQ(top.movesText->text, "5");
    EXPECT_EQ(top.moves, 5);
    // One ring from DecreaseMoves(true) and one from Set5Moves; the call with false added none.
    EXPECT_EQ(engine->effects.Created(), 2);
}

TEST_F(TopBar, InterfacePointsMapToTheWorldThroughTheCamera) {
    // 100 design pixels per world unit, camera at the origin.
    SceneObject* icon = engine->scene.Create("Icon", &Screen());
    icon->localPosition = {150, -320, 0};
    // The icon lies under the canvas, so its position is divided by 100: (150, -320) becomes (1.5,
    // -3.2). The object below has no canvas and keeps its own position.
    const Vec3 world = WorldPositionOf(*icon);
    EXPECT_NEAR(world.x, 1.5f, 1e-5f);
    EXPECT_NEAR(world.y, -3.2f, 1e-5f);
    SceneObject* thing = engine->scene.Create("World thing");
    thing->localPosition = {2, 3, 0};
    EXPECT_EQ(WorldPositionOf(*thing), (Vec3{2, 3, 0}));
}

} // namespace
} // namespace sprinkles
