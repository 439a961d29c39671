#pragma once

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/ref.hpp"

#include <optional>

namespace sprinkles {

// The popups the board opens over the play screen during a level.
enum class BOARD_POPUP { TARGET, PLUS_5_MOVES, AMAZING, EXCELLENT, GREAT, COMPLETED, NO_MATCHES, WIN, LOSE };

// The play screen's HUD as the board sees it: the board reports what happens and the HUD shows it.
// The interface layer implements it and hands it to the board; a board without one (tests, bare
// boards) plays on and shows nothing.
class BoardScreen : public Component {
public:
    // Opens one of the board's popups.
    virtual void OpenPopup(BOARD_POPUP popup) = 0;
    // Closes that popup when it is open.
    virtual void ClosePopup(BOARD_POPUP popup) = 0;
    // The player (or the pre-win autoplay, with effect) spent a move.
    virtual void MoveSpent(bool effect) = 0;
    // The score reached a new total.
    virtual void ScoreChanged(int score) = 0;
    // A collected piece reached the icon of target slot 1..4.
    virtual void TargetCounted(int order) = 0;
    // The world point under the move counter; none while the screen shows no counter.
    virtual std::optional<Vec3> MovesCounterPosition() const = 0;
};

// The in-play booster bar as the board sees it.
class BoardBoosterBar : public Component {
public:
    // The armed booster has been applied: the bar disarms it and spends one from its stock.
    virtual void BoosterApplied() = 0;
};

// The play screen's tutorial as the board sees it: the step on show and the moments of play it
// follows. The tutorial controller registers itself as `current`.
class BoardTutorial : public Component {
public:
    // The screen's tutorial controller; empty when the screen has none.
    static inline Ref<BoardTutorial> current;

    // True while a tutorial runs on this screen.
    virtual bool Running() const = 0;
    // The number of the step shown last; 0 before the first and once the tutorial ends.
    virtual int Step() const = 0;
    // Shows the next step at the end of a turn, if the level has one.
    virtual void Show() = 0;
    // Hides the current step: a swap starts or a booster was used.
    virtual void Hide() = 0;
    // A swap that formed nothing is being undone.
    virtual void HideOnSwapBack() = 0;
};

} // namespace sprinkles
