#include "platform/scheduler.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sprinkles {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        if (p.task)
            p.task->current = p.continuation;
        return p.continuation;
    }
    if (p.task)
        p.task->scheduler->Ended(*p.task);
    return std::noop_coroutine();
}

void Routine::promise_type::WaitAwaiter::await_suspend(Handle) const noexcept {
    promise->SuspendFor(*this);
}

void Routine::promise_type::SuspendFor(const WaitAwaiter& wait) noexcept {
    if (task)
        task->scheduler->Park(*task, wait.kind, wait.seconds, wait.animation, wait.late, {}, wait.notBefore);
}

void Routine::promise_type::SuspendForPoll(PollCheck check, double seconds) noexcept {
    if (task)
        task->scheduler->Park(*task, WaitKind::SECONDS, seconds, false, false, check);
}

std::coroutine_handle<>
Routine::promise_type::ChildAwaiter::await_suspend(Handle parentHandle) const noexcept {
    promise_type& c = child.promise();
    c.continuation = parentHandle;
    c.task = parent->task;
    if (c.task)
        c.task->current = child;
    return child;
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle)
            handle.destroy();
        handle = other.handle;
        other.handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle)
        handle.destroy();
}

namespace {
std::size_t Slot(Routine::WaitKind kind) {
    return static_cast<std::size_t>(kind);
}

// The first of the frames `from..last` (clocks `fromTicks + k * stepTicks` microseconds) at which
// a wake-up at `wake` seconds is due, or last + 1: the clock's division gives the guess, and the
// exact test, which only turns true as the frames go on, settles it.
template <class Due>
std::int64_t FirstDueFrame(std::int64_t from, std::int64_t last, std::int64_t fromTicks,
                           std::int64_t stepTicks, double wake, Due due) {
    std::int64_t k = from;
    if (stepTicks > 0) {
        const double guess =
            std::ceil((wake * 1e6 - static_cast<double>(fromTicks)) / static_cast<double>(stepTicks));
        if (guess > static_cast<double>(last))
            k = last;
        else if (guess > static_cast<double>(from))
            k = static_cast<std::int64_t>(guess);
        while (k > from && due(k - 1))
            --k;
    }
    while (k <= last && !due(k))
        ++k;
    return k;
}
} // namespace

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
    // Frames are destroyed root first; each parent frame destroys the child it was awaiting.
    tasks.clear();
}

void Scheduler::Start(Tracked* owner, Routine routine, std::string name) {
    if (!routine.handle || !owner || !owner->Alive())
        return;
    auto task = std::make_unique<RoutineTask>();
    task->owner = owner;
    task->name = std::move(name);
    task->scheduler = this;
    task->root = std::move(routine);
    task->root.handle.promise().task = task.get();
    task->current = task->root.handle;
    RoutineTask& ref = *task;
    tasks.push_back(std::move(task));
    ++waiting[Slot(ref.wait)];
    Resume(ref);
}

void Scheduler::Resume(RoutineTask& task) {
    SetWait(task, Routine::WaitKind::NONE);
    task.poll = {};
    ++depth;
    task.current.resume();
    --depth;
}

void Scheduler::SetWait(RoutineTask& task, Routine::WaitKind kind) {
    --waiting[Slot(task.wait)];
    ++waiting[Slot(kind)];
    task.wait = kind;
}

void Scheduler::Park(RoutineTask& task, Routine::WaitKind kind, double seconds, bool animation, bool late,
                     PollCheck poll, double notBefore) {
    SetWait(task, kind);
    task.notBefore = notBefore;
    task.frameQueued = frame;
    task.stepQueued = fixedStep;
    animationWaits += static_cast<int>(animation) - static_cast<int>(task.animation);
    lateWaits += static_cast<int>(late) - static_cast<int>(task.late);
    task.animation = animation;
    task.animationDue = animation ? seconds : 0;
    task.late = late;
    if (kind == Routine::WaitKind::SECONDS) {
        task.wakeTime = now + seconds;
        secondsDue = std::min(secondsDue, task.wakeTime);
    }
    if (poll.test) {
        task.poll = poll;
        task.pollSeconds = seconds;
    }
}

void Scheduler::Ended(RoutineTask& task) {
    task.finished = true;
    sweepDue = true;
}

void Scheduler::Stop(Tracked* owner, const std::string& name) {
    for (auto& t : tasks)
        if (t->owner.Get() == owner && t->name == name) {
            t->stopped = true;
            sweepDue = true;
        }
}

void Scheduler::StopAll(Tracked* owner) {
    for (auto& t : tasks)
        if (t->owner.Get() == owner) {
            t->stopped = true;
            sweepDue = true;
        }
    for (auto& d : delayed)
        if (d->owner.Get() == owner) {
            d->cancelled = true;
            sweepDue = true;
        }
}

int Scheduler::Count(Tracked* owner) const {
    int n = 0;
    for (const auto& t : tasks)
        if (!t->finished && !t->stopped && t->owner && (!owner || t->owner.Get() == owner))
            ++n;
    return n;
}

void Scheduler::Invoke(Tracked* owner, std::string name, float delay, std::function<void()> call) {
    auto d = std::make_unique<Delayed>();
    d->owner = owner;
    d->name = std::move(name);
    d->due = now + delay;
    d->call = std::move(call);
    delayedDue = std::min(delayedDue, d->due);
    delayed.push_back(std::move(d));
}

void Scheduler::CancelInvoke(Tracked* owner, const std::string& name) {
    for (auto& d : delayed)
        if (d->owner.Get() == owner && d->name == name) {
            d->cancelled = true;
            sweepDue = true;
        }
}

bool Scheduler::IsInvoking(Tracked* owner, const std::string& name) const {
    return std::any_of(delayed.begin(), delayed.end(), [&](const auto& d) {
        return !d->cancelled && d->owner && d->owner.Get() == owner && d->name == name;
    });
}

void Scheduler::RunKind(Routine::WaitKind kind, std::uint64_t marker, bool animationsOnly, bool lateOnly) {
    const bool seconds = kind == Routine::WaitKind::SECONDS;
    if (waiting[Slot(kind)] == 0 || (animationsOnly && animationWaits == 0) || (lateOnly && lateWaits == 0) ||
        (seconds && secondsDue > now + WakeSlack))
        return;
    // A full pass over the timed waits learns their earliest wake-up again; waits that begin during
    // it lower that themselves.
    const bool relearn = seconds && !animationsOnly && !lateOnly && depth == 0;
    if (relearn)
        secondsDue = std::numeric_limits<double>::infinity();
    // Routines started while this pass runs wait for the next pass; index loop tolerates growth.
    const std::size_t count = tasks.size();
    for (std::size_t i = 0; i < count && i < tasks.size(); ++i) {
        RoutineTask& t = *tasks[i];
        if (t.wait != kind || t.finished || t.stopped || !t.owner || (animationsOnly && !t.animation) ||
            (lateOnly && !t.late))
            continue;
        if (seconds) {
            if (t.wakeTime > now + WakeSlack) {
                secondsDue = std::min(secondsDue, t.wakeTime);
                continue;
            }
            // A poll whose condition still holds waits on, as its loop would.
            if (t.poll.test && t.poll.Holds()) {
                t.wakeTime = now + t.pollSeconds;
                secondsDue = std::min(secondsDue, t.wakeTime);
                continue;
            }
        } else if (kind == Routine::WaitKind::FIXED_STEP) {
            if (t.stepQueued >= marker || t.notBefore > now + WakeSlack)
                continue;
        } else if (t.frameQueued >= marker) {
            continue;
        }
        Resume(t);
    }
}

FrameWaits Scheduler::WaitsForFrames() const {
    using enum Routine::WaitKind;
    FrameWaits waits;
    if (waiting[Slot(NEXT_FRAME)] + waiting[Slot(END_OF_FRAME)] + waiting[Slot(FIXED_STEP)] == 0)
        return waits;
    for (const auto& t : tasks) {
        if (t->finished || t->stopped || !t->owner || t->wait == SECONDS || t->wait == NONE ||
            (t->animation && t->animationDue > now + WakeSlack) || t->notBefore > now + WakeSlack)
            continue;
        if (t->wait != FIXED_STEP) {
            waits.nextFrame = true;
            break;
        }
        waits.fixedStep = true;
    }
    return waits;
}

bool Scheduler::Animating() const {
    if (animationWaits == 0)
        return false;
    return std::any_of(tasks.begin(), tasks.end(),
                       [](const auto& t) { return !t->finished && !t->stopped && t->owner && t->animation; });
}

void Scheduler::StepAnimationsAtFixedStep() {
    RunKind(Routine::WaitKind::FIXED_STEP, fixedStep, true);
    Sweep();
}

void Scheduler::RunLateWakes() {
    RunKind(Routine::WaitKind::SECONDS, 0, false, true);
    Sweep();
}

void Scheduler::SkipTimed() {
    RunKind(Routine::WaitKind::NEXT_FRAME, frame, true);
    Sweep();
}

std::pair<double, double> Scheduler::NextWakeTimes() const {
    double quiet = std::numeric_limits<double>::infinity();
    double any = quiet;
    for (const auto& t : tasks)
        if (!t->finished && !t->stopped && t->owner) {
            if (t->wait == Routine::WaitKind::SECONDS) {
                any = std::min(any, t->wakeTime);
                if (!(t->late || (t->poll.test && t->poll.Holds())))
                    quiet = std::min(quiet, t->wakeTime);
            } else if (t->animation) {
                any = std::min(any, t->animationDue);
                quiet = std::min(quiet, t->animationDue);
            } else if (t->notBefore > now + WakeSlack) {
                any = std::min(any, t->notBefore);
                quiet = std::min(quiet, t->notBefore);
            }
        }
    for (const auto& d : delayed)
        if (!d->cancelled && d->owner) {
            any = std::min(any, d->due);
            quiet = std::min(quiet, d->due);
        }
    return {quiet, any};
}

void Scheduler::SkipPolls(std::int64_t fromTicks, std::int64_t stepTicks, std::int64_t frames) {
    if (waiting[Slot(Routine::WaitKind::SECONDS)] == 0)
        return;
    for (auto& t : tasks) {
        if (t->finished || t->stopped || !t->owner || t->wait != Routine::WaitKind::SECONDS ||
            !t->poll.test || !t->poll.Holds())
            continue;
        // Each check that finds the condition holding waits again from its own frame's clock.
        const auto frameTime = [&](std::int64_t k) {
            return static_cast<double>(fromTicks + k * stepTicks) * 1e-6;
        };
        const auto due = [&](std::int64_t k) { return t->wakeTime <= frameTime(k) + WakeSlack; };
        for (std::int64_t k = FirstDueFrame(1, frames, fromTicks, stepTicks, t->wakeTime, due); k <= frames;
             k = FirstDueFrame(k + 1, frames, fromTicks, stepTicks, t->wakeTime, due))
            t->wakeTime = frameTime(k) + t->pollSeconds;
    }
}

void Scheduler::BeginFrame(double time, std::uint64_t frameNumber) {
    now = time;
    frame = frameNumber;
}

void Scheduler::RunTimed() {
    RunKind(Routine::WaitKind::SECONDS, 0);
    RunKind(Routine::WaitKind::NEXT_FRAME, frame);
    RunDelayed();
    Sweep();
}

void Scheduler::RunDelayed() {
    if (delayedDue > now + WakeSlack)
        return;
    if (depth == 0)
        delayedDue = std::numeric_limits<double>::infinity();
    // Delayed calls due now, in the order they were scheduled.
    const std::size_t count = delayed.size();
    for (std::size_t i = 0; i < count && i < delayed.size(); ++i) {
        Delayed& d = *delayed[i];
        if (d.cancelled || !d.owner)
            continue;
        if (d.due > now + WakeSlack) {
            delayedDue = std::min(delayedDue, d.due);
            continue;
        }
        d.cancelled = true;
        sweepDue = true;
        auto call = std::move(d.call);
        call();
    }
}

void Scheduler::RunEndOfFrame() {
    // A routine that waits for the end of the frame during this pass gets the next frame's end.
    RunKind(Routine::WaitKind::END_OF_FRAME, frame + 1);
    Sweep();
}

void Scheduler::RunFixedStep() {
    ++fixedStep;
    RunKind(Routine::WaitKind::FIXED_STEP, fixedStep);
    Sweep();
}

void Scheduler::Sweep() {
    if (depth > 0)
        return;
    // Only an end, a stop, a cancel or a destroyed owner gives a sweep something to remove.
    const std::uint64_t deaths = Tracked::Deaths();
    if (!sweepDue && deaths == deathsSwept)
        return;
    sweepDue = false;
    deathsSwept = deaths;
    std::erase_if(tasks, [this](const auto& t) {
        const bool gone = t->finished || t->stopped || !t->owner;
        if (gone)
            Forget(*t);
        return gone;
    });
    std::erase_if(delayed, [](const auto& d) { return d->cancelled || !d->owner; });
}

void Scheduler::Forget(const RoutineTask& task) {
    --waiting[Slot(task.wait)];
    animationWaits -= static_cast<int>(task.animation);
    lateWaits -= static_cast<int>(task.late);
}

} // namespace sprinkles
