#pragma once

#include "platform/ad_service.hpp"

namespace sprinkles {

// An ads service without ads: every load fails with a message, so the game plays on without them
// (`--ads off`, tests and the lab).
class OfflineAdService : public AdService {
public:
    // The failure message of every load.
    static constexpr const char* MESSAGE = "Ads are off in this game (--ads off)";
    // Seconds from a load to its failure, as a network would take.
    static constexpr double FAILURE_DELAY = 0.25;

    OfflineAdService();

    void Initialize(std::function<void()> done) override;
    std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size,
                                             AdPosition position) override;
    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
    RewardBasedVideoAd& RewardBasedVideo() override { return *video; }
    std::string DeviceIdentifier() const override { return "OFFLINE"; }
    void DeliverEvents(double unscaledSeconds) override;

private:
    std::shared_ptr<AdEventQueue> queue;
    std::unique_ptr<RewardBasedVideoAd> video;
};

} // namespace sprinkles
