/*
 * Plays the part of an ad network in which no ad ever loads. The service, its banners, its
 * interstitials and its video share one event queue. Loads post a failure to it with
 * FAILURE_DELAY, Initialize posts its callback there, and DeliverEvents hands the queue the
 * elapsed time.
 */
#include "platform/offline_ad_service.hpp"

namespace sprinkles {

namespace {

// Posts a failure that reaches the view only while it lives and was not destroyed.
template <class View> void PostFailure(AdEventQueue& queue, const std::shared_ptr<View>& view) {
    // A weak reference, so that a waiting failure does not keep a released view alive.
    std::weak_ptr<View> weak = view;
    queue.Post(
        [weak] {
            // The lock keeps the view alive while its handlers run. The flag covers a view that
            // was destroyed but is still held by someone.
            if (auto v = weak.lock(); v && !v->destroyed)
                v->onAdFailedToLoad.Raise(OfflineAdService::MESSAGE);
        },
        OfflineAdService::FAILURE_DELAY);
}

// LoadAd calls shared_from_this, so the banner must be owned by a shared_ptr, as CreateBanner
// makes it; the same goes for OfflineInterstitial.
class OfflineBanner : public BannerView, public std::enable_shared_from_this<OfflineBanner> {
public:
    explicit OfflineBanner(std::shared_ptr<AdEventQueue> queue) : queue(std::move(queue)) {}
    void LoadAd(const AdRequest&) override { PostFailure(*queue, shared_from_this()); }
    void Show() override {}
    void Hide() override {}
    void Destroy() override { destroyed = true; }
    bool destroyed = false;

private:
    std::shared_ptr<AdEventQueue> queue;
};

class OfflineInterstitial : public InterstitialAd, public std::enable_shared_from_this<OfflineInterstitial> {
public:
    explicit OfflineInterstitial(std::shared_ptr<AdEventQueue> queue) : queue(std::move(queue)) {}
    void LoadAd(const AdRequest&) override { PostFailure(*queue, shared_from_this()); }
    bool IsLoaded() const override { return false; }
    void Show() override {}
    void Destroy() override { destroyed = true; }
    bool destroyed = false;

private:
    std::shared_ptr<AdEventQueue> queue;
};

class OfflineVideo : public RewardBasedVideoAd {
public:
    explicit OfflineVideo(std::shared_ptr<AdEventQueue> queue) : queue(std::move(queue)) {}
    void LoadAd(const AdRequest&, const std::string&) override {
        // The event holds a plain this, so it must be delivered while the video lives; the service
        // owns the video and is also the one that calls Deliver.
        queue->Post([this] { onAdFailedToLoad.Raise(OfflineAdService::MESSAGE); },
                    OfflineAdService::FAILURE_DELAY);
    }
    bool IsLoaded() const override { return false; }
    void Show() override {}

private:
    std::shared_ptr<AdEventQueue> queue;
};

} // namespace

// The queue is declared before the video and so is built first, which the video needs as it
// receives the queue.
OfflineAdService::OfflineAdService()
    : queue(std::make_shared<AdEventQueue>()), video(std::make_unique<OfflineVideo>(queue)) {}

void OfflineAdService::Initialize(std::function<void()> done) {
    // Calling an empty std::function throws, so an empty callback is not posted.
    if (done)
        queue->Post(std::move(done));
}

std::shared_ptr<BannerView> OfflineAdService::CreateBanner(const std::string&, AdSize, AdPosition) {
    return std::make_shared<OfflineBanner>(queue);
}

std::shared_ptr<InterstitialAd> OfflineAdService::CreateInterstitial(const std::string&) {
    return std::make_shared<OfflineInterstitial>(queue);
}

void OfflineAdService::DeliverEvents(double unscaledSeconds) {
    queue->Deliver(unscaledSeconds);
}

} // namespace sprinkles
