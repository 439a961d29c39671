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

TEST_F(PlayPopups, TheBoardsOpenersCreateTheNamedPopups) {
    Board& b = MakeBoard();
    BuildPlayHud(Screen(), b);
    engine.Frame();
    struct Case {
        Ref<PopupOpener> opener;
        const char* name;
    };
    const Case cases[] = {{b.targetPopup, "TargetPopup(Clone)"},
                          {b.plus5MovesPopup, "Plus5MovesPopup(Clone)"},
                          {b.amazingPopup, "AmazingPopup(Clone)"},
                          {b.excellentPopup, "ExcellentPopup(Clone)"},
                          {b.greatPopup, "GreatPopup(Clone)"},
                          {b.completedPopup, "CompletedPopup(Clone)"},
                          {b.noMatchesPopup, "NoMatchesdPopup(Clone)"},
                          {b.winPopup, "WinPopup(Clone)"},
                          {b.losePopup, "LosePopup(Clone)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.opener);
        c.opener->OpenPopup();
        SceneObject* popup = engine->scene.Find(c.name);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->Parent(), &Screen());
        ASSERT_NE(popup->GetComponent<Popup>(), nullptr);
        const Animator* animator = popup->GetComponent<Animator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_TRUE(animator->IsInState("Open"));
        // The board closes these by name; closing takes half a second and leaves nothing behind.
        popup->GetComponent<Popup>()->Close();
        engine.Run(0.55);
        EXPECT_EQ(engine->scene.Find(c.name), nullptr);
        EXPECT_EQ(engine->scene.Find("PopupBackground"), nullptr);
    }
    EXPECT_TRUE(b.uiTop && b.uiTarget);
}

TEST_F(PlayPopups, TheTargetPopupShowsTheLevelAndItsTargets) {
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
