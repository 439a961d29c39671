#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sprinkles {

// Handlers of one ad event, raised together in the order they were added.
template <class... Args> class AdEvent {
public:
    // Adds a handler.
    void AddHandler(std::function<void(Args...)> handler) { handlers.push_back(std::move(handler)); }
    // Removes every handler.
    void Clear() { handlers.clear(); }
    // Calls every handler in order.
    void Raise(Args... args) const {
        auto copy = handlers;
        for (auto& h : copy)
            h(args...);
    }

private:
    std::vector<std::function<void(Args...)>> handlers;
};

// What an ad request says about the player and the device.
struct AdRequest {
    // Devices that get test ads ("SIMULATOR" and the device's identifier in test mode).
    std::vector<std::string> testDevices;
    // Set when the request asks for child-directed treatment; empty says nothing either way.
    std::optional<bool> tagForChildDirectedTreatment;
};

// Where a banner sits.
enum class AdPosition { BOTTOM };
// A banner's size; the standard one is 320 x 50 on a phone.
enum class AdSize { BANNER };

// Events of a banner and of an interstitial.
struct AdViewEvents {
    AdEvent<> onAdLoaded;
    // The message says why.
    AdEvent<std::string> onAdFailedToLoad;
    AdEvent<> onAdOpened;
    AdEvent<> onAdClosed;
    AdEvent<> onAdLeavingApplication;
};

// The one banner strip.
class BannerView : public AdViewEvents {
public:
    virtual ~BannerView() = default;
    // Starts loading; an event tells how it went.
    virtual void LoadAd(const AdRequest& request) = 0;
    // Shows the banner (once loaded).
    virtual void Show() = 0;
    // Hides it.
    virtual void Hide() = 0;
    // Removes it for good.
    virtual void Destroy() = 0;
};

// A full-screen ad shown between levels.
class InterstitialAd : public AdViewEvents {
public:
    virtual ~InterstitialAd() = default;
    // Starts loading; an event tells how it went.
    virtual void LoadAd(const AdRequest& request) = 0;
    // True once loaded and not yet shown.
    virtual bool IsLoaded() const = 0;
    // Shows it when loaded.
    virtual void Show() = 0;
    // Frees it; it raises no event afterwards.
    virtual void Destroy() = 0;
};

// What a rewarded video pays.
struct AdReward {
    std::string type;
    double amount = 0;
};

// The service's single rewarded video.
class RewardBasedVideoAd {
public:
    virtual ~RewardBasedVideoAd() = default;
    // Starts loading a video of an ad unit; an event tells how it went.
    virtual void LoadAd(const AdRequest& request, const std::string& adUnitId) = 0;
    // True once loaded and not yet shown.
    virtual bool IsLoaded() const = 0;
    // Plays it when loaded.
    virtual void Show() = 0;

    AdEvent<> onAdLoaded;
    AdEvent<std::string> onAdFailedToLoad;
    AdEvent<> onAdOpened;
    AdEvent<> onAdStarted;
    AdEvent<> onAdClosed;
    AdEvent<AdReward> onAdRewarded;
    AdEvent<> onAdLeavingApplication;
};

// A mobile ads network as the game sees it. Every event reaches the game on the frame thread,
// from DeliverEvents, never from inside a call of the game.
class AdService {
public:
    virtual ~AdService() = default;
    // Starts the service once; the callback runs when it is ready.
    virtual void Initialize(std::function<void()> done) = 0;
    // A banner for an ad unit.
    virtual std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size,
                                                     AdPosition position) = 0;
    // An interstitial for an ad unit.
    virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
    // The single rewarded-video object.
    virtual RewardBasedVideoAd& RewardBasedVideo() = 0;
    // The identifier test requests name for this device.
    virtual std::string DeviceIdentifier() const = 0;
    // Raises the events that became due since the last call (the engine calls it every frame).
    virtual void DeliverEvents(double unscaledSeconds) = 0;
    // True while an ad covers the game (the game pauses nothing, but tests and the lab can ask).
    virtual bool Showing() const { return false; }
};

// Holds events raised by a service until a delivery at or after their time, so that the game
// always hears of them on the frame thread, after the call that caused them has returned.
class AdEventQueue {
public:
    // Queues an event for a delivery at least some seconds after the last one.
    void Post(std::function<void()> event, double delay = 0) {
        pending.push_back({now + delay, std::move(event)});
    }
    // Raises the events that are due; ones queued meanwhile wait for a later delivery.
    void Deliver(double unscaledSeconds) {
        now = unscaledSeconds;
        std::vector<Pending> due;
        for (auto it = pending.begin(); it != pending.end();)
            if (it->due <= now) {
                due.push_back(std::move(*it));
                it = pending.erase(it);
            } else {
                ++it;
            }
        for (auto& e : due)
            e.event();
    }
    // True when nothing waits.
    bool Empty() const { return pending.empty(); }
    // Seconds of the last delivery.
    double Now() const { return now; }

private:
    struct Pending {
        double due;
        std::function<void()> event;
    };
    std::vector<Pending> pending;
    double now = 0;
};

} // namespace sprinkles
