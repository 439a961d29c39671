/*
 * Checks the scaling that makes a sprite fill the camera's view, first as plain arithmetic in
 * ScaleFor and then as a component on real scene objects. The view is twice the orthographic size
 * high, and its width follows from the screen's proportions. The scene tests need the camera from
 * SetUp and one frame, because the component does its work on that frame.
 */
#include "display/scale_to_screen_size.hpp"
#include "platform/components.hpp"
#include "support/headless_engine.hpp"

#include <gtest/gtest.h>

namespace sprinkles {
namespace {

using testing::HeadlessEngine;

TEST(ScaleToScreenSize, StretchesEachAxisToTheView) {
    struct Case {
        Vec2 sprite;
        float orthographicSize;
        Vec2 screen;
        Vec3 scale;
    };
    // In the second row the view is 2 * 6.4 = 12.8 high and 12.8 * 720 / 1280 = 7.2 wide; divided
    // by a sprite of 2 by 2, that gives 3.6 and 6.4.
    const std::vector<Case> cases = {
        // Twice as wide as high with a square sprite: x scale is twice y scale.
        {{1, 1}, 5, {2000, 1000}, {20, 10, 1}},
        {{2, 2}, 6.4f, {720, 1280}, {3.6f, 6.4f, 1}},
        {{7.2f, 12.8f}, 6.4f, {720, 1280}, {1, 1, 1}},
    };
    for (const auto& c : cases) {
        const Vec3 scale = ScaleToScreenSize::ScaleFor(c.sprite, c.orthographicSize, c.screen);
        EXPECT_FLOAT_EQ(scale.x, c.scale.x);
        EXPECT_FLOAT_EQ(scale.y, c.scale.y);
        EXPECT_FLOAT_EQ(scale.z, 1.f);
    }
}

class ScaleToScreenSizeOnScreen : public ::testing::Test {
protected:
    void SetUp() override { e->scene.Create("Main Camera")->AddComponent<Camera>()->orthographicSize = 6.4f; }
    HeadlessEngine e;
};

TEST_F(ScaleToScreenSizeOnScreen, ABackgroundCoversTheCameraViewOnItsFirstFrame) {
    SceneObject* background = e->scene.Create("Background");
    // A scale other than 1 shows that the old value is replaced: multiplying would end at 10.8
    // instead of 3.6.
    background->localScale = {3, 3, 1};
    auto* sprite = background->AddComponent<SpriteRenderer>();
    sprite->sprite = Sprite::Solid(Color{});
    // Unequal sides keep the axes apart: 7.2 / 2 = 3.6 and 12.8 / 4 = 3.2.
    sprite->size = {2, 4};
    background->AddComponent<ScaleToScreenSize>();
    e.Frame();
    EXPECT_FLOAT_EQ(background->localScale.x, 3.6f);
    EXPECT_FLOAT_EQ(background->localScale.y, 3.2f);
    EXPECT_FLOAT_EQ(background->localScale.z, 1.f);
    // Once only: later changes stay.
    background->localScale = {1, 1, 1};
    e.Frame();
    EXPECT_EQ(background->localScale, (Vec3{1, 1, 1}));
}

TEST_F(ScaleToScreenSizeOnScreen, AParentScaleIsAllowedFor) {
    SceneObject* parent = e->scene.Create("World");
    parent->localScale = {2, 2, 1};
    SceneObject* background = e->scene.Create("Background", parent);
    auto* sprite = background->AddComponent<SpriteRenderer>();
    sprite->sprite = Sprite::Solid(Color{});
    sprite->size = {1, 1};
    background->AddComponent<ScaleToScreenSize>();
    e.Frame();
    // With a sprite of 1 by 1 the total scale equals the view. The parent doubles everything, so
    // the local scale must come out as 3.6 by 6.4; ignoring the parent would give 14.4 here.
    EXPECT_FLOAT_EQ(background->LossyScale().x, 7.2f);
    EXPECT_FLOAT_EQ(background->LossyScale().y, 12.8f);
}

TEST_F(ScaleToScreenSizeOnScreen, AnObjectWithoutASpriteKeepsItsScale) {
    // There is no sprite size to divide by, so the component has to leave the scale alone.
    SceneObject* object = e->scene.Create("Label");
    object->localScale = {0.5f, 2, 1};
    object->AddComponent<ScaleToScreenSize>();
    e.Frame();
    EXPECT_EQ(object->localScale, (Vec3{0.5f, 2, 1}));
}

} // namespace
} // namespace sprinkles
