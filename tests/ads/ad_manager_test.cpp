/*
 * Drives AdManager through a fake ads service and checks what it requests, what it logs and how a
 * reward reaches the player's coins. The fixture clears the controller's static state, gives the
 * fake to a headless engine and keeps a raw pointer to it. Tests then set the fake's loaded flags
 * or raise its events by hand and look at the recorded calls. The fake must be installed before a
 * controller is added, since the requests counted go out during AddController.
 */
#include "ads/fake_ad_service.hpp"

#include "ads/ad_manager.hpp"
#include "core/coin_label_target.hpp"
#include "progress/game_data.hpp"
#include "progress/progress_data.hpp"
#include "progress/save_file.hpp"
#include "support/headless_engine.hpp"

#include <gtest/gtest.h>

namespace sprinkles::testing {
namespace {

// The map's coin label, as far as the ads controller sees it.
class CountingCoinLabel : public CoinLabelTarget {
public:
    int refreshes = 0;
    void UpdateCoinAmountLabel() override { ++refreshes; }
};

// ResetRun comes first because AdManager keeps its instance in a static: one left by an earlier
// test would make the new controller remove itself as a copy.
class AdManagerTest : public ::testing::Test {
protected:
    explicit AdManagerTest(std::filesystem::path dataDir = {}) : engine(std::move(dataDir)) {
        AdManager::ResetRun();
        // The raw pointer is taken before the move, because the engine owns the fake from then on.
        auto owned = std::make_unique<FakeAdService>();
        ads = owned.get();
        engine->SetAdService(std::move(owned));
    }
    // Runs before the engine member is destroyed, so the static state is cleared while the scene
    // still exists.
    ~AdManagerTest() override { AdManager::ResetRun(); }

    // The video ID is set between AddComponent and the first frame, so it is in place when that
    // frame requests the video. The reference returned belongs to the scene.
    AdManager& AddController() {
        auto* manager = engine->scene.Create("AdManager")->AddComponent<AdManager>();
        manager->rewardVideoID = AdManager::REWARD_VIDEO_ID;
        engine.Frame();
        return *manager;
    }

    HeadlessEngine engine;
    FakeAdService* ads = nullptr;
};

TEST_F(AdManagerTest, FirstControllerStartsTheServiceAndRequestsEachAdOnce) {
    AdManager& first = AddController();
    EXPECT_EQ(ads->initializations, 1);
    ASSERT_EQ(ads->banners.size(), 1u);
    EXPECT_EQ(ads->banners[0]->loads.size(), 1u);
    EXPECT_EQ(ads->interstitials.size(), 1u);
    EXPECT_EQ(ads->video.loadedUnits, std::vector<std::string>{AdManager::REWARD_VIDEO_ID});

    // A later screen's copy removes itself and asks the service for nothing.
    Ref<AdManager> copy = engine->scene.Create("AdManager")->AddComponent<AdManager>();
    engine.Frame();
    // The Ref turns false once its component is destroyed, where a plain pointer would dangle.
    EXPECT_FALSE(copy);
    EXPECT_EQ(AdManager::admanagerInstance.Get(), &first);
    EXPECT_EQ(ads->initializations, 1);
    EXPECT_EQ(ads->banners.size(), 1u);
    EXPECT_EQ(ads->interstitials.size(), 1u);
    EXPECT_EQ(ads->video.loadedUnits.size(), 1u);
}

TEST_F(AdManagerTest, AnInterstitialIsReplacedAfterEveryAttemptToShowIt) {
    AdManager& manager = AddController();
    // The shared pointer is copied, so this ad can still be examined after the controller has
    // replaced it.
    auto notLoaded = ads->interstitials.back();
    manager.ShowInterstitial();
    EXPECT_EQ(notLoaded->shows, 0);
    EXPECT_TRUE(notLoaded->destroyed);
    // One ad from the start plus its replacement. Showing the loaded second ad below brings the
    // count to three.
    ASSERT_EQ(ads->interstitials.size(), 2u);

    auto loaded = ads->interstitials.back();
    loaded->loaded = true;
    manager.ShowInterstitial();
    EXPECT_EQ(loaded->shows, 1);
    EXPECT_EQ(ads->interstitials.size(), 3u);
    EXPECT_EQ(manager.interstitialView, ads->interstitials.back());
}

TEST_F(AdManagerTest, TheVideoPlaysOnlyOnceLoadedAndLoadsAgainWhenClosed) {
    AdManager& manager = AddController();
    manager.ShowRewardVideo();
    EXPECT_EQ(ads->video.shows, 0);
    ads->video.loaded = true;
    manager.ShowRewardVideo();
    EXPECT_EQ(ads->video.shows, 1);

    LogCapture log;
    ads->video.onAdClosed.Raise();
    // One load from the start and one caused by the close event.
    EXPECT_EQ(ads->video.loadedUnits.size(), 2u);
    EXPECT_TRUE(log.Contains("HandleRewardBasedVideoClosed event received"));
}

TEST_F(AdManagerTest, RequestsAreTestRequestsOrChildDirected) {
    AdManager& manager = AddController();
    const AdRequest test = ads->banners[0]->loads[0];
    // The second device is what the fake's DeviceIdentifier returns, so the controller adds the
    // current device to the simulator.
    EXPECT_EQ(test.testDevices, (std::vector<std::string>{"SIMULATOR", "TEST-DEVICE"}));
    EXPECT_FALSE(test.tagForChildDirectedTreatment.has_value());
    EXPECT_EQ(ads->interstitials[0]->loads[0].testDevices.size(), 2u);

    manager.TestAds = false;
    manager.RequestBanner();
    manager.RequestInterstitial();
    // Each request creates a new ad object, so back() with loads[0] is the request made after
    // TestAds was turned off.
    for (const AdRequest& r : {ads->banners.back()->loads[0], ads->interstitials.back()->loads[0]}) {
        EXPECT_TRUE(r.testDevices.empty());
        EXPECT_EQ(r.tagForChildDirectedTreatment, std::optional<bool>(true));
    }
}

// Compares the whole log, so an extra line or a changed order fails too. Capturing starts after
// AddController to leave out start-up lines. The video's closed and rewarded events are checked by
// other tests.
TEST_F(AdManagerTest, EveryEventIsLoggedWithItsText) {
    AddController();
    LogCapture log;
    auto& banner = *ads->banners[0];
    banner.onAdLoaded.Raise();
    banner.onAdFailedToLoad.Raise("no fill");
    banner.onAdOpened.Raise();
    banner.onAdClosed.Raise();
    banner.onAdLeavingApplication.Raise();
    ads->video.onAdLoaded.Raise();
    ads->video.onAdFailedToLoad.Raise("offline");
    ads->video.onAdOpened.Raise();
    ads->video.onAdStarted.Raise();
    ads->video.onAdLeavingApplication.Raise();
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               "HandleAdLoaded event received",
                               "HandleFailedToReceiveAd event received with message: no fill",
                               "HandleAdOpened event received",
                               "HandleAdClosed event received",
                               "HandleAdLeavingApplication event received",
                               "HandleRewardBasedVideoLoaded event received",
                               "HandleRewardBasedVideoFailedToLoad event received with message: offline",
                               "HandleRewardBasedVideoOpened event received",
                               "HandleRewardBasedVideoStarted event received",
                               "HandleRewardBasedVideoLeftApplication event received",
                           }));
}

// Each parameter pairs the amount the service reports with the coins the balance must gain.
class AdRewardTest : public AdManagerTest, public ::testing::WithParamInterface<std::pair<double, int>> {
protected:
    // Gives the engine a real data folder, because the test reads the save file back from disk.
    AdRewardTest() : AdManagerTest(FreshTempDir("ad-reward")) {}
};

TEST_P(AdRewardTest, TheRewardIsTruncatedToWholeCoinsAndSavedAtOnce) {
    const auto [amount, added] = GetParam();
    auto* data = engine->scene.Create("GameData")->AddComponent<GameData>();
    auto* label = engine->scene.Create("MapScene")->AddComponent<CountingCoinLabel>();
    AddController();
    // Only the difference is checked, so the test does not depend on the starting balance of a new
    // game.
    const int before = data->GetPlayerCoin();
    LogCapture log;
    ads->video.onAdRewarded.Raise({"coins", amount});
    EXPECT_EQ(data->GetPlayerCoin(), before + added);
    EXPECT_EQ(label->refreshes, 1);
    EXPECT_TRUE(log.Contains("The ad was shown successfully"));

    // The file on disk already holds the new balance.
    ProgressData saved;
    // ASSERT stops here on a failed read, as the balance in saved would then mean nothing.
    ASSERT_EQ(ReadSaveFile(SaveFilePath(engine->config.dataDir), saved).status, SaveFileRead::LOADED);
    EXPECT_EQ(saved.playerCoin, before + added);
}

// 2.9 pays 2 and 0.5 pays 0, so the fraction is cut and not rounded. A reward of -3 adds 0, so it
// takes no coins away.
INSTANTIATE_TEST_SUITE_P(Amounts, AdRewardTest,
                         ::testing::Values(std::pair{10.0, 10}, std::pair{2.9, 2}, std::pair{0.5, 0},
                                           std::pair{-3.0, 0}));

} // namespace
} // namespace sprinkles::testing
