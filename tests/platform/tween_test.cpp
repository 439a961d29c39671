/*
 * Runs tweens on a headless engine and checks where they leave an object. Each test builds its own
 * engine and object, starts tweens through TweenArgs, steps time by hand, then reads the object's
 * fields, what the callbacks recorded or how many tweens are left. The callbacks capture the
 * test's locals by reference, so those must outlive the stepping.
 */
#include "platform/components.hpp"
#include "support/headless_engine.hpp"

#include <gtest/gtest.h>

namespace sprinkles {
namespace {

using testing::HeadlessEngine;

TEST(Tween, MoveReachesItsEndAndCallsBackOnce) {
    HeadlessEngine e;
    auto* o = e->scene.Create("piece");
    int started = 0, completed = 0;
    TweenArgs args;
    args.time = 0.2f;
    args.delay = 0.1f;
    args.ease = Ease::EASE_OUT_BACK;
    args.onStart = [&] { ++started; };
    args.onComplete = [&] { ++completed; };
    e->tweens.MoveTo(o, {1, 2, 0}, args);
    // 0.05 s is still inside the 0.1 s delay, so onStart must not have fired yet.
    e.Run(0.05);
    EXPECT_EQ(started, 0);
    // Delay and move end at 0.3 s; running on to 0.55 s would expose a second onComplete.
    e.Run(0.5);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(o->Position(), (Vec3{1, 2, 0}));
    EXPECT_EQ(e->tweens.Count(o), 0);
}

TEST(Tween, EveryKindHitsItsEndValue) {
    HeadlessEngine e;
    auto* o = e->scene.Create("piece");
    o->AddComponent<SpriteRenderer>();
    TweenArgs args;
    args.time = 0.1f;
    e->tweens.ScaleTo(o, {2, 3, 1}, args);
    e->tweens.RotateTo(o, {0, 0, 90}, args);
    float value = 0;
    e->tweens.ValueTo(
        o, 5, 10, [&](float v) { value = v; }, args);
    e->tweens.FadeTo(o, 0.25f, args);
    e.Run(0.3);
    EXPECT_EQ(o->localScale, (Vec3{2, 3, 1}));
    EXPECT_FLOAT_EQ(o->localRotation.z, 90);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_FLOAT_EQ(o->GetComponent<SpriteRenderer>()->color.a, 0.25f);

    e->tweens.MovePath(o, {{1, 1, 0}, {2, 0, 0}, {3, 1, 0}}, args);
    e.Run(0.3);
    EXPECT_NEAR(o->Position().x, 3, 1e-5);
    EXPECT_NEAR(o->Position().y, 1, 1e-5);
    // Relative to where the path ended: (3, 1) plus (-1, 2) gives (2, 3).
    e->tweens.MoveBy(o, {-1, 2, 0}, args);
    e.Run(0.3);
    EXPECT_NEAR(o->Position().x, 2, 1e-5);
    EXPECT_NEAR(o->Position().y, 3, 1e-5);
}

TEST(Tween, ShakeSettlesWhereItStarted) {
    HeadlessEngine e;
    auto* o = e->scene.Create("piece");
    // A start other than zero tells a return to the start from a reset to zero.
    o->localRotation = {0, 0, 10};
    TweenArgs args;
    args.time = 0.3f;
    args.name = "HintAnimation";
    e->tweens.ShakeRotation(o, {0, 0, 20}, args);
    e.Run(0.1);
    EXPECT_NE(o->localRotation.z, 10);
    e.Run(0.3);
    EXPECT_FLOAT_EQ(o->localRotation.z, 10);
}

TEST(Tween, NamedStopLeavesOthersRunning) {
    HeadlessEngine e;
    auto* o = e->scene.Create("piece");
    int completed = 0;
    TweenArgs a;
    a.time = 0.2f;
    a.name = "move";
    a.onComplete = [&] { completed += 1; };
    TweenArgs b = a;
    b.name = "grow";
    // The sum names the finisher: 10 is "grow" alone, 1 "move" alone, 11 both.
    b.onComplete = [&] { completed += 10; };
    e->tweens.MoveTo(o, {5, 0, 0}, a);
    e->tweens.ScaleTo(o, {2, 2, 2}, b);
    e.Frame();
    e->tweens.Stop(o, "move");
    e.Run(0.5);
    EXPECT_EQ(completed, 10);
    EXPECT_LT(o->Position().x, 5);
}

TEST(Tween, PingPongLoopsWithoutCompleting) {
    HeadlessEngine e;
    auto* o = e->scene.Create("piece");
    bool completed = false;
    TweenArgs args;
    args.time = 0.1f;
    args.ease = Ease::LINEAR;
    args.loop = LoopType::PING_PONG;
    args.onComplete = [&] { completed = true; };
    e->tweens.MoveTo(o, {1, 0, 0}, args);
    float highest = 0, lowestAfterPeak = 1;
    // 19 frames of 10 ms make 0.19 s: out by 0.1 s, then 0.09 s back, leaving x near 0.1.
    for (int i = 0; i < 19; ++i) {
        e.Frame(10'000);
        highest = std::max(highest, o->Position().x);
        // Lows count only after the peak, or the first frames near 0 would pass as the way back.
        if (highest > 0.99f)
            lowestAfterPeak = std::min(lowestAfterPeak, o->Position().x);
    }
    EXPECT_GT(highest, 0.99f);
    EXPECT_LT(lowestAfterPeak, 0.25f);
    EXPECT_FALSE(completed);
    EXPECT_EQ(e->tweens.Count(o), 1);
}

TEST(Tween, DiesWithItsObject) {
    HeadlessEngine e;
    auto* o = e->scene.Create("piece");
    bool completed = false;
    TweenArgs args;
    args.time = 0.1f;
    args.onComplete = [&] { completed = true; };
    e->tweens.MoveTo(o, {1, 0, 0}, args);
    e->scene.Destroy(o);
    e.Run(0.3);
    EXPECT_FALSE(completed);
    // Asked of the whole system, because o has been destroyed.
    EXPECT_EQ(e->tweens.Running(), 0u);
}

TEST(Tween, CallbackMayStartAnotherTween) {
    HeadlessEngine e;
    auto* o = e->scene.Create("piece");
    TweenArgs first;
    first.time = 0.05f;
    first.onComplete = [&] {
        TweenArgs second;
        second.time = 0.05f;
        // Starts a tween while another is finishing; its args go out of scope before it has run.
        e->tweens.MoveTo(o, {0, 3, 0}, second);
    };
    e->tweens.MoveTo(o, {3, 0, 0}, first);
    e.Run(0.3);
    EXPECT_EQ(o->Position(), (Vec3{0, 3, 0}));
}

} // namespace
} // namespace sprinkles
