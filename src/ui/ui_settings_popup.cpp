/*
 * Carries out the buttons of the settings popup, each with the click cue first. Replay and map
 * leave through the same transition, while close sets the board waiting for a swap again.
 */
#include "ui/ui_settings_popup.hpp"

#include "board/board.hpp"
#include "core/configure.hpp"
#include "level/level_loader.hpp"
#include "platform/engine.hpp"
#include "ui/scene_transition.hpp"
#include "ui/ui_widgets.hpp"

namespace sprinkles {

void UISettingsPopup::GoToMap() {
    PlayButtonClick();
    if (SceneTransition* transition = toMap.Get())
        transition->PerformTransition();
}

void UISettingsPopup::Replay() {
    PlayButtonClick();
    // The level is stored before the transition starts; without a LevelLoader it is 0.
    if (Configure* configure = Configure::instance.Get())
        configure->autoPopup = LevelLoader::instance ? LevelLoader::instance->level : 0;
    if (SceneTransition* transition = toMap.Get())
        transition->PerformTransition();
}

void UISettingsPopup::ButtonClickAudio() {
    PlayButtonClick();
}

void UISettingsPopup::CloseButtonClick() {
    PlayButtonClick();
    if (SceneObject* object = Engine::Get().scene.Find("Board"))
        if (Board* board = object->GetComponent<Board>())
            board->state = GAME_STATE::WAITING_USER_SWAP;
}

} // namespace sprinkles
