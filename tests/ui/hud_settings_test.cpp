/*
 * Checks when the settings button may open its popup and what the popup's buttons do.
 * SettingsClick moves the board from waiting for a swap to OPENING_POPUP; closing the popup gives
 * that state back, while replay and map leave for the map screen. The switch rows write
 * preferences, and the tests compare the stored value with the picture and words on the row.
 * Pressing a button component takes effect a little later, so the engine is run for 0.15 s before
 * results are read.
 */
#include "hud_fixture.hpp"

#include "platform/sprite_swapper.hpp"
#include "ui/animated_button.hpp"
#include "ui/help.hpp"
#include "ui/play_hud.hpp"
#include "ui/ui_play_popups.hpp"
#include "ui/ui_settings.hpp"
#include "ui/ui_settings_popup.hpp"

namespace sprinkles {
namespace {

using testing::HudFixture;

class SettingsButton : public HudFixture {
protected:
    SettingsButton() {
        engine->scene.RegisterScreen(MAP_SCREEN, [this](SceneService&) { ++mapLoads; });
    }

    // The cues are cleared last, so a test sees just the sounds of its own presses. The frame lets
    // the HUD's set-up run before the button is used.
    UISettings& Build() {
        BuildPlayHud(Screen(), MakeBoard());
        engine.Frame();
        ClearCues();
        return *Screen().FindChild("Settings Button")->GetComponent<UISettings>();
    }
    SceneObject* SettingsPopup() { return engine->scene.Find("SettingsPopup(Clone)"); }

    int mapLoads = 0;
};

TEST_F(SettingsButton, OpensOnlyWhileTheBoardWaitsForASwap) {
    UISettings& settings = Build();
    settings.SettingsClick();
    EXPECT_NE(SettingsPopup(), nullptr);
    EXPECT_EQ(board->state, GAME_STATE::OPENING_POPUP);
    EXPECT_EQ(Cues(), std::vector<std::string>{"buttonClick"});
}

// On a booster's tutorial level (12 here) the step's overlay moves into the booster bar; the
// settings button stays under it, dark like the rest of the screen, and a press on it lands on the
// overlay's mask instead of opening the settings in the middle of the step.
TEST_F(SettingsButton, StaysUnderABoosterTutorialsOverlay) {
    Progress().openedLevel = 12;
    Build();
    // In this state the button would open the popup, so the missing popup at the end is owed to
    // the overlay and not to a busy board.
    ASSERT_EQ(board->state, GAME_STATE::WAITING_USER_SWAP);
    Help::instance->Show();
    engine.Frame();
    ASSERT_NE(Help::instance->current.Get(), nullptr) << "level 12's step is up";
    const Vec3 at = Screen().FindChild("Settings Button")->Position();
    // Turns a position measured from the screen's centre with y up into a pointer position from
    // the top left with y down, using half the 720 x 1280 design size. For example, (300, -580)
    // becomes (660, 1220).
    const Vec2 press{360 + at.x, 640 - at.y};
    // Pointer events have to find their own target, which is the point here; Press() on the button
    // would name it and pass by whatever lies on top. Down and up go into separate frames.
    engine->input.Queue({InputState::EventKind::DOWN, press});
    engine.Frame();
    engine->input.Queue({InputState::EventKind::UP, press});
    engine.Run(0.5);
    EXPECT_EQ(SettingsPopup(), nullptr);
}

TEST_F(SettingsButton, DoesNothingWhileTheBoardIsBusy) {
    struct Case {
        GAME_STATE state;
        bool lockSwap;
    };
    // The last case is the one state that allows opening, but with swaps locked: both conditions
    // must hold.
    const Case cases[] = {{GAME_STATE::PREPARING_LEVEL, false},  {GAME_STATE::PRE_WIN_AUTO_PLAYING, false},
                          {GAME_STATE::OPENING_POPUP, false},    {GAME_STATE::NO_MATCHES_REGENERATING, false},
                          {GAME_STATE::DESTROYING_ITEMS, false}, {GAME_STATE::WAITING_USER_SWAP, true}};
    UISettings& settings = Build();
    for (const Case c : cases) {
        board->state = c.state;
        board->lockSwap = c.lockSwap;
        settings.SettingsClick();
        EXPECT_EQ(SettingsPopup(), nullptr) << "state " << int(c.state) << " lockSwap " << c.lockSwap;
        EXPECT_EQ(board->state, c.state);
    }
    // A refused press is silent too, in all six cases.
    EXPECT_TRUE(Cues().empty());
}

TEST_F(SettingsButton, TheCloseButtonGivesTheBoardBackAndClosesThePopup) {
    Build().SettingsClick();
    engine.Frame();
    SettingsPopup()->FindChild("Close Button")->GetComponent<AnimatedButton>()->Press();
    engine.Run(0.15);
    // The board is released with the press, before the popup has finished closing; the next 0.5 s
    // cover the rest.
    EXPECT_EQ(board->state, GAME_STATE::WAITING_USER_SWAP);
    engine.Run(0.5);
    EXPECT_EQ(SettingsPopup(), nullptr);
    EXPECT_EQ(engine->scene.Find("PopupBackground"), nullptr);
}

TEST_F(SettingsButton, ReplayAndMapLeaveForTheMap) {
    struct Case {
        const char* button;
        int autoPopup;
    };
    for (const Case c : {Case{"Replay Button", 12}, Case{"Map Button", 4}}) {
        SCOPED_TRACE(c.button);
        // Starts at 4 so that replay, which stores level 12, can be told from the map button,
        // which leaves the value alone.
        Settings().autoPopup = 4;
        mapLoads = 0;
        Build().SettingsClick();
        engine.Frame();
        // Opening the popup played a click of its own, which must not be counted for the button
        // under test.
        ClearCues();
        SettingsPopup()->FindChild(c.button)->GetComponent<AnimatedButton>()->Press();
        engine.Run(0.15);
        EXPECT_EQ(Settings().autoPopup, c.autoPopup);
        EXPECT_EQ(Cues(), std::vector<std::string>{"buttonClick"});
        engine.Run(1.2);
        EXPECT_EQ(mapLoads, 1);
    }
}

TEST_F(SettingsButton, CloseWithoutABoardIsHarmless) {
    // The component sits on a bare object with no board to give back; the handler must still run
    // and play its click.
    engine->scene.Create("Settings")->AddComponent<UISettingsPopup>()->CloseButtonClick();
    EXPECT_EQ(Cues(), std::vector<std::string>{"buttonClick"});
}

TEST_F(SettingsButton, TheSoundSwitchFlipsThePreferenceAndThePictureTogether) {
    Build().SettingsClick();
    engine.Frame();
    SceneObject* button = SettingsPopup()->FindChild("Sound Button");
    // The same image is read after both presses, so the switch has to change its sprite in place.
    const UIImage* icon = button->FindChild("Icon")->GetComponent<UIImage>();
    EXPECT_EQ(icon->sprite->resourcePath, "Sprites/UI/icon_sound_on");
    button->GetComponent<AnimatedButton>()->Press();
    engine.Run(0.15);
    EXPECT_EQ(engine->prefs.GetInt("sound_on"), 0);
    EXPECT_EQ(icon->sprite->resourcePath, "Sprites/UI/icon_sound_off");
    button->GetComponent<AnimatedButton>()->Press();
    engine.Run(0.15);
    EXPECT_EQ(engine->prefs.GetInt("sound_on"), 1);
    EXPECT_EQ(icon->sprite->resourcePath, "Sprites/UI/icon_sound_on");
}

// Each switch row of the popup's lower half: a press anywhere on the row flips the stored choice,
// and the row says the state in words ("On", "Off") besides its colour.
TEST_F(SettingsButton, EverySwitchRowFlipsItsPreferenceAndSaysItsState) {
    struct Case {
        const char* row;
        const char* key;
        int initially;
    };
    const Case cases[] = {
        {"Sound Button", "sound_on", 1},
        {"Music Button", "music_on", 1},
        {"Reduce Flashes Button", "reduce_flashes", 0},
    };
    // Sound and music are stored as on, while the flashes choice is not stored here and is
    // expected to read as 0.
    engine->prefs.SetInt("sound_on", 1);
    engine->prefs.SetInt("music_on", 1);
    Build().SettingsClick();
    engine.Frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        SceneObject* row = SettingsPopup()->FindChild(c.row);
        ASSERT_NE(row, nullptr);
        const TextLabel* state = row->FindChild("State/State Text")->GetComponent<TextLabel>();
        const UIImage* pill = row->FindChild("State")->GetComponent<UIImage>();
        // Checks the stored number, the word and the pill's colour together, so none of them can
        // drift from the others.
        auto shows = [&](int on) {
            EXPECT_EQ(engine->prefs.GetInt(c.key), on);
            EXPECT_EQ(state->text, on ? "On" : "Off");
            EXPECT_EQ(pill->sprite->resourcePath, on ? "Sprites/UI/button_green" : "Sprites/UI/button_grey");
        };
        shows(c.initially);
        ClearCues();
        // Two presses, there and back, so a switch that works in one direction only would fail.
        // The press that turns the sound off still records its click.
        row->GetComponent<AnimatedButton>()->Press();
        engine.Run(0.15);
        shows(1 - c.initially);
        EXPECT_EQ(Cues(), std::vector<std::string>{"buttonClick"});
        row->GetComponent<AnimatedButton>()->Press();
        engine.Run(0.15);
        shows(c.initially);
    }
}

TEST_F(SettingsButton, TheReduceFlashesChoiceIsReadBackWhenThePopupOpensAgain) {
    // Stored before the popup exists, so "On" can come only from reading the preference during
    // set-up.
    engine->prefs.SetInt("reduce_flashes", 1);
    Build().SettingsClick();
    engine.Frame();
    const SceneObject* row = SettingsPopup()->FindChild("Reduce Flashes Button");
    EXPECT_EQ(row->FindChild("State/State Text")->GetComponent<TextLabel>()->text, "On");
    EXPECT_TRUE(Configure::ReduceFlashes());
    // Changed behind the popup's back: ReduceFlashes() must follow the stored value at once and
    // not keep an earlier answer.
    engine->prefs.SetInt("reduce_flashes", 0);
    EXPECT_FALSE(Configure::ReduceFlashes());
}

} // namespace
} // namespace sprinkles
