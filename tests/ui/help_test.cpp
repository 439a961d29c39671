// The tutorial controller: which step shows when, which tutorials end on a swap, an undone swap or
// a booster, the next and skip controls and the mask, and what a missing step template does.

#include "support/board_fixture.hpp"
#include "support/canvas_rects.hpp"
#include "support/cue_audio.hpp"

#include "progress/game_data.hpp"
#include "ui/booster.hpp"
#include "ui/help.hpp"
#include "ui/help_popup.hpp"
#include "ui/help_step_layout.hpp"

#include <string>

namespace sprinkles::testing {
namespace {

// A 7 x 7 board without a line, where no swap at nodes 10 and 17 (and few others) makes one.
const std::vector<std::string> QUIET = {"b g r y p o b", "g r y p o b g", "r y p o b g r", "y p o b g r y",
                                        "p o b g r y p", "o b g r y p o", "b g r y p o b"};
// Level 1's taught swap on a 9-wide board: the blue at node 5 dragged down lines up three blues.
const std::vector<std::string> LEVEL_ONE = {"g p o r y b o r y", "o r y b b g p y o", "p y g p o p r o g",
                                            "r o p g r y g y p", "y g r y g o y r o", "o p y o p g o p r",
                                            "g r o g r p r g y"};

class HelpTest : public BoardFixture {
protected:
    Ref<GameData> progress;
    Ref<SceneObject> canvas;
    Ref<Help> help;

    HelpTest() {
        SceneService& scene = engine->scene;
        progress = scene.Create("GameData")->AddComponent<GameData>();
        AddCueNamedAudio(*engine);
        RegisterHelpSteps(scene);
    }

    // A play screen of a level: the board, the booster bar and the tutorial controller, first frame run.
    void BuildScreen(int level, const std::vector<std::string>& rows = QUIET, int openedLevel = 0,
                     bool hints = false) {
        if (openedLevel)
            progress->openedLevel = openedLevel;
        else
            progress->openedLevel = level;
        Build(rows, [level](LevelLoader& l) {
            l.level = level;
            // A target out of reach: the level never ends under a test.
            l.target1Type = TARGET_TYPE::DONUT;
            l.target1Color = 4;
            l.target1Amount = 99;
        });
        // The camera takes in the whole board, as on the play screen, so every cell is on screen.
        engine->scene.MainCamera()->orthographicSize = 9;
        Configure::instance->showHint = hints;
        SceneObject* object = engine->scene.Create("Canvas");
        object->AddComponent<Canvas>();
        object->rectSize = engine->scene.ScreenSize();
        canvas = object;
        BuildBoosterBar(*object, *board);
        help = BuildHelp(*object, false).GetComponent<Help>();
        engine.Frame();
    }

    // The step object of that name under the controller (also when hidden), or null.
    SceneObject* Step(const std::string& name) const {
        for (SceneObject* child : help->Object().Children())
            if (child->name == name)
                return child;
        return nullptr;
    }

    // Presses and releases at a canvas object's centre.
    void PressAt(const SceneObject& object) {
        const Vec3 at = object.Position();
        const Vec2 screen{360 + at.x, 640 - at.y};
        engine->input.Queue({InputState::EventKind::DOWN, screen});
        engine.Frame();
        engine->input.Queue({InputState::EventKind::UP, screen});
        engine.Frame();
    }

    void PressControl(const std::string& stepName, const std::string& control) {
        SceneObject* step = Step(stepName);
        ASSERT_NE(step, nullptr) << stepName;
        SceneObject* found = step->FindChild("Note/" + control);
        ASSERT_NE(found, nullptr) << stepName << " has no " << control;
        PressAt(*found);
    }

    bool Ended() const { return !help->help && help->step == 0 && !help->Object().ActiveSelf(); }

    // Lets the board's hints run, then waits a little longer than their delay for one to show.
    bool HintShows() {
        engine.Run(Configure::instance->hintDelay + 1);
        return !board->hintItems.empty();
    }
};

TEST_F(HelpTest, ReplayingLevelOneOnceLevelTwoIsOpenEndsAtTheFirstShow) {
    BuildScreen(1, LEVEL_ONE, 2);
    ASSERT_TRUE(help->help) << "level 1 is a tutorial level";
    Configure::instance->showHint = true;
    help->Show();
    EXPECT_TRUE(Ended());
    EXPECT_EQ(help->Object().Children().size(), 0u) << "no step is made for a replay";
    EXPECT_TRUE(HintShows()) << "the hint checks start";
}

TEST_F(HelpTest, ALevelWithoutATutorialEndsOnItsFirstFrame) {
    BuildScreen(8, LEVEL_ONE, 0, true);
    EXPECT_TRUE(Ended());
    EXPECT_TRUE(HintShows());
}

TEST_F(HelpTest, LevelOneRunsNextSwapAndNoteThenKeepsRunningWithoutHints) {
    BuildScreen(1, LEVEL_ONE);
    help->Show();
    ASSERT_EQ(help->step, 1);
    ASSERT_NE(Step("Level 1 Step 1"), nullptr);
    // The first step darkens everything: a press on the board is swallowed.
    Swipe(3, 0, 0, 1);
    EXPECT_EQ(board->moveLeft, 20) << "the mask holds the board still";

    PressControl("Level 1 Step 1", "Next");
    EXPECT_EQ(help->step, 2);
    EXPECT_FALSE(Step("Level 1 Step 1")->ActiveSelf());
    ASSERT_NE(Step("Level 1 Step 2"), nullptr);
    EXPECT_EQ(help->current.Get(), Step("Level 1 Step 2"));
    EXPECT_FALSE(Configure::instance->touchIsSwallowed);

    // Only the taught swap is taken; the end of its turn shows the note.
    Swipe(0, 5, 1, 0);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(board->moveLeft, 19);
    EXPECT_EQ(help->step, 3);
    ASSERT_NE(Step("Level 1 Step 3"), nullptr);
    EXPECT_TRUE(Step("Level 1 Step 3")->ActiveSelf());
    EXPECT_FALSE(Step("Level 1 Step 2")->ActiveSelf());

    // Later turns find no step: the tutorial runs on, so the board shows no hints.
    Configure::instance->showHint = true;
    help->Show();
    EXPECT_EQ(help->step, 3);
    EXPECT_TRUE(help->help);
    EXPECT_FALSE(HintShows());
    PressControl("Level 1 Step 3", "Skip");
    EXPECT_TRUE(Ended());
    EXPECT_TRUE(HintShows());
}

TEST_F(HelpTest, LevelSevenKeepsItsBoosterStepAfterASwapAndEndsWhenTheBoosterIsApplied) {
    progress->singleBreaker = 3;
    BuildScreen(7);
    help->Show();
    ASSERT_EQ(help->step, 1);
    help->Hide(); // a swap starts
    EXPECT_TRUE(help->help);
    EXPECT_FALSE(Step("Level 7 Step 1")->ActiveSelf());
    help->Show(); // the end of that turn
    EXPECT_EQ(help->step, 1);

    ASSERT_EQ(help->Object().Parent(), &Booster::instance->Object()) << "drawn in the bar's order";
    PressAt(*Booster::instance->singleBooster);
    engine.Run(0.2);
    EXPECT_EQ(help->step, 2);
    ASSERT_NE(Step("Level 7 Step 2"), nullptr);
    EXPECT_TRUE(Step("Level 7 Step 2")->ActiveSelf());
    ASSERT_EQ(board->booster, BOOSTER_TYPE::SINGLE_BREAKER);
    board->DestroyBoosterItems(ItemAt(3, 3));
    EXPECT_TRUE(Ended());
}

TEST_F(HelpTest, TheOvensSecondStepBobsBothOfItsArrows) {
    progress->ovenBreaker = 2;
    BuildScreen(25);
    help->Show();
    SceneObject* first = help->current.Get();
    ASSERT_NE(first, nullptr);
    engine.Frame();
    EXPECT_EQ(engine->tweens.Count(first->FindChild("Arrow")), 1) << "the button's arrow bobs";
    PressAt(*Booster::instance->ovenBooster);
    engine.Run(0.2);
    ASSERT_EQ(help->step, 2);
    SceneObject* second = Step("Level 25 Step 2");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(engine->tweens.Count(second->FindChild("Arrow")), 1);
    EXPECT_EQ(engine->tweens.Count(second->FindChild("Second Arrow")), 1);
}

// A booster's first step (levels 7, 12, 15, 18 and 25): its arrow bobs into the lit button, in
// sight over the whole bob, never under the note or the control hanging from it.
class BoosterStepTest : public HelpTest, public ::testing::WithParamInterface<int> {};

TEST_P(BoosterStepTest, ItsArrowStandsClearOfTheNoteAndSkip) {
    BuildScreen(GetParam());
    help->Show();
    SceneObject* step = help->current.Get();
    ASSERT_NE(step, nullptr);
    SceneObject* arrow = step->FindChild("Arrow");
    SceneObject* note = step->FindChild("Note");
    ASSERT_TRUE(arrow && note && note->FindChild("Skip"));
    const testing::CanvasRect skip = testing::RectOf(*note->FindChild("Skip"));
    for (float t = 0; t < HelpPopup::ARROW_PERIOD * 2; t += 0.05f) {
        const testing::CanvasRect reach = testing::RectOf(*arrow);
        EXPECT_FALSE(reach.Overlaps(testing::RectOf(*note))) << "at " << t << " s";
        EXPECT_FALSE(reach.Overlaps(skip)) << "at " << t << " s";
        engine.Run(0.05);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, BoosterStepTest, ::testing::Values(7, 12, 15, 18, 25));

TEST_F(HelpTest, LevelThirteenShowsItsStepThroughSwapsUntilNextAndSkip) {
    BuildScreen(13);
    help->Show();
    ASSERT_EQ(help->step, 1);
    help->Hide();
    help->HideOnSwapBack();
    EXPECT_TRUE(Step("Level 13 Step 1")->ActiveSelf()) << "swapping leaves the step up";
    PressControl("Level 13 Step 1", "Next");
    EXPECT_EQ(help->step, 2);
    EXPECT_FALSE(Step("Level 13 Step 1")->ActiveSelf());
    help->Hide();
    EXPECT_TRUE(Step("Level 13 Step 2")->ActiveSelf());
    PressControl("Level 13 Step 2", "Skip");
    EXPECT_TRUE(Ended());
}

TEST_F(HelpTest, AnUndoneSwapOnLevelTwoEndsTheTutorial) {
    BuildScreen(2);
    help->Show();
    ASSERT_EQ(help->step, 1);
    // The taught cells of step 1 make no line on this board: the swap goes back.
    Swipe(1, 3, 1, 0);
    engine.Run(1);
    EXPECT_EQ(board->moveLeft, 20);
    EXPECT_TRUE(Ended());
}

TEST_F(HelpTest, TheEndingRulesOfASwapByLevel) {
    struct Case {
        int level;
        bool stepHidden;
        bool ends;
    };
    for (const Case c : {Case{4, true, false}, Case{5, true, false}, Case{6, true, true}, Case{9, true, true},
                         Case{16, false, true}, Case{31, false, true}, Case{61, false, true},
                         Case{76, false, true}, Case{12, true, false}}) {
        BuildScreen(c.level);
        help->Show();
        SceneObject* first = help->current.Get();
        ASSERT_NE(first, nullptr) << "level " << c.level;
        help->Hide();
        EXPECT_EQ(!first->ActiveSelf(), c.stepHidden) << "level " << c.level;
        EXPECT_EQ(Ended(), c.ends) << "level " << c.level;
        engine->scene.Destroy(canvas.Get());
        engine->scene.Destroy(&board->Object());
        engine.Frame();
    }
}

TEST_F(HelpTest, TheNextControlOfAnotherLevelOnlyLetsTheTouchGo) {
    BuildScreen(4);
    help->Show();
    auto* popup = help->current->GetComponent<HelpPopup>();
    ASSERT_NE(popup, nullptr);
    popup->NextButtonDown();
    EXPECT_TRUE(Configure::instance->touchIsSwallowed);
    popup->NextButtonUp();
    EXPECT_FALSE(Configure::instance->touchIsSwallowed);
    EXPECT_EQ(help->step, 1);
    EXPECT_EQ(help->Object().Children().size(), 1u);
    EXPECT_TRUE(help->current->ActiveSelf());
}

TEST_F(HelpTest, AMissingStepTemplateLogsOneLineAndEndsTheTutorial) {
    BuildScreen(3, LEVEL_ONE);
    LogCapture log;
    // Without a template the step must not strand the player: the hints come back instead.
    Configure::instance->showHint = true;
    help->CreateStep("Prefabs/PlayScene/Help/NoSuchStep", "Level 3 Step 1", 1);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("NoSuchStep"), std::string::npos) << log.Lines()[0];
    EXPECT_TRUE(Ended());
    EXPECT_TRUE(HintShows());
}

TEST_F(HelpTest, TheMapShowsLevelTensStepOncePerVisit) {
    Build(QUIET, [](LevelLoader& l) { l.level = 10; });
    progress->openedLevel = 10;
    SceneObject* object = engine->scene.Create("Canvas");
    object->AddComponent<Canvas>();
    help = BuildHelp(*object, true).GetComponent<Help>();
    engine.Frame();
    EXPECT_TRUE(help->Object().ActiveSelf()) << "the map's controller waits for the level popup";
    help->help = true;
    help->ShowOnMap();
    EXPECT_EQ(help->step, 1);
    ASSERT_NE(Step("Level 10 Begin Step 1"), nullptr);
    help->current->SetActive(false); // the popup is closed
    help->ShowOnMap();
    EXPECT_EQ(help->Object().Children().size(), 1u);
    EXPECT_FALSE(help->current->ActiveSelf());
}

} // namespace
} // namespace sprinkles::testing
