/*
 * Drives the engine's routine scheduler one frame at a time and checks when coroutines resume,
 * when they stop and when their memory goes. The routines write a label and the current frame
 * number into their Probe's log, and the tests compare that log with the frames they stepped.
 * Start runs a routine at once up to its first wait, so the first entry is there before another
 * frame passes. Frame takes microseconds, while Run and the waits take seconds.
 */
#include "support/headless_engine.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace sprinkles {
namespace {

using testing::HeadlessEngine;

// Records the frame at which each step of a routine ran.
struct Probe : Component {
    std::vector<std::pair<std::string, std::uint64_t>> log;
    // The frame number comes from Engine::Get(), so a HeadlessEngine has to exist while a routine
    // runs.
    void Mark(std::string what) { log.emplace_back(std::move(what), Engine::Get().time.frameCount); }

    Routine Seconds(float s) {
        Mark("start");
        co_await WaitSeconds{s};
        Mark("woke");
    }
    Routine Frames() {
        Mark("start");
        co_await NextFrame{};
        Mark("next");
        co_await NextFrame{};
        Mark("next");
    }
    Routine EndFrame() {
        Mark("start");
        co_await EndOfFrame{};
        Mark("end");
        co_await EndOfFrame{};
        Mark("end");
    }
    // No mark precedes the wait, so an empty log means the fixed step has not come yet.
    Routine Fixed() {
        co_await FixedStep{};
        Mark("fixed");
    }
    Routine Child() {
        Mark("child");
        co_await WaitSeconds{0.1f};
        Mark("child done");
    }
    // Awaiting Child() suspends this routine until the child has finished, so "parent done" can
    // only follow "child done".
    Routine Parent() {
        Mark("parent");
        co_await Child();
        Mark("parent done");
    }
};

TEST(Scheduler, RoutinesWakeAtTheRightFrame) {
    HeadlessEngine e;
    auto* probe = e->scene.Create("probe")->AddComponent<Probe>();
    // Stepping once first makes the start frame 1, so that the wake frame can be told from a plain
    // count of waited frames.
    e.Frame(); // frame 1
    e->routines.Start(probe, probe->Seconds(0.1f));
    EXPECT_EQ(probe->log.back(), std::make_pair(std::string("start"), std::uint64_t{1}));
    // 0.1 s at exactly 0.02 s frames: due at frame 1 + 5.
    for (int i = 0; i < 4; ++i)
        e.Frame(20'000);
    // Four frames make 0.08 s, still short of 0.1 s, so the log holds nothing but "start".
    EXPECT_EQ(probe->log.size(), 1u);
    e.Frame(20'000);
    ASSERT_EQ(probe->log.size(), 2u);
    EXPECT_EQ(probe->log[1].second, 6u);
}

TEST(Scheduler, NextFrameAndEndOfFrame) {
    HeadlessEngine e;
    auto* probe = e->scene.Create("probe")->AddComponent<Probe>();
    e.Frame();
    e->routines.Start(probe, probe->Frames());
    e.Frame();
    e.Frame();
    ASSERT_EQ(probe->log.size(), 3u);
    EXPECT_EQ(probe->log[1].second, 2u);
    EXPECT_EQ(probe->log[2].second, 3u);

    probe->log.clear();
    e->routines.Start(probe, probe->EndFrame());
    // Started between frames 3 and 4, the routine logs "start" with frame 3. Its first wait ends
    // with frame 4, and the second wait, begun at that same point, must not be met by the end it
    // was just woken by.
    e.Frame(); // frame 4: the end of this frame, then the end of the next one.
    ASSERT_EQ(probe->log.size(), 2u);
    EXPECT_EQ(probe->log[1], std::make_pair(std::string("end"), std::uint64_t{4}));
    e.Frame();
    ASSERT_EQ(probe->log.size(), 3u);
    EXPECT_EQ(probe->log[2].second, 5u);
}

TEST(Scheduler, FixedStepWaitsForTheNextStep) {
    HeadlessEngine e;
    auto* probe = e->scene.Create("probe")->AddComponent<Probe>();
    e->routines.Start(probe, probe->Fixed());
    e.Frame(10'000); // 0.01 s: no fixed step yet
    EXPECT_TRUE(probe->log.empty());
    e.Frame(10'000); // 0.02 s reached
    EXPECT_EQ(probe->log.size(), 1u);
}

TEST(Scheduler, RoutinesAwaitRoutines) {
    HeadlessEngine e;
    auto* probe = e->scene.Create("probe")->AddComponent<Probe>();
    e->routines.Start(probe, probe->Parent());
    // Start carries on through the await into the child, giving "parent" and "child" before a
    // frame has run.
    EXPECT_EQ(probe->log.size(), 2u);
    e.Run(0.2);
    ASSERT_EQ(probe->log.size(), 4u);
    EXPECT_EQ(probe->log[2].first, "child done");
    EXPECT_EQ(probe->log[3].first, "parent done");
    // The count returns to zero once the parent and the child it awaited have both finished.
    EXPECT_EQ(e->routines.Count(), 0);
}

TEST(Scheduler, RoutineStopsWithItsOwner) {
    HeadlessEngine e;
    auto* holder = e->scene.Create("holder");
    auto* probe = holder->AddComponent<Probe>();
    auto* other = e->scene.Create("other")->AddComponent<Probe>();
    e->routines.Start(probe, probe->Parent());
    e->routines.Start(other, other->Seconds(0.05f));
    // The owner goes while its child routine is still in the 0.1 s wait. The 0.3 s that follow
    // outlast both that wait and the other probe's 0.05 s.
    e->scene.Destroy(holder);
    e.Run(0.3);
    // The destroyed owner's chain (parent and awaited child) never resumed; the other ran on.
    EXPECT_EQ(other->log.size(), 2u);
    EXPECT_EQ(e->routines.Count(), 0);
}

TEST(Scheduler, NamedStopAndDelayedCalls) {
    HeadlessEngine e;
    auto* probe = e->scene.Create("probe")->AddComponent<Probe>();
    e->routines.Start(probe, probe->Seconds(0.1f), "a");
    e->routines.Start(probe, probe->Seconds(0.1f), "b");
    e->routines.Stop(probe, "a");
    int calls = 0;
    e->routines.Invoke(probe, "click", 0.1f, [&] { ++calls; });
    // Repeating a name adds a second call and does not replace the first, hence two calls at the
    // end. The cancelled one adds 100, so if it ran the total would be 102.
    e->routines.Invoke(probe, "click", 0.1f, [&] { ++calls; });
    e->routines.Invoke(probe, "cancelled", 0.1f, [&] { calls += 100; });
    e->routines.CancelInvoke(probe, "cancelled");
    EXPECT_TRUE(e->routines.IsInvoking(probe, "click"));
    e.Run(0.2);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(probe->log.size(), 3u); // two starts, one wake
}

// Sets a flag when the routine frame holding it is freed.
struct FreedFlag {
    bool* freed;
    ~FreedFlag() { *freed = true; }
};

// The flag lives in the coroutine frame. The 100 s wait is far longer than the test runs, so the
// destructor fires because the frame is destroyed and not because the body reached its end.
Routine HoldUntilFreed(bool* freed) {
    FreedFlag flag{freed};
    co_await WaitSeconds{100};
}

// Guards against waits being served in the order they began. At 0.02 s a frame, the long waits
// begun at frame 1 are due at 1 + 10 = 11. The short ones begun at frame 3 are due at 3 + 2 = 5
// for the routine and 3 + 1 = 4 for the call.
TEST(Scheduler, WaitsAndCallsBegunLaterButDueSoonerWakeOnTime) {
    HeadlessEngine e;
    auto* late = e->scene.Create("late")->AddComponent<Probe>();
    auto* soon = e->scene.Create("soon")->AddComponent<Probe>();
    e.Frame(20'000); // frame 1
    e->routines.Start(late, late->Seconds(0.2f));
    std::vector<std::pair<std::string, std::uint64_t>> calls;
    const auto call = [&](std::string what) {
        // The label is captured by copy because the parameter is gone once the outer lambda
        // returns, long before the scheduler makes the call.
        return [&, what] { calls.emplace_back(what, e->time.frameCount); };
    };
    e->routines.Invoke(late, "late", 0.2f, call("late"));
    // Two frames pass with nothing due, then shorter waits begin behind the long ones.
    e.Frame(20'000);
    e.Frame(20'000); // frame 3
    e->routines.Start(soon, soon->Seconds(0.04f));
    e->routines.Invoke(soon, "soon", 0.02f, call("soon"));
    for (int i = 0; i < 10; ++i)
        e.Frame(20'000);
    ASSERT_EQ(soon->log.size(), 2u);
    EXPECT_EQ(soon->log[1].second, 5u);
    ASSERT_EQ(late->log.size(), 2u);
    EXPECT_EQ(late->log[1].second, 11u);
    EXPECT_EQ(calls, (std::vector<std::pair<std::string, std::uint64_t>>{{"soon", 4}, {"late", 11}}));
}

TEST(Scheduler, AStoppedOrOrphanedRoutineIsFreedAtTheEndOfTheFrame) {
    enum class End { DESTROY_OWNER, STOP_BY_NAME, STOP_ALL };
    for (const End end : {End::DESTROY_OWNER, End::STOP_BY_NAME, End::STOP_ALL}) {
        SCOPED_TRACE(static_cast<int>(end));
        HeadlessEngine e;
        auto* holder = e->scene.Create("holder");
        auto* probe = holder->AddComponent<Probe>();
        bool freed = false;
        e->routines.Start(probe, HoldUntilFreed(&freed), "hold");
        e.Frame();
        e.Frame();
        // Two frames of plain waiting must leave the routine alive, or the later check would prove
        // nothing about the stop.
        ASSERT_FALSE(freed);
        switch (end) {
        case End::DESTROY_OWNER:
            e->scene.Destroy(holder);
            break;
        case End::STOP_BY_NAME:
            e->routines.Stop(probe, "hold");
            break;
        case End::STOP_ALL:
            e->routines.StopAll(probe);
            break;
        }
        e.Frame();
        EXPECT_TRUE(freed);
    }
}

} // namespace
} // namespace sprinkles
