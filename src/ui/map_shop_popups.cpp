/*
 * Fills the map's lives, coin shop and booster popups from Configure and GameData, and sells the
 * missing lives. LifePopup fixes the price in Start; RecoveryButtonClick checks it against the
 * coins, saves the payment, refreshes the map's label, refills through the LifeBar object and ends
 * in ShowFull. With too few coins it sends the player to the map's shop instead. The shop and the
 * inventory read their figures once, when they start.
 */
#include "ui/map_shop_popups.hpp"

#include "audio/audio_manager.hpp"
#include "core/configure.hpp"
#include "platform/components.hpp"
#include "platform/engine.hpp"
#include "progress/game_data.hpp"
#include "progress/life.hpp"
#include "ui/map_scene.hpp"
#include "ui/ui_shop_popup_play.hpp"
#include "ui/ui_widgets.hpp"

#include <utility>

namespace sprinkles {

namespace {
void SetText(const Ref<TextLabel>& label, const std::string& text) {
    if (TextLabel* l = label.Get())
        l->text = text;
}

void Hide(SceneObject* object) {
    if (object)
        object->SetActive(false);
}

// The price tag is reached through its label; a missing label gives null, which Hide accepts.
SceneObject* ParentOf(const Ref<TextLabel>& label) {
    return label ? label->Object().Parent() : nullptr;
}

std::string LifeRemainText(int life, int maxLife) {
    return "Life: " + std::to_string(life) + "/" + std::to_string(maxLife);
}
} // namespace

void LifePopup::Start() {
    const Configure* configure = Configure::instance.Get();
    if (!configure)
        return;
    // Three lives of five at 10 coins each give a cost of 2 * 10 = 20. A count at or above the
    // maximum goes to ShowFull.
    if (configure->life < configure->maxLife) {
        SetText(lifeRemain, LifeRemainText(configure->life, configure->maxLife));
        cost = (configure->maxLife - configure->life) * configure->recoveryCostPerLife;
        SetText(recoveryCost, std::to_string(cost));
        return;
    }
    ShowFull();
}

// Prints the maximum on both sides instead of the live count. Hiding the button and the price tag
// ends buying in this popup.
void LifePopup::ShowFull() {
    const Configure* configure = Configure::instance.Get();
    const int maxLife = configure ? configure->maxLife : 0;
    SetText(lifeRemain, LifeRemainText(maxLife, maxLife));
    Hide(recoveryButton.Get());
    Hide(ParentOf(recoveryCost));
}

void LifePopup::RecoveryButtonClick() {
    GameData* data = GameData::instance.Get();
    const Configure* configure = Configure::instance.Get();
    // Lives that filled up while the popup was open cost nothing more.
    if (!data || !configure || configure->life >= configure->maxLife) {
        ShowFull();
        return;
    }
    MapScene* map = MapScene::Find();
    // Coins equal to the cost are enough and leave 0. With fewer, nothing is paid and this popup
    // is not closed.
    if (data->playerCoin < cost) {
        if (map)
            map->CoinButtonClick();
        return;
    }
    // Saved before the label is refreshed, because UpdateCoinAmountLabel reads the balance from
    // GameData.
    data->SavePlayerCoin(data->playerCoin - cost);
    if (AudioManager* audio = AudioManager::instance.Get())
        audio->CoinPayAudio();
    if (map)
        map->UpdateCoinAmountLabel();
    if (SceneObject* bar = Engine::Get().scene.Find("LifeBar"))
        if (Life* life = bar->GetComponent<Life>())
            life->AddLife(configure->maxLife);
    ShowFull();
}

void LifePopup::ButtonClickAudio() {
    PlayButtonClick();
}

void UIShopPopupMap::Start() {
    if (SceneObject* bar = topBar.Get()) {
        const Vec2 screen = Engine::Get().scene.ScreenSize();
        // Half the canvas height at a width of 720: a 720 by 1280 screen puts the bar at y 640.
        bar->localPosition = {0, screen.y / screen.x * 720.f * 0.5f, 0};
    }
    // Set before the Configure check, so the balance shows even without product data.
    SetText(coinAmount, std::to_string(GameData::instance ? GameData::instance->playerCoin : 0));
    const Configure* configure = Configure::instance.Get();
    if (!configure)
        return;
    const std::pair<const Ref<TextLabel>*, int> coins[] = {{&coin1, configure->product1Coin},
                                                           {&coin2, configure->product2Coin},
                                                           {&coin3, configure->product3Coin},
                                                           {&coin4, configure->product4Coin}};
    const std::pair<const Ref<TextLabel>*, float> costs[] = {{&cost1, configure->product1Price},
                                                             {&cost2, configure->product2Price},
                                                             {&cost3, configure->product3Price},
                                                             {&cost4, configure->product4Price}};
    for (const auto& [label, amount] : coins)
        SetText(*label, std::to_string(amount));
    for (const auto& [label, dollars] : costs)
        SetText(*label, ProductPriceText(dollars));
}

void UIShopPopupMap::ButtonClickAudio() {
    PlayButtonClick();
}

// The product number is ignored: each button gives the same two lines and leaves the coins alone.
void UIShopPopupMap::ProductButtonClick(int) {
    ButtonClickAudio();
    SetText(message, UIShopPopupPlay::NO_PURCHASES);
    SetText(message2, UIShopPopupPlay::NO_PURCHASES_2);
}

void Package::Start() {
    const GameData* data = GameData::instance.Get();
    // Without game data each stock counts as 0 and its label reads "x0".
    const std::pair<const Ref<TextLabel>*, int> stocks[] = {
        {&singleBreaker, data ? data->singleBreaker : 0},
        {&rowBreaker, data ? data->rowBreaker : 0},
        {&colBreaker, data ? data->columnBreaker : 0},
        {&rainbowBreaker, data ? data->rainbowBreaker : 0},
        {&ovenBreaker, data ? data->ovenBreaker : 0},
        {&beginFiveMoves, data ? data->beginFiveMoves : 0},
        {&beginRainbow, data ? data->beginRainbow : 0},
        {&beginBombBreaker, data ? data->beginBombBreaker : 0},
    };
    for (const auto& [label, stock] : stocks)
        SetText(*label, "x" + std::to_string(stock));
}

} // namespace sprinkles
