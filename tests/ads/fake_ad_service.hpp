/*
 * Records the calls made to an ads service so that tests can inspect them. Nothing happens by
 * itself: LoadAd neither sets the loaded flag nor raises an event, so a test does both. Banners
 * and interstitials are shared with the caller through these lists, which lets a test examine an
 * ad its owner has already dropped.
 */
#pragma once

#include "platform/ad_service.hpp"

#include <memory>
#include <string>
#include <vector>

namespace sprinkles::testing {

// An ads service a test drives by hand: it records every call and raises events when told.
class FakeAdService : public AdService {
public:
    struct Banner : BannerView {
        std::vector<AdRequest> loads;
        int shows = 0;
        void LoadAd(const AdRequest& r) override { loads.push_back(r); }
        void Show() override { ++shows; }
        void Hide() override {}
        void Destroy() override {}
    };
    struct Interstitial : InterstitialAd {
        std::vector<AdRequest> loads;
        bool loaded = false;
        bool destroyed = false;
        int shows = 0;
        void LoadAd(const AdRequest& r) override { loads.push_back(r); }
        bool IsLoaded() const override { return loaded; }
        // Counts even when the ad is not loaded, so a count of 0 proves that the caller checked
        // IsLoaded first.
        void Show() override { ++shows; }
        void Destroy() override { destroyed = true; }
    };
    struct Video : RewardBasedVideoAd {
        std::vector<std::string> loadedUnits;
        bool loaded = false;
        int shows = 0;
        void LoadAd(const AdRequest&, const std::string& unit) override { loadedUnits.push_back(unit); }
        bool IsLoaded() const override { return loaded; }
        void Show() override { ++shows; }
    };

    int initializations = 0;
    std::vector<std::shared_ptr<Banner>> banners;
    std::vector<std::shared_ptr<Interstitial>> interstitials;
    Video video;

    // Calls done before returning, so no frame has to pass for the caller's next step.
    void Initialize(std::function<void()> done) override {
        ++initializations;
        if (done)
            done();
    }
    std::shared_ptr<BannerView> CreateBanner(const std::string&, AdSize, AdPosition) override {
        banners.push_back(std::make_shared<Banner>());
        return banners.back();
    }
    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string&) override {
        interstitials.push_back(std::make_shared<Interstitial>());
        return interstitials.back();
    }
    RewardBasedVideoAd& RewardBasedVideo() override { return video; }
    std::string DeviceIdentifier() const override { return "TEST-DEVICE"; }
    // Passing time delivers nothing; events come from a test's Raise.
    void DeliverEvents(double) override {}
};

} // namespace sprinkles::testing
