/*
 * Sets up and runs the popup the map shows for one level. Start reads the level number from
 * LevelLoader, fills the labels from GameData, and hands each of the three start boosters to
 * SetUpSlot, which decides whether the slot is locked, empty or in stock. Taps then go through
 * BeginBoosterClick, which flips a flag in Configure or opens a purchase popup. Those flags are
 * the popup's output: they live in Configure, not here, and are cleared again by the next Start.
 * PlayButtonClick takes the life and starts the fade.
 */
#include "ui/ui_level_popup.hpp"

#include "core/configure.hpp"
#include "core/screen_names.hpp"
#include "level/level_loader.hpp"
#include "platform/components.hpp"
#include "platform/engine.hpp"
#include "progress/game_data.hpp"
#include "progress/life.hpp"
#include "ui/help.hpp"
#include "ui/map_scene.hpp"
#include "ui/popup_opener.hpp"
#include "ui/scene_transition.hpp"
#include "ui/text_lines.hpp"
#include "ui/transition.hpp"
#include "ui/ui_widgets.hpp"

namespace sprinkles {

namespace {
// Where each slot's stock, unlock level and chosen flag live.
struct SlotData {
    // Pointers to members, so one piece of slot code can read three different fields of the shared
    // GameData and Configure objects, as in configure->*data.chosen.
    int GameData::*stock;
    int Configure::*unlockLevel;
    bool Configure::*chosen;
    BOOSTER_TYPE booster;
};

// Index 0 holds slot 1, so callers subtract one from a slot number. The order must match the slots
// array, which is indexed the same way.
const SlotData SLOT_DATA[3] = {
    {&GameData::beginFiveMoves, &Configure::beginFiveMovesLevel, &Configure::beginFiveMoves,
     BOOSTER_TYPE::BEGIN_FIVE_MOVES},
    {&GameData::beginRainbow, &Configure::beginRainbowLevel, &Configure::beginRainbow,
     BOOSTER_TYPE::BEGIN_RAINBOW_BREAKER},
    {&GameData::beginBombBreaker, &Configure::beginBombBreakerLevel, &Configure::beginBombBreaker,
     BOOSTER_TYPE::BEGIN_BOMB_BREAKER},
};

// Levels whose map tutorial shows a start booster; a tap on a slot closes that step.
constexpr int START_BOOSTER_TUTORIAL_LEVELS[] = {10, 20, 23};

const std::string NOT_READY_TEXT = "This level is not ready yet.";

// Without a loader the level is 0, so the code below can run without a null check of its own.
int ChosenLevel() {
    return LevelLoader::instance ? LevelLoader::instance->level : 0;
}

void SetActive(const Ref<SceneObject>& object, bool active) {
    if (SceneObject* o = object.Get())
        o->SetActive(active);
}

void SetText(const Ref<TextLabel>& label, const std::string& text) {
    if (TextLabel* l = label.Get())
        l->text = text;
}

void SetShown(const Ref<UIImage>& image, bool shown) {
    if (UIImage* i = image.Get())
        i->Object().SetActive(shown);
}

// A target text too wide for the panel is broken at the space nearest its middle.
std::string FitToTwoLines(const std::string& text) {
    const auto [first, second] = SplitInTwoLines(text, 34);
    return second.empty() ? first : first + "\n" + second;
}

// Guards the slot - 1 indexing: 1 to 3 pass, while 0 and 4 would reach outside the three-entry
// arrays.
bool ValidSlot(int slot) {
    return slot >= 1 && slot <= 3;
}
} // namespace

BOOSTER_TYPE UILevelPopup::SlotBooster(int slot) {
    return ValidSlot(slot) ? SLOT_DATA[slot - 1].booster : BOOSTER_TYPE::NONE;
}

// The inverse of SlotBooster for the three start boosters. BOOSTER_TYPE::NONE is not in the table,
// so it gives 0, which ValidSlot rejects.
int UILevelPopup::SlotOf(BOOSTER_TYPE booster) {
    for (int slot = 1; slot <= 3; ++slot)
        if (SLOT_DATA[slot - 1].booster == booster)
            return slot;
    return 0;
}

// Every choice is cleared before the slots are drawn, because SetUpSlot hides all ticks and a flag
// left set would then be a choice the player cannot see.
void UILevelPopup::Start() {
    const int level = ChosenLevel();
    SetText(levelText, "Level " + std::to_string(level));
    Configure* configure = Configure::instance.Get();
    if (configure)
        configure->beginFiveMoves = configure->beginRainbow = configure->beginBombBreaker = false;
    const GameData* data = GameData::instance.Get();
    const int stars = data ? data->GetLevelStar(level) : 0;
    // The stars are cumulative: a result of 2 shows star1 and star2. A value outside 1 to 3 shows
    // none.
    SetShown(star1, stars >= 1 && stars <= 3);
    SetShown(star2, stars == 2 || stars == 3);
    SetShown(star3, stars == 3);
    const int best = data ? data->GetLevelScore(level) : 0;
    SetText(bestScoreText, best > 0 ? "Best score: " + std::to_string(best) : "");

    // With no map scene there is nothing to wait for, so the level counts as ready. With one,
    // chosenLevelLoaded decides whether play is offered.
    const MapScene* map = MapScene::Find();
    const bool ready = !map || map->chosenLevelLoaded;
    SetText(targetText, ready && LevelLoader::instance ? FitToTwoLines(LevelLoader::instance->targetText)
                                                       : NOT_READY_TEXT);
    // A long text of four targets is drawn smaller rather than out over the panel's sides.
    if (TextLabel* label = targetText.Get())
        label->fontSize = FitFontSize(label->text, TARGET_FONT_SIZE, TARGET_LINE_LENGTH);
    SetActive(playButton, ready);
    for (int slot = 1; slot <= 3; ++slot)
        SetUpSlot(slot, level);
    if (!configure || !configure->FBLeaderboard)
        SetActive(FBLeaderboard, false);
}

// Puts one slot in its locked or usable look. The caller must pass a slot from 1 to 3, as the
// index is not checked here, and avaialbe must be set here before BeginBoosterClick accepts a tap.
void UILevelPopup::SetUpSlot(int slot, int level) {
    StartBoosterSlot& s = slots[slot - 1];
    const SlotData& data = SLOT_DATA[slot - 1];
    const Configure* configure = Configure::instance.Get();
    const GameData* progress = GameData::instance.Get();
    const int unlock = configure ? configure->*data.unlockLevel : 0;
    const int stock = progress ? progress->*data.stock : 0;
    // The unlock level itself counts as unlocked: with an unlock level of 10, level 9 is locked
    // and level 10 is open.
    s.avaialbe = level >= unlock;
    SetActive(s.tick, false);
    if (s.avaialbe) {
        SetText(s.number, stock >= 1 ? std::to_string(stock) : "0");
        SetActive(s.add, stock < 1);
        SetActive(s.locked, false);
        return;
    }
    SetText(s.number, "0");
    // Hiding the label's parent takes away the whole count badge, not just its digits.
    if (TextLabel* number = s.number.Get(); number && number->Object().Parent())
        number->Object().Parent()->SetActive(false);
    SetActive(s.add, false);
    SetActive(s.booster, false);
    SetActive(s.locked, true);
    SetText(s.lockedText, "Require\nLevel " + std::to_string(unlock));
}

// Choosing a booster only flips its flag, and the stock is not reduced here. A second tap
// therefore undoes the first.
void UILevelPopup::BeginBoosterClick(int booster) {
    if (!ValidSlot(booster))
        return;
    StartBoosterSlot& s = slots[booster - 1];
    if (!s.avaialbe)
        return;
    const int level = ChosenLevel();
    // This runs before the stock check, so the tutorial step closes even when the tap ends in the
    // purchase popup.
    for (int tutorialLevel : START_BOOSTER_TUTORIAL_LEVELS)
        if (Help* help = Help::instance.Get(); help && level == tutorialLevel && help->step == 1)
            help->SelfDisactive();
    ButtonClickAudio();
    const SlotData& data = SLOT_DATA[booster - 1];
    const GameData* progress = GameData::instance.Get();
    if (!progress || progress->*data.stock < 1) {
        if (PopupOpener* purchase = s.beginBoosterPopup.Get())
            purchase->OpenPopup();
        return;
    }
    Configure* configure = Configure::instance.Get();
    if (!configure)
        return;
    // A reference, so the toggle below writes straight into Configure.
    bool& chosen = configure->*data.chosen;
    chosen = !chosen;
    SetActive(s.tick, chosen);
    // Number and tick take turns: the count is hidden while the booster is chosen and returns when
    // it is unchosen.
    if (TextLabel* number = s.number.Get())
        number->Object().SetActive(!chosen);
}

void UILevelPopup::PlayButtonClick() {
    ButtonClickAudio();
    if (starting)
        return;
    const Configure* configure = Configure::instance.Get();
    // A missing Configure is treated like having no lives. This path leaves starting false, so
    // play can be pressed again once lives are back.
    if (!configure || configure->life <= 0) {
        if (MapScene* map = MapScene::Find())
            map->LifeButtonClick();
        return;
    }
    // Set before the life is taken and not reset in this class, so one popup spends at most one
    // life.
    starting = true;
    if (SceneObject* bar = Engine::Get().scene.Find("LifeBar"))
        if (Life* life = bar->GetComponent<Life>())
            life->ReduceLife();
    if (const SceneTransition* fade = transition.Get())
        Transition::LoadLevel(fade->scene, fade->duration, fade->color);
}

void UILevelPopup::ButtonClickAudio() {
    // The free function: the member of the same name is the play button.
    sprinkles::PlayButtonClick();
}

} // namespace sprinkles
