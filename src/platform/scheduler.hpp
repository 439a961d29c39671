#pragma once

#include "platform/block_pool.hpp"
#include "platform/coroutine.hpp"
#include "platform/ref.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace sprinkles {

class Scheduler;
class SceneObject;
struct RoutineTask;

// Wait for seconds of scaled time.
struct WaitSeconds {
    float seconds = 0;
};
// Wait for seconds of scaled time in a routine that then only sets plain state (a flag) and ends:
// nothing looks at that state in frames that frame skipping jumps over, so the wake-up may come at
// the end of the skipped frames it fell in. Stepped frames treat it as WaitSeconds.
struct SettleAfter {
    float seconds = 0;
};
// Wait for the next frame's routine step.
struct NextFrame {};
// Wait until this frame has been drawn.
struct EndOfFrame {};
// Wait for the next fixed step.
struct FixedStep {};
// Wait for the next frame in a routine that, until the scaled time `due`, only changes what is
// shown (a counting label, a filling bar, a copy on its flight): frame skipping steps it alone
// through skipped frames before then. Stepped frames treat it as NextFrame.
struct AnimationFrame {
    double due = std::numeric_limits<double>::infinity();
};
// The same for the next fixed step.
struct AnimationFixedStep {
    double due = std::numeric_limits<double>::infinity();
};
// Wait for the first fixed step whose scaled time is at or after `due`, in a routine whose steps
// before then would change nothing at all (a flight nobody sees that only tests the clock): it is
// not resumed before then, in stepped frames or skipped ones.
struct FixedStepFrom {
    double due = 0;
};

// Waits while a condition holds, checking it every `seconds` of scaled time: the same as
// `while (condition()) co_await WaitSeconds{seconds};`. The condition may read only what changes
// in the frame step (counters, states, flags), never the clock or what animations move: frame
// skipping then jumps over the checks that would find it unchanged. Its captures must be plain
// (this, references): it lives in the awaiting routine's frame, and a capture with a destructor
// in a co_await expression is not destroyed reliably by GCC 12.
template <class Condition> struct PollWhile {
    static_assert(std::is_trivially_destructible_v<Condition>, "capture this or references only");
    Condition condition;
    float seconds = 0.1f;
};
template <class Condition> PollWhile(Condition) -> PollWhile<Condition>;
template <class Condition> PollWhile(Condition, float) -> PollWhile<Condition>;

// The condition of a routine waiting in PollWhile, as the scheduler calls it.
struct PollCheck {
    bool (*test)(const void*) = nullptr;
    const void* condition = nullptr;
    // True while the condition holds.
    bool Holds() const { return test(condition); }
};

// What the routines waiting for a frame or a fixed step ask of the coming frames.
struct FrameWaits {
    // One waits for the next frame or its end: the next frame has work.
    bool nextFrame = false;
    // One waits for the next fixed step: frames without one can pass.
    bool fixedStep = false;
};

// A resumable routine: a C++20 coroutine that awaits WaitSeconds, NextFrame, EndOfFrame, FixedStep
// or another Routine. Parameters are taken by value: a reference would dangle while it sleeps.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind { NONE, SECONDS, NEXT_FRAME, END_OF_FRAME, FIXED_STEP };

    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;

        // Routine frames come and go by the hundred in a level: their memory is recycled.
        static void* operator new(std::size_t size) { return BlockPool::Take(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { BlockPool::Give(frame, size); }

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { throw; }

        struct WaitAwaiter {
            promise_type* promise;
            WaitKind kind;
            double seconds;
            bool animation = false;
            bool late = false;
            // For FIXED_STEP: the scaled time before which the routine is not resumed.
            double notBefore = -std::numeric_limits<double>::infinity();
            bool await_ready() const noexcept { return false; }
            void await_suspend(Handle) const noexcept;
            void await_resume() const noexcept {}
        };
        WaitAwaiter await_transform(WaitSeconds w) { return {this, WaitKind::SECONDS, w.seconds}; }
        WaitAwaiter await_transform(SettleAfter w) {
            return {this, WaitKind::SECONDS, w.seconds, false, true};
        }
        WaitAwaiter await_transform(NextFrame) { return {this, WaitKind::NEXT_FRAME, 0}; }
        WaitAwaiter await_transform(EndOfFrame) { return {this, WaitKind::END_OF_FRAME, 0}; }
        WaitAwaiter await_transform(FixedStep) { return {this, WaitKind::FIXED_STEP, 0}; }
        WaitAwaiter await_transform(AnimationFrame w) { return {this, WaitKind::NEXT_FRAME, w.due, true}; }
        WaitAwaiter await_transform(AnimationFixedStep w) {
            return {this, WaitKind::FIXED_STEP, w.due, true};
        }
        WaitAwaiter await_transform(FixedStepFrom w) {
            return {this, WaitKind::FIXED_STEP, 0, false, false, w.due};
        }

        struct ChildAwaiter {
            promise_type* parent;
            Handle child;
            bool await_ready() const noexcept { return !child || child.done(); }
            std::coroutine_handle<> await_suspend(Handle) const noexcept;
            void await_resume() const noexcept {}
        };
        template <class Condition> struct PollAwaiter {
            promise_type* promise;
            Condition condition;
            double seconds;
            bool await_ready() const { return !condition(); }
            void await_suspend(Handle) const noexcept {
                const auto test = [](const void* c) { return (*static_cast<const Condition*>(c))(); };
                promise->SuspendForPoll({test, &condition}, seconds);
            }
            void await_resume() const noexcept {}
        };
        template <class Condition> PollAwaiter<Condition> await_transform(PollWhile<Condition> w) {
            return {this, w.condition, w.seconds};
        }
        // Records a PollWhile wait on the routine's task.
        void SuspendForPoll(PollCheck check, double seconds) noexcept;
        // Records any other wait on the routine's task.
        void SuspendFor(const WaitAwaiter& wait) noexcept;

        ChildAwaiter await_transform(Routine&& child) { return {this, child.handle}; }
        ChildAwaiter await_transform(Routine& child) { return {this, child.handle}; }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    // True once the routine has run to its end.
    bool Done() const { return !handle || handle.done(); }

private:
    friend class Scheduler;
    explicit Routine(Handle h) : handle(h) {}
    Handle handle;
};

// One running routine chain and what it waits for.
struct RoutineTask {
    static void* operator new(std::size_t size) { return BlockPool::Take(size); }
    static void operator delete(void* block, std::size_t size) noexcept { BlockPool::Give(block, size); }

    Ref<Tracked> owner;
    std::string name;
    Routine root;
    std::coroutine_handle<> current;
    Routine::WaitKind wait = Routine::WaitKind::NONE;
    double wakeTime = 0;
    std::uint64_t frameQueued = 0;
    std::uint64_t stepQueued = 0;
    // Waits in AnimationFrame or AnimationFixedStep, display only until animationDue.
    bool animation = false;
    double animationDue = 0;
    // Waits in SettleAfter.
    bool late = false;
    // Waits in FixedStepFrom: no fixed step before this scaled time resumes it.
    double notBefore = -std::numeric_limits<double>::infinity();
    // Set while the routine waits in PollWhile: checked at each wake-up instead of resuming.
    PollCheck poll;
    double pollSeconds = 0;
    bool finished = false;
    bool stopped = false;
    Scheduler* scheduler = nullptr;
};

// Runs routines and delayed calls; both belong to an owner and stop when it is destroyed.
class Scheduler {
public:
    Scheduler();
    ~Scheduler();

    // Starts a routine for an owner; it runs at once up to its first wait.
    void Start(Tracked* owner, Routine routine, std::string name = {});
    // Stops an owner's routines with this name.
    void Stop(Tracked* owner, const std::string& name);
    // Stops every routine of an owner.
    void StopAll(Tracked* owner);
    // Number of running routines (of one owner, or of all with null).
    int Count(Tracked* owner = nullptr) const;

    // Calls a function once after a delay in scaled seconds, by name.
    void Invoke(Tracked* owner, std::string name, float delay, std::function<void()> call);
    // Cancels an owner's delayed calls with this name.
    void CancelInvoke(Tracked* owner, const std::string& name);
    // True while an owner has a delayed call of this name pending.
    bool IsInvoking(Tracked* owner, const std::string& name) const;

    // Sets the frame number and scaled time of the frame that begins.
    void BeginFrame(double now, std::uint64_t frame);
    // Resumes routines whose seconds are up, those waiting for the next frame, and due delayed calls.
    void RunTimed();
    // Resumes routines waiting for the end of the frame.
    void RunEndOfFrame();
    // Resumes routines waiting for a fixed step.
    void RunFixedStep();

    // What the routines waiting for the next frame, the end of a frame or a fixed step need (an
    // animation routine only once its display-only time is over).
    FrameWaits WaitsForFrames() const;
    // The earliest scaled times at which a routine wakes or a delayed call is due, infinity when
    // none waits for time: first without the wakes that quiet frames may skip (the checks of a
    // PollWhile whose condition still holds, which nothing changes while frames are skipped, and
    // the wake-ups of SettleAfter), then with every wake.
    std::pair<double, double> NextWakeTimes() const;
    // Resumes the routines in SettleAfter whose time came during skipped frames.
    void RunLateWakes();
    // Moves the checks of every waiting PollWhile over `frames` skipped frames whose scaled clocks
    // are `fromTicks + k * stepTicks` microseconds (k = 1..frames), as stepping them would.
    void SkipPolls(std::int64_t fromTicks, std::int64_t stepTicks, std::int64_t frames);
    // True while a routine waits in AnimationFrame or AnimationFixedStep.
    bool Animating() const;
    // Counts a fixed step of a skipped frame and steps the animation routines waiting for one.
    void SkipFixedStep() {
        ++fixedStep;
        // Most skipped frames have no animation routine to step: only the count moves.
        if (animationWaits > 0)
            StepAnimationsAtFixedStep();
    }
    // Steps the animation routines waiting for the next frame, in a skipped frame.
    void SkipTimed();
    // Tolerance of a wake-up against the frame time: due when wake <= now + WakeSlack.
    static constexpr double WakeSlack = 1e-6;

    // The scaled time the scheduler measures waits against.
    double Now() const { return now; }
    // The current frame number.
    std::uint64_t Frame() const { return frame; }
    // Fixed steps run so far.
    std::uint64_t FixedSteps() const { return fixedStep; }

private:
    friend struct Routine::promise_type;
    struct Delayed {
        static void* operator new(std::size_t size) { return BlockPool::Take(size); }
        static void operator delete(void* block, std::size_t size) noexcept { BlockPool::Give(block, size); }

        Ref<Tracked> owner;
        std::string name;
        double due = 0;
        std::function<void()> call;
        bool cancelled = false;
    };
    void Resume(RoutineTask& task);
    // Puts a task into a wait, keeping the counts of what the tasks wait for.
    void Park(RoutineTask& task, Routine::WaitKind kind, double seconds, bool animation, bool late,
              PollCheck poll, double notBefore = -std::numeric_limits<double>::infinity());
    void SetWait(RoutineTask& task, Routine::WaitKind kind);
    // Notes a routine chain that ran to its end, for the next sweep.
    void Ended(RoutineTask& task);
    void RunKind(Routine::WaitKind kind, std::uint64_t marker, bool animationsOnly = false,
                 bool lateOnly = false);
    void RunDelayed();
    // Steps the animation routines waiting for a fixed step, in a skipped frame.
    void StepAnimationsAtFixedStep();
    void Sweep();
    // Counts a task leaving the list.
    void Forget(const RoutineTask& task);

    std::vector<std::unique_ptr<RoutineTask>> tasks;
    std::vector<std::unique_ptr<Delayed>> delayed;
    // Tasks by what they wait for (finished and stopped ones too until swept), so that a pass
    // with nobody waiting for it does not walk the list.
    std::array<int, 5> waiting{};
    int animationWaits = 0;
    int lateWaits = 0;
    // No task waits for a time before this one, nor a delayed call: each frame's passes walk the
    // lists only when something may be due.
    double secondsDue = std::numeric_limits<double>::infinity();
    double delayedDue = std::numeric_limits<double>::infinity();
    // Something finished, stopped or was cancelled since the last sweep; with the deaths counted
    // then, a sweep with nothing to remove does not walk the lists.
    bool sweepDue = false;
    std::uint64_t deathsSwept = 0;
    double now = 0;
    std::uint64_t frame = 0;
    std::uint64_t fixedStep = 0;
    int depth = 0;
};

} // namespace sprinkles
