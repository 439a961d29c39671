#pragma once

#include "board/board_screen.hpp"
#include "platform/component.hpp"
#include "platform/ref.hpp"
#include "platform/scene_object.hpp"

#include <string>

namespace sprinkles {

// The tutorial controller of a screen, on the object named "Help". On the play screen the board
// shows its next step at the end of every turn while a tutorial runs (`help`); some steps accept only
// the swap they point at (`step`). On the map it shows the level popup's start-booster step.
class Help : public BoardTutorial {
public:
    // The live controller of the current screen; empty when the screen has none.
    static Ref<Help> instance;

    // The number of the last step shown on this screen; 0 before the first and once a tutorial ends.
    int step = 0;
    // The step object shown last, the one hiding acts on.
    Ref<SceneObject> current;
    // True while a tutorial runs on this screen.
    bool help = false;
    // True for the map screen's controller.
    bool onMap = false;

    // Becomes the instance (also the board's tutorial), or removes this copy when a live one exists.
    void Awake() override;
    // Frees the instance slot.
    void OnDestroy() override;
    // On the play screen: starts the tutorial of a tutorial level, or ends at once on any other.
    void Start() override;

    // True while a tutorial runs on this screen (`help`).
    bool Running() const override { return help; }
    // The number of the last step shown (`step`).
    int Step() const override { return step; }
    // Shows the play screen's next step, if the level has one for the current step.
    void Show() override;
    // Shows the map's start-booster step of the current level, once per visit to the map.
    virtual void ShowOnMap();
    // Hides the current step at the start of a swap or on a booster event, ending some tutorials.
    void Hide() override;
    // Called when a swap is undone: ends the tutorials of levels 2 and 3.
    void HideOnSwapBack() override;
    // Ends the tutorial: hints come back, the controller and its steps disappear.
    virtual void SelfDisactive();

    // Creates a step from its template under a parent (this object when null), makes it `current` and
    // sets `step`. A missing template logs one line and ends the tutorial instead; returns the step or
    // null.
    SceneObject* CreateStep(const std::string& templatePath, const std::string& stepName, int stepAfter,
                            SceneObject* parent = nullptr);
    // Sets `step` to 0 and ends the tutorial.
    void EndTutorial();

    // True for the levels that teach something on the play screen.
    static bool IsPlayTutorialLevel(int level);
    // True for the levels whose start boosters are taught on the map.
    static bool IsMapTutorialLevel(int level);
    // The level being played or chosen (0 without a loader).
    static int CurrentLevel();
};

} // namespace sprinkles
