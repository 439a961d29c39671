#pragma once

#include "core/item_types.hpp"
#include "platform/component.hpp"
#include "platform/ref.hpp"
#include "platform/scheduler.hpp"
#include "platform/sprite.hpp"

namespace sprinkles {

class PopupOpener;
class SceneObject;
class TextLabel;
class UIImage;

// One level button on the map (the object "Level N"): its number, a background telling locked,
// current or opened, a lock while locked, and the stars earned. A tap on an opened or the current
// level reads it and opens the level popup.
class UILevel : public Component {
public:
    // The level number: the button's index among its siblings.
    int level = 0;
    MAP_LEVEL_STATUS status = MAP_LEVEL_STATUS::LOCKED;
    Ref<UIImage> background;
    Ref<TextLabel> number;
    Ref<UIImage> star1, star2, star3;
    // The lock drawn over a locked level (colour is never the only sign).
    Ref<SceneObject> lockIcon;
    SpriteRef openedBackgroundSprite, currentBackgroundSprite, lockedBackgroundSprite;
    SpriteRef starGoldSprite, starGreySprite;
    // The pressable object, with its press animation and click.
    Ref<SceneObject> button;
    // Opens the level popup.
    Ref<PopupOpener> levelPopup;

    // Takes the status, background and stars from the saved progress; the current level also
    // takes the marker figure "Person". Runs once, at Start or when the map asks first.
    void SetUp();
    void Start() override { SetUp(); }
    // The button's tap.
    void LevelClick();
    // Starts StartShowHelp.
    void ShowHelp(int level);
    // Waits half a second, then shows the map tutorial's step of the level.
    Routine StartShowHelp(int level);

private:
    void ShowStars(int stars);
    void TakePerson();
    bool setUp = false;
};

} // namespace sprinkles
