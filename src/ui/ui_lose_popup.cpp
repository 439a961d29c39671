/*
 * Runs the popup shown after a lost level, with its ways on: buy moves, skip, replay or leave.
 * Start decides which paid offers make sense for the board and the level and hides the others.
 * Both paid buttons go through Pay, which either takes the coins and sets paid or opens the shop
 * and changes nothing. The ways back to the map share FadeToMap, and they tell the map which level
 * popup to open through Configure::autoPopup, which has to be set before the fade starts.
 */
#include "ui/ui_lose_popup.hpp"

#include "audio/audio_manager.hpp"
#include "board/board.hpp"
#include "core/configure.hpp"
#include "level/level_loader.hpp"
#include "platform/components.hpp"
#include "platform/engine.hpp"
#include "progress/game_data.hpp"
#include "ui/play_hud.hpp"
#include "ui/popup.hpp"
#include "ui/popup_opener.hpp"
#include "ui/scene_transition.hpp"
#include "ui/transition.hpp"
#include "ui/ui_top.hpp"
#include "ui/ui_widgets.hpp"

#include <algorithm>
#include <string>

namespace sprinkles {

namespace {
// The count the board is set to, not an amount added to what is left.
constexpr int KEEP_PLAYING_MOVES = 5;

// No game data counts as no coins, so any price above zero is then refused by Pay.
int Coins() {
    return GameData::instance ? GameData::instance->playerCoin : 0;
}

Board* PlayBoard() {
    SceneObject* object = Engine::Get().scene.Find("Board");
    return object ? object->GetComponent<Board>() : nullptr;
}

int CurrentLevel() {
    return LevelLoader::instance ? LevelLoader::instance->level : 0;
}

// Leaves a level number in Configure, which is where the choice is kept while the screens change.
void SetAutoPopup(int level) {
    if (Configure* configure = Configure::instance.Get())
        configure->autoPopup = level;
}
} // namespace

// The dead-board check and the skip check are independent and can both apply. The note is then
// shifted down together with the hidden keep row.
void UILosePopup::Start() {
    const Configure* configure = Configure::instance.Get();
    if (TextLabel* label = coinText.Get())
        label->text = std::to_string(Coins());
    if (TextLabel* label = keepCost.Get())
        label->text = std::to_string(configure ? configure->keepPlayingCost : 0);
    if (TextLabel* label = skipCost.Get())
        label->text = std::to_string(configure ? configure->skipLevelCost : 0);
    // On a board where no move can be made at all, more moves would take the coins for nothing.
    if (const Board* board = PlayBoard(); board && board->deadBoard) {
        Hide({"Keep Button", "Keep Cost Coin", "Keep Cost"});
        // The player did nothing wrong: the life that starting the level took comes back.
        if (Configure* settings = Configure::instance.Get())
            settings->life = std::min(settings->life + 1, settings->maxLife);
        if (TextLabel* note = deadBoardNote.Get())
            note->text = DEAD_BOARD_NOTE;
    }
    // A skip that opens nothing would take the coins for nothing.
    if (!CanSkip()) {
        Hide({"Skip Button", "Skip Cost Coin", "Skip Cost"});
        // The keep offer comes down to the middle of the room the skip row leaves, rather than
        // leaving a gap of bare cream above the round buttons.
        for (const char* part : {"Keep Button", "Keep Cost Coin", "Keep Cost", "Dead Board Note"})
            if (SceneObject* object = Object().FindChild(part))
                object->localPosition.y -= KEEP_SHIFT_WITHOUT_SKIP;
    }
}

// A name that is not found is passed over, so a layout may lack some of these parts.
void UILosePopup::Hide(std::initializer_list<const char*> parts) {
    for (const char* part : parts)
        if (SceneObject* object = Object().FindChild(part))
            object->SetActive(false);
}

// Both Start and SkipButtonClick ask this, so the offer and the purchase follow one rule. With
// openedLevel 12 and maxLevel 100, level 12 can be skipped, but a replayed level 7 cannot, since
// level 8 is already open.
bool UILosePopup::CanSkip() {
    const GameData* data = GameData::instance.Get();
    const Configure* configure = Configure::instance.Get();
    const int level = CurrentLevel();
    return data && configure && PlayBoard() && level == data->openedLevel && level < configure->maxLevel;
}

// Callers must stop when this returns false. In that case paid stays false, so the player can buy
// coins in the shop and press the same button again.
bool UILosePopup::Pay(int price) {
    // Having exactly the price is enough: 50 coins pay a price of 50 and leave 0.
    if (Coins() < price) {
        if (PopupOpener* shop = shopPopup.Get())
            shop->OpenPopup();
        return false;
    }
    if (AudioManager* audio = AudioManager::instance.Get())
        audio->CoinPayAudio();
    if (GameData* data = GameData::instance.Get())
        data->SavePlayerCoin(data->playerCoin - price);
    paid = true;
    return true;
}

// The dead-board test repeats what Start did by hiding the button, so no coins are taken there
// even if this is called another way.
void UILosePopup::KeepButtonClick() {
    PlayButtonClick();
    const Board* board = PlayBoard();
    if (paid || (board && board->deadBoard))
        return;
    const Configure* configure = Configure::instance.Get();
    if (!Pay(configure ? configure->keepPlayingCost : 0))
        return;
    if (Board* board = PlayBoard()) {
        // The board is made playable in order: moves first, then the counter beside them, then the
        // waiting state, and the hint last, once the board is waiting for a swap again.
        board->moveLeft = KEEP_PLAYING_MOVES;
        if (const PlayHud* hud = PlayHud::Of(*board); hud && hud->uiTop)
            hud->uiTop->Set5Moves();
        board->checkHintCall = 0;
        board->state = GAME_STATE::WAITING_USER_SWAP;
        board->Hint();
    }
    // The popup is found by its scene name, so renaming that object would leave it open after the
    // payment.
    if (SceneObject* popup = Engine::Get().scene.Find("LosePopup(Clone)"))
        if (Popup* behaviour = popup->GetComponent<Popup>())
            behaviour->Close();
}

// CanSkip is asked before Pay, so coins are not taken for a skip that opens nothing.
void UILosePopup::SkipButtonClick() {
    PlayButtonClick();
    if (paid || !CanSkip())
        return;
    const Configure* configure = Configure::instance.Get();
    if (!Pay(configure ? configure->skipLevelCost : 0))
        return;
    if (Board* board = PlayBoard())
        board->SaveLevelInfo();
    // CanSkip has ensured that the level is below maxLevel, so the next number is still a valid
    // level.
    SetAutoPopup(CurrentLevel() + 1);
    FadeToMap();
}

void UILosePopup::ReplayButtonClick() {
    PlayButtonClick();
    SetAutoPopup(CurrentLevel());
    FadeToMap();
}

// Unlike replay and skip, this leaves autoPopup untouched.
void UILosePopup::ExitButtonClick() {
    PlayButtonClick();
    FadeToMap();
}

void UILosePopup::FadeToMap() {
    if (const SceneTransition* transition = toMap.Get())
        Transition::LoadLevel(transition->scene, transition->duration, transition->color);
}

} // namespace sprinkles
