/*
 * Runs timed changes of position, scale, rotation, alpha or a plain number. The public calls build
 * a Tween and hand it to Add; Update then steps it through its delay, start, motion and end, and
 * erases it once it is dead or its object is gone. Stopping only marks a tween, so callbacks may
 * stop or start others while the list is being walked. When nothing is due for a while, Demand
 * tells how long and Skip covers that time in one go, which works because all time is kept in
 * whole microseconds.
 */
#include "platform/tween_service.hpp"

#include "platform/block_pool.hpp"

#include "platform/components.hpp"
#include "platform/scene_object.hpp"

#include <algorithm>
#include <cmath>

namespace sprinkles {

namespace {
// Whole microseconds of a time in seconds, rounded half away from zero as std::llround does: a
// level makes tweens by the thousand, and the truncation with its exact remainder costs less than
// the library call (the remainder of a double from its truncation is exact).
std::int64_t TicksOf(float seconds) {
    const double micros = static_cast<double>(seconds) * 1e6;
    // Written as a negation so that NaN also takes the library call, along with negative and huge
    // values. Below 4e18 the cast fits in 64 bits.
    if (!(micros >= 0 && micros < 4e18))
        return std::llround(micros);
    const auto whole = static_cast<std::int64_t>(micros);
    // For example, 1234567.5 truncates to 1234567, leaves 0.5 and becomes 1234568.
    return whole + (micros - static_cast<double>(whole) >= 0.5 ? 1 : 0);
}
} // namespace

// One animation and its progress. It counts down its delay, captures its start values in Begin,
// then gathers elapsed time until it ends or turns dead.
struct TweenService::Tween {
    enum class Kind { MOVE, PATH, MOVE_BY, SCALE, ROTATE, SHAKE, VALUE, FADE };

    // Members are initialised in the order they are declared, so args must stay above the tick
    // fields that read it. A negative time counts as zero, which ends the tween on its first step.
    Tween(Kind tweenKind, SceneObject* target, TweenArgs&& tweenArgs)
        : kind(tweenKind), object(target), args(std::move(tweenArgs)), delayTicks(TicksOf(args.delay)),
          lengthTicks(TicksOf(std::max(args.time, 0.f))) {}

    // A level starts and ends tweens by the thousand: their memory is recycled.
    static void* operator new(std::size_t size) { return BlockPool::Take(size); }
    // The pool is given back the same size it was asked for.
    static void operator delete(void* block, std::size_t size) noexcept { BlockPool::Give(block, size); }

    Kind kind = Kind::MOVE;
    Ref<SceneObject> object;
    TweenArgs args;
    // The meaning of `to` depends on the kind: a target for most, an offset for MOVE_BY until
    // Begin adds the start, and the greatest swing for SHAKE.
    Vec3 from, to;
    std::vector<Vec3> path;
    float valueFrom = 0, valueTo = 0;
    std::function<void(float)> onUpdate;
    // Integer microseconds, so that skipped frames add up exactly as stepped ones do.
    std::int64_t delayTicks = 0;
    std::int64_t lengthTicks = 0;
    // Time since the start, without the delay; loops set it back to zero.
    std::int64_t elapsedTicks = 0;
    bool started = false;
    // True on the returning legs of a PING_PONG tween.
    bool reverse = false;
    // Set by the Stop calls or on completion. The tween stays in its list until the next Update
    // erases it.
    bool dead = false;

    // Must pick the same property as Write, or the tween would start from one and change another.
    // Rotation is the local one whatever isLocal says.
    Vec3 Read(SceneObject& o) const {
        switch (kind) {
        case Kind::SCALE:
            return o.localScale;
        case Kind::ROTATE:
        case Kind::SHAKE:
            return o.localRotation;
        default:
            return args.isLocal ? o.localPosition : o.Position();
        }
    }

    void Write(SceneObject& o, Vec3 v) const {
        switch (kind) {
        case Kind::SCALE:
            o.localScale = v;
            break;
        case Kind::ROTATE:
        case Kind::SHAKE:
            o.localRotation = v;
            break;
        default:
            if (args.isLocal)
                o.localPosition = v;
            else
                o.SetPosition(v);
        }
    }

    // Captures start values when the animation begins, after its delay.
    void Begin(SceneObject& o) {
        // Begin runs once per tween and not again for each loop, so a looping MOVE_BY repeats the
        // same stretch instead of drifting onwards.
        started = true;
        switch (kind) {
        case Kind::MOVE_BY:
            from = Read(o);
            // Turns the offset into a target: from 2 with an offset of 1 gives 3.
            to = from + to;
            break;
        case Kind::PATH:
            from = Read(o);
            // The curve has to begin where the object stands, so that point is put in front unless
            // the path already starts there. This also leaves the path with at least one point,
            // which Apply relies on at the end.
            if (path.empty() || !(path.front() == from))
                path.insert(path.begin(), from);
            break;
        case Kind::VALUE:
            break;
        case Kind::FADE:
            valueFrom = CurrentAlpha(o);
            break;
        default:
            from = Read(o);
        }
        // Comes last because the callback may stop this tween or destroy its object; Step checks
        // for both afterwards.
        if (args.onStart)
            args.onStart();
    }

    // Looks only at the object itself, not its children, and takes the first of sprite, image and
    // label. Without any of them the fade starts from 1.
    static float CurrentAlpha(SceneObject& o) {
        if (auto* s = o.GetComponent<SpriteRenderer>())
            return s->color.a;
        if (auto* i = o.GetComponent<UIImage>())
            return i->color.a;
        if (auto* t = o.GetComponent<TextLabel>())
            return t->color.a;
        return 1;
    }

    Vec3 PathPoint(float t) const {
        // Catmull-Rom through the points, with mirrored end controls.
        const int segments = static_cast<int>(path.size()) - 1;
        if (segments <= 0)
            return path.empty() ? from : path.front();
        // The whole part picks the segment and the rest is the place within it: four points make
        // three segments, so t = 0.5 gives 1.5, halfway along the middle one.
        const float scaled = t * segments;
        // At t = 1 the index would be one past the last segment; the limit keeps it there with u =
        // 1.
        int i = std::min(static_cast<int>(scaled), segments - 1);
        const float u = scaled - i;
        // Supplies the neighbours missing at both ends by mirroring: for points 0 and 10 the
        // controls outside are -10 and 20.
        auto at = [&](int k) {
            if (k < 0)
                return path[0] + (path[0] - path[1]);
            if (k > segments)
                return path[segments] + (path[segments] - path[segments - 1]);
            return path[k];
        };
        const Vec3 p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        const float u2 = u * u, u3 = u2 * u;
        // Gives p1 at u = 0 and p2 at u = 1, so the curve passes through every point.
        return (p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 +
                (p1 * 3 - p0 - p2 * 3 + p3) * u3) *
               0.5f;
    }

    void Apply(SceneObject& o, float linear) {
        // Most tweens move a piece: that case first, with no ease worked out at the end.
        if (kind == Kind::MOVE || kind == Kind::MOVE_BY) {
            // The end is set directly so that the object lands on the exact target, whatever the
            // ease or rounding gives.
            const Vec3 at = linear >= 1 ? to : Vec3::Lerp(from, to, Evaluate(args.ease, linear));
            if (args.isLocal)
                o.localPosition = at;
            else
                o.SetPosition(at);
            return;
        }
        const float t = Evaluate(args.ease, linear);
        switch (kind) {
        case Kind::PATH:
            Write(o, linear >= 1 ? path.back() : PathPoint(t));
            break;
        case Kind::SHAKE: {
            const float fade = 1 - linear;
            // Makes eight full swings a second but at least one in all: 0.5 s gives four. The
            // swing follows linear time, so the ease has no effect on a shake.
            const float wobble = std::sin(linear * 3.14159265f * 2 * std::max(args.time * 8.f, 1.f));
            Write(o, linear >= 1 ? from : from + to * (wobble * fade));
            break;
        }
        case Kind::VALUE:
            if (onUpdate)
                onUpdate(valueFrom + (valueTo - valueFrom) * t);
            break;
        case Kind::FADE:
            // Writes one alpha to the whole subtree, replacing any differences among the children.
            SetAlphaRecursive(o, valueFrom + (valueTo - valueFrom) * t);
            break;
        default:
            Write(o, linear >= 1 ? to : Vec3::Lerp(from, to, t));
        }
    }

    // Advances by dt microseconds; returns false when finished.
    bool Step(std::int64_t dt) {
        SceneObject* o = object.Get();
        if (!o || dead)
            return false;
        if (delayTicks > 0) {
            delayTicks -= dt;
            if (delayTicks > 0)
                return true;
            // The part of the step left after the delay goes to the motion: a delay of 10000 and a
            // step of 16000 leave 6000. A delay that ends exactly on the step starts now with 0.
            dt = -delayTicks;
            delayTicks = 0;
        }
        if (!started) {
            Begin(*o);
            // The start callback may have stopped this tween or destroyed the object, and `o` must
            // not be used then.
            if (dead || !object)
                return false;
        }
        elapsedTicks += dt;
        const bool ended = elapsedTicks >= lengthTicks;
        ApplyElapsed(*o);
        if (!ended)
            return true;
        switch (args.loop) {
        case LoopType::LOOP:
            // Time past the end is dropped, so each round starts from zero. A loop of zero length
            // finishes here instead of ending again on each step.
            elapsedTicks = 0;
            return lengthTicks > 0;
        case LoopType::PING_PONG:
            elapsedTicks = 0;
            // The next leg runs the same curve backwards, from the target to the start.
            reverse = !reverse;
            return lengthTicks > 0;
        case LoopType::NONE:
            break;
        }
        // Set before the callback, so that Count and Running called from it leave this tween out.
        dead = true;
        if (args.onComplete)
            args.onComplete();
        return false;
    }

    void ApplyElapsed(SceneObject& o) {
        // A length of zero takes the first branch, so there is no division by zero. The division
        // is done in double because float cannot hold large microsecond counts exactly.
        const float linear =
            elapsedTicks >= lengthTicks
                ? 1.f
                : static_cast<float>(static_cast<double>(elapsedTicks) / static_cast<double>(lengthTicks));
        // A quarter of the way through a returning leg gives 0.75.
        Apply(o, reverse ? 1 - linear : linear);
    }

    // Microseconds of its own time until it starts, ends, loops or calls back (0: the next step).
    std::int64_t TicksToEvent() const {
        if (kind == Kind::VALUE)
            return 0; // its callback may do anything on any step
        if (delayTicks > 0)
            return delayTicks;
        // The delay is over but Begin has not run, so the start is due at the next step.
        if (!started)
            return 0;
        // With a length of 300000 and 120000 elapsed, the end is 180000 away.
        return lengthTicks - elapsedTicks;
    }

    // Stands in for steps that were skipped while no event was due; the last one applies.
    void Coast(std::int64_t dt) {
        // Neither starts nor ends a tween, so dt has to stay short of what TicksToEvent gave.
        SceneObject* o = object.Get();
        if (!o || dead)
            return;
        if (delayTicks > 0) {
            delayTicks -= dt;
            return;
        }
        elapsedTicks += dt;
        ApplyElapsed(*o);
    }
};

// Defined here, where Tween is complete, because destroying the lists of unique_ptr needs its full
// definition.
TweenService::TweenService() = default;
TweenService::~TweenService() = default;

// A tween without a live object is dropped, and none of its callbacks run. Tweens already on the
// object are left running; where two write the same property, the later in the list wins.
void TweenService::Add(std::unique_ptr<Tween> tween) {
    if (!tween->object)
        return;
    // Update walks `tweens` up to its current size, so a tween added there would be stepped in the
    // same pass. Waiting in `added` puts its first step in the next Update.
    if (updating)
        added.push_back(std::move(tween));
    else
        tweens.push_back(std::move(tween));
}

namespace {
// The arguments are moved once, straight into the tween.
std::unique_ptr<TweenService::Tween> Make(TweenService::Tween::Kind kind, SceneObject* object,
                                          TweenArgs&& args) {
    // std::make_unique uses Tween's own operator new, so the memory comes from the pool.
    return std::make_unique<TweenService::Tween>(kind, object, std::move(args));
}
} // namespace

// The start position is not read here but when the delay ends, so the object may still move until
// then.
void TweenService::MoveTo(SceneObject* object, Vec3 target, TweenArgs args) {
    auto t = Make(Tween::Kind::MOVE, object, std::move(args));
    t->to = target;
    Add(std::move(t));
}

void TweenService::MovePath(SceneObject* object, std::vector<Vec3> path, TweenArgs args) {
    auto t = Make(Tween::Kind::PATH, object, std::move(args));
    t->path = std::move(path);
    Add(std::move(t));
}

void TweenService::MoveBy(SceneObject* object, Vec3 offset, TweenArgs args) {
    auto t = Make(Tween::Kind::MOVE_BY, object, std::move(args));
    t->to = offset;
    Add(std::move(t));
}

void TweenService::ScaleTo(SceneObject* object, Vec3 target, TweenArgs args) {
    auto t = Make(Tween::Kind::SCALE, object, std::move(args));
    t->to = target;
    Add(std::move(t));
}

// The angles are blended as plain numbers: from 350 to 10 the turn goes back through 180, not
// forward by 20.
void TweenService::RotateTo(SceneObject* object, Vec3 target, TweenArgs args) {
    auto t = Make(Tween::Kind::ROTATE, object, std::move(args));
    t->to = target;
    Add(std::move(t));
}

void TweenService::ShakeRotation(SceneObject* object, Vec3 amount, TweenArgs args) {
    auto t = Make(Tween::Kind::SHAKE, object, std::move(args));
    t->to = amount;
    Add(std::move(t));
}

void TweenService::ValueTo(SceneObject* object, float from, float to, std::function<void(float)> onUpdate,
                           TweenArgs args) {
    // The object only owns the animation and nothing on it is changed; the callback does the work.
    auto t = Make(Tween::Kind::VALUE, object, std::move(args));
    t->valueFrom = from;
    t->valueTo = to;
    t->onUpdate = std::move(onUpdate);
    Add(std::move(t));
}

void TweenService::FadeTo(SceneObject* object, float alpha, TweenArgs args) {
    auto t = Make(Tween::Kind::FADE, object, std::move(args));
    t->valueTo = alpha;
    Add(std::move(t));
}

// Marks instead of erasing, since a callback inside Update may call this while its own tween is
// running. Tweens still waiting in `added` are marked too.
void TweenService::Stop(SceneObject* object) {
    for (auto* list : {&tweens, &added})
        for (auto& t : *list)
            if (t->object.Get() == object)
                t->dead = true;
}

void TweenService::Stop(SceneObject* object, const std::string& name) {
    for (auto* list : {&tweens, &added})
        for (auto& t : *list)
            if (t->object.Get() == object && t->args.name == name)
                t->dead = true;
}

void TweenService::StopByName(const std::string& name) {
    for (auto* list : {&tweens, &added})
        for (auto& t : *list)
            if (t->args.name == name)
                t->dead = true;
}

// Includes tweens still in their delay and those waiting in `added`.
int TweenService::Count(SceneObject* object) const {
    int n = 0;
    for (const auto* list : {&tweens, &added})
        for (const auto& t : *list)
            if (!t->dead && t->object.Get() == object)
                ++n;
    return n;
}

std::size_t TweenService::Running() const {
    std::size_t n = 0;
    // Tweens of destroyed objects stay listed until the next Update, so the object is checked as
    // well.
    for (const auto* list : {&tweens, &added})
        for (const auto& t : *list)
            if (!t->dead && t->object)
                ++n;
    return n;
}

void TweenService::Update(std::int64_t dtMicros, std::int64_t unscaledDtMicros) {
    updating = true;
    // Indexing keeps working when a callback stops other tweens; new ones wait in `added`.
    for (std::size_t i = 0; i < tweens.size(); ++i) {
        // The reference holds through callbacks because the tween lives on the heap and the list
        // neither grows nor shrinks during the loop.
        Tween& t = *tweens[i];
        if (!t.Step(t.args.ignoreTimeScale ? unscaledDtMicros : dtMicros))
            t.dead = true;
    }
    updating = false;
    std::erase_if(tweens, [](const auto& t) { return t->dead || !t->object; });
    // A waiting tween that was stopped meanwhile moves over too; its first Step returns false and
    // it is erased then.
    for (auto& t : added)
        tweens.push_back(std::move(t));
    added.clear();
}

// The two clocks are kept apart because they can run at different rates. With no live tweens both
// stay at the maximum, meaning nothing is due.
TweenDemand TweenService::Demand() const {
    TweenDemand demand;
    for (const auto* list : {&tweens, &added})
        for (const auto& t : *list) {
            if (t->dead || !t->object)
                continue;
            // A hidden object or one still waiting out its delay shows no movement; one seen moving
            // answers for all.
            if (!demand.running && t->delayTicks <= 0 && t->object->ActiveInHierarchy())
                demand.running = true;
            auto& soonest = t->args.ignoreTimeScale ? demand.unscaledTicks : demand.scaledTicks;
            // The earliest event on a clock limits how far it may skip: 180000 and 50000 give
            // 50000.
            soonest = std::min(soonest, t->TicksToEvent());
            // The next step has work: nothing else asked changes that answer.
            if (soonest <= 0)
                return demand;
        }
    return demand;
}

void TweenService::Skip(std::int64_t dtMicros, std::int64_t unscaledDtMicros) {
    // Only `tweens` is walked: outside Update new tweens go straight there, and Update leaves
    // `added` empty.
    for (auto& t : tweens)
        t->Coast(t->args.ignoreTimeScale ? unscaledDtMicros : dtMicros);
}

void SetAlphaRecursive(SceneObject& object, float alpha) {
    for (auto* s : object.GetComponentsInChildren<SpriteRenderer>(true))
        s->color.a = alpha;
    for (auto* i : object.GetComponentsInChildren<UIImage>(true))
        i->color.a = alpha;
    for (auto* l : object.GetComponentsInChildren<TextLabel>(true))
        l->color.a = alpha;
}

} // namespace sprinkles
