/*
 * Follows popups through their life on a headless engine: an opener puts a copy of a registered
 * template under the canvas, with a dimming background just before it among the children, and
 * closing or destroying the copy removes both. SetUp registers two templates with one layout,
 * builds a canvas that already has a child, and makes an opener for each template. The tests then
 * step time and look at child order, animator state, alpha and Ref handles, which turn empty once
 * their object is gone.
 */
#include "platform/components.hpp"
#include "support/headless_engine.hpp"
#include "ui/popup.hpp"
#include "ui/popup_opener.hpp"
#include "ui/popup_template.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace sprinkles {
namespace {

using testing::HeadlessEngine;

constexpr const char* LOSE_POPUP = "Prefabs/PlayScene/LosePopup";
constexpr const char* SHOP_POPUP = "Prefabs/PlayScene/ShopPopup";

// A screen with its "Canvas" and two openers, as the play screen lays them out.
class PopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* path : {LOSE_POPUP, SHOP_POPUP})
            RegisterPopupTemplate(e->scene, path, {600, 800}, [](SceneObject& root) {
                root.AddComponent<UIImage>();
                // The offset of 40 shows whether opening keeps the laid-out place; at the origin a
                // reset would go unnoticed.
                root.localPosition = {0, 40, 0};
            });
        canvas = e->scene.Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->rectSize = {720, 1280};
        e->scene.Create("Hud", canvas)->AddComponent<UIImage>();
        loseOpener = MakeOpener(LOSE_POPUP);
        shopOpener = MakeOpener(SHOP_POPUP);
        e.Frame();
    }

    PopupOpener* MakeOpener(const char* path) {
        // Created without a parent, so the openers outlive the canvas that one test destroys and
        // replaces.
        auto* opener = e->scene.Create("Opener")->AddComponent<PopupOpener>();
        opener->popupTemplate = path;
        return opener;
    }
    // Names of the canvas's children in drawing order.
    std::vector<std::string> CanvasOrder() const {
        std::vector<std::string> names;
        // Dead children are skipped, so an object destroyed in the current frame does not count.
        for (const SceneObject* child : canvas->Children())
            if (child->Alive())
                names.push_back(child->name);
        return names;
    }
    // New popups are added last, so right after OpenPopup this is the popup and not its
    // background. The canvas must have a child, which "Hud" sees to.
    SceneObject* LastChild() const { return canvas->Children().back(); }
    static float Alpha(const SceneObject& object) { return object.GetComponent<UIImage>()->color.a; }

    HeadlessEngine e;
    SceneObject* canvas = nullptr;
    PopupOpener* loseOpener = nullptr;
    PopupOpener* shopOpener = nullptr;
};

TEST_F(PopupTest, OpeningTwiceMakesTwoCopiesNamedAfterTheTemplate) {
    loseOpener->OpenPopup();
    SceneObject* first = LastChild();
    loseOpener->OpenPopup();
    SceneObject* second = LastChild();
    EXPECT_NE(first, second);
    EXPECT_EQ(first->name, "LosePopup(Clone)");
    EXPECT_EQ(second->name, "LosePopup(Clone)");
    SceneObject* found = e->scene.Find("LosePopup(Clone)");
    // Both copies bear the same name, and the test leaves open which one the search returns.
    EXPECT_TRUE(found == first || found == second);
    EXPECT_EQ(CanvasOrder(), (std::vector<std::string>{"Hud", "PopupBackground", "LosePopup(Clone)",
                                                       "PopupBackground", "LosePopup(Clone)"}));
}

TEST_F(PopupTest, APopupGrowsFromZeroAtItsLaidOutPlaceUnderTheCanvas) {
    loseOpener->OpenPopup();
    SceneObject* popup = LastChild();
    EXPECT_EQ(popup->Parent(), canvas);
    // No frame has run yet: the popup must already be at zero scale, or it would show at full size
    // before growing.
    EXPECT_EQ(popup->localScale, (Vec3{0, 0, 0}));
    EXPECT_EQ(popup->localPosition, (Vec3{0, 40, 0}));
    e.Run(0.5);
    EXPECT_NEAR(popup->localScale.x, 1.f, 1e-4f);
    EXPECT_TRUE(popup->GetComponent<Animator>()->IsInState("Open"));
}

TEST_F(PopupTest, TheBackgroundDimsTheWholeCanvasAndFadesInOverFourTenths) {
    loseOpener->OpenPopup();
    Popup* popup = LastChild()->GetComponent<Popup>();
    SceneObject* background = popup->m_background.Get();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->name, "PopupBackground");
    EXPECT_EQ(background->Parent(), canvas);
    EXPECT_EQ(background->rectSize, canvas->rectSize);
    EXPECT_EQ(background->localScale, (Vec3{1, 1, 1}));
    const UIImage* image = background->GetComponent<UIImage>();
    ASSERT_TRUE(image->sprite && image->sprite->solid);
    // Two alphas are at work: the sprite's own colour stays at 0.6, while the image's colour fades
    // from 0 to 1.
    EXPECT_EQ(image->sprite->solidColor, (Color{10 / 255.f, 10 / 255.f, 10 / 255.f, 0.6f}));
    EXPECT_FLOAT_EQ(image->color.a, 0.f);
    // Halfway through 0.4 s the alpha is about 0.5. One frame of 1/60 s changes it by about 0.04,
    // which the tolerance covers.
    e.Run(0.2);
    EXPECT_NEAR(Alpha(*background), 0.5f, 0.05f);
    // 0.42 s in total, just past the end of the fade, so the value must be exactly 1.
    e.Run(0.22);
    EXPECT_FLOAT_EQ(Alpha(*background), 1.f);
}

TEST_F(PopupTest, APopupOverAPopupDimsOnlyWhatLiesBelowIt) {
    loseOpener->OpenPopup();
    e.Run(0.5);
    shopOpener->OpenPopup();
    EXPECT_EQ(CanvasOrder(), (std::vector<std::string>{"Hud", "PopupBackground", "LosePopup(Clone)",
                                                       "PopupBackground", "ShopPopup(Clone)"}));
    // Index 3 is the second background: "Hud" is 0, the first background 1, the lose popup 2.
    EXPECT_EQ(e->scene.Find("ShopPopup(Clone)")->GetComponent<Popup>()->m_background.Get(),
              canvas->Children()[3]);
}

TEST_F(PopupTest, CloseInTheOpeningFrameSwitchesToCloseAndDestroysHalfASecondLater) {
    loseOpener->OpenPopup();
    SceneObject* popupObject = LastChild();
    Popup* popup = popupObject->GetComponent<Popup>();
    // Ref handles rather than raw pointers, because they are still asked about after the objects
    // are destroyed.
    Ref<SceneObject> object = popupObject;
    Ref<SceneObject> background = popup->m_background;
    popup->Close();
    EXPECT_TRUE(popupObject->GetComponent<Animator>()->IsInState("Close"));

    e.Run(0.2);
    ASSERT_TRUE(background);
    EXPECT_FLOAT_EQ(Alpha(*background), 0.f); // faded out over 0.2 s
    // At 0.45 s the popup is still alive though its background has faded out; the next 0.06 s
    // makes 0.51 and passes the half second.
    e.Run(0.25);
    EXPECT_TRUE(object);
    e.Run(0.06);
    EXPECT_FALSE(object);
    EXPECT_FALSE(background);
    EXPECT_EQ(e->scene.Find("LosePopup(Clone)"), nullptr);
}

TEST_F(PopupTest, ClosingTwiceOrWithoutABackgroundIsHarmless) {
    loseOpener->OpenPopup();
    Popup* popup = LastChild()->GetComponent<Popup>();
    Ref<SceneObject> object = &popup->Object();
    popup->Close();
    // Lets the closing get under way, so the second Close arrives in the middle of it.
    e.Run(0.1);
    EXPECT_TRUE(popup->Object().GetComponent<Animator>()->IsInState("Close"));
    popup->Close();
    e.Run(0.6);
    EXPECT_FALSE(object);

    shopOpener->OpenPopup();
    Popup* shop = LastChild()->GetComponent<Popup>();
    Ref<SceneObject> shopObject = &shop->Object();
    // Removing the background first makes Close work with an empty m_background.
    e->scene.Destroy(shop->m_background.Get());
    shop->Close();
    e.Run(0.6);
    EXPECT_FALSE(shopObject);
}

TEST_F(PopupTest, OpenAfterTheOpenerLeavesOneBackground) {
    loseOpener->OpenPopup();
    Popup* popup = LastChild()->GetComponent<Popup>();
    // The opener has already opened the popup, so this second call must not add another
    // background.
    popup->Open();
    std::size_t backgrounds = 0;
    for (const std::string& name : CanvasOrder())
        backgrounds += name == "PopupBackground";
    EXPECT_EQ(backgrounds, 1u);
}

TEST_F(PopupTest, APopupDestroyedByCodeTakesItsBackgroundAlong) {
    loseOpener->OpenPopup();
    Popup* popup = LastChild()->GetComponent<Popup>();
    Ref<SceneObject> background = popup->m_background;
    e->scene.Destroy(&popup->Object());
    // No frame runs after Destroy, so the background has to go at once together with the popup.
    EXPECT_FALSE(background);
    EXPECT_EQ(CanvasOrder(), (std::vector<std::string>{"Hud"}));
}

TEST_F(PopupTest, FindOpenAnswersAsTheSceneWalkByNameThroughAPopupsLife) {
    // The bot asks for popups by name every frame; the short list must give the walk's answer.
    const auto agree = [this](const char* name) {
        // The scene's own search is the reference; two null answers agree as well.
        EXPECT_EQ(Popup::FindOpen(name), e->scene.Find(name)) << name;
    };
    const char* names[] = {"LosePopup(Clone)", "ShopPopup(Clone)"};
    const auto allAgree = [&] {
        for (const char* name : names)
            agree(name);
    };
    allAgree();
    // Only popups are asked for: the canvas is none.
    EXPECT_EQ(Popup::FindOpen("Canvas"), nullptr);
    loseOpener->OpenPopup();
    shopOpener->OpenPopup();
    SceneObject* lose = e->scene.Find("LosePopup(Clone)");
    ASSERT_NE(lose, nullptr);
    allAgree();
    // A popup that is switched off stays alive but must not be found.
    lose->SetActive(false);
    EXPECT_EQ(Popup::FindOpen("LosePopup(Clone)"), nullptr);
    allAgree();
    lose->SetActive(true);
    // This switches off the parent while the popups' own flags stay on, so the list must follow
    // the walk for inactive ancestors too.
    canvas->SetActive(false);
    allAgree();
    canvas->SetActive(true);
    lose->GetComponent<Popup>()->Close();
    e.Run(0.6);
    EXPECT_EQ(Popup::FindOpen("LosePopup(Clone)"), nullptr);
    EXPECT_NE(Popup::FindOpen("ShopPopup(Clone)"), nullptr);
    allAgree();
    // Destroyed without Close and checked before any frame, so the list may not depend on the
    // closing steps to drop an entry.
    e->scene.Destroy(e->scene.Find("ShopPopup(Clone)"));
    allAgree();
}

TEST_F(PopupTest, TheOpenerFindsTheCanvasAgainAfterItWasReplaced) {
    e->scene.Destroy(canvas);
    e.Frame();
    // Same name but a new object: an opener that kept the old canvas would put its popup under a
    // destroyed parent.
    canvas = e->scene.Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->rectSize = {720, 1280};
    loseOpener->OpenPopup();
    EXPECT_EQ(e->scene.Find("LosePopup(Clone)")->Parent(), canvas);
}

} // namespace
} // namespace sprinkles
