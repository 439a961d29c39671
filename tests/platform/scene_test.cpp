/*
 * Drives a headless engine through its scene, effect pool, camera and pointer input, mostly by
 * building objects, running frames and comparing what is left or what was logged. Small probe
 * components write their life-cycle calls to a log owned by the test, which turns the order of
 * calls into a plain list to compare. Destruction has two stages that many tests rely on:
 * references read empty at once, while memory is freed at the end of the frame. The position tests
 * compare the object's own results with the matrix arithmetic, in several places down to the bits.
 */
#include "platform/components.hpp"
#include "platform/effect_pool.hpp"
#include "support/headless_engine.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

namespace sprinkles {
namespace {

using testing::HeadlessEngine;

// Records its life-cycle calls in a log it does not own. The hooks use `log` without a check, so
// it must be set before Awake runs and must live until OnDestroy has run.
struct Hooks : Component {
    Hooks() = default;
    // For components added outside a template, where Awake runs as part of adding and a later
    // assignment of `log` would come too late.
    explicit Hooks(std::vector<std::string>* sink) : log(sink) {}
    std::vector<std::string>* log = nullptr;
    int value = 0;
    // Logging the value shows whether the fields were already filled in when Awake ran.
    void Awake() override { log->push_back("awake " + std::to_string(value)); }
    void Start() override { log->push_back("start"); }
    void Update() override { log->push_back("update"); }
    void OnDestroy() override { log->push_back("destroy"); }
};

TEST(Scene, RefsReadEmptyFromTheMomentOfDestruction) {
    HeadlessEngine e;
    auto* parent = e->scene.Create("parent");
    auto* child = e->scene.Create("child", parent);
    auto* sprite = child->AddComponent<SpriteRenderer>();
    Ref<SceneObject> parentRef = parent, childRef = child;
    Ref<SpriteRenderer> spriteRef = sprite;
    // Only the parent is destroyed, but the references to its child and to the child's component
    // must be empty too, before any frame has run.
    e->scene.Destroy(parent);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(spriteRef);
    EXPECT_EQ(e->scene.Find("child"), nullptr);
    e->scene.Destroy(parent); // a second destroy is harmless
    e.Frame();                // memory freed here; the refs must stay empty (checked by the sanitizer build)
    EXPECT_EQ(childRef.Get(), nullptr);
    EXPECT_EQ(e->scene.LiveCount(), 0u);
}

// Awake runs inside Instantiate, Start waits for the first frame, and OnDestroy runs inside
// Destroy.
TEST(Scene, LifeCycleHooksRunInOrder) {
    HeadlessEngine e;
    std::vector<std::string> log;
    e->scene.RegisterTemplate("Prefabs/Test/Thing", [&](SceneObject& o) {
        auto* h = o.AddComponent<Hooks>();
        h->log = &log;
        h->value = 42; // a template's fields are set before Awake runs
    });
    auto* o = e->scene.Instantiate("Prefabs/Test/Thing");
    EXPECT_EQ(o->name, "Thing(Clone)");
    EXPECT_EQ(log, (std::vector<std::string>{"awake 42"}));
    e.Frame();
    e.Frame();
    e->scene.Destroy(o);
    // The first frame gives both "start" and "update" and the second only "update". "destroy" is
    // there although no frame followed the call.
    EXPECT_EQ(log, (std::vector<std::string>{"awake 42", "start", "update", "update", "destroy"}));
}

// Runs a callback in its Awake (a component that builds more objects as it wakes).
struct WakeAction : Component {
    // Must be assigned while the template is being built: calling an empty std::function in Awake
    // would throw.
    std::function<void()> action;
    void Awake() override { action(); }
};

// Covers a nested build: Instantiate is called from an Awake while the outer object still has
// components waiting to wake.
TEST(Scene, AnAwakeThatBuildsMoreWakesItAtOnceAndTheRestInOrder) {
    std::vector<std::string> log;
    HeadlessEngine e;
    const auto hooks = [&](SceneObject& o, int value) {
        auto* h = o.AddComponent<Hooks>(&log);
        h->value = value;
    };
    e->scene.RegisterTemplate("Prefabs/Test/Inner", [&](SceneObject& o) { hooks(o, 3); });
    e->scene.RegisterTemplate("Prefabs/Test/Outer", [&](SceneObject& o) {
        hooks(o, 1);
        o.AddComponent<WakeAction>()->action = [&] { e->scene.Instantiate("Prefabs/Test/Inner"); };
        hooks(*e->scene.Create("child", &o), 2);
    });
    Ref<SceneObject> outer = e->scene.Instantiate("Prefabs/Test/Outer");
    // The outer Hooks wakes first, then WakeAction builds the inner object, whose 3 is logged
    // before that call returns, and then the child's 2 follows.
    EXPECT_EQ(log, (std::vector<std::string>{"awake 1", "awake 3", "awake 2"}));
    // Freed, the first build's components must not wake again with a later one.
    e->scene.Destroy(outer.Get());
    // The frame frees the outer object, so a leftover entry in a list of components to wake would
    // point at freed memory.
    e.Frame();
    log.clear();
    e->scene.Instantiate("Prefabs/Test/Inner");
    EXPECT_EQ(log, (std::vector<std::string>{"awake 3"}));
}

TEST(Scene, InactiveObjectsNeitherUpdateNorAreFound) {
    // The log outlives the engine, whose teardown still reports the destruction.
    std::vector<std::string> log;
    HeadlessEngine e;
    auto* parent = e->scene.Create("parent");
    auto* child = e->scene.Create("child", parent);
    child->AddComponent<Hooks>(&log);
    // The child's own flag is untouched; being under an inactive parent is enough to stop its
    // updates and hide it from Find.
    parent->SetActive(false);
    e.Frame();
    EXPECT_EQ(log.size(), 1u); // only Awake
    EXPECT_EQ(e->scene.Find("child"), nullptr);
    EXPECT_EQ(e->scene.FindIncludingInactive("child"), child);
    parent->SetActive(true);
    e.Frame();
    EXPECT_EQ(log.back(), "update");
}

// The second argument of SetParent picks what stays fixed: true keeps the world position and
// recomputes the local one, false keeps the local position and lets the object move.
TEST(Scene, ParentingKeepsWorldOrLocalPosition) {
    HeadlessEngine e;
    auto* board = e->scene.Create("Board");
    board->localPosition = {1, 1, 0};
    board->localScale = {2, 2, 1};
    auto* a = e->scene.Create("a");
    a->localPosition = {3, 3, 0};
    a->SetParent(board, true);
    EXPECT_EQ(a->Position(), (Vec3{3, 3, 0}));
    // The board sits at 1 with scale 2, so world 3 becomes local (3 - 1) / 2 = 1.
    EXPECT_EQ(a->localPosition, (Vec3{1, 1, 0}));
    auto* b = e->scene.Create("b");
    b->localPosition = {3, 3, 0};
    b->SetParent(board, false);
    // Local 3 under the same board gives 1 + 2 * 3 = 7.
    EXPECT_EQ(b->Position(), (Vec3{7, 7, 0}));
}

// A screen change destroys whatever is not marked to survive and then runs the new screen's
// builder. The old reference must be empty without a frame in between.
TEST(Scene, LoadScreenKeepsOnlySurvivors) {
    HeadlessEngine e;
    e->scene.RegisterScreen("Next", [](SceneService& s) { s.Create("fresh"); });
    auto* keeper = e->scene.Create("keeper");
    keeper->dontDestroyOnLoad = true;
    Ref<SceneObject> old = e->scene.Create("old");
    EXPECT_TRUE(e->scene.LoadScreen("Next"));
    EXPECT_FALSE(old);
    EXPECT_NE(e->scene.Find("keeper"), nullptr);
    EXPECT_NE(e->scene.Find("fresh"), nullptr);
    // An unknown screen name is answered with false.
    EXPECT_FALSE(e->scene.LoadScreen("Nowhere"));
}

TEST(Scene, MissingTemplateGivesANamedEmptyObject) {
    HeadlessEngine e;
    LogCapture log;
    auto* o = e->scene.Instantiate("Prefabs/Nothing/Here");
    EXPECT_EQ(o->name, "Here(Clone)");
    EXPECT_TRUE(log.Contains("Prefabs/Nothing/Here"));
}

// The item is created before the tile and both are at the same place, so neither creation order
// nor position can put it first; the later layer in the list does.
TEST(Scene, WorldHitTestPrefersTheTopmost) {
    HeadlessEngine e;
    e->scene.SetSortingLayers({"Tile", "Item"});
    auto make = [&](const char* name, const char* layer, Vec3 at) {
        auto* o = e->scene.Create(name);
        o->localPosition = at;
        o->AddComponent<SpriteRenderer>()->sortingLayer = layer;
        o->AddComponent<BoxCollider>();
        return o;
    };
    auto* item = make("item", "Item", {0, 0, 0});
    auto* tile = make("tile", "Tile", {0, 0, 0});
    make("far", "Item", {5, 5, 0});
    // The point lies within half a unit of the first two objects. "far" is centred at (5, 5), too
    // far away to be hit.
    auto hits = e->scene.HitTestWorld({0.4f, -0.4f});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0], item);
    EXPECT_EQ(hits[1], tile);
    // A point exactly on the right edge, at x = 0.5, counts as outside.
    EXPECT_TRUE(e->scene.HitTestWorld({0.5f, 0}).empty());
}

// Each object that must not win is given a higher order than the expected one, so leaving out any
// single check would change the answer.
TEST(Scene, TheHitBelowARootIsTheTopmostItTakes) {
    HeadlessEngine e;
    e->scene.SetSortingLayers({"Tile", "Item"});
    auto make = [&](const char* name, SceneObject* parent, const char* layer, int order) {
        auto* o = e->scene.Create(name, parent);
        auto* sprite = o->AddComponent<SpriteRenderer>();
        sprite->sortingLayer = layer;
        sprite->sortingOrder = order;
        o->AddComponent<BoxCollider>();
        return o;
    };
    auto* root = e->scene.Create("root");
    // Order 9 on the lower layer still loses to order 1 on "Item": the layer is compared before
    // the order.
    auto* tile = make("tile", root, "Tile", 9);
    auto* low = make("low", root, "Item", 1);
    // A child of `low`, so the search has to go deeper than the root's direct children.
    auto* high = make("high", low, "Item", 2);
    auto* hidden = e->scene.Create("hidden", root);
    make("under a hidden parent", hidden, "Item", 5);
    hidden->SetActive(false);
    make("outside the root", nullptr, "Item", 7);
    const auto any = [](const SceneObject&) { return true; };
    // The filter takes part in the search itself: refusing the best hit must lead to the next one,
    // not to an empty result.
    const auto notHigh = [&](const SceneObject& o) { return &o != high; };
    EXPECT_EQ(e->scene.TopHitWorldBelow(*root, {0.2f, 0.2f}, any), high);
    EXPECT_EQ(e->scene.TopHitWorldBelow(*root, {0.2f, 0.2f}, notHigh), low) << "the next one down";
    EXPECT_EQ(e->scene.TopHitWorldBelow(*root, {3, 3}, any), nullptr);
    // The same answer as the first of the whole scene's hits that lies below the root.
    for (const SceneObject* hit : e->scene.HitTestWorld({0.2f, 0.2f}))
        if (hit->name != "outside the root") {
            EXPECT_EQ(hit, high);
            break;
        }
    high->SetActive(false);
    EXPECT_EQ(e->scene.TopHitWorldBelow(*root, {0.2f, 0.2f}, any), low) << "a hidden object is never hit";
    // This also destroys `high`, the child of `low`. No frame runs before the next search, so
    // objects that are dead but not yet freed have to be skipped.
    e->scene.Destroy(low);
    EXPECT_EQ(e->scene.TopHitWorldBelow(*root, {0.2f, 0.2f}, any), tile) << "nor a destroyed one";
    root->SetActive(false);
    EXPECT_EQ(e->scene.TopHitWorldBelow(*root, {0.2f, 0.2f}, any), nullptr);
}

// Saying that it handles pointers makes its object a target for presses that land on something
// above it.
struct Clicker : Component {
    int downs = 0;
    bool HandlesPointer() const override { return true; }
    void OnPointerDown(const PointerEvent&) override { ++downs; }
};

// The icon is what the press hits, but it has no handler, so its parent button gets the call. The
// second half shows that an image without a handler still stops a press from reaching what lies
// behind it.
TEST(Scene, InterfacePressGoesToTheTopmostAndBubbles) {
    HeadlessEngine e;
    auto* canvas = e->scene.Create("Canvas");
    canvas->AddComponent<Canvas>();
    auto* button = e->scene.Create("button", canvas);
    button->rectSize = {200, 100};
    auto* clicker = button->AddComponent<Clicker>();
    auto* icon = e->scene.Create("icon", button);
    icon->rectSize = {50, 50};
    icon->AddComponent<UIImage>();
    // Centre of the screen: the icon is hit, the press bubbles to the button.
    e->input.Queue({InputState::EventKind::DOWN, {360, 640}, 0});
    e.Frame();
    EXPECT_EQ(clicker->downs, 1);
    // A dimmer drawn later on top blocks the press.
    auto* dimmer = e->scene.Create("PopupBackground", canvas);
    // Covers the whole 720 by 1280 screen, and so also its centre at (360, 640).
    dimmer->rectSize = {720, 1280};
    dimmer->AddComponent<UIImage>();
    // The first press is released before the next one, so the second DOWN is a new press and not a
    // repeat of one still held.
    e->input.Queue({InputState::EventKind::UP, {360, 640}, 0});
    e->input.Queue({InputState::EventKind::DOWN, {360, 640}, 0});
    e.Frame();
    e.Frame();
    EXPECT_EQ(clicker->downs, 1);
}

// With an orthographic size of 6.4 the view is 12.8 units high on 1280 pixels, which makes 100
// pixels a unit. From the centre (360, 640), pixel (460, 740) is then 1 unit right and 1 unit up.
TEST(Scene, CameraConvertsScreenToWorld) {
    HeadlessEngine e;
    auto* cam = e->scene.Create("Main Camera")->AddComponent<Camera>();
    cam->orthographicSize = 6.4f;
    const Vec3 w = cam->ScreenToWorldPoint({460, 740, 0});
    EXPECT_NEAR(w.x, 1, 1e-5);
    EXPECT_NEAR(w.y, 1, 1e-5);
    const Vec3 s = cam->WorldToScreenPoint(w);
    EXPECT_NEAR(s.x, 460, 1e-3);
}

// Two effects alive at once need two objects. After both have ended, a third spawn must take one
// of them, place it anew and play it from the start.
TEST(EffectPool, FinishedEffectsAreReused) {
    HeadlessEngine e;
    e->scene.RegisterTemplate("Effects/Test", [](SceneObject& o) {
        auto* p = o.AddComponent<ParticleEffect>();
        // Much shorter than the 0.3 seconds run below, so the bursts are sure to be over by then.
        p->lifetime = 0.1f;
        p->burst = 4;
    });
    auto* first = e->effects.Spawn("Effects/Test", {1, 2, 0});
    auto* second = e->effects.Spawn("Effects/Test", {0, 0, 0});
    EXPECT_NE(first, second);
    e.Run(0.3);
    EXPECT_FALSE(first->ActiveSelf());
    auto* third = e->effects.Spawn("Effects/Test", {3, 3, 0});
    // Either object will do; the test does not fix the order in which the pool hands them out.
    EXPECT_TRUE(third == first || third == second);
    EXPECT_EQ(e->effects.Created(), 2);
    EXPECT_EQ(third->Position(), (Vec3{3, 3, 0}));
    // A reused burst plays out again and goes back to the pool.
    e.Frame();
    const auto* burst = third->GetComponent<ParticleEffect>();
    ASSERT_TRUE(burst->IsPlaying());
    // An age above zero shows that the reused burst is being updated, not merely marked as
    // playing.
    EXPECT_GT(burst->Particles().front().age, 0.f);
    e.Run(0.3);
    EXPECT_FALSE(burst->IsPlaying());
    EXPECT_FALSE(third->ActiveSelf());
}

// Spawn returns null when the engine is not watched, so callers have to expect that. Nothing may
// be created on the way either, hence the unchanged live count.
TEST(EffectPool, ARunNobodyWatchesMakesNoEffects) {
    HeadlessEngine e;
    e->SetWatched(false);
    e->scene.RegisterTemplate("Effects/Test", [](SceneObject& o) { o.AddComponent<ParticleEffect>(); });
    const std::size_t before = e->scene.LiveCount();
    EXPECT_EQ(e->effects.Spawn("Effects/Test", {1, 2, 0}), nullptr);
    EXPECT_EQ(e->effects.Created(), 0);
    EXPECT_EQ(e->scene.LiveCount(), before);
    // The frames after it are as quiet as before it.
    EXPECT_GT(e->NextDue(16'667).quietFrames, 0);
}

// Here no pool is involved: Play alone has to get an effect going again after it has spent several
// frames idle.
TEST(EffectPool, ABurstPlayedAgainOnItsOwnObjectMovesAndEnds) {
    HeadlessEngine e;
    auto* burst = e->scene.Create("sparkle")->AddComponent<ParticleEffect>();
    burst->lifetime = 0.1f;
    e.Run(0.2); // updated while idle
    burst->Play();
    e.Frame();
    ASSERT_TRUE(burst->IsPlaying());
    // If Play left the component without updates, the age would stay at 0 and the burst would
    // never end.
    EXPECT_GT(burst->Particles().front().age, 0.f);
    e.Run(0.3);
    EXPECT_FALSE(burst->IsPlaying());
}

} // namespace
} // namespace sprinkles

namespace sprinkles {
namespace {

// Updates only while it has a job; another component hands it one.
struct Napper : Component {
    std::vector<std::string>* log = nullptr;
    std::string name;
    int jobs = 0;
    void Update() override {
        if (jobs == 0) {
            // The pause is requested from within Update, and the return keeps that last call out
            // of the log.
            PauseUpdates();
            return;
        }
        --jobs;
        log->push_back(name);
    }
    // Pausing does not change this answer, so the test's long quiet stretch depends on paused
    // components not being asked.
    UpdateDemand Demand() const override { return {}; }
};
// Hands out the job before resuming the napper; in the other order a napper updated in between
// would find no job and pause again.
struct Waker : Component {
    std::vector<std::string>* log = nullptr;
    Napper* napper = nullptr;
    bool wake = false;
    void Update() override {
        log->push_back("waker");
        if (wake) {
            wake = false;
            napper->jobs = 1;
            napper->ResumeUpdates();
        }
    }
    // An infinite time means that this component never calls for a frame itself, so it does not
    // limit the count of quiet frames.
    UpdateDemand Demand() const override { return {std::numeric_limits<double>::infinity(), false}; }
};

// Checks that the place in the update order survives a pause, even when the wake-up comes from
// another component in the middle of the same frame.
TEST(Scene, APausedComponentComesBackAtItsPlaceInTheSameFrame) {
    HeadlessEngine e;
    std::vector<std::string> log;
    auto* waker = e->scene.Create("waker")->AddComponent<Waker>();
    SceneObject* pair = e->scene.Create("pair");
    auto* first = pair->AddComponent<Napper>();
    auto* second = pair->AddComponent<Napper>();
    waker->log = first->log = second->log = &log;
    waker->napper = first;
    first->name = "first";
    second->name = "second";
    // Three jobs keep the second napper busy through both frames below, while the first one, which
    // has none, pauses.
    second->jobs = 3;
    e.Frame();
    e.Frame();
    // The first napper has paused; a paused component is not asked whether it needs frames.
    log.clear();
    second->jobs = 0;
    e.Frame();
    EXPECT_GT(e->NextDue(16'667).quietFrames, 1000);
    // Woken by an object before it, it updates this frame, and still before its sibling.
    log.clear();
    waker->wake = true;
    second->jobs = 1;
    // The second napper is resumed before the frame and the first only during it, yet the first
    // must still be updated earlier. Order follows the components' places, not the moment of
    // waking.
    second->ResumeUpdates();
    e.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"waker", "first", "second"}));
}

// Logs its Start and Update under its object's name.
struct NamedHooks : Component {
    std::vector<std::string>* log = nullptr;
    void Start() override { log->push_back(Object().name + " start"); }
    void Update() override { log->push_back(Object().name + " update"); }
};

// "a" and "b" are created before "shown" but become active after it has already started, so an
// update list filled in order of activation would put them last.
TEST(Scene, AnObjectSwitchedOnLaterUpdatesAtItsPlaceInCreationOrder) {
    HeadlessEngine e;
    std::vector<std::string> log;
    SceneObject* hidden = e->scene.Create("hidden");
    hidden->SetActive(false);
    for (const char* name : {"a", "b"})
        e->scene.Create(name, hidden)->AddComponent<NamedHooks>()->log = &log;
    e->scene.Create("shown")->AddComponent<NamedHooks>()->log = &log;
    e.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"shown start", "shown update"}));
    log.clear();
    hidden->SetActive(true);
    e.Frame();
    // All starts of the frame come before its first update, and the late pair takes its place
    // ahead of "shown".
    EXPECT_EQ(log, (std::vector<std::string>{"a start", "b start", "a update", "b update", "shown update"}));
    log.clear();
    hidden->SetActive(false);
    e.Frame();
    hidden->SetActive(true);
    e.Frame();
    // The frame with the parent off gives the first "shown update". When it is on again, "a" and
    // "b" update without a second start.
    EXPECT_EQ(log, (std::vector<std::string>{"shown update", "a update", "b update", "shown update"}));
}

TEST(Scene, PositionIsTheWorldMatrixTranslationBitForBit) {
    // What is drawn comes from the world matrix and what the rules read from Position: the two
    // must agree exactly, under turned and scaled parents too.
    struct Case {
        Vec3 position, rotation, scale;
    };
    // Each entry becomes the child of the one before it, so the last is checked under three
    // parents. Rotation is about z only, and every z scale is 1.
    const std::vector<Case> chain{{{1.3f, -2.7f, 0.1f}, {0, 0, 30}, {1.5f, 0.7f, 1}},
                                  {{0.37f, 5.1f, -0.2f}, {0, 0, -45.5f}, {0.96f, 0.96f, 1}},
                                  {{-3.3f, 0.01f, 0.3f}, {0, 0, 0}, {2, 1.25f, 1}},
                                  {{0.123f, -0.456f, 0.7f}, {0, 0, 12}, {1, 1, 1}}};
    HeadlessEngine e;
    SceneObject* parent = nullptr;
    for (const Case& c : chain) {
        SceneObject* o = e->scene.Create("link", parent);
        o->localPosition = c.position;
        o->localRotation = c.rotation;
        o->localScale = c.scale;
        const Affine m = o->WorldMatrix();
        float z = 0;
        // With such parents the world z is the plain sum of the local ones: 0.1, then -0.1, 0.2
        // and 0.9 down the chain.
        for (const SceneObject* up = o; up; up = up->Parent())
            z += up->localPosition.z;
        const Vec3 position = o->Position();
        // Compared with exact equality on purpose, for a tolerance would hide a Position computed
        // by different arithmetic. The z below is summed here separately, so it is allowed the
        // usual float rounding.
        EXPECT_EQ(position.x, m.tx);
        EXPECT_EQ(position.y, m.ty);
        EXPECT_FLOAT_EQ(position.z, z);
        // Moving it back to where it is keeps it there, within rounding.
        o->SetPosition(position);
        // SetPosition has to go back through the parents' inverse, which rounds, so x and y are
        // compared with a tolerance.
        EXPECT_NEAR(o->Position().x, position.x, 1e-4f);
        EXPECT_NEAR(o->Position().y, position.y, 1e-4f);
        EXPECT_FLOAT_EQ(o->Position().z, position.z);
        parent = o;
    }
}

TEST(Scene, ParentsThatMoveNothingGiveTheGeneralArithmeticBitForBit) {
    // A board and its cells sit at the origin; the pieces under them take a shorter path, which
    // must give the very bits the matrices give, signed zeros and infinities included.
    const float inf = std::numeric_limits<float>::infinity();
    // Signed zeros, infinities and very large and small values are where skipping an addition or a
    // multiplication by one could change the result.
    const std::vector<Vec2> points{{-2.88f, 0.28f}, {0.f, 0.f},   {-0.f, 0.f},      {0.f, -0.f}, {-0.f, -0.f},
                                   {-0.f, 3.5f},    {2.5f, -0.f}, {-1e-30f, 1e30f}, {inf, 1},    {1, -inf}};
    struct Parents {
        const char* name;
        std::vector<Vec3> positions;
    };
    // The first two chains have no offset in x or y, the third differs only by the sign of a zero,
    // and the last really moves its children.
    const std::vector<Parents> chains{{"a plain parent", {{0, 0, 0}}},
                                      {"two plain parents", {{0, 0, 0.5f}, {0, 0, -0.25f}}},
                                      {"a negative zero", {{-0.f, 0, 0}, {0, 0, 0}}},
                                      {"a moved parent", {{0, 0, 0}, {1.5f, -0.f, 0}}}};
    // Compares bits because == treats 0 and -0 as equal. Two NaNs count as the same whatever their
    // bits, since infinite points can produce NaN in the matrix arithmetic.
    const auto same = [](float a, float b) {
        return (std::isnan(a) && std::isnan(b)) ||
               std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
    };
    for (const Parents& chain : chains) {
        SCOPED_TRACE(chain.name);
        HeadlessEngine e;
        SceneObject* parent = nullptr;
        for (const Vec3& at : chain.positions) {
            parent = e->scene.Create("parent", parent);
            parent->localPosition = at;
        }
        SceneObject* piece = e->scene.Create("piece", parent);
        // Taken once for all points, as only the piece moves in the loop.
        const Affine toLocal = parent->WorldMatrix().Inverse();
        for (const Vec2 point : points) {
            SCOPED_TRACE(::testing::Message() << point.x << ", " << point.y);
            // First direction: a world point is set and the resulting local position is compared
            // with the parent's inverse matrix applied to it.
            piece->SetPosition({point.x, point.y, 1});
            const Vec2 expected = toLocal.Apply(point);
            EXPECT_TRUE(same(piece->localPosition.x, expected.x)) << piece->localPosition.x;
            EXPECT_TRUE(same(piece->localPosition.y, expected.y)) << piece->localPosition.y;
            // Second direction: the same numbers are written as a local position, and Position is
            // compared with the translation of the world matrix.
            piece->localPosition = {point.x, point.y, 0};
            const Affine world = piece->WorldMatrix();
            EXPECT_TRUE(same(piece->Position().x, world.tx)) << piece->Position().x;
            EXPECT_TRUE(same(piece->Position().y, world.ty)) << piece->Position().y;
        }
    }
}

TEST(Scene, ANewParentKeepsTheWorldPositionWithTheMatricesBits) {
    // A piece moved to another cell keeps its world place: the new local position must be the
    // very bits that the old world matrix through the new parent's inverse gives.
    struct Link {
        // The defaults are no turn and unit scale, so a plain cell can be written as a position
        // alone.
        Vec3 position;
        float turn = 0;
        Vec3 scale{1, 1, 1};
    };
    struct Case {
        const char* name;
        // Links run from the outermost parent inwards; an empty list stands for the root of the
        // scene.
        std::vector<Link> from, to;
    };
    const std::vector<Case> cases{
        {"between plain cells", {{{0, 0, 0}}, {{0, 0, 0.5f}}}, {{{0, 0, 0}}, {{0, 0, -0.25f}}}},
        {"from a plain cell to a moved one", {{{0, 0, 0}}}, {{{-0.f, 2.5f, 0}}, {{1.5f, -0.f, 0}}}},
        {"between turned and scaled parents",
         {{{1.3f, -2.7f, 0.1f}, 30, {1.5f, 0.7f, 1}}},
         {{{0.37f, 5.1f, -0.2f}, -45.5f, {0.96f, 0.96f, 1}}, {{-3.3f, 0.01f, 0.3f}, 12, {2, 1.25f, 1}}}},
        {"to the root", {{{0.123f, -0.456f, 0.7f}, 12}}, {}}};
    // Enough without a NaN rule here, because all numbers in these cases are finite.
    const auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessEngine e;
        // Returns the innermost object of the chain, or null for an empty list, which Create and
        // SetParent take to mean no parent.
        const auto chain = [&](const std::vector<Link>& links) {
            SceneObject* at = nullptr;
            for (const Link& link : links) {
                at = e->scene.Create("link", at);
                at->localPosition = link.position;
                at->localRotation = {0, 0, link.turn};
                at->localScale = link.scale;
            }
            return at;
        };
        SceneObject* from = chain(c.from);
        SceneObject* to = chain(c.to);
        for (const Vec2 at : {Vec2{-2.88f, 0.28f}, Vec2{0.f, -0.f}, Vec2{-0.f, 3.5f}}) {
            // Every point gets a new piece, since SetParent leaves the previous one under the
            // other chain.
            SceneObject* piece = e->scene.Create("piece", from);
            piece->localPosition = {at.x, at.y, 0.4f};
            // The world matrix must be read before SetParent, which changes the parent and the
            // local position it is made from.
            const Affine world = piece->WorldMatrix();
            // At the root an identity matrix is inverted and applied as well, so the expected bits
            // come from the same steps as in the other cases.
            const Affine toLocal = to ? to->WorldMatrix().Inverse() : Affine{}.Inverse();
            const Vec2 expected = toLocal.Apply({world.tx, world.ty});
            piece->SetParent(to);
            EXPECT_EQ(bits(piece->localPosition.x), bits(expected.x)) << piece->localPosition.x;
            EXPECT_EQ(bits(piece->localPosition.y), bits(expected.y)) << piece->localPosition.y;
            // Local z is carried over unchanged, unlike x and y. In the first case the parents' z
            // goes from 0.5 to -0.25, and the piece still has 0.4.
            EXPECT_EQ(piece->localPosition.z, 0.4f);
        }
    }
}

// A component may drop out of the update list while hidden, so every way of becoming visible has
// to bring it back: its parent switched on, a move under a visible parent, or a move to the root.
TEST(Scene, AComponentUnderAHiddenParentUpdatesAgainHoweverItIsShown) {
    enum class Show { PARENT_ON, MOVED_TO_SHOWN_PARENT, MOVED_TO_ROOT };
    for (const Show show : {Show::PARENT_ON, Show::MOVED_TO_SHOWN_PARENT, Show::MOVED_TO_ROOT}) {
        SCOPED_TRACE(static_cast<int>(show));
        HeadlessEngine e;
        std::vector<std::string> log;
        SceneObject* hidden = e->scene.Create("hidden");
        SceneObject* shown = e->scene.Create("shown");
        SceneObject* child = e->scene.Create("child", hidden);
        child->AddComponent<NamedHooks>()->log = &log;
        e.Frame();
        hidden->SetActive(false);
        // Frames pass while nothing else changes, then it comes back.
        e.Frame();
        e.Frame();
        // The two hidden frames have added nothing to what the first frame logged.
        EXPECT_EQ(log, (std::vector<std::string>{"child start", "child update"}));
        switch (show) {
        case Show::PARENT_ON:
            hidden->SetActive(true);
            break;
        case Show::MOVED_TO_SHOWN_PARENT:
            child->SetParent(shown);
            break;
        case Show::MOVED_TO_ROOT:
            child->SetParent(nullptr);
            break;
        }
        e.Frame();
        EXPECT_EQ(log.back(), "child update");
        // Exactly one more entry: a single update, with no second start.
        EXPECT_EQ(log.size(), 3u);
    }
}

// OwningCanvas is asked after each change that could make an earlier answer stale: a new parent, a
// canvas added to an existing parent, and a canvas destroyed.
TEST(Scene, TheOwningCanvasFollowsParentsAndCanvases) {
    HeadlessEngine e;
    SceneObject* ui = e->scene.Create("ui");
    Canvas* canvas = ui->AddComponent<Canvas>();
    SceneObject* world = e->scene.Create("world");
    SceneObject* icon = e->scene.Create("icon", ui);
    EXPECT_EQ(icon->OwningCanvas(), canvas);
    icon->SetParent(world, false);
    EXPECT_EQ(icon->OwningCanvas(), nullptr);
    Canvas* second = world->AddComponent<Canvas>();
    // The icon did not move here; only its parent gained a component, and the answer still has to
    // change.
    EXPECT_EQ(icon->OwningCanvas(), second);
    e->scene.Destroy(second);
    // Asked before the frame ends, while the destroyed canvas is still in memory, and once more
    // after it has been freed.
    EXPECT_EQ(icon->OwningCanvas(), nullptr);
    e.Frame();
    EXPECT_EQ(icon->OwningCanvas(), nullptr);
}

TEST(Scene, AnObjectMovedUnderADestroyedParentGoesWithIt) {
    testing::HeadlessEngine e;
    auto* parent = e->scene.Create("parent");
    e->scene.Destroy(parent);
    // Moved there later in the same frame, as a late callback might.
    auto* late = e->scene.Create("late");
    // The parent is already destroyed but its memory lasts until the end of the frame, so
    // attaching to it is still possible and the newcomer must be freed along with it.
    late->SetParent(parent, false);
    Ref<SceneObject> lateRef = late;
    e.Frame();
    EXPECT_FALSE(lateRef);
    // One more frame with both objects gone would touch any pointer to them left behind in the
    // scene.
    e.Frame();
}

} // namespace
} // namespace sprinkles
