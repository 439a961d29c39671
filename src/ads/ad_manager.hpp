#pragma once

#include "platform/ad_service.hpp"
#include "platform/component.hpp"
#include "platform/ref.hpp"

#include <memory>
#include <string>

namespace sprinkles {

// The advertising controller: one object that survives screen changes. It starts the ads service
// once per run, keeps a banner under the game, shows an interstitial after a won level and a
// rewarded video from the map's video button, which pays coins.
class AdManager : public Component {
public:
    // Ad unit identifiers of this build (the house-ads service accepts any non-empty one).
    static constexpr const char* BANNER_ID = "sprinkles-house-banner";
    static constexpr const char* INTERSTITIAL_ID = "sprinkles-house-interstitial";
    static constexpr const char* REWARD_VIDEO_ID = "sprinkles-house-rewarded";

    // The single controller; empty until the first screen that has one is built.
    static Ref<AdManager> admanagerInstance;
    // The one banner of the run.
    static std::shared_ptr<BannerView> bannerView;
    // True until the ads service has been started in this run.
    static bool firstTime;

    // Requests are test requests.
    bool TestAds = true;
    // The current interstitial; replaced after each showing.
    std::shared_ptr<InterstitialAd> interstitialView;
    // The service's single rewarded video.
    RewardBasedVideoAd* rewardBasedVideoAd = nullptr;
    std::string bannerID = BANNER_ID;
    std::string interstitialID = INTERSTITIAL_ID;
    // Empty when created; the screens' set-up gives it the build's identifier.
    std::string rewardVideoID;

    // Becomes the instance and, the first time in a run, starts the service and requests the banner
    // and an interstitial; a later copy removes itself.
    void Awake() override;
    // Subscribes to the banner's and the video's events and requests a video.
    void Start() override;
    // Frees the instance slot.
    void OnDestroy() override;

    // Shows or hides the banner.
    void ShowBanner();
    void HideBanner();
    // Shows the interstitial when it has loaded; requests a fresh one in every case.
    virtual void ShowInterstitial();
    // Plays the rewarded video when it has loaded; otherwise does nothing.
    void ShowRewardVideo();
    // Build a request and load.
    void RequestBanner();
    void RequestInterstitial();
    void RequestRewardBasedVideo();

    // Banner events.
    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(const std::string& message);
    void HandleOnAdOpened();
    void HandleOnAdClosed();
    void HandleOnAdLeavingApplication();
    // Rewarded-video events.
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoRewarded(const AdReward& reward);
    void HandleRewardBasedVideoLeftApplication();

    // Forgets the class-wide state, as a new run of the program starts with (tests run many).
    static void ResetRun();

private:
    AdRequest BuildRequest() const;
};

} // namespace sprinkles
