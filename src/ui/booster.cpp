/*
 * Runs the bar of in-play boosters: which ones a level shows, how a tap arms or disarms one, and
 * how its use lowers the stock. The click handlers lead to BoosterClick, which opens the purchase
 * popup, cancels, or arms. The armed kind is kept on the board, where BoosterComplete finds it,
 * disarms it and takes one from the stock. BAR_ORDER supplies the index for the per-booster
 * arrays, so they must all list the boosters in that order.
 */
#include "ui/booster.hpp"

#include "audio/audio_manager.hpp"
#include "board/board.hpp"
#include "core/configure.hpp"
#include "level/level_loader.hpp"
#include "platform/components.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "progress/game_data.hpp"
#include "ui/animated_button.hpp"
#include "ui/help.hpp"
#include "ui/popup_opener.hpp"

#include <string>

namespace sprinkles {

namespace {
// The bar's order of the five in-play boosters, left to right.
constexpr BOOSTER_TYPE BAR_ORDER[] = {BOOSTER_TYPE::SINGLE_BREAKER, BOOSTER_TYPE::ROW_BREAKER,
                                      BOOSTER_TYPE::COLUMN_BREAKER, BOOSTER_TYPE::RAINBOW_BREAKER,
                                      BOOSTER_TYPE::OVEN_BREAKER};
// A locked button is drawn this much darker.
const Color LOCKED_TINT{0.6f, 0.6f, 0.6f, 1};

// Without a level loader the level is 0, which is below the first booster's level 7, so Start
// shows none of the buttons.
int CurrentLevel() {
    return LevelLoader::instance ? LevelLoader::instance->level : 0;
}

// Gives -1 for a kind that is not on the bar, which the lookups below turn into null.
int BarIndex(BOOSTER_TYPE check) {
    for (int k = 0; k < 5; ++k)
        if (BAR_ORDER[k] == check)
            return k;
    return -1;
}

// The second tutorial step a booster's button shows on its tutorial level: template and name.
struct TutorialStep {
    std::string templatePath;
    std::string name;
};

// The names repeat the levels given by ShownFromLevel, so a change there has to be matched here.
TutorialStep SecondStep(BOOSTER_TYPE check) {
    switch (check) {
    case BOOSTER_TYPE::SINGLE_BREAKER:
        return {Configure::Level7Step2(), "Level 7 Step 2"};
    case BOOSTER_TYPE::ROW_BREAKER:
        return {Configure::Level12Step2(), "Level 12 Step 2"};
    case BOOSTER_TYPE::COLUMN_BREAKER:
        return {Configure::Level15Step2(), "Level 15 Step 2"};
    case BOOSTER_TYPE::RAINBOW_BREAKER:
        return {Configure::Level18Step2(), "Level 18 Step 2"};
    case BOOSTER_TYPE::OVEN_BREAKER:
        return {Configure::Level25Step2(), "Level 25 Step 2"};
    default:
        return {};
    }
}
} // namespace

// The first bar to wake becomes the shared instance; a later one destroys its own object.
void Booster::Awake() {
    if (!instance)
        instance = this;
    else if (instance.Get() != this)
        Engine::Get().scene.Destroy(&Object());
}

// Only the registered bar clears the reference, so destroying a rejected duplicate leaves the live
// one in place.
void Booster::OnDestroy() {
    if (instance.Get() == this)
        instance.Reset();
}

void Booster::Start() {
    const int level = CurrentLevel();
    for (BOOSTER_TYPE kind : BAR_ORDER) {
        // At level 15 the single, row and column buttons are shown (from 7, 12 and 15), while the
        // rainbow and oven ones (18 and 25) show their locked slots.
        const bool shown = level >= ShownFromLevel(kind);
        if (SceneObject* button = Button(kind))
            button->SetActive(shown);
        // The index cannot be -1 here, because the kinds come from BAR_ORDER itself.
        if (SceneObject* locked = lockedSlots[static_cast<std::size_t>(BarIndex(kind))].Get())
            locked->SetActive(!shown);
        if (SceneObject* marker = Marker(kind))
            marker->SetActive(false);
        if (TextLabel* amount = Amount(kind))
            amount->text = std::to_string(Stock(kind));
    }
    // On a booster's tutorial level the overlay is drawn in the bar's order: over the buttons
    // before the taught one, under the taught one.
    for (BOOSTER_TYPE kind : BAR_ORDER) {
        // Needs the exact level, unlike the test for showing a button: the overlay is moved at
        // level 12 but not at 13.
        if (level != ShownFromLevel(kind))
            continue;
        // Falls back to a search by name that includes inactive objects, for when no Help instance
        // is set.
        SceneObject* tutorial =
            Help::instance ? &Help::instance->Object() : Engine::Get().scene.FindIncludingInactive("Help");
        if (tutorial) {
            tutorial->SetParent(&Object(), true);
            tutorial->SetSiblingIndex(BarIndex(kind));
        }
    }
}

void Booster::SingleBoosterClick() {
    BoosterClick(BOOSTER_TYPE::SINGLE_BREAKER);
}
void Booster::RowBoosterClick() {
    BoosterClick(BOOSTER_TYPE::ROW_BREAKER);
}
void Booster::ColumnBoosterClick() {
    BoosterClick(BOOSTER_TYPE::COLUMN_BREAKER);
}
void Booster::RainbowBoosterClick() {
    BoosterClick(BOOSTER_TYPE::RAINBOW_BREAKER);
}
void Booster::OvenBoosterClick() {
    BoosterClick(BOOSTER_TYPE::OVEN_BREAKER);
}

void Booster::BoosterClick(BOOSTER_TYPE check) {
    Board* owner = board.Get();
    // Taps count only while the board waits for a swap and swapping is not locked. The test comes
    // before the sound and the other effects, so an ignored tap does nothing at all.
    if (!owner || owner->state != GAME_STATE::WAITING_USER_SWAP || owner->lockSwap)
        return;
    if (AudioManager* audio = AudioManager::instance.Get())
        audio->PlaySingleSound(audio->buttonClick);
    // The matches after an oven exchange score nothing until the first cascade.
    owner->dropTime = check == BOOSTER_TYPE::OVEN_BREAKER ? 0 : 1;
    ShowTutorialStep(check);
    // The stock is tested first, so an empty booster leads to its popup. While one is armed the
    // other buttons are not interactable, so the tap that cancels normally comes from the armed
    // button.
    if (Stock(check) <= 0)
        ShowPopup(check);
    else if (owner->booster != BOOSTER_TYPE::NONE)
        CancelBooster(check);
    else
        ActiveBooster(check);
}

void Booster::ShowTutorialStep(BOOSTER_TYPE check) {
    Help* help = Help::instance.Get();
    if (!help || CurrentLevel() != ShownFromLevel(check))
        return;
    // The overlay is hidden whatever step it is on, but only step 1 is followed by step 2.
    help->Hide();
    if (help->step != 1)
        return;
    const TutorialStep next = SecondStep(check);
    help->CreateStep(next.templatePath, next.name, 2);
}

void Booster::ShowPopup(BOOSTER_TYPE check) {
    Board* owner = board.Get();
    PopupOpener* opener = Opener(check);
    // Without its popup the board is not held: the player can go on playing.
    if (!owner || !opener || !Engine::Get().scene.HasTemplate(opener->popupTemplate)) {
        Log("Booster purchase popup " + (opener ? opener->popupTemplate : std::to_string(check)) +
            " is not available");
        return;
    }
    // With this state set, BoosterClick ignores further taps, since the board no longer waits for
    // a swap.
    owner->state = GAME_STATE::OPENING_POPUP;
    opener->OpenPopup();
}

// Locks all the other buttons, so that one booster at most is armed from the bar. The armed button
// stays usable, because a second tap on it cancels.
void Booster::ActiveBooster(BOOSTER_TYPE check) {
    if (Board* owner = board.Get())
        owner->booster = check;
    if (SceneObject* marker = Marker(check))
        marker->SetActive(true);
    for (BOOSTER_TYPE other : BAR_ORDER)
        if (other != check)
            SetInteractable(other, false);
}

// Expects the armed kind: the marker hidden is that of the kind passed in, and the buttons
// unlocked are the other four. The stock is not touched, so cancelling costs nothing.
void Booster::CancelBooster(BOOSTER_TYPE check) {
    if (Board* owner = board.Get()) {
        owner->booster = BOOSTER_TYPE::NONE;
        // An oven disarmed after its first tap lets the chosen piece go.
        if (check == BOOSTER_TYPE::OVEN_BREAKER)
            owner->ClearOvenTouchItem();
    }
    if (SceneObject* marker = Marker(check))
        marker->SetActive(false);
    for (BOOSTER_TYPE other : BAR_ORDER)
        if (other != check)
            SetInteractable(other, true);
}

void Booster::BoosterComplete() {
    Board* owner = board.Get();
    if (!owner || owner->booster == BOOSTER_TYPE::NONE)
        return;
    // Copied first because CancelBooster resets the board's booster to NONE, after which the kind
    // to charge would be lost.
    const BOOSTER_TYPE used = owner->booster;
    CancelBooster(used);
    // A stock of 3 is saved and shown as 2. At 0 nothing is written, so the stock cannot go
    // negative.
    if (const int stock = Stock(used); stock > 0) {
        SaveStock(used, stock - 1);
        if (TextLabel* amount = Amount(used))
            amount->text = std::to_string(stock - 1);
    }
}

// The same number decides when a button first appears and on which level its tutorial runs, so
// changing one moves both.
int Booster::ShownFromLevel(BOOSTER_TYPE check) {
    switch (check) {
    case BOOSTER_TYPE::SINGLE_BREAKER:
        return 7;
    case BOOSTER_TYPE::ROW_BREAKER:
        return 12;
    case BOOSTER_TYPE::COLUMN_BREAKER:
        return 15;
    case BOOSTER_TYPE::RAINBOW_BREAKER:
        return 18;
    case BOOSTER_TYPE::OVEN_BREAKER:
        return 25;
    default:
        return 0;
    }
}

// Without game data the stock reads as 0, which sends a tap to the purchase popup instead of
// arming.
int Booster::Stock(BOOSTER_TYPE check) {
    const GameData* data = GameData::instance.Get();
    return data ? data->GetBoosterStock(check) : 0;
}

void Booster::SaveStock(BOOSTER_TYPE check, int number) {
    if (GameData* data = GameData::instance.Get())
        data->SaveBoosterStock(check, number);
}

SceneObject* Booster::Button(BOOSTER_TYPE check) const {
    // Must follow BAR_ORDER, because BarIndex picks the entry; a swapped pair would make one
    // booster act on another's button.
    const Ref<SceneObject>* buttons[] = {&singleBooster, &rowBooster, &columnBooster, &rainbowBooster,
                                         &ovenBooster};
    const int k = BarIndex(check);
    return k < 0 ? nullptr : buttons[k]->Get();
}

SceneObject* Booster::Marker(BOOSTER_TYPE check) const {
    const Ref<SceneObject>* markers[] = {&singleActive, &rowActive, &columnActive, &rainbowActive,
                                         &ovenActive};
    const int k = BarIndex(check);
    return k < 0 ? nullptr : markers[k]->Get();
}

TextLabel* Booster::Amount(BOOSTER_TYPE check) const {
    const Ref<TextLabel>* labels[] = {&singleAmount, &rowAmount, &columnAmount, &rainbowAmount, &ovenAmount};
    const int k = BarIndex(check);
    return k < 0 ? nullptr : labels[k]->Get();
}

PopupOpener* Booster::Opener(BOOSTER_TYPE check) const {
    const Ref<PopupOpener>* openers[] = {&singleBoosterPopup, &rowBoosterPopup, &columnBoosterPopup,
                                         &rainbowBoosterPopup, &ovenBoosterPopup};
    const int k = BarIndex(check);
    return k < 0 ? nullptr : openers[k]->Get();
}

void Booster::SetInteractable(BOOSTER_TYPE check, bool interactable) {
    // The armed marker carries the button on its parent.
    SceneObject* marker = Marker(check);
    // Uses the marker's parent where there is a marker, and the button reference otherwise.
    SceneObject* button = marker ? marker->Parent() : Button(check);
    if (!button)
        return;
    if (auto* behaviour = button->GetComponent<AnimatedButton>())
        behaviour->interactable = interactable;
    // The marker's own image keeps its colour. Unlocking sets the default colour instead of
    // restoring a remembered one, so any other tint on these images is lost.
    for (UIImage* image : button->GetComponentsInChildren<UIImage>(true))
        if (&image->Object() != marker)
            image->color = interactable ? Color{} : LOCKED_TINT;
}

} // namespace sprinkles
