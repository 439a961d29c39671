// Masks: the area of a mask group as disjoint rectangles, and which pictures are clipped to it.

#include "platform/components.hpp"
#include "platform/draw_list.hpp"
#include "platform/effect_pool.hpp"
#include "support/headless_engine.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace sprinkles::testing {
namespace {

float Area(const std::vector<PixelRect>& rects) {
    float sum = 0;
    for (const PixelRect& r : rects)
        sum += r.w * r.h;
    return sum;
}

bool Overlap(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// A grid of 10-pixel cells from a picture: "#" is a cell, anything else none.
std::vector<PixelRect> Cells(const std::vector<std::string>& rows, float seam = 0) {
    std::vector<PixelRect> cells;
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = 0; j < rows[i].size(); ++j)
            if (rows[i][j] == '#')
                // A seam shifts every other cell by a hair, as cell centres computed apart do.
                cells.push_back({10.f * j + ((i + j) % 2 ? seam : 0), 10.f * i, 10, 10});
    return cells;
}

TEST(DisjointUnion, CoversExactlyTheCellsWithFewRectangles) {
    struct Case {
        const char* why;
        std::vector<PixelRect> input;
        std::vector<PixelRect> expected;
    };
    const Case cases[] = {
        {"nothing", {}, {}},
        {"an empty rectangle covers nothing", {{5, 5, 0, 10}}, {}},
        {"one cell", Cells({"#"}), {{0, 0, 10, 10}}},
        {"a full board is one rectangle", Cells({"###", "###", "###"}), {{0, 0, 30, 30}}},
        {"a hair between cells is no seam", Cells({"###", "###"}, 1e-3f), {{0, 0, 30, 20}}},
        {"a hole in the middle",
         Cells({"###", "#.#", "###"}),
         {{0, 0, 30, 10}, {0, 10, 10, 10}, {20, 10, 10, 10}, {0, 20, 30, 10}}},
        {"a step", Cells({"#..", "###"}), {{0, 0, 10, 10}, {0, 10, 30, 10}}},
        {"overlapping rectangles",
         {{0, 0, 20, 20}, {10, 10, 20, 20}},
         {{0, 0, 20, 10}, {0, 10, 30, 10}, {10, 20, 20, 10}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DisjointUnion(c.input), c.expected) << c.why;
}

TEST(DisjointUnion, NeverDrawsAPixelTwice) {
    const auto cells = Cells({"##.##", "#####", ".###.", "##.##"});
    const auto rects = DisjointUnion(cells);
    for (std::size_t a = 0; a < rects.size(); ++a)
        for (std::size_t b = a + 1; b < rects.size(); ++b)
            EXPECT_FALSE(Overlap(rects[a], rects[b])) << a << " and " << b;
    EXPECT_FLOAT_EQ(Area(rects), Area(cells));
}

class MaskedDrawing : public ::testing::Test {
protected:
    HeadlessEngine engine;
    SceneService& scene = engine->scene;

    void SetUp() override {
        // 100 pixels a world unit, the world origin at the canvas centre (360, 640).
        Camera* camera = scene.Create("Main Camera")->AddComponent<Camera>();
        camera->orthographicSize = 6.4f;
    }

    SpriteRenderer& Sprite(const std::string& name, Vec3 at, const std::string& group) {
        SceneObject* object = scene.Create(name);
        object->localPosition = at;
        auto* sprite = object->AddComponent<SpriteRenderer>();
        sprite->sprite = Sprite::Solid(Color{1, 0, 0, 1});
        sprite->size = {1, 1};
        sprite->maskGroup = group;
        return *sprite;
    }

    SpriteMask& WorldMask(Vec3 at, Vec2 size, const std::string& group) {
        SceneObject* object = scene.Create("Mask");
        object->localPosition = at;
        auto* mask = object->AddComponent<SpriteMask>();
        mask->group = group;
        mask->size = size;
        return *mask;
    }

    // The clip of the only item drawn, null when unclipped.
    std::shared_ptr<const std::vector<PixelRect>> ClipOfOnlyItem() {
        const DrawList list = BuildDrawList(scene);
        EXPECT_EQ(list.items.size(), 1u);
        return list.items.empty() ? nullptr : list.items[0].clip.rects;
    }
};

TEST_F(MaskedDrawing, AMaskedPictureIsClippedToItsGroupsMasks) {
    Sprite("Piece", {0, 2, 0}, "Board");
    WorldMask({0, 0, 0}, {0.96f, 0.96f}, "Board");
    WorldMask({0.96f, 0, 0}, {0.96f, 0.96f}, "Board");
    WorldMask({0, 3, 0}, {5, 1}, "Elsewhere");
    const auto clip = ClipOfOnlyItem();
    ASSERT_NE(clip, nullptr);
    ASSERT_EQ(clip->size(), 1u) << "two touching cells make one rectangle";
    const PixelRect r = (*clip)[0];
    EXPECT_NEAR(r.x, 360 - 48, 0.01);
    EXPECT_NEAR(r.y, 640 - 48, 0.01);
    EXPECT_NEAR(r.w, 192, 0.01);
    EXPECT_NEAR(r.h, 96, 0.01);
}

TEST_F(MaskedDrawing, OnlyMaskedPicturesAndLiveMasksCount) {
    struct Case {
        const char* why;
        std::string group;
        bool maskActive;
        bool clipped;
    };
    const Case cases[] = {
        {"unmasked picture", "", true, false},
        {"masked picture", "Board", true, true},
        {"a group without any mask hides nothing", "Other", true, false},
        {"an inactive mask counts for nothing", "Board", false, false},
    };
    for (const Case& c : cases) {
        SpriteRenderer& sprite = Sprite("Piece", {0, 0, 0}, c.group);
        SpriteMask& mask = WorldMask({0, 0, 0}, {1, 1}, "Board");
        mask.Object().SetActive(c.maskActive);
        EXPECT_EQ(ClipOfOnlyItem() != nullptr, c.clipped) << c.why;
        scene.Destroy(&sprite.Object());
        scene.Destroy(&mask.Object());
        engine.Frame();
    }
}

TEST_F(MaskedDrawing, ACanvasMaskClipsWorldEffectsAndParticles) {
    SceneObject* canvas = scene.Create("Canvas");
    canvas->AddComponent<Canvas>();
    SceneObject* area = scene.Create("Play Area", canvas);
    area->localPosition = {0, -58, 0};
    area->rectSize = {720, 824};
    area->AddComponent<SpriteMask>()->group = "PlayArea";

    SceneObject* burst = scene.Create("Burst");
    auto* particles = burst->AddComponent<ParticleEffect>();
    particles->sprite = Sprite::Solid(Color{1, 1, 1, 1});
    particles->maskGroup = "PlayArea";
    particles->burst = 3;
    particles->Play();
    engine.Frame();
    const DrawList list = BuildDrawList(scene);
    ASSERT_FALSE(list.items.empty());
    for (const DrawItem& item : list.items) {
        ASSERT_NE(item.clip.rects, nullptr);
        EXPECT_EQ(*item.clip, (std::vector<PixelRect>{{0, 286, 720, 824}}));
    }
}

TEST_F(MaskedDrawing, AMaskClipsWhereverItLiesInTheScene) {
    // One mask a cell wide at the world origin: the canvas centre, 96 pixels square.
    const std::vector<PixelRect> cell{{312, 592, 96, 96}};
    struct Case {
        const char* where;
        bool pictureOnCanvas;
        bool maskBeforePicture;
        bool maskUnderPicture;
    };
    const Case cases[] = {
        {"a world mask after the picture", false, false, false},
        {"a world mask before the picture", false, true, false},
        {"a world mask under the masked picture itself", false, false, true},
        {"a world mask clipping an interface picture", true, false, false},
        {"a world mask before the interface picture", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        std::vector<SceneObject*> made;
        auto mask = [&](SceneObject* parent) {
            SceneObject* object = scene.Create("Mask", parent);
            auto* m = object->AddComponent<SpriteMask>();
            m->group = "Board";
            m->size = {0.96f, 0.96f};
            if (!parent)
                made.push_back(object);
        };
        if (c.maskBeforePicture)
            mask(nullptr);
        SceneObject* picture = nullptr;
        if (c.pictureOnCanvas) {
            SceneObject* canvas = scene.Create("Canvas");
            canvas->AddComponent<Canvas>();
            made.push_back(canvas);
            picture = scene.Create("Badge", canvas);
            picture->rectSize = {50, 50};
            auto* sprite = picture->AddComponent<SpriteRenderer>();
            sprite->sprite = Sprite::Solid(Color{1, 0, 0, 1});
            sprite->maskGroup = "Board";
        } else {
            picture = &Sprite("Piece", {0, 0, 0}, "Board").Object();
            made.push_back(picture);
        }
        if (c.maskUnderPicture)
            mask(picture);
        else if (!c.maskBeforePicture)
            mask(nullptr);
        const auto clip = ClipOfOnlyItem();
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(*clip, cell);
        for (SceneObject* object : made)
            scene.Destroy(object);
        engine.Frame();
    }
}

// The renderer keeps a layer whose items are the same as last frame's: a clip is the same when it
// covers the same, although each frame builds its areas anew.
TEST(ClipArea, IsComparedByWhatItCovers) {
    using Rects = std::vector<PixelRect>;
    const ClipArea a{std::make_shared<const Rects>(Rects{{0, 0, 10, 10}})};
    const ClipArea same{std::make_shared<const Rects>(Rects{{0, 0, 10, 10}})};
    const ClipArea other{std::make_shared<const Rects>(Rects{{0, 0, 10, 11}})};
    EXPECT_EQ(a, same);
    EXPECT_NE(a, other);
    EXPECT_NE(a, ClipArea{});
    EXPECT_EQ(ClipArea{}, ClipArea{});
}

} // namespace
} // namespace sprinkles::testing
