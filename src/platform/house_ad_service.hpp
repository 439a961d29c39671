#pragma once

#include "platform/ad_service.hpp"
#include "platform/ref.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace sprinkles {

class ResourceStore;
class SceneService;

// How the house-ads service behaves; read from the resource "Ads/house_ads" (a JSON document).
struct HouseAdSettings {
    // Seconds from a load request to the loaded event.
    double loadDelay = 1.5;
    // Seconds an interstitial shows before its close button appears.
    double interstitialCloseDelay = 3;
    // Seconds a rewarded card plays before it pays.
    double videoSeconds = 15;
    // Coins a finished rewarded card pays (the service's amount, not a game setting).
    double rewardAmount = 25;
    // Seconds each banner creative stays before the next one.
    double bannerRotation = 20;
    // Height of the banner strip under the game, in design pixels.
    float bannerHeight = 110;
    // One promotion: a picture and two lines of text, drawn on the banner or on a card.
    struct Creative {
        std::string icon;
        std::string headline;
        std::string line;
    };
    // The promotions, shown in turn.
    std::vector<Creative> creatives{
        {"Sprites/UI/icon_wheel", "Lucky Spin", "A free turn of the wheel every day!"},
        {"Sprites/UI/icon_gift", "Daily Rewards", "Come back each day for more coins."},
        {"Sprites/UI/booster_rainbow", "Boosters", "Stuck? A booster clears the way."}};

    // Reads settings from a JSON text; a bad value leaves its default and adds a line to problems.
    static HouseAdSettings Parse(const std::string& text, std::vector<std::string>& problems);
};

// Our own ads, without a network: loads succeed after a short delay and show cards that promote
// the game's own features. The banner sits in a strip under the game; the interstitial and the
// rewarded card cover the whole game canvas.
class HouseAdService : public AdService {
public:
    HouseAdService(SceneService& scene, ResourceStore& resources, HouseAdSettings settings);
    ~HouseAdService() override;

    void Initialize(std::function<void()> done) override;
    std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size,
                                             AdPosition position) override;
    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
    RewardBasedVideoAd& RewardBasedVideo() override;
    std::string DeviceIdentifier() const override { return "HOUSE-ADS-DESKTOP"; }
    void DeliverEvents(double unscaledSeconds) override;
    double NextEventTime() const override;
    bool Showing() const override;

    // The settings in use.
    const HouseAdSettings& Settings() const;

    // What the views share with the service: the scene, the clock of the frames and the timers.
    struct Shared;

private:
    std::shared_ptr<Shared> shared;
    std::unique_ptr<RewardBasedVideoAd> video;
};

} // namespace sprinkles
