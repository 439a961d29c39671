#include "platform/components.hpp"
#include "support/headless_engine.hpp"

#include <gtest/gtest.h>

namespace sprinkles {
namespace {

using testing::HeadlessEngine;

// The end of a frame frees what died in it, wherever the dead stand in creation order.
TEST(SceneFree, WhatDiesIsFreedWhetherItIsOldOrNew) {
    HeadlessEngine e;
    SceneObject* oldest = e->scene.Create("oldest");
    auto* oldSprite = oldest->AddComponent<SpriteRenderer>();
    oldest->AddComponent<BoxCollider>();
    SceneObject* middle = e->scene.Create("middle");
    SceneObject* newest = e->scene.Create("newest");
    e.Frame();
    ASSERT_EQ(e->scene.LiveCount(), 3u);

    // A new object dies and an old one loses a component in the same frame.
    e->scene.Destroy(newest);
    e->scene.Destroy(oldSprite);
    e.Frame();
    EXPECT_EQ(e->scene.LiveCount(), 2u);
    EXPECT_EQ(oldest->Components().size(), 1u) << "the old object kept its destroyed component";
    EXPECT_EQ(oldest->GetComponent<SpriteRenderer>(), nullptr);

    // Only the oldest dies; the newer one stays and is still found.
    e->scene.Destroy(oldest);
    e.Frame();
    EXPECT_EQ(e->scene.LiveCount(), 1u);
    EXPECT_EQ(e->scene.Find("middle"), middle);
    EXPECT_EQ(e->scene.Find("oldest"), nullptr);

    // Objects made after a death frame are freed in their turn.
    SceneObject* later = e->scene.Create("later");
    e->scene.Destroy(later);
    e->scene.Destroy(middle);
    e.Frame();
    EXPECT_EQ(e->scene.LiveCount(), 0u);
    EXPECT_EQ(e->scene.Roots().size(), 0u);
}

} // namespace
} // namespace sprinkles
