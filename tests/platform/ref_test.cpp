#include "platform/components.hpp"
#include "platform/ref.hpp"
#include "support/headless_engine.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace sprinkles {
namespace {

using testing::HeadlessEngine;

struct Thing : Tracked {};

// Creates and frees things until one is handed the slot of `stamp`; null after 2^22 tries.
std::unique_ptr<Thing> ThingInSlotOf(std::uint64_t stamp) {
    for (int tries = 0; tries < (1 << 22); ++tries) {
        auto thing = std::make_unique<Thing>();
        if ((thing->Stamp() & LifeSlots::IndexMask) == (stamp & LifeSlots::IndexMask))
            return thing;
    }
    return nullptr;
}

TEST(Ref, ASlotHandedOnDoesNotBringOldReferencesBack) {
    auto first = std::make_unique<Thing>();
    const std::uint64_t firstStamp = first->Stamp();
    const Ref<Thing> old = first.get();
    ASSERT_EQ(old.Get(), first.get());
    first.reset(); // freed without a scene: the destructor gives the slot back
    EXPECT_FALSE(old);

    auto heir = ThingInSlotOf(firstStamp);
    ASSERT_NE(heir, nullptr);
    EXPECT_NE(heir->Stamp(), firstStamp);
    const Ref<Thing> fresh = heir.get();
    EXPECT_EQ(fresh.Get(), heir.get());
    EXPECT_FALSE(old) << "a reference to the slot's earlier owner read alive";
    EXPECT_FALSE(old == fresh);
}

TEST(Ref, MadeToAnObjectDestroyedThisFrameItReadsEmpty) {
    HeadlessEngine e;
    SceneObject* doomed = e->scene.Create("doomed");
    auto* sprite = doomed->AddComponent<SpriteRenderer>();
    e->scene.Destroy(doomed);
    // The memory lives until the end of the frame; a reference taken now (in an OnDestroy hook,
    // say) must already be empty.
    const Ref<SceneObject> late = doomed;
    const Ref<SpriteRenderer> lateSprite = sprite;
    EXPECT_FALSE(late);
    EXPECT_FALSE(lateSprite);
    const Ref<Component> widened = lateSprite;
    EXPECT_FALSE(widened);
    e.Frame();
    EXPECT_EQ(late.Get(), nullptr);
}

TEST(Ref, ResetAndNullCompareAsEmpty) {
    HeadlessEngine e;
    Ref<SceneObject> r = e->scene.Create("kept");
    EXPECT_TRUE(r);
    EXPECT_FALSE(r == Ref<SceneObject>{});
    r.Reset();
    EXPECT_TRUE(r == Ref<SceneObject>{});
    EXPECT_TRUE(r == nullptr);
}

} // namespace
} // namespace sprinkles
