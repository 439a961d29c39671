/*
 * Shows the game's own promotions as banners and full-screen cards, hands out a rewarded ad, and
 * reports their events from timers on the frame clock. HouseAdSettings::Parse turns JSON into
 * settings, which the service keeps in one Shared object that it and its views co-own. A view asks
 * Shared for a timer and Deliver runs it once due, so no ad loads, changes or gains its close
 * button unless DeliverEvents keeps being called. NextEventTime tells the caller when the next
 * call matters. The views' timer callbacks hold weak references and check them on waking, since
 * the ad or its scene objects may be gone by then.
 */
#include "platform/house_ad_service.hpp"

#include "platform/components.hpp"
#include "platform/house_ad_shared.hpp"
#include "platform/scene_object.hpp"
#include "platform/scene_service.hpp"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

namespace sprinkles {

namespace views = house_ad_views;

namespace {

// Above the game's popups and its fade overlay.
constexpr int CARD_SORT_ORDER = 5000;

// Does nothing to the scene when the object is already gone, and empties the reference, so Destroy
// followed by the destructor is harmless.
void DestroyObject(Ref<SceneObject>& object) {
    if (SceneObject* o = object.Get())
        o->Scene().Destroy(o);
    object.Reset();
}

// One counter serves banners and interstitials alike, so they take turns through the same list:
// with three creatives, counts 0, 1, 2, 3 pick entries 0, 1, 2, 0. The list must not be empty, or
// the remainder would divide by zero; Parse keeps the default list rather than accept an empty
// one.
const HouseAdSettings::Creative& NextCreative(HouseAdService::Shared& shared) {
    const auto& list = shared.settings.creatives;
    return list[shared.nextCreative++ % list.size()];
}

// The banner: its strip is kept under the game from the first request on, so that the game's
// picture never jumps when the ad arrives; the creative shows once loaded and changes every so often.
class HouseBanner : public BannerView, public std::enable_shared_from_this<HouseBanner> {
public:
    explicit HouseBanner(std::shared_ptr<HouseAdService::Shared> shared) : shared(std::move(shared)) {}
    ~HouseBanner() override { DestroyObject(strip); }

    // Puts up the empty strip at once and fills it after the load delay. A second request made
    // before the first has loaded starts another timer, but that one finds `loaded` set and raises
    // no second event.
    void LoadAd(const AdRequest&) override {
        requested = true;
        Refresh();
        std::weak_ptr<HouseBanner> weak = shared_from_this();
        shared->After(shared->settings.loadDelay, [weak] {
            if (auto self = weak.lock(); self && !self->destroyed && !self->loaded) {
                self->loaded = true;
                // Handlers run before the creative is drawn and may hide or destroy the banner;
                // FillCreative looks the holder up afresh afterwards.
                self->onAdLoaded.Raise();
                self->FillCreative();
            }
        });
    }
    void Show() override {
        hidden = false;
        Refresh();
    }
    void Hide() override {
        hidden = true;
        Refresh();
    }
    void Destroy() override {
        destroyed = true;
        DestroyObject(strip);
    }

private:
    // Brings the strip in line with the flags. Hiding only deactivates it, so its creative is
    // still there on the next Show, while a strip that no longer exists is built again. Show
    // before any LoadAd builds nothing.
    void Refresh() {
        if (destroyed || !requested || hidden) {
            if (SceneObject* s = strip.Get())
                s->SetActive(false);
            return;
        }
        if (!strip.Get())
            Build();
        strip->SetActive(true);
    }
    void Build() {
        const float h = shared->settings.bannerHeight;
        SceneObject& root = views::MakeRootCanvas(shared->scene, "HouseAdBanner", CARD_SORT_ORDER, h);
        strip = &root;
        views::AddPicture(*shared, root, "Background", "Sprites/Ads/banner", {0, 0}, {720, h});
        creative = shared->scene.Create("Creative", &root);
        // Covers a banner that loaded while it had no strip, for instance because it was hidden
        // before its first request.
        if (loaded)
            FillCreative();
    }
    void FillCreative() {
        SceneObject* holder = creative.Get();
        // A holder with children is already filled; going on would draw a second creative over it
        // and start a second rotation.
        if (!holder || !holder->Children().empty())
            return;
        views::FillBanner(*shared, *holder, NextCreative(*shared), shared->settings.bannerHeight);
        ScheduleRotation(shared_from_this(), holder);
    }
    // Each run changes the creative and schedules the next, until the banner or this holder is
    // gone. The holder is passed along instead of read from the member, so a rotation begun for an
    // old strip ends with it and never doubles the one of a rebuilt strip.
    static void ScheduleRotation(std::weak_ptr<HouseBanner> weak, Ref<SceneObject> creative) {
        auto self = weak.lock();
        // A rotation of 0 keeps the first creative for good.
        if (!self || self->shared->settings.bannerRotation <= 0)
            return;
        self->shared->After(self->shared->settings.bannerRotation, [weak, creative] {
            auto banner = weak.lock();
            SceneObject* holder = creative.Get();
            if (!banner || !holder)
                return;
            auto& shared = *banner->shared;
            // Walks a copy, because destroying a child may change the holder's own list.
            for (SceneObject* child : std::vector<SceneObject*>(holder->Children()))
                shared.scene.Destroy(child);
            views::FillBanner(shared, *holder, NextCreative(shared), shared.settings.bannerHeight);
            ScheduleRotation(weak, creative);
        });
    }

    std::shared_ptr<HouseAdService::Shared> shared;
    Ref<SceneObject> strip;
    Ref<SceneObject> creative;
    bool requested = false;
    bool loaded = false;
    bool hidden = false;
    bool destroyed = false;
};

// A full-screen card between levels; its close button appears after a few seconds.
class HouseInterstitial : public InterstitialAd, public std::enable_shared_from_this<HouseInterstitial> {
public:
    explicit HouseInterstitial(std::shared_ptr<HouseAdService::Shared> shared) : shared(std::move(shared)) {}

    void LoadAd(const AdRequest&) override {
        std::weak_ptr<HouseInterstitial> weak = shared_from_this();
        shared->After(shared->settings.loadDelay, [weak] {
            if (auto self = weak.lock(); self && !self->destroyed) {
                self->loaded = true;
                self->onAdLoaded.Raise();
            }
        });
    }
    bool IsLoaded() const override { return loaded && !destroyed; }
    // Each load pays for one showing. `loaded` is cleared before the event goes out, so a handler
    // that calls Show again gets no second card.
    void Show() override {
        if (!IsLoaded())
            return;
        loaded = false;
        ShowCard(shared, NextCreative(*shared));
        onAdOpened.Raise();
    }
    // The object goes; a card already on screen stays until the player closes it.
    void Destroy() override { destroyed = true; }

private:
    // Static, and tied to the shared state rather than to the ad, so that the close button still
    // arrives and works after the ad object has gone.
    static void ShowCard(const std::shared_ptr<HouseAdService::Shared>& shared,
                         const HouseAdSettings::Creative& creative) {
        SceneObject& root = views::MakeRootCanvas(shared->scene, "HouseAdInterstitial", CARD_SORT_ORDER);
        views::AddPicture(*shared, root, "Shade", "Sprites/Ads/shade", {0, 0}, {720, 1280}, true);
        views::FillCard(*shared, root, creative);
        ++shared->cardsShowing;
        Ref<SceneObject> card = &root;
        std::weak_ptr<HouseAdService::Shared> weak = shared;
        shared->After(shared->settings.interstitialCloseDelay, [weak, card] {
            auto s = weak.lock();
            SceneObject* r = card.Get();
            if (!s || !r)
                return;
            views::AddCloseButton(*s, *r, {270, 480}, [weak, card] {
                Ref<SceneObject> c = card;
                // A second press finds the card gone and returns, so the count drops once per
                // card. The copy is needed because the captured reference is const here and
                // DestroyObject resets what it is given.
                if (!c.Get())
                    return;
                DestroyObject(c);
                if (auto s2 = weak.lock())
                    --s2->cardsShowing;
            });
        });
    }

    std::shared_ptr<HouseAdService::Shared> shared;
    bool loaded = false;
    bool destroyed = false;
};

// A missing key silently gives the fallback; a value of another type or outside the range gives it
// too, but adds a problem. Both bounds are allowed.
double ReadNumber(const nlohmann::json& doc, const char* key, double fallback, double low, double high,
                  std::vector<std::string>& problems) {
    if (!doc.contains(key))
        return fallback;
    const auto& v = doc.at(key);
    if (!v.is_number() || v.get<double>() < low || v.get<double>() > high) {
        problems.push_back(std::string("\"") + key + "\" must be a number from " + std::to_string(low) +
                           " to " + std::to_string(high));
        return fallback;
    }
    return v.get<double>();
}

// Takes the list whole or not at all: if one of three entries lacks its headline, two are kept
// against a size of three, and `into` stays as it was. An entry without a "line" is accepted with
// an empty one.
void ReadCreatives(const nlohmann::json& doc, std::vector<HouseAdSettings::Creative>& into,
                   std::vector<std::string>& problems) {
    if (!doc.contains("creatives"))
        return;
    const auto& v = doc.at("creatives");
    std::vector<HouseAdSettings::Creative> list;
    const auto text = [](const nlohmann::json& item, const char* key) {
        return item.contains(key) && item.at(key).is_string() ? item.at(key).get<std::string>()
                                                              : std::string();
    };
    if (v.is_array())
        for (const auto& item : v)
            if (item.is_object() && !text(item, "icon").empty() && !text(item, "headline").empty())
                list.push_back({text(item, "icon"), text(item, "headline"), text(item, "line")});
    if (list.empty() || list.size() != v.size()) {
        problems.push_back("\"creatives\" must be a list of objects with an \"icon\" and a \"headline\"");
        return;
    }
    into = std::move(list);
}

} // namespace

// Moves the clock, then runs due timers in the order they were added, then the tickers. A ticker
// added by a timer therefore already runs in this delivery.
void HouseAdService::Shared::Deliver(double unscaledSeconds) {
    delta = unscaledSeconds - now;
    now = unscaledSeconds;
    // Timers may add timers; those wait for a later delivery.
    std::vector<Timer> due;
    for (auto it = timers.begin(); it != timers.end();)
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = timers.erase(it);
        } else {
            ++it;
        }
    for (auto& t : due)
        t.run();
    // Ticks run from a separate list so that one may add another without upsetting the loop. Those
    // that return true are put back for the next delivery; the rest are dropped.
    auto active = std::move(tickers);
    tickers.clear();
    for (auto& tick : active)
        if (tick())
            tickers.push_back(std::move(tick));
}

HouseAdSettings HouseAdSettings::Parse(const std::string& text, std::vector<std::string>& problems) {
    HouseAdSettings s;
    // The last argument turns exceptions off: malformed text comes back as a discarded value, and
    // the caller gets the defaults with one problem.
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        problems.push_back("not a JSON object");
        return s;
    }
    s.loadDelay = ReadNumber(doc, "load_delay", s.loadDelay, 0, 60, problems);
    s.interstitialCloseDelay =
        ReadNumber(doc, "interstitial_close_delay", s.interstitialCloseDelay, 0, 60, problems);
    s.videoSeconds = ReadNumber(doc, "video_seconds", s.videoSeconds, 1, 120, problems);
    s.rewardAmount = ReadNumber(doc, "reward_amount", s.rewardAmount, 0, 100000, problems);
    s.bannerRotation = ReadNumber(doc, "banner_rotation", s.bannerRotation, 0, 3600, problems);
    s.bannerHeight = static_cast<float>(ReadNumber(doc, "banner_height", s.bannerHeight, 40, 300, problems));
    ReadCreatives(doc, s.creatives, problems);
    return s;
}

HouseAdService::HouseAdService(SceneService& scene, ResourceStore& resources, HouseAdSettings settings)
    : shared(std::make_shared<Shared>(scene, resources, std::move(settings))) {
    // The rewarded ad is made once and lent out by reference, so it lives only as long as the
    // service.
    video = MakeHouseVideo(shared);
}

HouseAdService::~HouseAdService() = default;

const HouseAdSettings& HouseAdService::Settings() const {
    return shared->settings;
}

// The callback is queued with no delay and so arrives through Deliver, like the ad events. An
// empty one is left out, as Deliver calls its timers without testing them.
void HouseAdService::Initialize(std::function<void()> done) {
    if (done)
        shared->After(0, std::move(done));
}

// Must create the view through a shared_ptr, since LoadAd calls shared_from_this. The unit id,
// size and position have no effect here.
std::shared_ptr<BannerView> HouseAdService::CreateBanner(const std::string&, AdSize, AdPosition) {
    return std::make_shared<HouseBanner>(shared);
}

std::shared_ptr<InterstitialAd> HouseAdService::CreateInterstitial(const std::string&) {
    return std::make_shared<HouseInterstitial>(shared);
}

RewardBasedVideoAd& HouseAdService::RewardBasedVideo() {
    return *video;
}

void HouseAdService::DeliverEvents(double unscaledSeconds) {
    shared->Deliver(unscaledSeconds);
}

// The result is on the same clock as DeliverEvents: 0 asks for a delivery at once, infinity means
// nothing is waiting.
double HouseAdService::NextEventTime() const {
    // An animated view (the rewarded card's countdown) needs every delivery; timers only theirs.
    if (!shared->tickers.empty())
        return 0;
    double next = std::numeric_limits<double>::infinity();
    for (const auto& t : shared->timers)
        next = std::min(next, t.due);
    return next;
}

// An interstitial counts from Show until its close button is pressed; a banner never does.
bool HouseAdService::Showing() const {
    return shared->cardsShowing > 0;
}

} // namespace sprinkles
