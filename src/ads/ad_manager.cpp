/*
 * Connects the game to the ads service: the first controller of a run initializes the service and
 * requests an interstitial and the banner, then Start subscribes to events and requests the
 * rewarded video. The banner and the first-time flag are static, so they outlast a single
 * controller, while the interstitial belongs to the current instance. Closing a video requests the
 * next one, and a reward goes into the saved coin balance and then onto the map's label. Most
 * other events are only logged.
 */
#include "ads/ad_manager.hpp"

#include "core/coin_label_target.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/long_lived.hpp"
#include "progress/game_data.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

namespace sprinkles {

Ref<AdManager> AdManager::admanagerInstance;
std::shared_ptr<BannerView> AdManager::bannerView;
bool AdManager::firstTime = true;

// Clearing firstTime's effect matters as much as emptying the slot: with the flag true again, the
// next Awake initializes the service and makes its requests anew.
void AdManager::ResetRun() {
    admanagerInstance.Reset();
    bannerView.reset();
    firstTime = true;
}

void AdManager::Awake() {
    if (!KeepFirstInstance(*this, admanagerInstance))
        return;
    // The flag is separate from the instance slot, because OnDestroy empties the slot but leaves
    // the flag alone. A controller created later in the same run becomes the instance without
    // initializing the service twice.
    if (!firstTime)
        return;
    firstTime = false;
    Engine::Get().Ads().Initialize([] {});
    RequestInterstitial();
    RequestBanner();
}

namespace {

// A handler that reaches the controller only while it lives.
template <class... Args>
std::function<void(Args...)> To(Ref<AdManager> self, void (AdManager::*handle)(Args...)) {
    // The Ref is captured instead of a bare pointer because the banner and the video can outlive
    // the controller. Once it is gone, Get gives null and the event is dropped.
    return [self, handle](Args... args) {
        if (AdManager* manager = self.Get())
            (manager->*handle)(args...);
    };
}

} // namespace

void AdManager::Start() {
    const Ref<AdManager> self = this;
    if (bannerView) {
        bannerView->onAdLoaded.AddHandler(To(self, &AdManager::HandleOnAdLoaded));
        bannerView->onAdFailedToLoad.AddHandler(To(self, &AdManager::HandleOnAdFailedToLoad));
        bannerView->onAdOpened.AddHandler(To(self, &AdManager::HandleOnAdOpened));
        bannerView->onAdClosed.AddHandler(To(self, &AdManager::HandleOnAdClosed));
        bannerView->onAdLeavingApplication.AddHandler(To(self, &AdManager::HandleOnAdLeavingApplication));
    }
    // The service hands out its video by reference, so this pointer does not own it and must not
    // be deleted.
    rewardBasedVideoAd = &Engine::Get().Ads().RewardBasedVideo();
    RewardBasedVideoAd& video = *rewardBasedVideoAd;
    video.onAdLoaded.AddHandler(To(self, &AdManager::HandleRewardBasedVideoLoaded));
    video.onAdFailedToLoad.AddHandler(To(self, &AdManager::HandleRewardBasedVideoFailedToLoad));
    video.onAdOpened.AddHandler(To(self, &AdManager::HandleRewardBasedVideoOpened));
    video.onAdStarted.AddHandler(To(self, &AdManager::HandleRewardBasedVideoStarted));
    video.onAdClosed.AddHandler(To(self, &AdManager::HandleRewardBasedVideoClosed));
    video.onAdRewarded.AddHandler(To(self, &AdManager::HandleRewardBasedVideoRewarded));
    video.onAdLeavingApplication.AddHandler(To(self, &AdManager::HandleRewardBasedVideoLeftApplication));
    // Requested after the handlers are attached, so even a result reported during the call reaches
    // them.
    RequestRewardBasedVideo();
}

void AdManager::OnDestroy() {
    // A later copy that is destroyed must not empty the slot held by the real instance, hence the
    // comparison.
    if (admanagerInstance.Get() == this)
        admanagerInstance.Reset();
}

AdRequest AdManager::BuildRequest() const {
    AdRequest request;
    // The two kinds of request exclude each other: a test request names its devices, and any other
    // is tagged for child-directed treatment.
    if (TestAds)
        request.testDevices = {"SIMULATOR", Engine::Get().Ads().DeviceIdentifier()};
    else
        request.tagForChildDirectedTreatment = true;
    return request;
}

void AdManager::ShowBanner() {
    if (bannerView)
        bannerView->Show();
}

void AdManager::HideBanner() {
    if (bannerView)
        bannerView->Hide();
}

void AdManager::RequestBanner() {
    bannerView = Engine::Get().Ads().CreateBanner(bannerID, AdSize::BANNER, AdPosition::BOTTOM);
    bannerView->LoadAd(BuildRequest());
}

void AdManager::RequestInterstitial() {
    // The ad is kept on the instance even when another copy is called, so there is one current
    // interstitial. Without an instance the called object keeps it. The unit identifier and
    // TestAds still come from the called object.
    AdManager* target = admanagerInstance.Get() ? admanagerInstance.Get() : this;
    if (target->interstitialView)
        target->interstitialView->Destroy();
    target->interstitialView = Engine::Get().Ads().CreateInterstitial(interstitialID);
    target->interstitialView->LoadAd(BuildRequest());
}

void AdManager::RequestRewardBasedVideo() {
    AdManager* target = admanagerInstance.Get() ? admanagerInstance.Get() : this;
    // The pointer is null until Start has run, so an earlier call asks the service directly.
    RewardBasedVideoAd* video =
        target->rewardBasedVideoAd ? target->rewardBasedVideoAd : &Engine::Get().Ads().RewardBasedVideo();
    // The request is a plain one, not from BuildRequest, so TestAds has no influence on videos.
    video->LoadAd(AdRequest{}, rewardVideoID);
}

void AdManager::ShowInterstitial() {
    AdManager* target = admanagerInstance.Get() ? admanagerInstance.Get() : this;
    if (target->interstitialView && target->interstitialView->IsLoaded())
        target->interstitialView->Show();
    RequestInterstitial();
}

void AdManager::ShowRewardVideo() {
    if (rewardBasedVideoAd && rewardBasedVideoAd->IsLoaded())
        rewardBasedVideoAd->Show();
}

void AdManager::HandleOnAdLoaded() {
    Log("HandleAdLoaded event received");
}

void AdManager::HandleOnAdFailedToLoad(const std::string& message) {
    Log("HandleFailedToReceiveAd event received with message: " + message);
}

void AdManager::HandleOnAdOpened() {
    Log("HandleAdOpened event received");
}

void AdManager::HandleOnAdClosed() {
    Log("HandleAdClosed event received");
}

void AdManager::HandleOnAdLeavingApplication() {
    Log("HandleAdLeavingApplication event received");
}

void AdManager::HandleRewardBasedVideoLoaded() {
    Log("HandleRewardBasedVideoLoaded event received");
}

void AdManager::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    Log("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}

void AdManager::HandleRewardBasedVideoOpened() {
    Log("HandleRewardBasedVideoOpened event received");
}

void AdManager::HandleRewardBasedVideoStarted() {
    Log("HandleRewardBasedVideoStarted event received");
}

void AdManager::HandleRewardBasedVideoClosed() {
    if (AdManager* instance = admanagerInstance.Get())
        instance->RequestRewardBasedVideo();
    Log("HandleRewardBasedVideoClosed event received");
}

void AdManager::HandleRewardBasedVideoRewarded(const AdReward& reward) {
    Log("The ad was shown successfully");
    // Without game data there is no balance to add to, and the reward is dropped.
    GameData* data = GameData::instance.Get();
    if (!data)
        return;
    // Whole coins only, never taken away, and a balance that stops at the largest one it can hold.
    const double amount = std::isfinite(reward.amount) ? std::trunc(std::max(reward.amount, 0.0)) : 0.0;
    // The sum is made in double because an int sum could overflow, and it is capped before the
    // cast back. A balance of 2147483640 plus 10 becomes 2147483647. A reward of 10.9 adds 10,
    // while a negative or non-finite one adds 0.
    const double total = std::min(static_cast<double>(data->GetPlayerCoin()) + amount, double(INT_MAX));
    data->SavePlayerCoin(static_cast<int>(total));
    // The coins are already saved here; the label is refreshed only if the map is in the scene.
    if (SceneObject* map = Engine::Get().scene.Find("MapScene"))
        if (auto* label = map->GetComponent<CoinLabelTarget>())
            label->UpdateCoinAmountLabel();
}

void AdManager::HandleRewardBasedVideoLeftApplication() {
    Log("HandleRewardBasedVideoLeftApplication event received");
}

} // namespace sprinkles
