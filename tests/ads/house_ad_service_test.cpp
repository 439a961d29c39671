/*
 * Runs the house ads in a headless engine and checks their timing, buttons and events; two more
 * tests cover the settings parser and the offline service. The interstitial and the video follow
 * one path: LoadAd, a run longer than the load delay, Show, then presses on buttons found by
 * object name. Handlers are attached before the load or show whose events they count. Simulated
 * time moves only through Run and Frame, so the waits are chosen to fall just before or after a
 * delay.
 */
#include "ads/ad_manager.hpp"
#include "platform/draw_list.hpp"
#include "platform/house_ad_service.hpp"
#include "platform/offline_ad_service.hpp"
#include "support/headless_engine.hpp"

#include <gtest/gtest.h>

namespace sprinkles::testing {
namespace {

// The tests' waits depend on these values: 0.4 s is before the load delay and 0.6 s after it. The
// reward has a fraction so that the card's whole-coin text can be told from the amount paid.
HouseAdSettings QuickSettings() {
    HouseAdSettings s;
    s.loadDelay = 0.5;
    s.interstitialCloseDelay = 2;
    s.videoSeconds = 4;
    s.rewardAmount = 12.5;
    return s;
}

class HouseAdsTest : public ::testing::Test {
protected:
    HouseAdsTest() {
        auto owned = std::make_unique<HouseAdService>(engine->scene, engine->resources, QuickSettings());
        service = owned.get();
        engine->SetAdService(std::move(owned));
    }

    // Presses at a point of an object on its canvas (centre origin, y up).
    void PressOn(const std::string& name) {
        SceneObject* object = engine->scene.Find(name);
        // ASSERT leaves only PressOn, so the calling test continues after a missing object.
        ASSERT_NE(object, nullptr) << name;
        const Vec3 p = object->Position();
        // Pointer positions start at the bottom-left of a 720 by 1280 screen, so an object at
        // canvas (0, 0) is pressed at (360, 640).
        engine->scene.DispatchPointerDown({0, {360 + p.x, 640 + p.y}});
        engine->scene.DispatchPointerUp({0, {360 + p.x, 640 + p.y}});
    }

    HeadlessEngine engine;
    HouseAdService* service = nullptr;
};

TEST_F(HouseAdsTest, TheBannerLoadsAfterItsDelayAndSitsInTheStripUnderTheGame) {
    auto banner = service->CreateBanner("unit", AdSize::BANNER, AdPosition::BOTTOM);
    int loaded = 0;
    banner->onAdLoaded.AddHandler([&] { ++loaded; });
    EXPECT_EQ(engine->BuildFrame().bannerHeight, 0);
    banner->LoadAd({});
    engine.Run(0.4);
    EXPECT_EQ(loaded, 0);
    // The strip is kept from the request on, so the game does not jump when the ad arrives.
    EXPECT_EQ(engine->BuildFrame().bannerHeight, 110);
    // The strip may already draw something before the ad arrives, so the loaded banner is compared
    // with this count and not with zero.
    const std::size_t emptyStrip = engine->BuildFrame().banner.size();
    engine.Run(0.2);
    EXPECT_EQ(loaded, 1);
    const DrawList frame = engine->BuildFrame();
    EXPECT_GT(frame.banner.size(), emptyStrip);
    EXPECT_EQ(frame.bannerHeight, 110);
    ASSERT_FALSE(frame.banner.empty());
    // Nothing of the banner is drawn on the game's canvas, and all of it lies below its bottom.
    for (const DrawItem& item : frame.banner)
        EXPECT_GE(Decompose(item.transform).center.y, 1280);
    // 55 below the canvas is the middle of the 110 high strip: no interface object of the game is
    // hit there.
    EXPECT_TRUE(engine->scene.HitTestUI({360, -55}).empty());

    banner->Hide();
    EXPECT_EQ(engine->BuildFrame().bannerHeight, 0);
}

TEST_F(HouseAdsTest, AnInterstitialCoversTheGameAndClosesOnlyAfterItsDelay) {
    auto ad = service->CreateInterstitial("unit");
    int opened = 0;
    ad->onAdOpened.AddHandler([&] { ++opened; });
    ad->Show();
    EXPECT_EQ(engine->scene.Find("HouseAdInterstitial"), nullptr) << "shown before it loaded";
    ad->LoadAd({});
    engine.Run(0.6);
    ASSERT_TRUE(ad->IsLoaded());
    ad->Show();
    EXPECT_EQ(opened, 1);
    // Showing uses up the load, so the same ad needs another LoadAd before it can be shown again.
    EXPECT_FALSE(ad->IsLoaded());
    EXPECT_TRUE(service->Showing());
    // The card takes every tap meant for the game below.
    EXPECT_FALSE(engine->scene.HitTestUI({100, 100}).empty());
    // 1.5 s is short of the 2 s close delay; the next 0.6 s brings the total to 2.1 s and the
    // button appears.
    engine.Run(1.5);
    EXPECT_EQ(engine->scene.Find("CloseButton"), nullptr);
    engine.Run(0.6);
    PressOn("CloseButton");
    engine.Frame();
    EXPECT_EQ(engine->scene.Find("HouseAdInterstitial"), nullptr);
    EXPECT_FALSE(service->Showing());
}

// The countdown lasts 4 s: after 1 s it reads 3, and 3.1 s more take it past the end. The event
// carries the full 12.5 while the label shows 12. The close button ends the card only afterwards,
// so the reward does not depend on closing.
TEST_F(HouseAdsTest, TheRewardedCardPaysWhenItsCountdownEnds) {
    RewardBasedVideoAd& video = service->RewardBasedVideo();
    std::vector<double> rewards;
    int closed = 0;
    video.onAdRewarded.AddHandler([&](AdReward r) { rewards.push_back(r.amount); });
    video.onAdClosed.AddHandler([&] { ++closed; });
    video.LoadAd({}, "unit");
    engine.Run(0.6);
    ASSERT_TRUE(video.IsLoaded());
    video.Show();
    engine.Run(1);
    auto* countdown = engine->scene.Find("Countdown")->GetComponent<TextLabel>();
    EXPECT_EQ(countdown->text, "Reward in 3 s");
    engine.Run(3.1);
    EXPECT_EQ(rewards, std::vector<double>{12.5});
    EXPECT_EQ(countdown->text, "You earned 12 coins!");
    PressOn("CloseButton");
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(video.IsLoaded()) << "a shown video must load again first";
}

// Follows both answers to the warning: keeping on watching removes it, and a second press on the
// close button brings it back so that the reward can be given up.
TEST_F(HouseAdsTest, ClosingTheRewardedCardEarlyWarnsAndThenPaysNothing) {
    RewardBasedVideoAd& video = service->RewardBasedVideo();
    int rewards = 0, closed = 0;
    video.onAdRewarded.AddHandler([&](AdReward) { ++rewards; });
    video.onAdClosed.AddHandler([&] { ++closed; });
    video.LoadAd({}, "unit");
    engine.Run(0.6);
    video.Show();
    engine.Run(1);
    PressOn("CloseButton");
    ASSERT_NE(engine->scene.Find("Warning"), nullptr);
    // The countdown waits while the player decides.
    engine.Run(5);
    // 1 s plus 5 s would have passed the 4 s countdown, so no reward here means it stood still.
    EXPECT_EQ(rewards, 0);
    PressOn("KeepWatchingButton");
    engine.Frame();
    EXPECT_EQ(engine->scene.Find("Warning"), nullptr);
    PressOn("CloseButton");
    PressOn("LoseRewardButton");
    // Longer than what was left of the countdown, so a reward still pending after the close would
    // show up.
    engine.Run(5);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(engine->scene.Find("HouseAdVideo"), nullptr);
}

TEST_F(HouseAdsTest, AVideoWithoutAnAdUnitFailsToLoad) {
    RewardBasedVideoAd& video = service->RewardBasedVideo();
    std::vector<std::string> failures;
    video.onAdFailedToLoad.AddHandler([&](std::string m) { failures.push_back(m); });
    video.LoadAd({}, "");
    engine.Run(0.6);
    EXPECT_EQ(failures.size(), 1u);
    EXPECT_FALSE(video.IsLoaded());
}

// Each bad field falls back on its own: the valid 40 is kept beside a negative duration and a
// creatives list holding a number. That gives two problems, one for each bad field, while text
// that is not JSON at all gives a single one.
TEST(HouseAdSettingsTest, BadValuesKeepTheirDefaultsAndAreNamed) {
    std::vector<std::string> problems;
    const auto s =
        HouseAdSettings::Parse(R"({"reward_amount": 40, "video_seconds": -1, "creatives": [1]})", problems);
    EXPECT_EQ(s.rewardAmount, 40);
    EXPECT_EQ(s.videoSeconds, HouseAdSettings{}.videoSeconds);
    EXPECT_EQ(s.creatives.size(), HouseAdSettings{}.creatives.size());
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("video_seconds"), std::string::npos);
    problems.clear();
    HouseAdSettings::Parse("[not json", problems);
    EXPECT_EQ(problems.size(), 1u);
}

TEST(OfflineAdsTest, EveryLoadFailsWithItsMessageAndTheControllerLogsIt) {
    // This test has no fixture, so it clears the controller's static state itself, before and
    // after.
    AdManager::ResetRun();
    // No service is set here, yet the logged failures carry OfflineAdService's message: it is what
    // the engine uses by default.
    HeadlessEngine engine;
    LogCapture log;
    auto* manager = engine->scene.Create("AdManager")->AddComponent<AdManager>();
    manager->rewardVideoID = AdManager::REWARD_VIDEO_ID;
    engine.Run(0.5);
    const std::string message = OfflineAdService::MESSAGE;
    EXPECT_TRUE(log.Contains("HandleFailedToReceiveAd event received with message: " + message));
    EXPECT_TRUE(log.Contains("HandleRewardBasedVideoFailedToLoad event received with message: " + message));
    // Asking for ads that never loaded must be harmless, and no strip is kept for a banner that
    // failed.
    manager->ShowRewardVideo();
    manager->ShowInterstitial();
    engine.Run(0.5);
    EXPECT_EQ(engine->BuildFrame().bannerHeight, 0);
    AdManager::ResetRun();
}

} // namespace
} // namespace sprinkles::testing
