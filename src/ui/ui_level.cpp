/*
 * Sets up a level button on the map from the saved progress and answers its tap. SetUp compares
 * the button's number with the highest opened level and so picks status, background, lock and
 * stars, and it moves the marker figure to the current level. LevelClick relies on that status: a
 * locked level stops after the sound, while others pass their number to the map, open the level
 * popup and start the delayed help.
 */
#include "ui/ui_level.hpp"

#include "core/configure.hpp"
#include "platform/components.hpp"
#include "platform/engine.hpp"
#include "progress/game_data.hpp"
#include "ui/animated_button.hpp"
#include "ui/help.hpp"
#include "ui/map_scene.hpp"
#include "ui/popup_opener.hpp"
#include "ui/ui_widgets.hpp"

namespace sprinkles {

namespace {
constexpr float PERSON_HEIGHT = 100;
constexpr float PERSON_BOB = 20;

void SetSprite(const Ref<UIImage>& image, const SpriteRef& sprite) {
    // An unset sprite leaves the image's present picture in place.
    if (UIImage* i = image.Get(); i && sprite)
        i->sprite = sprite;
}

void SetShown(const Ref<UIImage>& image, bool shown) {
    if (UIImage* i = image.Get())
        i->Object().SetActive(shown);
}
} // namespace

void UILevel::SetUp() {
    // A second run would move the figure again and start another bobbing tween on it.
    if (setUp)
        return;
    setUp = true;
    // Without saved data only level 1 is open and no stars are earned.
    const int opened = GameData::instance ? GameData::instance->openedLevel : 1;
    const Configure* configure = Configure::instance.Get();
    const int maxLevel = configure ? configure->maxLevel : 100;
    // The number comes from the sibling order, so level 1 needs one object ahead of it under the
    // same parent, and inserting or reordering siblings renumbers the buttons.
    level = Object().SiblingIndex();
    if (TextLabel* label = number.Get())
        label->text = std::to_string(level);
    const int stars = GameData::instance ? GameData::instance->GetLevelStar(level) : 0;
    if (SceneObject* lock = lockIcon.Get())
        lock->SetActive(level > opened);
    if (level == opened) {
        status = MAP_LEVEL_STATUS::CURRENT;
        SetSprite(background, currentBackgroundSprite);
        // The current level gets its stars only when it is also the last one, where no later level
        // can take over as current.
        if (level == maxLevel)
            ShowStars(stars);
        TakePerson();
    } else if (level < opened) {
        status = MAP_LEVEL_STATUS::OPENED;
        SetSprite(background, openedBackgroundSprite);
        ShowStars(stars);
    } else {
        status = MAP_LEVEL_STATUS::LOCKED;
        SetSprite(background, lockedBackgroundSprite);
        // No press animation; the click stays so that a tap still sounds (and LevelClick stops there).
        if (SceneObject* pressable = button.Get())
            if (auto* animator = pressable->GetComponent<Animator>())
                animator->enabled = false;
        SetShown(star1, false);
        SetShown(star2, false);
        SetShown(star3, false);
    }
}

void UILevel::ShowStars(int stars) {
    // Outside 1 to 3 the star images stay as they are. With 2 stars the first two turn gold and
    // the third grey.
    if (stars < 1 || stars > 3)
        return;
    SetSprite(star1, starGoldSprite);
    SetSprite(star2, stars >= 2 ? starGoldSprite : starGreySprite);
    SetSprite(star3, stars == 3 ? starGoldSprite : starGreySprite);
}

void UILevel::TakePerson() {
    auto& engine = Engine::Get();
    SceneObject* person = engine.scene.Find("Person");
    if (!person)
        return;
    // Placed above the button in world space first; the reparenting then keeps that position. The
    // figure becomes the button's sibling, not its child.
    person->SetPosition(Object().Position() + Vec3{0, PERSON_HEIGHT, 0});
    person->SetParent(Object().Parent(), true);
    TweenArgs bob;
    // One second for each 20 unit stroke at even speed, back and forth without end.
    bob.time = 1;
    bob.ease = Ease::LINEAR;
    bob.loop = LoopType::PING_PONG;
    // On the strip's own axes: the figure scrolls with the strip while it bobs.
    bob.isLocal = true;
    engine.tweens.MoveBy(person, {0, PERSON_BOB, 0}, bob);
}

void UILevel::LevelClick() {
    PlayButtonClick();
    if (status == MAP_LEVEL_STATUS::LOCKED)
        return;
    // The level is chosen before the popup opens, so the popup can find it already set.
    MapScene* map = MapScene::Find();
    if (map)
        map->ChooseLevel(level);
    if (PopupOpener* opener = levelPopup.Get())
        opener->OpenPopup();
    ShowHelp(level);
}

void UILevel::ShowHelp(int chosen) {
    Engine::Get().routines.Start(this, StartShowHelp(chosen), "StartShowHelp");
}

Routine UILevel::StartShowHelp(int) {
    co_await WaitSeconds{0.5f};
    // Looked up after the wait, since the help object may have gone in that half second.
    if (Help* help = Help::instance.Get()) {
        help->help = true;
        help->ShowOnMap();
    }
}

} // namespace sprinkles
