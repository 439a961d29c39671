#pragma once

#include "platform/math.hpp"

#include <string>
#include <vector>

namespace sprinkles {

class SceneObject;
class SceneService;

// What a tutorial step points at.
enum class HelpTarget {
    // Nothing: a note over the play.
    NONE,
    // Two neighbouring cells of the board (the taught swap): the arrow shows the drag.
    CELLS,
    // A button or slot of the screen, found by its object name.
    BUTTON,
    // The whole board (a booster's second step): any piece may be tapped.
    BOARD,
};

// How much of the screen a step darkens and holds still.
enum class HelpMask {
    // Nothing: the step is a note and every touch goes on to the game.
    NONE,
    // The whole screen but the step's controls.
    FULL,
    // Everything but the target, which stays lit and takes touches.
    HOLE,
};

// The layout of one tutorial step template.
struct HelpStepLayout {
    // The template's resource path.
    std::string (*templatePath)();
    // What the step says, in one or two short lines.
    const char* text;
    HelpTarget target = HelpTarget::NONE;
    HelpMask mask = HelpMask::NONE;
    // For CELLS: the node orders of the dragged piece and of its neighbour.
    int from = -1, to = -1;
    // For BUTTON: the object's name.
    const char* button = "";
    // The next control.
    bool next = false;
    // The skip control and its caption ("Skip", or "OK" on a step that closes the lesson).
    const char* skip = "Skip";
    // For BOARD: a second arrow beside the first (the oven's two pieces).
    bool twoArrows = false;
};

// Every play-screen and map step; each one registers under its template path.
const std::vector<HelpStepLayout>& HelpStepLayouts();

// Registers the code-built templates of every tutorial step.
void RegisterHelpSteps(SceneService& scene);

// Lays a step out under its root: the mask, the arrow, the note and its controls. Positions are
// canvas coordinates of the moment it is made (the board's cells, the named buttons).
void BuildHelpStep(SceneObject& root, const HelpStepLayout& layout);

// Makes the screen's tutorial controller, the object "Help" drawn over the rest of the canvas.
SceneObject& BuildHelp(SceneObject& canvas, bool onMap);

} // namespace sprinkles
