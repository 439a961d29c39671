// The booster bar on the play screen: buttons by level, arming and locking, purchase popups, stock.

#include "support/board_fixture.hpp"
#include "support/cue_audio.hpp"

#include "audio/audio_manager.hpp"
#include "progress/game_data.hpp"
#include "progress/save_file.hpp"
#include "ui/animated_button.hpp"
#include "ui/booster.hpp"
#include "ui/help.hpp"
#include "ui/help_step_layout.hpp"
#include "ui/popup_opener.hpp"
#include "ui/popup_template.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace sprinkles::testing {
namespace {

// A tutorial controller that counts how often it is asked to hide.
class RecordingHelp : public Help {
public:
    int hides = 0;
    // Only counts: the hiding of the base class does not run, so a step that is shown stays under
    // the help object.
    void Hide() override { ++hides; }
};

constexpr BOOSTER_TYPE BAR[] = {BOOSTER_TYPE::SINGLE_BREAKER, BOOSTER_TYPE::ROW_BREAKER,
                                BOOSTER_TYPE::COLUMN_BREAKER, BOOSTER_TYPE::RAINBOW_BREAKER,
                                BOOSTER_TYPE::OVEN_BREAKER};

// Puts the booster bar under a fixture board and plays it through pointer events. The constructor
// makes what outlives a screen (progress, audio, help steps); BuildScreen and TearDownScreen make
// and remove the canvas, bar and board, so one test can go through several levels.
class BoosterBarTest : public BoardFixture {
protected:
    Ref<GameData> progress;
    Ref<SceneObject> canvas;
    Ref<Booster> bar;

    BoosterBarTest() {
        SceneService& scene = engine->scene;
        progress = scene.Create("GameData")->AddComponent<GameData>();
        AddCueNamedAudio(*engine);
        RegisterHelpSteps(scene);
    }

    // A play board of a level with the bar under it; its set-up has run.
    void BuildScreen(int level, std::function<void()> beforeSetUp = {}) {
        // The top row is all holes, so the pieces sit in rows 1 to 3 and the tests tap from row 1
        // on. The level is set in this callback because LoadAsciiLevel has just reset it to 1. A
        // target of 99 is far more than the 12 pieces here, so using a booster does not reach it.
        Build({"# # # #", "o g b p", "p y r o", "b p o g"}, [level](LevelLoader& l) {
            l.level = level;
            l.target1Type = TARGET_TYPE::DONUT;
            l.target1Color = 4;
            l.target1Amount = 99;
        });
        SceneObject* object = engine->scene.Create("Canvas");
        object->AddComponent<Canvas>();
        object->rectSize = engine->scene.ScreenSize();
        canvas = object;
        bar = &BuildBoosterBar(*object, *board);
        // Runs when the bar exists but its set-up frame has not come yet, the moment to add a
        // tutorial that the bar should pick up.
        if (beforeSetUp)
            beforeSetUp();
        engine.Frame();
    }

    void TearDownScreen() {
        // The old bar has to go before the next BuildScreen, as a second bar beside a living one
        // removes itself. The progress object stays, and with it the stock.
        engine->scene.Destroy(canvas.Get());
        engine->scene.Destroy(&board->Object());
        engine.Frame();
    }

    // Button numbers run 0 single, 1 row, 2 column, 3 rainbow, 4 oven; Marker and AmountText use
    // the same order, so the three lists must be changed together.
    SceneObject* Button(int k) const {
        const Ref<SceneObject> buttons[] = {bar->singleBooster, bar->rowBooster, bar->columnBooster,
                                            bar->rainbowBooster, bar->ovenBooster};
        return buttons[k].Get();
    }
    SceneObject* Marker(int k) const {
        const Ref<SceneObject> markers[] = {bar->singleActive, bar->rowActive, bar->columnActive,
                                            bar->rainbowActive, bar->ovenActive};
        return markers[k].Get();
    }
    std::string AmountText(int k) const {
        const Ref<TextLabel> labels[] = {bar->singleAmount, bar->rowAmount, bar->columnAmount,
                                         bar->rainbowAmount, bar->ovenAmount};
        return labels[k]->text;
    }
    bool Interactable(int k) const { return Button(k)->GetComponent<AnimatedButton>()->interactable; }

    // Presses a bar button where the player sees it and waits for its click.
    void Press(int k) {
        const Vec3 at = Button(k)->Position();
        // Canvas positions count from the centre with y up, input from the top left with y down. A
        // button at (-200, -500) is pressed at (160, 1140).
        const Vec2 screen{360 + at.x, 640 - at.y};
        engine->input.Queue({InputState::EventKind::DOWN, screen});
        engine.Frame();
        engine->input.Queue({InputState::EventKind::UP, screen});
        // Longer than the 0.1 s between a press and its click, so the bar has reacted when this
        // returns.
        engine.Run(0.15);
    }

    // Down and up on the same cell, a frame apart. It does not wait for the board, so callers run
    // on or settle before they look at the outcome.
    void TapCell(int i, int j) {
        engine->input.Queue({InputState::EventKind::DOWN, CellOnScreen(i, j)});
        engine.Frame();
        engine->input.Queue({InputState::EventKind::UP, CellOnScreen(i, j)});
        engine.Frame();
    }

    int Clicks() const {
        // The recorded plays add up over the whole test unless it clears them, so this is a
        // running total.
        const auto& plays = engine.backend->audio.oneShots;
        return static_cast<int>(std::count_if(plays.begin(), plays.end(),
                                              [](const auto& play) { return play.clip == "buttonClick"; }));
    }
};

TEST_F(BoosterBarTest, ButtonsShowFromTheirLevelsWithTheirStock) {
    struct Case {
        int level;
        int shown;
    };
    progress->SaveSingleBreaker(1);
    progress->SaveRowBreaker(2);
    progress->SaveColumnBreaker(3);
    progress->SaveRainbowBreaker(0);
    progress->SaveOvenBreaker(5);
    const std::vector<std::string> stock = {"1", "2", "3", "0", "5"};
    // The levels sit on both sides of the unlock points, such as 11 and 12 for the second button
    // or 24 and 25 for the fifth.
    for (const Case c : {Case{6, 0}, Case{7, 1}, Case{11, 1}, Case{12, 2}, Case{14, 2}, Case{15, 3},
                         Case{18, 4}, Case{24, 4}, Case{25, 5}, Case{100, 5}}) {
        BuildScreen(c.level);
        for (int k = 0; k < 5; ++k) {
            // Buttons unlock from the left: at level 12 shown is 2, so buttons 0 and 1 are active
            // and slots 2 to 4 show as locked. The stock text is checked on hidden buttons too.
            const bool shown = k < c.shown;
            EXPECT_EQ(Button(k)->ActiveSelf(), shown) << "level " << c.level << " button " << k;
            EXPECT_EQ(bar->lockedSlots[static_cast<std::size_t>(k)]->ActiveSelf(), !shown);
            EXPECT_FALSE(Marker(k)->ActiveSelf());
            EXPECT_EQ(AmountText(k), stock[static_cast<std::size_t>(k)]);
            EXPECT_EQ(Marker(k)->Parent(), Button(k)) << "the marker's parent carries the button";
        }
        TearDownScreen();
    }
}

TEST_F(BoosterBarTest, ArmedBoosterLocksTheOtherButtonsUntilItsOwnButtonDisarmsIt) {
    BuildScreen(30);
    Press(2);
    EXPECT_EQ(board->booster, BOOSTER_TYPE::COLUMN_BREAKER);
    EXPECT_EQ(board->dropTime, 1);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(Marker(k)->ActiveSelf(), k == 2) << k;
        EXPECT_EQ(Interactable(k), k == 2) << k;
    }
    // With the column breaker armed, another button must neither replace it nor light its own
    // marker.
    Press(0);
    EXPECT_EQ(board->booster, BOOSTER_TYPE::COLUMN_BREAKER) << "a locked button does nothing";
    EXPECT_FALSE(Marker(0)->ActiveSelf());
    Press(2);
    EXPECT_EQ(board->booster, BOOSTER_TYPE::NONE);
    for (int k = 0; k < 5; ++k) {
        EXPECT_FALSE(Marker(k)->ActiveSelf()) << k;
        EXPECT_TRUE(Interactable(k)) << k;
    }
    // One click sound for arming and one for disarming; the press on the locked button made none.
    EXPECT_EQ(Clicks(), 2);
    EXPECT_EQ(progress->columnBreaker, 3) << "arming and disarming spend nothing";
}

TEST_F(BoosterBarTest, OvenButtonStartsScoringFromZero) {
    BuildScreen(30);
    // A leftover count, so that the reset to 0 can be seen; arming the column breaker gives 1
    // instead.
    board->dropTime = 4;
    Press(4);
    EXPECT_EQ(board->booster, BOOSTER_TYPE::OVEN_BREAKER);
    EXPECT_EQ(board->dropTime, 0);
}

TEST_F(BoosterBarTest, OvenDisarmedAfterItsFirstTapLetsThePieceGo) {
    BuildScreen(30);
    Press(4);
    TapCell(1, 0);
    engine.Frame();
    // The first oven tap only chooses a piece; the exchange waits for a second tap, and the
    // disarming below falls between the two.
    ASSERT_TRUE(board->ovenTouchItem);
    Press(4);
    EXPECT_EQ(board->booster, BOOSTER_TYPE::NONE);
    EXPECT_FALSE(board->ovenTouchItem);
    EXPECT_FALSE(NodeAt(1, 0)->ovenActive) << "no marker is left on the board";
    // Armed again, the first tap chooses again instead of exchanging with the old choice.
    Press(4);
    TapCell(2, 2);
    engine.Run(0.5);
    EXPECT_EQ(board->ovenTouchItem.Get(), ItemAt(2, 2));
    // Had the old choice at (1, 0) survived, this tap would have exchanged its o with the r at (2,
    // 2), and the row would read "r g b p".
    EXPECT_EQ(Pieces()[1], "o g b p");
}

TEST_F(BoosterBarTest, TapsWhileTheBoardIsBusyAreIgnored) {
    struct Case {
        GAME_STATE state;
        bool lockSwap;
    };
    BuildScreen(30);
    // Each case blocks the bar for a single reason: the first through lockSwap while the state
    // still allows a swap, the others through the state with lockSwap off.
    for (const Case c :
         {Case{GAME_STATE::WAITING_USER_SWAP, true}, Case{GAME_STATE::OPENING_POPUP, false},
          Case{GAME_STATE::NO_MATCHES_REGENERATING, false}, Case{GAME_STATE::PRE_WIN_AUTO_PLAYING, false}}) {
        board->state = c.state;
        board->lockSwap = c.lockSwap;
        Press(0);
        EXPECT_EQ(board->booster, BOOSTER_TYPE::NONE) << "state " << c.state;
        // An ignored tap is silent as well. The total runs over all cases, so a sound in one of
        // them fails the later ones too.
        EXPECT_EQ(Clicks(), 0);
    }
}

TEST_F(BoosterBarTest, StockZeroOpensThePurchasePopupAndHoldsTheBoard) {
    SceneService& scene = engine->scene;
    // The test only looks for the opened clone by name, so an empty popup will do when none is
    // registered.
    if (!scene.HasTemplate(booster_popups::ROW))
        RegisterPopupTemplate(scene, booster_popups::ROW, {500, 400}, [](SceneObject&) {});
    progress->SaveRowBreaker(0);
    BuildScreen(30);
    Press(1);
    EXPECT_NE(scene.Find("RowBoosterPopup(Clone)"), nullptr);
    EXPECT_EQ(board->state, GAME_STATE::OPENING_POPUP);
    EXPECT_EQ(board->booster, BOOSTER_TYPE::NONE);
    EXPECT_FALSE(Marker(1)->ActiveSelf());
    // The button sounds although nothing was armed, unlike a tap on a busy board.
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(BoosterBarTest, PurchasePopupThatIsNotThereLeavesTheBoardPlaying) {
    progress->SaveSingleBreaker(0);
    BuildScreen(30);
    // Changed after the bar is built, so the opener finds no template at the moment of the press.
    bar->singleBoosterPopup->popupTemplate = "Prefabs/PlayScene/Popups/NoSuchPopup";
    Press(0);
    EXPECT_EQ(engine->scene.Find("NoSuchPopup(Clone)"), nullptr);
    // Were the state OPENING_POPUP with no popup to close, the bar would go on ignoring taps.
    EXPECT_EQ(board->state, GAME_STATE::WAITING_USER_SWAP);
    EXPECT_EQ(board->booster, BOOSTER_TYPE::NONE);
}

TEST_F(BoosterBarTest, AppliedBoosterSpendsOneSavesItAndPlaysItsSound) {
    struct Case {
        int button;
        std::vector<std::pair<int, int>> taps;
        // A pointer to member reads the same stock from the live progress and from the copy loaded
        // from disk.
        int ProgressData::*stock;
        const char* key;
        const char* cue;
    };
    for (const Case& c : {Case{0, {{1, 1}}, &ProgressData::singleBreaker, "single", "singleBooster"},
                          Case{1, {{2, 0}}, &ProgressData::rowBreaker, "row", "rowBooster"},
                          Case{2, {{1, 1}}, &ProgressData::columnBreaker, "column", "columnBooster"},
                          Case{3, {{1, 1}}, &ProgressData::rainbowBreaker, "rainbow", "rainbowBooster"},
                          Case{4, {{1, 0}, {3, 3}}, &ProgressData::ovenBreaker, "oven", "ovenBooster"}}) {
        // Cleared for each case, since the cue count at the end must be exactly 1.
        engine.backend->audio.oneShots.clear();
        GameData& data = *progress;
        // One in stock, written to disk before the screen is built; the 0 read from the file later
        // can then only come from a save made when the booster was used.
        data.*c.stock = 1;
        data.Save();
        BuildScreen(30);
        const int moves = board->moveLeft;
        Press(c.button);
        // The oven needs two taps, the piece at (1, 0) and its partner at (3, 3); the other
        // boosters act on the first.
        for (const auto& [i, j] : c.taps)
            TapCell(i, j);
        ASSERT_TRUE(Settle()) << c.key;
        EXPECT_EQ(data.*c.stock, 0) << c.key;
        EXPECT_EQ(AmountText(c.button), "0") << c.key;
        ProgressData onDisk;
        // Asserted first, because the stock in onDisk says something about the save only if the
        // file was really loaded.
        ASSERT_EQ(ReadSaveFile(data.SavePath(), onDisk).status, SaveFileRead::LOADED);
        EXPECT_EQ(onDisk.*c.stock, 0) << c.key;
        EXPECT_EQ(board->booster, BOOSTER_TYPE::NONE);
        EXPECT_FALSE(Marker(c.button)->ActiveSelf());
        for (int k = 0; k < 5; ++k)
            EXPECT_TRUE(Interactable(k)) << c.key << " " << k;
        // Using a booster costs no move.
        EXPECT_EQ(board->moveLeft, moves);
        const auto& plays = engine.backend->audio.oneShots;
        EXPECT_EQ(
            std::count_if(plays.begin(), plays.end(), [&](const auto& play) { return play.clip == c.cue; }),
            1)
            << c.key;
        TearDownScreen();
    }
}

TEST_F(BoosterBarTest, TutorialLevelsTakeTheOverlayIntoTheBarAndShowTheSecondStep) {
    struct Case {
        int level;
        int button;
        const char* stepName;
    };
    // Each level is the first one to show its button, and the button pressed is the newly unlocked
    // one.
    for (const Case c :
         {Case{7, 0, "Level 7 Step 2"}, Case{12, 1, "Level 12 Step 2"}, Case{15, 2, "Level 15 Step 2"},
          Case{18, 3, "Level 18 Step 2"}, Case{25, 4, "Level 25 Step 2"}}) {
        Ref<RecordingHelp> help;
        BuildScreen(c.level, [&] {
            help = engine->scene.Create("Help", canvas.Get())->AddComponent<RecordingHelp>();
            help->help = true;
            help->step = 1;
        });
        // The help object was created under the canvas, so the bar's set-up has moved it. Its
        // place among the bar's children is the button number, 2 at level 15 for example.
        ASSERT_EQ(help->Object().Parent(), &bar->Object()) << "level " << c.level;
        EXPECT_EQ(help->Object().SiblingIndex(), c.button);
        Press(c.button);
        // Arming on step 1 hides the first step once and moves the tutorial on to step 2.
        EXPECT_EQ(help->hides, 1);
        EXPECT_EQ(help->step, 2);
        const SceneObject* step = help->Object().FindChild(c.stepName);
        ASSERT_NE(step, nullptr) << c.stepName;
        EXPECT_EQ(help->current.Get(), step);
        // Disarming on step 2 hides again but shows no further step.
        Press(c.button);
        EXPECT_EQ(help->hides, 2);
        // The one child is still step 2, as the recording Hide removes nothing; a further step
        // would make it two.
        EXPECT_EQ(help->Object().Children().size(), 1u);
        engine->scene.Destroy(&help->Object());
        TearDownScreen();
    }
}

TEST_F(BoosterBarTest, ApplyingTheTaughtBoosterOnStepTwoHidesTheTutorial) {
    Ref<RecordingHelp> help;
    BuildScreen(7, [&] {
        help = engine->scene.Create("Help", canvas.Get())->AddComponent<RecordingHelp>();
        help->help = true;
        help->step = 1;
    });
    Press(0);
    ASSERT_EQ(help->step, 2);
    TapCell(2, 2);
    // The first hide came from arming, the second from this tap, before the board has settled. The
    // check after Settle shows that the end of the booster's work adds no third.
    EXPECT_EQ(help->hides, 2);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(help->hides, 2);
}

TEST_F(BoosterBarTest, ASecondBarRemovesItself) {
    BuildScreen(30);
    // Held by a Ref because the object is gone as soon as the second bar is added, without a frame
    // in between; the Ref then reads as empty where a raw pointer would dangle.
    const Ref<SceneObject> second = engine->scene.Create("Booster");
    second->AddComponent<Booster>();
    EXPECT_FALSE(second);
    EXPECT_EQ(Booster::instance.Get(), bar.Get());
}

} // namespace
} // namespace sprinkles::testing
