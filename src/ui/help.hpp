#pragma once

#include "platform/component.hpp"
#include "platform/ref.hpp"
#include "platform/scene_object.hpp"

namespace sprinkles {

// The tutorial controller of the play screen, on the object named "Help". The board asks it whether
// a tutorial runs (`help`) and which step it shows (`step`); the tutorial steps themselves are
// levels' content added with the tutorials.
class Help : public Component {
public:
    // The play screen's tutorial controller; empty when the screen has none.
    static Ref<Help> instance;

    // True while the level shows a tutorial.
    bool help = false;
    // The tutorial step shown now (0 before the first).
    int step = 0;
    // The step object shown last, the one hiding acts on.
    Ref<SceneObject> current;

    void Awake() override;
    void OnDestroy() override;
    // Shows the current step.
    virtual void Show();
    // Hides the current step while a move runs.
    virtual void Hide();
    // Called when a swap the tutorial asked for is undone.
    virtual void HideOnSwapBack();
    // Shows the map's tutorial step of the level just chosen, if it has one.
    virtual void ShowOnMap();
    // Closes the tutorial step shown now (the level popup's start boosters hand over to the player).
    virtual void SelfDisactive();
};

} // namespace sprinkles
