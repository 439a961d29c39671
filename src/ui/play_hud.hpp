#pragma once

#include "board/board_screen.hpp"

#include <optional>
#include <string>

namespace sprinkles {

class Board;
class PopupOpener;
class SceneObject;
class UITarget;
class UITop;

// The mask group of the play area between the HUD and the booster bar: the board's explosions and
// beams (whose templates name this group) show only there.
inline const char* const PLAY_AREA_MASK = "PlayArea";

// The play screen's HUD as the board sees it: the top bar counts the moves and the score, the target
// panel counts the targets down and the openers show the board's popups.
class PlayHud : public BoardScreen {
public:
    // The top bar.
    Ref<UITop> uiTop;
    // The target panel.
    Ref<UITarget> uiTarget;
    // Openers of the popups the board shows.
    Ref<PopupOpener> targetPopup, completedPopup, winPopup, losePopup, noMatchesPopup, plus5MovesPopup,
        amazingPopup, excellentPopup, greatPopup;

    // The HUD a board reports to; null when it has none or another kind.
    static PlayHud* Of(const Board& board);
    // The name of a board popup while it is open ("TargetPopup(Clone)").
    static std::string PopupName(BOARD_POPUP popup);
    // The opener of a board popup (null when it has none).
    PopupOpener* Opener(BOARD_POPUP popup) const;

    void OpenPopup(BOARD_POPUP popup) override;
    // Closes the open popup of that name, whoever opened it.
    void ClosePopup(BOARD_POPUP popup) override;
    void MoveSpent(bool effect) override;
    // Moves the progress bar and counts the score label up.
    void ScoreChanged(int score) override;
    void TargetCounted(int order) override;
    std::optional<Vec3> MovesCounterPosition() const override;
};

// Builds the play screen's HUD on its canvas (the object named "Canvas"): the top bar, the target
// panel, the booster bar, the settings button and the openers of every popup the board shows, and
// hands the board its PlayHud (on the canvas), its booster bar and target1..target4. Registers the
// popup templates.
void BuildPlayHud(SceneObject& canvas, Board& board);

} // namespace sprinkles
