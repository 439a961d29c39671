/*
 * Places the level strip, opens the map's popups and answers its buttons and the back key. Start
 * fills the labels, queues any automatic level popup and sets the strip once the buttons have
 * their status; Update then checks each frame whether the current level is in sight. A strip
 * position is half the canvas height minus a button's y, passed through ClampStrip, so placing,
 * scrolling and the sight test agree. ChooseLevel leaves its result in the loader and in
 * chosenLevelLoaded.
 */
#include "ui/map_scene.hpp"

#include "ads/ad_manager.hpp"
#include "core/configure.hpp"
#include "level/level_loader.hpp"
#include "platform/components.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "progress/game_data.hpp"
#include "ui/back_key.hpp"
#include "ui/help.hpp"
#include "ui/map_popups.hpp"
#include "ui/notice_popup.hpp"
#include "ui/popup.hpp"
#include "ui/popup_opener.hpp"
#include "ui/ui_level.hpp"
#include "ui/ui_scroll.hpp"
#include "ui/ui_widgets.hpp"

#include <algorithm>

namespace sprinkles {

namespace {
// Strip units taken off the sight range in UpdateFoundTarget: this one raises the lower limit, the
// next one lowers the upper limit.
constexpr float FOUND_TARGET_ABOVE = 200;
constexpr float FOUND_TARGET_BELOW = 250;

UIScrollViewport* ViewportOf(const SceneObject* content) {
    const SceneObject* parent = content ? content->Parent() : nullptr;
    return parent ? parent->GetComponent<UIScrollViewport>() : nullptr;
}

// The strip position kept inside its ends (a strip without a scroll view stays where it is told).
float ClampStrip(const SceneObject* content, float y) {
    const UIScrollViewport* viewport = ViewportOf(content);
    return viewport ? viewport->Clamp(y) : y;
}
} // namespace

MapScene* MapScene::Find() {
    SceneObject* object = Engine::Get().scene.Find("MapScene");
    return object ? object->GetComponent<MapScene>() : nullptr;
}

void HideMapTutorialStep() {
    SceneObject* help = Engine::Get().scene.Find("Help");
    if (help && !help->Children().empty())
        help->Children().front()->SetActive(false);
}

void MapScene::Start() {
    const Vec2 screen = Engine::Get().scene.ScreenSize();
    // Scales the height to a width of 720: a 1080 by 2400 screen gives 1600. The strip placement
    // below already needs it.
    canvasHeight = screen.y / screen.x * 720.f;
    UpdateCoinAmountLabel();
    if (Configure* configure = Configure::instance.Get())
        if (configure->autoPopup >= 1 && configure->autoPopup <= configure->maxLevel)
            Engine::Get().routines.Start(this, OpenLevelPopup(), "OpenLevelPopup");
    ShowStarTotal();
    ShowSaveNotice();

    SceneObject* strip = scrollContent.Get();
    if (!strip)
        return;
    // The buttons take their status first, whichever of us starts first.
    if (const SceneObject* buttons = levels.Get())
        for (SceneObject* child : buttons->Children())
            if (UILevel* button = child->GetComponent<UILevel>())
                button->SetUp();
    Vec3 focus = TargetPosition();
    // A level chosen earlier replaces the current one as the focus. 0 means none, so with 101
    // children the levels 1 to 100 pass the test.
    const int chosen = LevelLoader::instance ? LevelLoader::instance->level : 0;
    if (const SceneObject* buttons = levels.Get();
        buttons && chosen > 0 && chosen < static_cast<int>(buttons->Children().size()))
        focus = buttons->Children()[chosen]->localPosition;
    // With a height of 1280 and a button at y 1500 the strip goes to 640 - 1500 = -860, unless its
    // ends stop it earlier.
    strip->localPosition = {0, ClampStrip(strip, canvasHeight * 0.5f - focus.y), 0};
}

void MapScene::ShowSaveNotice() {
    GameData* data = GameData::instance.Get();
    PopupOpener* opener = noticePopup.Get();
    if (!data || !opener || !data->HasDamagedNotice())
        return;
    opener->OpenPopup();
    SceneObject* popup = Engine::Get().scene.Find(OpenPopupName(map_popups::NOTICE));
    if (NoticePopup* notice = popup ? popup->GetComponent<NoticePopup>() : nullptr)
        notice->Show("Saved progress", data->TakeDamagedNotice());
}

void MapScene::ShowStarTotal() {
    const GameData* data = GameData::instance.Get();
    const int opened = data ? data->openedLevel : 1;
    // Opened level 4 with 3, 3, 1 and 0 stars reads "7/12"; without game data the loop is skipped
    // and the label reads "0/3".
    int stars = 0;
    for (int n = 1; data && n <= opened; ++n)
        stars += data->GetLevelStar(n);
    if (TextLabel* label = starText.Get())
        label->text = std::to_string(stars) + "/" + std::to_string(3 * opened);
}

// Needs the buttons' status, so SetUp must have run before; the first current button wins.
Vec3 MapScene::TargetPosition() const {
    if (const SceneObject* buttons = levels.Get())
        for (const SceneObject* child : buttons->Children())
            if (const UILevel* button = child->GetComponent<UILevel>();
                button && button->status == MAP_LEVEL_STATUS::CURRENT)
                return child->localPosition;
    return {};
}

void MapScene::Update() {
    UpdateFoundTarget();
    if (Engine::Get().input.GetBackKeyDown())
        BackKey();
}

void MapScene::UpdateFoundTarget() {
    SceneObject* button = foundTarget.Get();
    const SceneObject* strip = scrollContent.Get();
    if (!button || !strip)
        return;
    // Where the strip stands with the current level as central as its ends allow: at the bottom
    // of the map level 1 is in plain sight below the middle.
    const float centred = ClampStrip(strip, canvasHeight * 0.5f - TargetPosition().y);
    const float y = strip->localPosition.y;
    // With a height of 1280 and centred at -860 the button stays hidden while y lies between -1300
    // and -470.
    const bool inSight = centred - canvasHeight * 0.5f + FOUND_TARGET_ABOVE < y &&
                         y < centred + canvasHeight * 0.5f - FOUND_TARGET_BELOW;
    if (inSight) {
        button->SetActive(false);
    } else {
        button->localScale = {1, 1, 1};
        button->SetActive(true);
    }
}

void MapScene::BackKey() {
    auto& scene = Engine::Get().scene;
    const Popup* top = TopPopup(scene);
    // One press closes one popup, and the app quits only when none is open. The level popup takes
    // its tutorial step with it.
    if (top) {
        if (top->Object().name == "LevelPopup(Clone)")
            HideMapTutorialStep();
        CloseTopPopup(scene);
        return;
    }
    Log("Back key on the map: quitting");
    Engine::Get().RequestQuit();
}

bool MapScene::ChooseLevel(int level) {
    LevelLoader* loader = LevelLoader::instance.Get();
    if (!loader) {
        chosenLevelLoaded = false;
        return false;
    }
    // LoadLevel gets no level number, so the loader's level must be set first. It stays set even
    // when reading fails.
    loader->level = level;
    chosenLevelLoaded = loader->LoadLevel(false);
    if (!chosenLevelLoaded)
        Log("Map: level " + std::to_string(level) + " cannot be read; its popup offers no play");
    return chosenLevelLoaded;
}

Routine MapScene::OpenLevelPopup() {
    co_await WaitSeconds{0.5f};
    Configure* configure = Configure::instance.Get();
    if (!configure)
        co_return;
    const int level = configure->autoPopup;
    // Cleared before the check below, so a request is used up even when its level is still locked.
    configure->autoPopup = 0;
    // A level the player has not reached (one played straight from the command line) stays locked.
    if (GameData::instance && level > GameData::instance->openedLevel)
        co_return;
    // Runs before the popup opens so that the level and chosenLevelLoaded are ready; the popup
    // opens even after a failed read.
    ChooseLevel(level);
    if (PopupOpener* opener = levelPopup.Get())
        opener->OpenPopup();
    co_await WaitSeconds{0.5f};
    if (Help* help = Help::instance.Get()) {
        help->help = true;
        help->ShowOnMap();
    }
}

void MapScene::FoundTargetButtonClick() {
    ButtonClickAudio();
    // Passed on unclamped: at a height of 1280 a level at y 200 asks for 440, which ScrollContent
    // cuts to 0 or less.
    Engine::Get().routines.Start(this, ScrollContent({0, canvasHeight * 0.5f - TargetPosition().y, 0}),
                                 "ScrollContent");
}

Routine MapScene::ScrollContent(Vec3 target) {
    SceneObject* strip = scrollContent.Get();
    if (!strip)
        co_return;
    // A glide still running would move the strip against the positions written below.
    if (UIScrollViewport* viewport = ViewportOf(strip))
        viewport->StopGlide();
    // Never past the top, nor (where the strip has a view) past the bottom.
    target.y = ClampStrip(strip, std::min(target.y, 0.f));
    const Vec3 from = strip->localPosition;
    const float step = Engine::Get().time.fixedDeltaTime;
    // With a step of 0.25 the strip covers 25, 50, 75 and 100 percent, holds for one more pass at
    // t = 1.25 and leaves. The step must be above zero for the loop to end.
    for (float t = step;; t += step) {
        strip->localPosition = from + (target - from) * std::clamp(t, 0.f, 1.f);
        co_await FixedStep{};
        // The strip can be gone after the wait, so the pointer is fetched again on each pass.
        strip = scrollContent.Get();
        if (!strip)
            co_return;
        if (t > 1)
            break;
    }
    strip->localPosition = target;
}

void MapScene::OpenUnless(const Ref<PopupOpener>& opener, std::initializer_list<const char*> openNames) {
    PopupOpener* popup = opener.Get();
    if (!popup)
        return;
    auto& scene = Engine::Get().scene;
    if (!scene.HasTemplate(popup->popupTemplate)) {
        Log("Map: the popup " + popup->popupTemplate + " is not in this version yet");
        return;
    }
    for (const char* name : openNames)
        if (scene.Find(name))
            return;
    popup->OpenPopup();
}

void MapScene::CoinButtonClick() {
    OpenUnless(shopPopup, {"ShopPopupMap(Clone)"});
}

void MapScene::LifeButtonClick() {
    // The shop blocks the lives popup but not the reverse, as LifePopup opens the shop through
    // CoinButtonClick while it is itself open.
    OpenUnless(lifePopup, {"LifePopup(Clone)", "ShopPopupMap(Clone)"});
}

void MapScene::DailyRewardsButtonClick() {
    OpenUnless(dailyRewardsPopup, {"DailyRewardsPopup(Clone)"});
}

void MapScene::LuckySpinButtonClick() {
    OpenUnless(luckySpinPopup, {"LuckySpinPopup(Clone)"});
}

void MapScene::PackageButtonClick() {
    OpenUnless(packagePopup, {"PackagePopup(Clone)"});
}

void MapScene::watchAdEarnCoin() {
    if (AdManager* ads = AdManager::admanagerInstance.Get())
        ads->ShowRewardVideo();
    else
        Log("Map: no ads controller, so no video");
}

void MapScene::ButtonClickAudio() {
    PlayButtonClick();
}

void MapScene::UpdateCoinAmountLabel() {
    if (TextLabel* label = coinText.Get())
        label->text = std::to_string(GameData::instance ? GameData::instance->playerCoin : 0);
}

} // namespace sprinkles
