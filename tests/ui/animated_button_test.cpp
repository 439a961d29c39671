/*
 * Checks that a press on an animated button becomes a click a tenth of a second later, and which
 * presses yield none. SetUp puts the button on a 720 by 1280 canvas with a listener that counts
 * clicks; the tests press it, step the virtual clock and read the count. Because clicks come late,
 * a test that a press is ignored must run past the delay before it looks.
 */
#include "platform/components.hpp"
#include "support/headless_engine.hpp"
#include "ui/animated_button.hpp"

#include <gtest/gtest.h>

namespace sprinkles {
namespace {

using testing::HeadlessEngine;

// One button in the middle of a canvas, counting its clicks.
class AnimatedButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneObject* canvas = e->scene.Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->rectSize = {720, 1280};
        object = e->scene.Create("PlayButton", canvas);
        object->rectSize = {200, 100};
        object->AddComponent<UIImage>();
        button = &MakeAnimatedButton(*object);
        button->onClick.AddListener([this] { ++clicks; });
        e.Frame();
    }
    // A press at the button's centre (design pixels, origin bottom-left).
    void PressAtCentre(int mouseButton = 0) { e->scene.DispatchPointerDown({mouseButton, {360, 640}}); }

    HeadlessEngine e;
    SceneObject* object = nullptr;
    AnimatedButton* button = nullptr;
    int clicks = 0;
};

TEST_F(AnimatedButtonTest, TheClickFollowsThePressByATenthOfASecond) {
    PressAtCentre();
    // The steps bracket the delay in microseconds: 90'000 + 9'000 = 99'000 is still too early, and
    // 2'000 more makes 101'000, just past 100'000.
    e.Frame(90'000);
    EXPECT_TRUE(object->GetComponent<Animator>()->IsInState("Pressed"));
    EXPECT_EQ(clicks, 0);
    e.Frame(9'000);
    EXPECT_EQ(clicks, 0);
    e.Frame(2'000);
    EXPECT_EQ(clicks, 1);
    e.Run(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(AnimatedButtonTest, TwoPressesWithinATenthClickTwice) {
    PressAtCentre();
    // Half the delay passes, so the second press lands while the first click is still pending;
    // neither may swallow the other.
    e.Frame(50'000);
    PressAtCentre();
    e.Run(0.3);
    EXPECT_EQ(clicks, 2);
}

TEST_F(AnimatedButtonTest, IgnoredPresses) {
    struct Case {
        const char* what;
        bool interactable;
        int mouseButton;
    };
    const std::vector<Case> cases = {
        {"not interactable", false, 0},
        {"right mouse button", true, 1},
        {"middle mouse button", true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        button->interactable = c.interactable;
        PressAtCentre(c.mouseButton);
        e.Run(0.3);
        EXPECT_EQ(clicks, 0);
        EXPECT_FALSE(object->GetComponent<Animator>()->IsInState("Pressed"));
    }
}

TEST_F(AnimatedButtonTest, PressDoesNothingOnAnInactiveOrDisabledButton) {
    object->SetActive(false);
    button->Press();
    // Active again, so that the disabled flag alone has to stop the second press. The single wait
    // below covers both presses.
    object->SetActive(true);
    button->enabled = false;
    button->Press();
    e.Run(0.3);
    EXPECT_EQ(clicks, 0);
}

TEST_F(AnimatedButtonTest, ListenersRunInTheOrderTheyWereAdded) {
    std::string order;
    // Drops the counting listener from SetUp, leaving just the three whose order is read.
    button->onClick.RemoveAllListeners();
    for (const char* name : {"sound ", "open ", "close"})
        button->onClick.AddListener([&order, name] { order += name; });
    button->Press();
    e.Run(0.2);
    EXPECT_EQ(order, "sound open close");
}

TEST_F(AnimatedButtonTest, AButtonDestroyedBeforeItsClickNeverClicks) {
    PressAtCentre();
    // Destroyed while the click is pending; object and button dangle from here on, so only the
    // counter is read.
    e->scene.Destroy(object);
    e.Run(0.3);
    EXPECT_EQ(clicks, 0);
}

} // namespace
} // namespace sprinkles
