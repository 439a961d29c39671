#pragma once

#include "platform/ad_service.hpp"
#include "platform/house_ad_service.hpp"
#include "platform/math.hpp"
#include "platform/ref.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sprinkles {

class SceneObject;
class ResourceStore;
class SceneService;
class TextLabel;

// The house-ads service's state that its views reach: timers run on DeliverEvents, so every
// event is raised on the frame thread.
struct HouseAdService::Shared {
    Shared(SceneService& scene, ResourceStore& resources, HouseAdSettings settings)
        : scene(scene), resources(resources), settings(std::move(settings)) {}

    SceneService& scene;
    ResourceStore& resources;
    HouseAdSettings settings;
    // Unscaled seconds of the last delivery.
    double now = 0;
    // Seconds of the frame being delivered.
    double delta = 0;
    // Next creative to show, so that cards take turns.
    std::size_t nextCreative = 0;
    // Open full-screen cards.
    int cardsShowing = 0;

    struct Timer {
        double due;
        std::function<void()> run;
    };
    std::vector<Timer> timers;
    // Called every delivery while a view is animated; false ends it.
    std::vector<std::function<bool()>> tickers;

    // Runs a function a number of seconds from now.
    void After(double seconds, std::function<void()> run) {
        timers.push_back({now + seconds, std::move(run)});
    }
    // Runs and retires what became due.
    void Deliver(double unscaledSeconds);
};

// Builds the views of the house ads (scene objects that survive screen loads).
namespace house_ad_views {

// A root canvas above everything the game draws, or (with a strip height) the banner strip.
SceneObject& MakeRootCanvas(SceneService& scene, const std::string& name, int sortOrder,
                            float stripHeight = 0);
// A picture under a parent; takes hits only when asked.
SceneObject& AddPicture(HouseAdService::Shared& shared, SceneObject& parent, const std::string& name,
                        const std::string& sprite, Vec2 position, Vec2 size, bool takesHits = false);
// A text under a parent.
TextLabel& AddText(SceneService& scene, SceneObject& parent, const std::string& name, const std::string& text,
                   Vec2 position, Vec2 size, float fontSize);
// A round close button ("X") that calls a function when pressed.
SceneObject& AddCloseButton(HouseAdService::Shared& shared, SceneObject& parent, Vec2 position,
                            std::function<void()> onPress);
// The small "Ad" label that says what the player is looking at.
void AddAdTag(SceneService& scene, SceneObject& parent, Vec2 position, float fontSize);
// Lays a promotion out on the banner strip (icon left, two lines of text).
void FillBanner(HouseAdService::Shared& shared, SceneObject& holder,
                const HouseAdSettings::Creative& creative, float height);
// Lays a promotion out as a full-screen card.
void FillCard(HouseAdService::Shared& shared, SceneObject& root, const HouseAdSettings::Creative& creative);
// A captioned button that calls a function when pressed.
SceneObject& AddTextButton(HouseAdService::Shared& shared, SceneObject& parent, const std::string& name,
                           const std::string& caption, Vec2 position, std::function<void()> onPress);

} // namespace house_ad_views

// Plays the rewarded card; the service's single video object.
std::unique_ptr<RewardBasedVideoAd> MakeHouseVideo(std::shared_ptr<HouseAdService::Shared> shared);

} // namespace sprinkles
