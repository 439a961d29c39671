/*
 * Opens popups over the play screen and checks their names, parent, animation and labels. The
 * first test goes through the board's OpenPopup and ClosePopup, which need the HUD built
 * beforehand; the second registers the popups without a HUD and reads the target popup's contents
 * from the level.
 */
#include "hud_fixture.hpp"

#include "ui/animated_button.hpp"
#include "ui/play_hud.hpp"
#include "ui/popup.hpp"
#include "ui/ui_play_popups.hpp"
#include "ui/ui_top.hpp"

namespace sprinkles {
namespace {

using testing::HudFixture;
using testing::TextOf;

class PlayPopups : public HudFixture {};

TEST_F(PlayPopups, TheBoardsPopupsOpenAndCloseUnderTheirNames) {
    Board& b = MakeBoard();
    BuildPlayHud(Screen(), b);
    engine.Frame();
    struct Case {
        BOARD_POPUP popup;
        const char* name;
    };
    // The names are lookup keys and must match letter for letter, "NoMatchesdPopup" included.
    const Case cases[] = {{BOARD_POPUP::TARGET, "TargetPopup(Clone)"},
                          {BOARD_POPUP::PLUS_5_MOVES, "Plus5MovesPopup(Clone)"},
                          {BOARD_POPUP::AMAZING, "AmazingPopup(Clone)"},
                          {BOARD_POPUP::EXCELLENT, "ExcellentPopup(Clone)"},
                          {BOARD_POPUP::GREAT, "GreatPopup(Clone)"},
                          {BOARD_POPUP::COMPLETED, "CompletedPopup(Clone)"},
                          {BOARD_POPUP::NO_MATCHES, "NoMatchesdPopup(Clone)"},
                          {BOARD_POPUP::WIN, "WinPopup(Clone)"},
                          {BOARD_POPUP::LOSE, "LosePopup(Clone)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        b.OpenPopup(c.popup);
        SceneObject* popup = engine->scene.Find(c.name);
        // Stops the test here, because the lines below dereference the popup.
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->Parent(), &Screen());
        ASSERT_NE(popup->GetComponent<Popup>(), nullptr);
        const Animator* animator = popup->GetComponent<Animator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_TRUE(animator->IsInState("Open"));
        // Closing takes half a second and leaves nothing behind.
        b.ClosePopup(c.popup);
        // About three frames more than the half second that closing takes.
        engine.Run(0.55);
        EXPECT_EQ(engine->scene.Find(c.name), nullptr);
        EXPECT_EQ(engine->scene.Find("PopupBackground"), nullptr);
    }
    const PlayHud* hud = PlayHud::Of(b);
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(hud->uiTop && hud->uiTarget);
}

TEST_F(PlayPopups, TheTargetPopupShowsTheLevelAndItsTargets) {
    // Targets are set before the popup opens, as it fills its rows from the level. Slot 3 is not
    // set here, so its row must be hidden.
    Level().SetTargetSlot(1, {TARGET_TYPE::DONUT, 25, 3});
    Level().SetTargetSlot(2, {TARGET_TYPE::CHOCOLATE, 6, 0});
    RegisterPlayPopups(engine->scene);
    SceneObject* popup = Open(play_popups::TARGET);
    engine.Frame();
    EXPECT_EQ(TextOf(*popup, "Title"), "Level 12");
    EXPECT_EQ(TextOf(*popup, "Targets/Target1/Amount"), "25");
    EXPECT_EQ(TextOf(*popup, "Targets/Target2/Amount"), "6");
    EXPECT_FALSE(popup->FindChild("Targets/Target3")->ActiveSelf());
}

} // namespace
} // namespace sprinkles
