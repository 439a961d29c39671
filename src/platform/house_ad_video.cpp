/*
 * Runs the rewarded card from the shared service state. LoadAd sets a timer that marks an ad as
 * loaded, and Show uses that load up, builds the card and registers a ticker. The ticker calls
 * Tick on each delivery to advance the countdown, raise the reward and refresh the label and bar.
 * The close button leads through CloseClicked to Close, directly once the reward is paid and
 * otherwise by way of a warning panel that pauses the countdown. Scene objects are reached through
 * Ref members and tested with Get before use, since they can go away while this object lives on.
 */
#include "platform/components.hpp"
#include "platform/house_ad_shared.hpp"
#include "platform/scene_object.hpp"
#include "platform/scene_service.hpp"

#include <cmath>
#include <fmt/format.h>

namespace sprinkles {

namespace views = house_ad_views;

namespace {

constexpr int VIDEO_SORT_ORDER = 5001;

// The rewarded "video": an animated card with a countdown. It pays when the countdown ends;
// closing it before then asks first, since the reward would be lost.
class HouseVideo : public RewardBasedVideoAd {
public:
    explicit HouseVideo(std::shared_ptr<HouseAdService::Shared> shared) : shared(std::move(shared)) {}
    ~HouseVideo() override { Remove(); }

    // The result arrives through an event after loadDelay, never from inside this call. Each call
    // takes a new number and a timer with an older one does nothing, so two quick calls raise one
    // result, that of the second.
    void LoadAd(const AdRequest&, const std::string& adUnitId) override {
        const std::uint64_t load = ++loadCount;
        shared->After(shared->settings.loadDelay, [this, load, adUnitId] {
            if (load != loadCount)
                return;
            if (adUnitId.empty()) {
                onAdFailedToLoad.Raise("No ad unit was given for the rewarded video");
                return;
            }
            loaded = true;
            onAdLoaded.Raise();
        });
    }
    // A load that finishes while a card is up stays hidden until that card is gone, so two cards
    // are never open together.
    bool IsLoaded() const override { return loaded && !card.Get(); }
    void Show() override {
        if (!IsLoaded())
            return;
        // One load pays for one showing; LoadAd must run again before the next.
        loaded = false;
        // The countdown state has to be reset before Build, which already writes the label and bar
        // from it.
        remaining = shared->settings.videoSeconds;
        paid = false;
        Build();
        ++shared->cardsShowing;
        onAdOpened.Raise();
        onAdStarted.Raise();
        // The ticker keeps its own reference to this card. If another card is shown later, the old
        // ticker still sees its own card gone and ends, instead of counting the new one down
        // twice.
        const Ref<SceneObject> shown = card;
        shared->tickers.push_back([this, shown] { return shown.Get() && Tick(); });
    }

private:
    void Build() {
        SceneObject& root = views::MakeRootCanvas(shared->scene, "HouseAdVideo", VIDEO_SORT_ORDER);
        card = &root;
        // The shade fills the 720 x 1280 canvas and takes hits, so a press beside the card lands
        // on it.
        views::AddPicture(*shared, root, "Shade", "Sprites/Ads/shade", {0, 0}, {720, 1280}, true);
        views::AddPicture(*shared, root, "Card", "Sprites/Ads/card", {0, 0}, {640, 1040});
        spinner =
            &views::AddPicture(*shared, root, "Spinner", "Sprites/UI/title_donut", {0, 160}, {320, 320});
        views::AddAdTag(shared->scene, root, {-244, 462}, 30);
        views::AddText(shared->scene, root, "Headline", "Spin, match, win!", {0, -90}, {560, 70}, 56);
        views::AddText(shared->scene, root, "Line", "Watch to the end to earn coins.", {0, -170}, {560, 50},
                       28);
        countdown = &views::AddText(shared->scene, root, "Countdown", "", {0, -290}, {560, 60}, 44);
        views::AddPicture(*shared, root, "ProgressBack", "Sprites/Ads/progress_back", {0, -370}, {520, 32});
        SceneObject& bar =
            views::AddPicture(*shared, root, "Progress", "Sprites/Ads/progress", {0, -370}, {520, 32});
        progress = bar.GetComponent<UIImage>();
        progress->fillMethod = FillMethod::HORIZONTAL;
        progress->fillAmount = 0;
        views::AddCloseButton(*shared, root, {270, 480}, [this] { CloseClicked(); });
        UpdateCountdown();
    }

    // One frame of the card; false once it is gone.
    bool Tick() {
        // While the warning is open neither the countdown nor the spinner moves, so hesitating
        // over it costs no watching time.
        if (!warning.Get()) {
            remaining -= shared->delta;
            // A quarter turn per second, one full turn in 4 s; fmod keeps the angle from growing
            // without bound.
            if (SceneObject* s = spinner.Get())
                s->localRotation.z =
                    std::fmod(s->localRotation.z - 90.f * static_cast<float>(shared->delta), 360.f);
        }
        // The flag is set before the event is raised, so the reward is raised once per showing.
        if (remaining <= 0 && !paid) {
            paid = true;
            remaining = 0;
            onAdRewarded.Raise({"coins", shared->settings.rewardAmount});
        }
        UpdateCountdown();
        return true;
    }

    // Rounding up keeps the label from reading 0 while time is left: with videoSeconds 20 and
    // remaining 4.2 it says 5 s, and the bar is filled to 1 - 4.2 / 20 = 0.79.
    void UpdateCountdown() {
        if (TextLabel* label = countdown.Get())
            label->text = paid ? fmt::format("You earned {} coins!",
                                             static_cast<long long>(shared->settings.rewardAmount))
                               : fmt::format("Reward in {} s", static_cast<int>(std::ceil(remaining)));
        if (UIImage* bar = progress.Get())
            bar->fillAmount = static_cast<float>(1.0 - remaining / shared->settings.videoSeconds);
    }

    void CloseClicked() {
        if (paid) {
            Close();
            return;
        }
        // A second press while the warning is open must not stack another panel.
        if (warning.Get())
            return;
        SceneObject* root = card.Get();
        if (!root)
            return;
        SceneObject& panel = views::AddPicture(*shared, *root, "Warning", "Sprites/Ads/warning_panel", {0, 0},
                                               {600, 420}, true);
        warning = &panel;
        views::AddText(shared->scene, panel, "Text", "Close now and lose your reward?", {0, 150}, {560, 60},
                       32);
        views::AddTextButton(*shared, panel, "KeepWatchingButton", "Keep watching", {-140, -80}, [this] {
            if (SceneObject* w = warning.Get())
                w->Scene().Destroy(w);
        });
        views::AddTextButton(*shared, panel, "LoseRewardButton", "Close", {140, -80}, [this] { Close(); });
    }

    // The card check makes this run once per showing, which keeps cardsShowing balanced. The card
    // is removed before onAdClosed is raised, so a listener that asks IsLoaded is not told no on
    // account of the old card.
    void Close() {
        if (!card.Get())
            return;
        Remove();
        --shared->cardsShowing;
        onAdClosed.Raise();
    }

    void Remove() {
        if (SceneObject* root = card.Get())
            root->Scene().Destroy(root);
        card.Reset();
    }

    std::shared_ptr<HouseAdService::Shared> shared;
    Ref<SceneObject> card;
    Ref<SceneObject> spinner;
    Ref<SceneObject> warning;
    Ref<TextLabel> countdown;
    Ref<UIImage> progress;
    std::uint64_t loadCount = 0;
    double remaining = 0;
    bool loaded = false;
    bool paid = false;
};

} // namespace

std::unique_ptr<RewardBasedVideoAd> MakeHouseVideo(std::shared_ptr<HouseAdService::Shared> shared) {
    return std::make_unique<HouseVideo>(std::move(shared));
}

} // namespace sprinkles
