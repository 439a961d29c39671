#pragma once

namespace sprinkles {

class Board;
class SceneObject;

// The mask group of the play area between the HUD and the booster bar: the board's explosions and
// beams (whose templates name this group) show only there.
inline const char* const PLAY_AREA_MASK = "PlayArea";

// Builds the play screen's HUD on its canvas (the object named "Canvas"): the top bar, the target
// panel, the booster bar, the settings button and the openers of every popup the board shows, and
// wires them to the board (uiTop, uiTarget, target1..target4 and the popup openers). Registers the
// popup templates.
void BuildPlayHud(SceneObject& canvas, Board& board);

} // namespace sprinkles
