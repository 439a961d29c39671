/*
 * Drives screen changes on a headless engine, stepping time by hand and reading the fade straight
 * from the scene objects. A change builds a canvas, darkens an overlay and a loading image
 * together, loads the new screen under them, lightens them and removes the canvas. The fixture's
 * helpers look the canvas up again through the static Transition::m_canvas on each call, so they
 * follow it as it appears and goes. The tests check the layout, the timing, a zero duration,
 * overlapping requests and the component that starts a change.
 */
#include "core/configure.hpp"
#include "platform/components.hpp"
#include "support/headless_engine.hpp"
#include "ui/scene_transition.hpp"
#include "ui/transition.hpp"

#include <gtest/gtest.h>

namespace sprinkles {
namespace {

using testing::HeadlessEngine;

// Two screens to change between; each has a marker object.
class TransitionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The lambda keeps a copy of the pointer, not a reference to the loop variable; the string
        // literals it points to outlive the loop, so a later load can still build the name
        // "MapRoot".
        for (const char* name : {"Splash", "Map"})
            e->scene.RegisterScreen(
                name, [name](SceneService& scene) { scene.Create(std::string(name) + "Root"); });
        e->scene.LoadScreen("Splash");
    }

    // Null when no change is running, which lets a test assert that the overlay exists before it
    // reads from it.
    SceneObject* Overlay() const {
        SceneObject* canvas = Transition::m_canvas.Get();
        return canvas ? canvas->FindChild("Background Layer") : nullptr;
    }
    SceneObject* LoadingImage() const {
        SceneObject* canvas = Transition::m_canvas.Get();
        return canvas ? canvas->FindChild("Loading Image(Clone)") : nullptr;
    }
    // Valid only while a change is running: neither alpha helper checks for null. The fade moves
    // the image's own color.a, while the fade colour itself sits in the sprite's solidColor.
    float OverlayAlpha() const { return Overlay()->GetComponent<UIImage>()->color.a; }
    float LoadingAlpha() const { return LoadingImage()->GetComponent<UIImage>()->color.a; }

    HeadlessEngine e;
};

TEST_F(TransitionTest, TheCanvasHoldsTheOverlayFirstThenTheLoadingImageAndTheTransition) {
    const Color fade{0.2f, 0.1f, 0.3f, 1};
    Transition::LoadLevel("Map", 1.0f, fade);
    SceneObject* canvas = Transition::m_canvas.Get();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->name, "TransitionCanvas");
    EXPECT_NE(canvas->GetComponent<Canvas>(), nullptr);
    // The size is asserted before indexing, so a missing child ends the test instead of reading
    // past the list. The order matters because the test pins the overlay ahead of the loading
    // image.
    ASSERT_EQ(canvas->Children().size(), 3u);
    EXPECT_EQ(canvas->Children()[0]->name, "Background Layer");
    EXPECT_EQ(canvas->Children()[1]->name, "Loading Image(Clone)");
    EXPECT_EQ(canvas->Children()[2]->name, "Transition");
    EXPECT_NE(canvas->Children()[2]->GetComponent<Transition>(), nullptr);

    const SceneObject* overlay = Overlay();
    EXPECT_EQ(overlay->rectSize, (Vec2{900, 1400}));
    EXPECT_EQ(overlay->localScale, (Vec3{1, 1, 1}));
    EXPECT_EQ(overlay->GetComponent<UIImage>()->sprite->solidColor, fade);
    // The loading image is the template Configure names, with its picture.
    EXPECT_NE(LoadingImage()->GetComponent<UIImage>()->sprite, nullptr);
    EXPECT_EQ(Configure::LoadingImage(), "Prefabs/MapScene/Loading Image");
}

// Each half lasts 0.5 s, so at 0.25 s the alpha is about 0.25 / 0.5 = 0.5. The checks sit on both
// sides of the load, at 0.45 s and 0.55 s, which leaves room for the frame it lands on.
TEST_F(TransitionTest, AOneSecondChangeDarkensForHalfASecondLoadsAndLightensForHalfASecond) {
    Transition::LoadLevel("Map", 1.0f, Color{0, 0, 0, 1});
    e.Run(0.25);
    EXPECT_NEAR(OverlayAlpha(), 0.5f, 0.05f);
    EXPECT_NEAR(LoadingAlpha(), 0.5f, 0.05f);
    EXPECT_EQ(e->scene.CurrentScreen(), "Splash");
    e.Run(0.2);
    EXPECT_EQ(e->scene.CurrentScreen(), "Splash");

    e.Run(0.1);
    EXPECT_EQ(e->scene.CurrentScreen(), "Map");
    EXPECT_EQ(e->scene.Find("SplashRoot"), nullptr);
    ASSERT_NE(Overlay(), nullptr); // the fade survives the load it covers
    EXPECT_GT(OverlayAlpha(), 0.85f);

    // Now at 0.8 s, about 0.3 s into lightening: 1 - 0.3 / 0.5 = 0.4, with a tolerance wide enough
    // for a few frames of lag.
    e.Run(0.25);
    EXPECT_NEAR(OverlayAlpha(), 0.45f, 0.1f);
    EXPECT_NEAR(LoadingAlpha(), OverlayAlpha(), 1e-6f);
    // Ends at 1.15 s, past the full second, so the canvas must be gone while the new screen's
    // objects stay.
    e.Run(0.35);
    EXPECT_FALSE(Transition::m_canvas);
    EXPECT_EQ(e->scene.Find("Background Layer"), nullptr);
    EXPECT_NE(e->scene.Find("MapRoot"), nullptr);
}

TEST_F(TransitionTest, AZeroLengthChangeTakesOneFramePerStep) {
    Transition::LoadLevel("Map", 0.0f, Color{0, 0, 0, 1});
    // Read before any frame has run: with no time to darken, the overlay is already opaque when
    // LoadLevel returns, though the load itself waits for the next frame.
    EXPECT_FLOAT_EQ(OverlayAlpha(), 1.f);
    EXPECT_EQ(e->scene.CurrentScreen(), "Splash");
    e.Frame();
    EXPECT_EQ(e->scene.CurrentScreen(), "Map");
    EXPECT_FLOAT_EQ(OverlayAlpha(), 0.f);
    e.Frame();
    EXPECT_FALSE(Transition::m_canvas);
}

TEST_F(TransitionTest, ASecondChangeWhileOneRunsIsIgnored) {
    e->scene.RegisterScreen("Play", [](SceneService& scene) { scene.Create("PlayRoot"); });
    LogCapture log;
    Transition::LoadLevel("Map", 0.4f, Color{0, 0, 0, 1});
    // Kept to show that the second request neither replaces the canvas nor builds another; the
    // final search for Canvas objects would also find one left behind.
    SceneObject* canvas = Transition::m_canvas.Get();
    Transition::LoadLevel("Play", 0.4f, Color{0, 0, 0, 1});
    EXPECT_EQ(Transition::m_canvas.Get(), canvas);
    EXPECT_TRUE(log.Contains("Play"));
    // 0.6 s outlasts the 0.4 s change, so a queued change to "Play" would have had time to start
    // and leave its own canvas.
    e.Run(0.6);
    EXPECT_EQ(e->scene.CurrentScreen(), "Map");
    EXPECT_FALSE(Transition::m_canvas);
    EXPECT_TRUE(e->scene.FindAll<Canvas>().empty());
}

TEST_F(TransitionTest, ASceneTransitionPassesItsThreeFields) {
    auto* control = e->scene.Create("PlayButton")->AddComponent<SceneTransition>();
    // The defaults are checked before the fields are overwritten with different values, so a field
    // that is not passed on would show up below.
    EXPECT_EQ(control->scene, "<Insert scene name>");
    EXPECT_FLOAT_EQ(control->duration, 1.0f);
    EXPECT_EQ(control->color, (Color{0, 0, 0, 1}));
    control->scene = "Map";
    control->duration = 0.2f;
    control->color = Color{1, 1, 1, 1};
    control->PerformTransition();
    // No frame has run since PerformTransition, so the canvas and its coloured overlay must be
    // built within that call.
    EXPECT_EQ(Overlay()->GetComponent<UIImage>()->sprite->solidColor, (Color{1, 1, 1, 1}));
    e.Run(0.4);
    EXPECT_EQ(e->scene.CurrentScreen(), "Map");
    EXPECT_FALSE(Transition::m_canvas);
}

} // namespace
} // namespace sprinkles
