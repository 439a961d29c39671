#include "platform/components.hpp"
#include "support/headless_engine.hpp"

#include <gtest/gtest.h>

namespace sprinkles {
namespace {

using testing::HeadlessEngine;

// A state that writes how far it has come into the object's x scale.
AnimState Marker(std::string name, float duration, float base, std::string next = {}) {
    return {std::move(name), duration, [base](SceneObject& o, float t) { o.localScale.x = base + t; },
            std::move(next)};
}

TEST(Animator, StatesChainSwitchAndMayBeNamedBeforeTheyExist) {
    HeadlessEngine e;
    SceneObject* o = e->scene.Create("animated");
    auto* animator = o->AddComponent<Animator>();
    animator->AddState(Marker("Grow", 0.05f, 10, "Rest"));
    animator->AddState(Marker("Rest", 0, 20));
    animator->AddTrigger("Poke", "Grow");
    e.Frame(); // Start applies the first state
    EXPECT_TRUE(animator->IsInState("Grow"));
    e.Run(0.1);
    EXPECT_TRUE(animator->IsInState("Rest"));
    EXPECT_EQ(o->localScale.x, 21.f);

    // A state that does not exist yet changes nothing until it is added.
    animator->Play("Later");
    e.Frame();
    EXPECT_EQ(o->localScale.x, 21.f);
    animator->AddState(Marker("Later", 0, 30));
    e.Frame();
    EXPECT_EQ(o->localScale.x, 31.f);

    animator->SetTrigger("Poke");
    e.Frame();
    EXPECT_TRUE(animator->IsInState("Grow"));
    EXPECT_GT(o->localScale.x, 10.f);
    EXPECT_LT(o->localScale.x, 11.f);
}

} // namespace
} // namespace sprinkles
