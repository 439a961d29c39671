/*
 * Checks the target panel of the play HUD: which picture, scale and amount each slot shows, how
 * amounts count down to a tick, and where the board's target points lie. Targets are written into
 * the level first, because the panel reads them once, in the first frame after BuildPlayHud. After
 * that UpdateTargetAmount changes one slot per call. Slots are numbered from 1 to 4 throughout.
 */
#include "hud_fixture.hpp"

#include "ui/play_hud.hpp"
#include "ui/ui_target.hpp"
#include "ui/ui_world_anchor.hpp"

namespace sprinkles {
namespace {

using testing::HudFixture;

class TargetPanel : public HudFixture {
protected:
    // Call SetTarget before this; targets set later miss the panel's set-up.
    UITarget& Build() {
        BuildPlayHud(Screen(), MakeBoard());
        engine.Frame(); // the panel's set-up runs when it first becomes active
        return *PlayHud::Of(*board)->uiTarget;
    }
    void SetTarget(int slot, TARGET_TYPE type, int amount, int color = 0) {
        Level().SetTargetSlot(slot, {type, amount, color});
    }
    // The slot must be 1 to 4, as it indexes the array without a check; Amount and Tick work the
    // same way. The pointer is borrowed from the panel's scene and ends with it.
    static const UIImage* Icon(const UITarget& panel, int slot) {
        const Ref<UIImage> icons[] = {panel.target1, panel.target2, panel.target3, panel.target4};
        return icons[slot - 1].Get();
    }
    static const TextLabel* Amount(const UITarget& panel, int slot) {
        const Ref<TextLabel> labels[] = {panel.target1Amount, panel.target2Amount, panel.target3Amount,
                                         panel.target4Amount};
        return labels[slot - 1].Get();
    }
    static const UIImage* Tick(const UITarget& panel, int slot) {
        const Ref<UIImage> ticks[] = {panel.target1Tick, panel.target2Tick, panel.target3Tick,
                                      panel.target4Tick};
        return ticks[slot - 1].Get();
    }
    // A slot is shown or hidden through the icon's parent, which holds the whole slot, so the
    // icon's own flag says nothing here.
    static bool SlotShown(const UITarget& panel, int slot) {
        return Icon(panel, slot)->Object().Parent()->ActiveSelf();
    }
};

TEST_F(TargetPanel, EachKindShowsItsPictureAndScale) {
    struct Case {
        TARGET_TYPE type;
        int color;
        const char* sprite;
        float scale; // 0: the laid-out scale stays
    };
    const Case cases[] = {
        {TARGET_TYPE::DONUT, 5, "Sprites/Board/red", 1},
        {TARGET_TYPE::MARSHMALLOW, 0, "Sprites/Board/marshmallow", 1},
        {TARGET_TYPE::WAFFLE, 0, "Sprites/Board/waffle_1", 0.75f},
        {TARGET_TYPE::COLLECTIBLE, 8, "Sprites/Board/collectible_8", 1},
        {TARGET_TYPE::COLUMN_ROW_BREAKER, 0, "Sprites/Board/column_row_breaker", 0},
        {TARGET_TYPE::BOMB_BREAKER, 0, "Sprites/Board/generic_bomb_breaker", 0},
        {TARGET_TYPE::X_BREAKER, 0, "Sprites/Board/generic_x_breaker", 0},
        {TARGET_TYPE::CAGE, 0, "Sprites/Board/cage_1", 0.75f},
        {TARGET_TYPE::RAINBOW, 0, "Sprites/Board/rainbow", 0},
        {TARGET_TYPE::GINGERBREAD, 0, "Sprites/Board/generic_gingerbread", 0},
        {TARGET_TYPE::CHOCOLATE, 0, "Sprites/Board/chocolate_1", 0},
        {TARGET_TYPE::ROCK_CANDY, 0, "Sprites/Board/generic_rock_candy", 0},
        // Colours outside their range keep the laid-out picture.
        {TARGET_TYPE::DONUT, 7, "Sprites/Board/random_item", 1},
        {TARGET_TYPE::COLLECTIBLE, 21, "Sprites/Board/random_item", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "target type " << int(c.type) << " colour " << c.color);
        // The old canvas goes first, so that a new panel is built and its set-up runs again for
        // this case. The board is kept.
        engine->scene.Destroy(canvas.Get());
        SetTarget(1, c.type, 7, c.color);
        BuildPlayHud(Screen(), board ? *board : MakeBoard());
        UITarget& panel = *PlayHud::Of(*board)->uiTarget;
        // Must come between building and the first frame. Set-up then either overwrites this scale
        // or leaves it, and the two outcomes can be told apart.
        panel.target1->Object().localScale = {0.5f, 0.5f, 1};
        engine.Frame();
        ASSERT_TRUE(SlotShown(panel, 1));
        ASSERT_TRUE(Icon(panel, 1)->sprite);
        EXPECT_EQ(Icon(panel, 1)->sprite->resourcePath, c.sprite);
        // A waffle expects {0.75, 0.75, 0}, as set-up writes z as well; a rainbow, with 0 in the
        // table, expects the {0.5, 0.5, 1} given above.
        const Vec3 expected = c.scale ? Vec3{c.scale, c.scale, 0} : Vec3{0.5f, 0.5f, 1};
        EXPECT_EQ(Icon(panel, 1)->Object().localScale, expected);
        EXPECT_EQ(Amount(panel, 1)->text, "7");
        EXPECT_TRUE(Amount(panel, 1)->Object().ActiveSelf());
        EXPECT_FALSE(Tick(panel, 1)->Object().ActiveSelf());
    }
}

TEST_F(TargetPanel, SlotsWithoutACountableTargetAreHiddenAndTheRestCentred) {
    // A score target has an amount but is nothing to count on the panel, so its slot is hidden
    // like the one of type NONE.
    SetTarget(1, TARGET_TYPE::SCORE, 5000);
    SetTarget(2, TARGET_TYPE::DONUT, 10, 1);
    SetTarget(3, TARGET_TYPE::NONE, 0);
    SetTarget(4, TARGET_TYPE::MARSHMALLOW, 4);
    UITarget& panel = Build();
    EXPECT_FALSE(SlotShown(panel, 1));
    EXPECT_TRUE(SlotShown(panel, 2));
    EXPECT_FALSE(SlotShown(panel, 3));
    EXPECT_TRUE(SlotShown(panel, 4));
    const float left = Icon(panel, 2)->Object().Parent()->localPosition.x;
    const float right = Icon(panel, 4)->Object().Parent()->localPosition.x;
    EXPECT_LT(left, 0);
    // Two slots remain, so centring puts them at equal distances on either side of 0, although
    // they are numbers 2 and 4.
    EXPECT_FLOAT_EQ(left, -right);
}

TEST_F(TargetPanel, CountDownEndsInATickThatStays) {
    SetTarget(1, TARGET_TYPE::DONUT, 10, 1);
    SetTarget(2, TARGET_TYPE::WAFFLE, 2);
    UITarget& panel = Build();
    // Each call takes one off: 2 becomes 1, then 0 swaps the number for the tick.
    panel.UpdateTargetAmount(2);
    EXPECT_EQ(Amount(panel, 2)->text, "1");
    EXPECT_FALSE(Tick(panel, 2)->Object().ActiveSelf());
    panel.UpdateTargetAmount(2);
    EXPECT_FALSE(Amount(panel, 2)->Object().ActiveSelf());
    EXPECT_TRUE(Tick(panel, 2)->Object().ActiveSelf());
    // A copy landing after the target was met keeps the tick and hides the negative number.
    panel.UpdateTargetAmount(2);
    EXPECT_EQ(Amount(panel, 2)->text, "-1");
    EXPECT_FALSE(Amount(panel, 2)->Object().ActiveSelf());
    EXPECT_TRUE(Tick(panel, 2)->Object().ActiveSelf());
    EXPECT_EQ(Amount(panel, 1)->text, "10");
}

TEST_F(TargetPanel, SlotNumbersOutsideOneToFourAreIgnored) {
    // The outermost slots are filled on purpose: if 0 were clamped to 1 or 5 to 4, one of these
    // amounts would drop from 3.
    SetTarget(1, TARGET_TYPE::DONUT, 3, 1);
    SetTarget(4, TARGET_TYPE::CAGE, 3);
    UITarget& panel = Build();
    for (int n : {0, 5, -1, 100})
        panel.UpdateTargetAmount(n);
    EXPECT_EQ(Amount(panel, 1)->text, "3");
    EXPECT_EQ(Amount(panel, 4)->text, "3");
}

TEST_F(TargetPanel, BoardTargetsAreWorldPointsUnderTheIcons) {
    SetTarget(1, TARGET_TYPE::DONUT, 3, 1);
    SetTarget(2, TARGET_TYPE::DONUT, 3, 2);
    SetTarget(3, TARGET_TYPE::DONUT, 3, 3);
    UITarget& panel = Build();
    engine.Frame();
    // The board keeps world objects to aim at, while the icons live on the canvas. Three slots are
    // filled, and the loop checks those three.
    const Ref<SceneObject> anchors[] = {board->target1, board->target2, board->target3, board->target4};
    for (int slot = 1; slot <= 3; ++slot) {
        const SceneObject* anchor = anchors[slot - 1].Get();
        ASSERT_NE(anchor, nullptr);
        EXPECT_EQ(anchor->OwningCanvas(), nullptr) << "a world object";
        const Vec3 icon = WorldPositionOf(Icon(panel, slot)->Object());
        // At 100 pixels per unit, this tolerance is a hundredth of a pixel.
        EXPECT_NEAR(anchor->Position().x, icon.x, 1e-4f);
        EXPECT_NEAR(anchor->Position().y, icon.y, 1e-4f);
        // The icons sit in the top part of the screen: 100 pixels per unit, 640 pixels to the top.
        EXPECT_GT(icon.y, 3.f);
        EXPECT_LT(icon.y, 6.4f);
    }
}

} // namespace
} // namespace sprinkles
