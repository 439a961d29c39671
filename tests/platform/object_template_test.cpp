// Objects built from template documents, which are read once per process and then reused.
#include "platform/components.hpp"
#include "platform/effect_pool.hpp"
#include "platform/file_io.hpp"
#include "support/headless_engine.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace sprinkles {
namespace {

using testing::FreshTempDir;

// An engine whose resources are a folder of the given template documents and one picture.
class ObjectTemplateTest : public ::testing::Test {
protected:
    // Writes the files first and builds the engine last. `engine` is null until this has run, so
    // each test calls it before anything else.
    void Start(const std::vector<std::pair<std::string, std::string>>& templates) {
        std::filesystem::create_directories(root / "Prefabs");
        std::filesystem::create_directories(root / "Sprites");
        ASSERT_TRUE(WriteFileAtomically(root / "Sprites/dot.svg", R"(<svg width="48" height="24">)"));
        for (const auto& [name, text] : templates)
            ASSERT_TRUE(WriteFileAtomically(root / ("Prefabs/" + name + ".json"), text));
        NewEngine();
    }
    // A fresh engine on the same resources (the one before it goes first).
    void NewEngine() {
        // Assigning the new engine directly would construct it while the old one was still alive;
        // the reset keeps the two from overlapping.
        engine.reset();
        EngineConfig config;
        config.resourceRoots = {root};
        // The engine takes ownership of both the backend and the clock.
        engine = std::make_unique<Engine>(config, std::make_unique<HeadlessBackend>(),
                                          std::make_unique<ManualClock>());
    }

    const std::filesystem::path root = FreshTempDir("object-template");
    std::unique_ptr<Engine> engine;
};

// Several values are given short on purpose: the position has two numbers, `endColor` has three,
// the second child has no name and its image names no picture. The tests check what fills each
// gap.
const char* const EVERY_PART = R"({
  "position": [1, 2], "scale": [2, 3, 4], "active": false,
  "sprite": {"image": "Sprites/dot", "layer": "Item", "order": 3, "mask": "Board", "color": "#ff000080"},
  "collider": {"size": [0.5, 0.25]},
  "particles": {"image": "Sprites/dot", "burst": 5, "spread": 90, "endColor": [0, 1, 0]},
  "animator": "button",
  "children": [
    {"name": "label", "text": {"text": "Hi", "size": 30, "align": "left"}, "size": [200, 50]},
    {"image": {"fill": "radial", "fillAmount": 0.5, "raycast": false}, "mask": {"group": "Top"}}
  ]
})";

// Builds the same template twice and inspects the second object, so this covers both the reading
// of every part and the independence of instances.
TEST_F(ObjectTemplateTest, EveryInstanceGetsWhatTheDocumentSays) {
    Start({{"thing", EVERY_PART}});
    SceneObject* objects[] = {engine->scene.Instantiate("Prefabs/thing"),
                              engine->scene.Instantiate("Prefabs/thing")};
    // The first instance is changed; the second must still show the document's values.
    objects[0]->GetComponent<SpriteRenderer>()->color = Color{};
    // If instances shared their components or the parsed values, "Changed" would turn up in the
    // second object's layer below.
    objects[0]->GetComponent<SpriteRenderer>()->sortingLayer = "Changed";
    SceneObject& o = *objects[1];
    // The name is the last part of the path with "(Clone)" added.
    EXPECT_EQ(o.name, "thing(Clone)");
    // The document gives only x and y, and z becomes 0.
    EXPECT_EQ(o.localPosition, (Vec3{1, 2, 0}));
    EXPECT_EQ(o.localScale, (Vec3{2, 3, 4}));
    EXPECT_FALSE(o.ActiveSelf());

    const auto* sprite = o.GetComponent<SpriteRenderer>();
    ASSERT_TRUE(sprite && sprite->sprite);
    EXPECT_EQ(sprite->sprite->width, 48);
    EXPECT_EQ(sprite->sortingLayer, "Item");
    EXPECT_EQ(sprite->sortingOrder, 3);
    EXPECT_EQ(sprite->maskGroup, "Board");
    // "#ff000080" is read as pairs of hex digits: ff is 255, 00 is 0 twice, and 80 is an alpha of
    // 128.
    EXPECT_EQ(sprite->color, Color::Bytes(255, 0, 0, 128));

    const auto* collider = o.GetComponent<BoxCollider>();
    ASSERT_TRUE(collider);
    EXPECT_EQ(collider->size, (Vec2{0.5f, 0.25f}));
    EXPECT_EQ(collider->offset, (Vec2{0, 0}));

    // Keys the document leaves out keep the component's own defaults.
    const auto* effect = o.GetComponent<ParticleEffect>();
    // Comparing with a freshly made component instead of written-out numbers keeps the test valid
    // when a default is tuned.
    const ParticleEffect defaults;
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->burst, 5);
    EXPECT_EQ(effect->spreadDegrees, 90);
    // A colour given as three numbers is opaque: alpha becomes 1.
    EXPECT_EQ(effect->endColor, (Color{0, 1, 0, 1}));
    EXPECT_EQ(effect->lifetime, defaults.lifetime);
    EXPECT_EQ(effect->startColor, defaults.startColor);
    EXPECT_EQ(effect->sortingLayer, defaults.sortingLayer);

    const auto* animator = o.GetComponent<Animator>();
    ASSERT_TRUE(animator);
    EXPECT_TRUE(animator->IsInState("Normal"));

    ASSERT_EQ(o.Children().size(), 2u);
    const SceneObject& label = *o.Children()[0];
    EXPECT_EQ(label.name, "label");
    EXPECT_EQ(label.rectSize, (Vec2{200, 50}));
    const auto* text = label.GetComponent<TextLabel>();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, "Hi");
    EXPECT_EQ(text->fontSize, 30);
    EXPECT_EQ(text->align, TextAlign::LEFT);
    const SceneObject& picture = *o.Children()[1];
    // A child without a name in the document is called "child".
    EXPECT_EQ(picture.name, "child");
    const auto* image = picture.GetComponent<UIImage>();
    ASSERT_TRUE(image);
    // The image part sets only fill and raycast keys, so the component exists but has no sprite.
    EXPECT_EQ(image->sprite, nullptr);
    EXPECT_EQ(image->fillMethod, FillMethod::RADIAL);
    EXPECT_EQ(image->fillAmount, 0.5f);
    EXPECT_FALSE(image->raycastTarget);
    ASSERT_TRUE(picture.GetComponent<SpriteMask>());
    EXPECT_EQ(picture.GetComponent<SpriteMask>()->group, "Top");
    EXPECT_EQ(picture.GetComponent<SpriteMask>()->size, SpriteMask().size);
}

// Covers what outlives an engine: the parsed document and the sprite record are both found again
// by the engine that replaces the first.
TEST_F(ObjectTemplateTest, TheNextEngineBuildsFromTheSameReadingAndPictures) {
    Start({{"thing", EVERY_PART}});
    const SpriteRef first =
        engine->scene.Instantiate("Prefabs/thing")->GetComponent<SpriteRenderer>()->sprite;
    // Read once for the process: the document is not needed again.
    std::filesystem::remove(root / "Prefabs/thing.json");
    NewEngine();
    SceneObject* again = engine->scene.Instantiate("Prefabs/thing");
    // Reading the document again would fail, since it was removed, and the object would come back
    // without this component. Its presence shows that the earlier reading was used.
    ASSERT_TRUE(again->GetComponent<SpriteRenderer>());
    const SpriteRef second = again->GetComponent<SpriteRenderer>()->sprite;
    ASSERT_TRUE(first && second);
    // Equal references mean one shared record, which is stronger than two records with the same
    // width.
    EXPECT_EQ(first, second);
    EXPECT_EQ(second, engine->resources.LoadSprite("Sprites/dot"));
    EXPECT_EQ(second->width, 48);
}

// Checks that code registration replaces a document even after the document has been used, that it
// leaves other paths alone, and that a later registration replaces an earlier one.
TEST_F(ObjectTemplateTest, ATemplateRegisteredInCodeTakesOverItsPathOnly) {
    Start({{"thing", EVERY_PART}, {"other", R"({"collider": {"size": [1, 1]}})"}});
    // Both paths are instantiated before anything is registered, so whatever the scene remembers
    // about them is already in place when the override arrives.
    ASSERT_TRUE(engine->scene.Instantiate("Prefabs/thing")->GetComponent<SpriteRenderer>());
    ASSERT_TRUE(engine->scene.Instantiate("Prefabs/other")->GetComponent<BoxCollider>());
    // Both paths were looked up once already; the code-built one wins from now on.
    engine->scene.RegisterTemplate("Prefabs/thing", [](SceneObject& o) { o.AddComponent<TextLabel>(); });
    SceneObject* coded = engine->scene.Instantiate("Prefabs/thing");
    EXPECT_EQ(coded->name, "thing(Clone)");
    EXPECT_TRUE(coded->GetComponent<TextLabel>());
    // The document is replaced, not merged: no part of it shows up beside the coded label.
    EXPECT_FALSE(coded->GetComponent<SpriteRenderer>());
    EXPECT_TRUE(engine->scene.Instantiate("Prefabs/other")->GetComponent<BoxCollider>());
    // Registered again, the path builds the newer way.
    engine->scene.RegisterTemplate("Prefabs/thing", [](SceneObject& o) { o.AddComponent<BoxCollider>(); });
    SceneObject* again = engine->scene.Instantiate("Prefabs/thing");
    EXPECT_TRUE(again->GetComponent<BoxCollider>());
    EXPECT_FALSE(again->GetComponent<TextLabel>());
}

// The collider in "broken" is valid and only the burst is of the wrong type, yet the object must
// have no components. A template therefore applies as a whole or not at all. "list" is valid JSON
// whose top level is an array instead of an object.
TEST_F(ObjectTemplateTest, AMalformedTemplateGivesAnEmptyObjectAndOneLogLine) {
    Start({{"broken", R"({"collider": {"size": [1, 1]}, "particles": {"burst": "many"}})"},
           {"list", R"([1, 2, 3])"}});
    LogCapture log;
    // "broken" is built twice, so the count of one line below also shows that the second attempt
    // stays silent.
    for (const char* path : {"Prefabs/broken", "Prefabs/broken", "Prefabs/list"}) {
        SceneObject* o = engine->scene.Instantiate(path);
        EXPECT_TRUE(o->Components().empty()) << path;
        EXPECT_TRUE(o->Children().empty()) << path;
    }
    // Counts lines that contain the text, which leaves the rest of the message free to carry
    // details of the error.
    const auto lines = [&](const std::string& text) {
        return std::count_if(log.Lines().begin(), log.Lines().end(),
                             [&](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    EXPECT_EQ(lines("Template Prefabs/broken is malformed"), 1);
    EXPECT_EQ(lines("Template Prefabs/list is malformed"), 1);
}

} // namespace
} // namespace sprinkles
