// The map's tutorials on the real map screen: levels 10, 20 and 23 point at their start booster in
// the level popup, once per visit, and picking it ends the step.

#include "map_fixture.hpp"

#include "platform/engine.hpp"
#include "support/canvas_rects.hpp"
#include "ui/help.hpp"
#include "ui/help_popup.hpp"

namespace sprinkles {
namespace {

using testing::CanvasRect;
using testing::MapFixture;
using testing::RectOf;

class MapTutorialTest : public MapFixture {
protected:
    // Taps a level's button and waits past the step's half-second delay.
    void ChooseOnMap(int level) {
        UILevel* button = Button(level);
        ASSERT_NE(button, nullptr) << level;
        button->LevelClick();
        game.Run(0.8);
    }

    SceneObject* StepShown() const {
        Help* help = Help::instance.Get();
        if (!help || !help->Object().ActiveInHierarchy())
            return nullptr;
        for (SceneObject* child : help->Object().Children())
            if (child->ActiveSelf())
                return child;
        return nullptr;
    }

    void ClosePopup() {
        TapName("LevelPopup(Clone)/Close Button");
        game.Run(0.8);
        ASSERT_FALSE(Open("LevelPopup(Clone)"));
    }
};

TEST_F(MapTutorialTest, EachTeachingLevelPointsAtItsStartBoosterOverThePopup) {
    struct Case {
        int level;
        const char* step;
        const char* slot;
    };
    for (const Case c : {Case{10, "Level 10 Begin Step 1", "Begin Booster 1"},
                         Case{20, "Level 20 Begin Step 1", "Begin Booster 2"},
                         Case{23, "Level 23 Begin Step 1", "Begin Booster 3"}}) {
        Progress(c.level);
        ShowMap();
        ChooseOnMap(c.level);
        SceneObject* step = StepShown();
        ASSERT_NE(step, nullptr) << c.level;
        EXPECT_EQ(step->name, c.step);
        // Drawn over the popup, the arrow's tip on the slot it teaches.
        SceneObject* help = &Help::instance->Object();
        EXPECT_GT(help->SiblingIndex(), game->scene.Find("LevelPopup(Clone)")->SiblingIndex());
        SceneObject* popup = game->scene.Find("LevelPopup(Clone)");
        SceneObject* slotObject = game->scene.FindPath(std::string("LevelPopup(Clone)/") + c.slot);
        const CanvasRect slot = RectOf(*slotObject);
        SceneObject* arrow = step->FindChild("Arrow");
        EXPECT_NEAR(arrow->Position().x, (slot.left + slot.right) / 2, 1) << c.level;
        // Over a whole bob the arrow reaches into the slot but covers none of the popup's texts
        // (the targets' line above, the locked slots' captions; the slot's own count may lie under it) nor
        // the note.
        std::vector<std::pair<std::string, CanvasRect>> texts;
        testing::CollectShownTexts(*popup, texts, slotObject);
        const CanvasRect note = RectOf(*step->FindChild("Note"));
        // The dimmed Play button close under the slot lies wholly under the note: no strip of it
        // shows above the note's top edge.
        const CanvasRect play = RectOf(*game->scene.FindPath("LevelPopup(Clone)/Play Button"));
        EXPECT_TRUE(play.top <= note.top && play.bottom >= note.bottom)
            << c.level << ": Play " << play.bottom << ".." << play.top << ", note " << note.bottom << ".."
            << note.top;
        bool reachedSlot = false;
        for (float t = 0; t < HelpPopup::ARROW_PERIOD * 2; t += 0.05f) {
            const CanvasRect reach = RectOf(*arrow);
            reachedSlot |= reach.Overlaps(slot);
            for (const auto& [text, rect] : texts)
                EXPECT_FALSE(reach.Overlaps(rect)) << c.level << ": the arrow covers \"" << text << "\"";
            EXPECT_FALSE(reach.Overlaps(note)) << c.level;
            game.Run(0.05);
        }
        EXPECT_TRUE(reachedSlot) << c.level;
        // The lit slot takes the tap: the booster is chosen and the step closes.
        TapName(std::string("LevelPopup(Clone)/") + c.slot);
        game.Run(0.3);
        EXPECT_EQ(StepShown(), nullptr) << c.level;
        game->scene.DestroyAll();
        game.Frame();
    }
}

TEST_F(MapTutorialTest, ReopeningThePopupOnTheSameVisitShowsNoStep) {
    Progress(10);
    ShowMap();
    ChooseOnMap(10);
    ASSERT_NE(StepShown(), nullptr);
    // The back key closes the popup and hides the step; the player comes back to it.
    game->input.Queue({InputState::EventKind::BACK, {}, 0});
    game.Run(0.8);
    EXPECT_FALSE(Open("LevelPopup(Clone)"));
    EXPECT_EQ(StepShown(), nullptr);
    ChooseOnMap(10);
    ASSERT_TRUE(Open("LevelPopup(Clone)"));
    EXPECT_EQ(StepShown(), nullptr);
    EXPECT_EQ(Help::instance->step, 1);
}

TEST_F(MapTutorialTest, APassedLevelAndALevelWithoutAStepShowNothing) {
    Progress(12);
    ShowMap();
    ChooseOnMap(10);
    EXPECT_EQ(StepShown(), nullptr) << "level 10 is being replayed";
    ClosePopup();
    ChooseOnMap(11);
    EXPECT_EQ(StepShown(), nullptr);
}

} // namespace
} // namespace sprinkles
