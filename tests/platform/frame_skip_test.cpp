// The engine's answer to "when is something next due", and frames skipped on it that end where
// stepping every frame ends.
#include "support/headless_engine.hpp"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <map>
#include <string>
#include <vector>

namespace sprinkles {
namespace {

using testing::HeadlessEngine;

// A little of everything the frame loop drives, writing down what it sees and when.
struct Scenery : Component {
    std::vector<std::string> log;
    float waited = 0;
    int shown = 0;

    void Mark(const std::string& what) {
        log.push_back(fmt::format("{} at frame {} t={}", what, Engine::Get().time.frameCount,
                                  Engine::Get().time.ticks));
    }
    Routine Sleeper() {
        co_await WaitSeconds{0.5f};
        Mark("woke");
        TweenArgs move;
        move.time = 0.7f;
        move.delay = 0.2f;
        move.onComplete = [this] { Mark("arrived"); };
        Engine::Get().tweens.MoveTo(&Object(), {3, 1, 0}, move);
        co_await WaitSeconds{1.25f};
        Mark("woke again");
    }
    Routine Counter() {
        // A label counting up: display only, so skipped frames step it alone.
        for (float elapsed = 0; elapsed < 1; elapsed += Engine::Get().time.deltaTime) {
            shown = static_cast<int>(elapsed * 100);
            co_await AnimationFrame{};
        }
        Mark(fmt::format("counted {}", shown));
    }
    // Acts after a second and a half of its own float clock, like a player thinking.
    void Update() override {
        if (waited < 1.5f && (waited += Engine::Get().time.deltaTime) >= 1.5f)
            Mark("thought");
    }
    UpdateDemand Demand() const override {
        return {waited < 1.5f ? 1.5 - waited : std::numeric_limits<double>::infinity(), false};
    }
    void SkipFrames(int frames, float dt) override {
        for (int i = 0; i < frames; ++i)
            waited += dt;
    }
};

// Steps the engine until it reaches frame `end`, jumping over quiet frames when `skip`; returns
// the frames stepped.
std::uint64_t RunToFrame(HeadlessEngine& e, std::uint64_t end, bool skip) {
    std::uint64_t stepped = 0;
    while (e->time.frameCount < end) {
        if (skip)
            e->SkipIdleFrames(static_cast<std::int64_t>(end - 1 - e->time.frameCount));
        e->Step();
        ++stepped;
    }
    return stepped;
}

struct Outcome {
    std::vector<std::string> log;
    Vec3 position;
    int shown = 0;
    std::int64_t skipped = 0;
};

Outcome Play(bool skip) {
    HeadlessEngine e;
    SceneObject* object = e->scene.Create("Scenery");
    auto* scenery = object->AddComponent<Scenery>();
    e->routines.Start(scenery, scenery->Sleeper());
    e->routines.Start(scenery, scenery->Counter());
    RunToFrame(e, 240, skip);
    return {scenery->log, object->localPosition, scenery->shown, e->SkippedFrames()};
}

TEST(FrameSkip, EndsWhereSteppingEveryFrameEnds) {
    const Outcome stepped = Play(false);
    const Outcome skipped = Play(true);
    ASSERT_EQ(stepped.log.size(), 5u);
    EXPECT_EQ(skipped.log, stepped.log);
    // Bit for bit: the tween's end and the counter's last value are the same floats.
    EXPECT_EQ(skipped.position.x, stepped.position.x);
    EXPECT_EQ(skipped.position.y, stepped.position.y);
    EXPECT_EQ(skipped.shown, stepped.shown);
    EXPECT_EQ(stepped.skipped, 0);
    EXPECT_GT(skipped.skipped, 200);
}

TEST(FrameSkip, NextDueNamesTheFirstFrameWithWork) {
    HeadlessEngine e;
    SceneObject* object = e->scene.Create("Mover");
    auto* owner = object->AddComponent<Component>();
    e->Step(); // the component starts
    EXPECT_EQ(e->NextDue(16'667).quietFrames, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(e->NextDue(16'667).quietMicros, std::numeric_limits<std::int64_t>::max());

    e->routines.Invoke(owner, "later", 0.5f, [] {});
    // 30 frames of 16 667 us reach 0.5 s: the 29 before it are quiet.
    EXPECT_EQ(e->NextDue(16'667).quietFrames, 29);
    EXPECT_EQ(e->NextDue(16'667).quietMicros, 500'000);
    EXPECT_FALSE(e->NextDue(16'667).animating);

    TweenArgs quick;
    quick.time = 0.1f;
    e->tweens.MoveTo(object, {1, 0, 0}, quick);
    // The tween starts with the next frame.
    EXPECT_EQ(e->NextDue(16'667).quietFrames, 0);
    e->Step();
    const FrameDemand moving = e->NextDue(16'667);
    EXPECT_TRUE(moving.animating);
    // 0.1 s is six frames; one has run, the end comes with the fifth from now.
    EXPECT_EQ(moving.quietFrames, 4);

    e->input.Queue({InputState::EventKind::DOWN, {10, 10}});
    EXPECT_EQ(e->NextDue(16'667).quietFrames, 0);
}

// Two routines waiting for a counter each, one with PollWhile and one with the loop it stands
// for; delayed calls empty the counters, and each routine refills its own between its two waits.
struct Pollers : Component {
    int busy[2] = {1, 1};
    std::map<std::string, std::uint64_t> seen;
    void Mark(const std::string& what) { seen[what] = Engine::Get().time.frameCount; }
    Routine Polled() {
        co_await PollWhile{[this] { return busy[0] > 0; }};
        Mark("first wait");
        busy[0] = 1;
        co_await PollWhile{[this] { return busy[0] > 0; }, 0.25f};
        Mark("second wait");
    }
    Routine Looped() {
        while (busy[1] > 0)
            co_await WaitSeconds{0.1f};
        Mark("first loop");
        busy[1] = 1;
        while (busy[1] > 0)
            co_await WaitSeconds{0.25f};
        Mark("second loop");
    }
};

struct PollOutcome {
    std::map<std::string, std::uint64_t> seen;
    std::uint64_t stepped = 0;
};

PollOutcome PlayPolls(bool skip, float timeScale, bool withLoop) {
    HeadlessEngine e;
    e->time.timeScale = timeScale;
    auto* pollers = e->scene.Create("Pollers")->AddComponent<Pollers>();
    e->routines.Start(pollers, pollers->Polled());
    if (withLoop)
        e->routines.Start(pollers, pollers->Looped());
    for (const float at : {0.73f, 1.41f})
        e->routines.Invoke(pollers, "done", at, [pollers] { pollers->busy[0] = pollers->busy[1] = 0; });
    const std::uint64_t stepped = RunToFrame(e, 240, skip);
    return {pollers->seen, stepped};
}

TEST(FrameSkip, PollsWakeWhereTheirLoopsWouldAndForceNoFrames) {
    for (const float scale : {1.f, 0.5f, 3.f}) {
        SCOPED_TRACE(fmt::format("time scale {}", scale));
        const PollOutcome stepped = PlayPolls(false, scale, true);
        ASSERT_EQ(stepped.seen.size(), 4u);
        // The poll and its loop notice each change in the same frame.
        EXPECT_EQ(stepped.seen.at("first wait"), stepped.seen.at("first loop"));
        EXPECT_EQ(stepped.seen.at("second wait"), stepped.seen.at("second loop"));
        EXPECT_EQ(PlayPolls(true, scale, true).seen, stepped.seen);
        // Alone, the poll needs only the frames of the two calls and of its two wake-ups.
        const PollOutcome alone = PlayPolls(true, scale, false);
        EXPECT_EQ(alone.seen, PlayPolls(false, scale, false).seen);
        EXPECT_LE(alone.stepped, 8u);
    }
}

// A guard that clears itself after a while, read by the component's own step (which runs before
// the routines of its frame) when its clock passes each reading time.
struct Guard : Component {
    bool up = true;
    float clock = 0;
    std::size_t next = 0;
    std::vector<float> readAt{0.27f, 0.32f, 0.9f};
    std::vector<bool> reads;
    Routine Clear() {
        co_await SettleAfter{0.3f};
        up = false;
    }
    void Update() override {
        clock += Engine::Get().time.deltaTime;
        if (next < readAt.size() && clock >= readAt[next]) {
            reads.push_back(up);
            ++next;
        }
    }
    UpdateDemand Demand() const override {
        return {next < readAt.size() ? readAt[next] - clock : std::numeric_limits<double>::infinity(), false};
    }
    void SkipFrames(int frames, float dt) override {
        for (int i = 0; i < frames; ++i)
            clock += dt;
    }
};

TEST(FrameSkip, ASettlingWaitIsSeenClearedByTheNextSteppedFrameAndForcesNone) {
    for (const bool skip : {false, true}) {
        HeadlessEngine e;
        auto* guard = e->scene.Create("Guard")->AddComponent<Guard>();
        e->routines.Start(guard, guard->Clear());
        const std::uint64_t stepped = RunToFrame(e, 120, skip);
        SCOPED_TRACE(skip ? "skipping" : "stepping");
        EXPECT_EQ(guard->reads, (std::vector<bool>{true, false, false}));
        if (skip) {
            EXPECT_LE(stepped, 6u);
        }
    }
}

// Acts once its own float clock passes half a second; its class has no Start of its own.
struct Thinker : Component {
    std::vector<std::string>* log = nullptr;
    float clock = 0;
    void Update() override {
        if (clock < 0.5f && (clock += Engine::Get().time.deltaTime) >= 0.5f)
            log->push_back(fmt::format("thought at frame {}", Engine::Get().time.frameCount));
    }
    UpdateDemand Demand() const override {
        return {clock < 0.5f ? 0.5 - clock : std::numeric_limits<double>::infinity(), false};
    }
    void SkipFrames(int frames, float dt) override {
        for (int i = 0; i < frames; ++i)
            clock += dt;
    }
};

// A Start of its own, which only a stepped frame may run.
struct Greeter : Component {
    std::vector<std::string>* log = nullptr;
    void Start() override {
        log->push_back(fmt::format("started at frame {}", Engine::Get().time.frameCount));
    }
};

// Builds a piece in the middle of a run, as a refill does: a thinker, a component that neither
// starts nor steps (a sprite), and a greeter when asked for.
struct Builder : Component {
    std::vector<std::string> log;
    bool greet = false;
    Routine Build() {
        co_await WaitSeconds{0.3f};
        SceneObject* piece = Engine::Get().scene.Create("Piece");
        piece->AddComponent<Component>();
        piece->AddComponent<Thinker>()->log = &log;
        if (greet)
            piece->AddComponent<Greeter>()->log = &log;
        co_await WaitSeconds{1.5f};
    }
};

struct BuildOutcome {
    std::vector<std::string> log;
    std::uint64_t stepped = 0;
};

BuildOutcome PlayBuild(bool skip, bool greet) {
    HeadlessEngine e;
    auto* builder = e->scene.Create("Builder")->AddComponent<Builder>();
    builder->greet = greet;
    e->routines.Start(builder, builder->Build());
    const std::uint64_t stepped = RunToFrame(e, 150, skip);
    return {builder->log, stepped};
}

TEST(FrameSkip, ComponentsWithoutAStartOfTheirOwnStartInsideSkippedFrames) {
    for (const bool greet : {false, true}) {
        SCOPED_TRACE(greet ? "with a Start of its own" : "base Starts only");
        const BuildOutcome stepped = PlayBuild(false, greet);
        ASSERT_EQ(stepped.log.size(), greet ? 2u : 1u);
        EXPECT_EQ(PlayBuild(true, greet).log, stepped.log);
    }
    // Only the Start of a class's own costs the frame after the piece is built.
    EXPECT_EQ(PlayBuild(true, true).stepped, PlayBuild(true, false).stepped + 1);
}

// Waits a while, then for the next fixed step, again and again: frames are 1/60 s and fixed
// steps 1/50 s, so now and then the frame after the wait runs no fixed step.
struct FixedWaiter : Component {
    std::vector<std::string> log;
    static constexpr int ROUNDS = 12;
    Routine Loop() {
        for (int i = 0; i < ROUNDS; ++i) {
            co_await WaitSeconds{0.1f};
            co_await FixedStep{};
            log.push_back(fmt::format("step {} at frame {}", Engine::Get().routines.FixedSteps(),
                                      Engine::Get().time.frameCount));
        }
    }
};

TEST(FrameSkip, AWaitForAFixedStepNeedsOnlyTheFrameThatRunsOne) {
    std::vector<std::string> logs[2];
    std::uint64_t stepped[2] = {};
    for (const bool skip : {false, true}) {
        HeadlessEngine e;
        auto* waiter = e->scene.Create("Waiter")->AddComponent<FixedWaiter>();
        e->routines.Start(waiter, waiter->Loop());
        stepped[skip] = RunToFrame(e, 120, skip);
        logs[skip] = waiter->log;
    }
    ASSERT_EQ(logs[0].size(), static_cast<std::size_t>(FixedWaiter::ROUNDS));
    EXPECT_EQ(logs[1], logs[0]);
    // Each round steps its wake-up and its fixed step, and the run its last frame.
    EXPECT_EQ(stepped[1], 2u * FixedWaiter::ROUNDS + 1);
}

// A flight nobody sees: it only tests the clock at fixed steps, so it asks to be woken at the
// first fixed step from a time on, and counts how often it was.
struct UnseenFlight : Component {
    std::vector<std::string> log;
    int resumes = 0;
    Routine Fly(double due) {
        const double start = Engine::Get().time.time;
        for (;;) {
            co_await FixedStepFrom{due};
            ++resumes;
            if (Engine::Get().time.time - start >= 0.3)
                break;
        }
        log.push_back(fmt::format("landed at frame {} step {} t={}", Engine::Get().time.frameCount,
                                  Engine::Get().routines.FixedSteps(), Engine::Get().time.ticks));
    }
};

TEST(FrameSkip, AWaitForAFixedStepFromATimeWakesOnlyThenAndLetsTheFramesBeforeGo) {
    struct Case {
        const char* name;
        // Seconds from the start of the flight to the time it asks for.
        double due;
        int resumes;
    };
    // Just before its end it wakes once; asked for a time already past, at every fixed step from
    // the next one on, as a plain wait for a fixed step would; asked for a time after its end, late.
    const std::vector<Case> cases{
        {"just before the end", 0.3 - 1e-3, 1}, {"already past", -1, 16}, {"after the end", 0.55, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> logs[2];
        int resumes[2] = {};
        std::uint64_t stepped[2] = {};
        for (const bool skip : {false, true}) {
            HeadlessEngine e;
            for (int i = 0; i < 7; ++i)
                e->Step();
            auto* flight = e->scene.Create("Flight")->AddComponent<UnseenFlight>();
            e->routines.Start(flight, flight->Fly(e->time.time + c.due));
            stepped[skip] = RunToFrame(e, 60, skip);
            logs[skip] = flight->log;
            resumes[skip] = flight->resumes;
        }
        ASSERT_EQ(logs[0].size(), 1u);
        EXPECT_EQ(logs[1], logs[0]);
        EXPECT_EQ(resumes[0], c.resumes);
        EXPECT_EQ(resumes[1], c.resumes);
        if (c.due > 0) {
            EXPECT_LT(stepped[1], 6u);
        }
    }
}

// Copies a moving object's position every frame, as an anchor under a HUD icon does.
struct Follower : Component {
    Ref<SceneObject> followed;
    Vec3 copy;
    Follower() { followsAnimations = true; }
    void Update() override { copy = followed->Position(); }
    UpdateDemand Demand() const override { return {std::numeric_limits<double>::infinity(), false}; }
    void SkipFrames(int, float) override { copy = followed->Position(); }
};

// Earlier in the frame than the follower, reads its copy every half second of its own clock,
// as a flight aiming at the anchor does.
struct CopyReader : Component {
    Ref<Follower> follower;
    float waited = 0;
    std::vector<float> seen;
    void Update() override {
        if ((waited += Engine::Get().time.deltaTime) < 0.5f)
            return;
        waited = 0;
        seen.push_back(follower->copy.x);
    }
    UpdateDemand Demand() const override { return {0.5 - waited, false}; }
    void SkipFrames(int frames, float dt) override {
        for (int i = 0; i < frames; ++i)
            waited += dt;
    }
};

TEST(FrameSkip, AComponentCopyingAnimationsSeesTheFrameBeforeTheSkippedFramesEnd) {
    std::vector<float> seen[2];
    for (const bool skip : {false, true}) {
        HeadlessEngine e;
        auto* reader = e->scene.Create("Reader")->AddComponent<CopyReader>();
        SceneObject* mover = e->scene.Create("Mover");
        auto* follower = e->scene.Create("Follower")->AddComponent<Follower>();
        follower->followed = mover;
        reader->follower = follower;
        TweenArgs move;
        move.time = 2;
        move.ease = Ease::LINEAR;
        e->tweens.MoveTo(mover, {10, 0, 0}, move);
        RunToFrame(e, 110, skip);
        seen[skip] = reader->seen;
    }
    ASSERT_EQ(seen[0].size(), 3u);
    EXPECT_EQ(seen[1], seen[0]);
}

TEST(FrameSkip, WindowBackEndNeverSkips) {
    class Windowed : public HeadlessBackend {
        bool Headless() const override { return false; }
    };
    EngineConfig config;
    Engine engine(config, std::make_unique<Windowed>(), std::make_unique<ManualClock>());
    EXPECT_EQ(engine.SkipIdleFrames(100), 0);
    EXPECT_EQ(engine.time.frameCount, 0u);
}

} // namespace
} // namespace sprinkles
