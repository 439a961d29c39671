/*
 * Sells booster packages for coins, on the play screen and on the map. One table holds what
 * differs between the kinds, and pointers to members let a single purchase path read the right
 * prices and save the right stock. A buy tap passes the tap guard, the data checks and the coin
 * check before anything is spent. It then finishes in one of two ways: in-play boosters are armed
 * on the bar and the board is released, while start boosters are selected in the level popup.
 */
#include "ui/ui_booster_popup.hpp"

#include "audio/audio_manager.hpp"
#include "board/board.hpp"
#include "core/configure.hpp"
#include "platform/components.hpp"
#include "platform/engine.hpp"
#include "progress/game_data.hpp"
#include "ui/booster.hpp"
#include "ui/map_scene.hpp"
#include "ui/popup.hpp"
#include "ui/popup_opener.hpp"
#include "ui/ui_level_popup.hpp"
#include "ui/ui_widgets.hpp"

#include <array>
#include <string>

namespace sprinkles {

namespace {
constexpr float TAP_GUARD_SECONDS = 1;

// What differs between the booster kinds: prices, stock, the open popup's name and, for the
// in-play boosters, the bar's stock label.
struct BoosterKind {
    int Configure::*price1;
    int Configure::*price2;
    void (GameData::*saveStock)(int);
    std::string popupName;
    // Null for the three start boosters. FinishPlayPurchase uses it unchecked, so only kinds
    // accepted by PlaysOnTheBoard may go there.
    Ref<TextLabel> Booster::*barAmount;
};

const std::array<BoosterKind, 8>& Kinds() {
    // The order must follow the BOOSTER_TYPE values, because KindOf indexes by value minus one: a
    // row moved here would sell one booster at another's price. The names are those of
    // instantiated templates, hence "(Clone)".
    static const std::array<BoosterKind, 8> kinds{{
        {&Configure::singleBreakerCost1, &Configure::singleBreakerCost2, &GameData::SaveSingleBreaker,
         "SingleBoosterPopup(Clone)", &Booster::singleAmount},
        {&Configure::columnBreakerCost1, &Configure::columnBreakerCost2, &GameData::SaveColumnBreaker,
         "ColumnBoosterPopup(Clone)", &Booster::columnAmount},
        {&Configure::rowBreakerCost1, &Configure::rowBreakerCost2, &GameData::SaveRowBreaker,
         "RowBoosterPopup(Clone)", &Booster::rowAmount},
        {&Configure::rainbowBreakerCost1, &Configure::rainbowBreakerCost2, &GameData::SaveRainbowBreaker,
         "RainbowBoosterPopup(Clone)", &Booster::rainbowAmount},
        {&Configure::ovenBreakerCost1, &Configure::ovenBreakerCost2, &GameData::SaveOvenBreaker,
         "OvenBoosterPopup(Clone)", &Booster::ovenAmount},
        {&Configure::beginFiveMovesCost1, &Configure::beginFiveMovesCost2, &GameData::SaveBeginFiveMoves,
         "BeginBooster1Popup(Clone)", nullptr},
        {&Configure::beginRainbowCost1, &Configure::beginRainbowCost2, &GameData::SaveBeginRainbow,
         "BeginBooster2Popup(Clone)", nullptr},
        {&Configure::beginBombBreakerCost1, &Configure::beginBombBreakerCost2,
         &GameData::SaveBeginBombBreaker, "BeginBooster3Popup(Clone)", nullptr},
    }};
    return kinds;
}

// The kind's entry, or null for NONE and anything outside 1 to 8.
const BoosterKind* KindOf(BOOSTER_TYPE booster) {
    // Value 8 becomes index 7, the last entry; 9 becomes 8 and is refused.
    const int index = static_cast<int>(booster) - 1;
    if (index < 0 || index >= static_cast<int>(Kinds().size()))
        return nullptr;
    return &Kinds()[index];
}

// Relies on the in-play kinds being consecutive in the enum, as the first five rows of Kinds are.
bool PlaysOnTheBoard(BOOSTER_TYPE booster) {
    return booster >= BOOSTER_TYPE::SINGLE_BREAKER && booster <= BOOSTER_TYPE::OVEN_BREAKER;
}

Board* PlayBoard() {
    // Null on a screen without a board, which callers take as nothing to release.
    SceneObject* object = Engine::Get().scene.Find("Board");
    return object ? object->GetComponent<Board>() : nullptr;
}

// Closes the open popup of that name; false when none is open.
bool CloseOpenPopup(const std::string& name) {
    SceneObject* object = Engine::Get().scene.Find(name);
    Popup* popup = object ? object->GetComponent<Popup>() : nullptr;
    if (!popup)
        return false;
    popup->Close();
    return true;
}

// Any slot other than 1 or 2 gives the bomb stock, so callers must rule out slot 0 first.
int GameData::*StockOfSlot(int slot) {
    return slot == 1   ? &GameData::beginFiveMoves
           : slot == 2 ? &GameData::beginRainbow
                       : &GameData::beginBombBreaker;
}

void SetText(const Ref<TextLabel>& label, int value) {
    if (TextLabel* text = label.Get())
        text->text = std::to_string(value);
}
} // namespace

const std::string& BoosterPopupTemplate(BOOSTER_TYPE booster) {
    // The function returns a reference, so the empty result has to be a static that outlives the
    // call.
    static const std::string none;
    switch (booster) {
    case BOOSTER_TYPE::SINGLE_BREAKER:
        return booster_popups::SINGLE;
    case BOOSTER_TYPE::COLUMN_BREAKER:
        return booster_popups::COLUMN;
    case BOOSTER_TYPE::ROW_BREAKER:
        return booster_popups::ROW;
    case BOOSTER_TYPE::RAINBOW_BREAKER:
        return booster_popups::RAINBOW;
    case BOOSTER_TYPE::OVEN_BREAKER:
        return booster_popups::OVEN;
    default:
        return none;
    }
}

const std::string& BoosterPopupName(BOOSTER_TYPE booster) {
    static const std::string none;
    const BoosterKind* kind = KindOf(booster);
    return kind ? kind->popupName : none;
}

void UIBoosterPopup::Start() {
    const BoosterKind* kind = KindOf(booster);
    const Configure* configure = Configure::instance.Get();
    // Without a kind or a Configure the labels keep the text they were laid out with.
    if (!kind || !configure)
        return;
    SetText(cost1, configure->*kind->price1);
    SetText(cost2, configure->*kind->price2);
}

void UIBoosterPopup::BuyButtonClick(int package) {
    if (clicking)
        return;
    // The guard goes up before the checks below, so a tap that only opens the shop also blocks the
    // next ones for a second. After a purchase that closes the popup, the popup is destroyed after
    // half a second, before the guard would lift.
    clicking = true;
    Engine::Get().routines.Start(this, ResetButtonClick(), "ResetButtonClick");

    const BoosterKind* kind = KindOf(booster);
    const Configure* configure = Configure::instance.Get();
    GameData* data = GameData::instance.Get();
    // Everything a purchase needs is checked before coins are touched, so a refused tap costs
    // nothing.
    if (!kind || !configure || !data || (package != 1 && package != 2))
        return;
    const int price = configure->*(package == 1 ? kind->price1 : kind->price2);
    const int amount = package == 1 ? configure->package1Amount : configure->package2Amount;
    // Coins equal to the price are enough: 100 coins buy a package of 100 and leave 0.
    if (data->playerCoin < price) {
        if (PopupOpener* shop = shopPopup.Get())
            shop->OpenPopup();
        return;
    }
    data->SavePlayerCoin(data->playerCoin - price);
    if (AudioManager* audio = AudioManager::instance.Get())
        audio->CoinPayAudio();
    // The popup is offered only when the stock is below 1, so the package becomes the stock.
    (data->*kind->saveStock)(amount);
    // The kind, not the current screen, decides which side finishes the purchase.
    if (PlaysOnTheBoard(booster))
        FinishPlayPurchase(amount);
    else
        FinishMapPurchase();
}

void UIBoosterPopup::FinishPlayPurchase(int amount) {
    if (Booster* bar = Booster::instance.Get()) {
        SetText(bar->*KindOf(booster)->barAmount, amount);
        bar->ActiveBooster(booster);
    }
    // The board accepts swaps again only if a purchase popup was found and told to close.
    if (CloseOpenPopup(BoosterPopupName(booster)))
        if (Board* board = PlayBoard())
            board->state = GAME_STATE::WAITING_USER_SWAP;
}

void UIBoosterPopup::FinishMapPurchase() {
    // Slots count from 1 while the array counts from 0, and 0 here means the kind has no slot in
    // the level popup.
    const int slot = UILevelPopup::SlotOf(booster);
    if (SceneObject* open = Engine::Get().scene.Find("LevelPopup(Clone)"))
        if (UILevelPopup* levelPopup = open->GetComponent<UILevelPopup>(); levelPopup && slot != 0) {
            StartBoosterSlot& s = levelPopup->slots[slot - 1];
            const GameData* data = GameData::instance.Get();
            // BuyButtonClick has already saved the new stock, so this reads the amount just
            // bought.
            const int amount = data ? data->*StockOfSlot(slot) : 0;
            SetText(s.number, amount);
            if (SceneObject* add = s.add.Get())
                add->SetActive(false);
            // The booster just bought is chosen for the level at once.
            levelPopup->BeginBoosterClick(slot);
        }
    // Closing and the coin label do not depend on the level popup: both are done even when it is
    // not open.
    CloseOpenPopup(BoosterPopupName(booster));
    if (MapScene* map = MapScene::Find())
        map->UpdateCoinAmountLabel();
}

void UIBoosterPopup::CloseButtonClick() {
    ButtonClickAudio();
    // This only releases the board; closing is a second listener on the close button. On the map
    // there is no board and only the click is heard.
    if (Board* board = PlayBoard())
        board->state = GAME_STATE::WAITING_USER_SWAP;
}

void UIBoosterPopup::ButtonClickAudio() {
    PlayButtonClick();
}

Routine UIBoosterPopup::ResetButtonClick() {
    co_await WaitSeconds{TAP_GUARD_SECONDS};
    clicking = false;
}

} // namespace sprinkles
