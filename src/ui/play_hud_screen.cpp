// What the HUD does with the board's reports.

#include "board/board.hpp"
#include "platform/engine.hpp"
#include "ui/play_hud.hpp"
#include "ui/popup.hpp"
#include "ui/popup_opener.hpp"
#include "ui/ui_target.hpp"
#include "ui/ui_top.hpp"

namespace sprinkles {

// The cast gives null both for a board without a screen and for a BoardScreen of another class.
PlayHud* PlayHud::Of(const Board& board) {
    return dynamic_cast<PlayHud*>(board.screen.Get());
}

// ClosePopup finds open popups by these names, so each must match the name its popup carries in
// the scene, "(Clone)" included.
std::string PlayHud::PopupName(BOARD_POPUP popup) {
    switch (popup) {
    case BOARD_POPUP::TARGET:
        return "TargetPopup(Clone)";
    case BOARD_POPUP::PLUS_5_MOVES:
        return "Plus5MovesPopup(Clone)";
    case BOARD_POPUP::AMAZING:
        return "AmazingPopup(Clone)";
    case BOARD_POPUP::EXCELLENT:
        return "ExcellentPopup(Clone)";
    case BOARD_POPUP::GREAT:
        return "GreatPopup(Clone)";
    case BOARD_POPUP::COMPLETED:
        return "CompletedPopup(Clone)";
    case BOARD_POPUP::NO_MATCHES:
        return NO_MATCHES_POPUP;
    case BOARD_POPUP::WIN:
        return "WinPopup(Clone)";
    case BOARD_POPUP::LOSE:
        return "LosePopup(Clone)";
    }
    return {};
}

// Covers the same nine values as PopupName. A new popup needs a case in both, or the board could
// open it but not close it.
PopupOpener* PlayHud::Opener(BOARD_POPUP popup) const {
    switch (popup) {
    case BOARD_POPUP::TARGET:
        return targetPopup.Get();
    case BOARD_POPUP::PLUS_5_MOVES:
        return plus5MovesPopup.Get();
    case BOARD_POPUP::AMAZING:
        return amazingPopup.Get();
    case BOARD_POPUP::EXCELLENT:
        return excellentPopup.Get();
    case BOARD_POPUP::GREAT:
        return greatPopup.Get();
    case BOARD_POPUP::COMPLETED:
        return completedPopup.Get();
    case BOARD_POPUP::NO_MATCHES:
        return noMatchesPopup.Get();
    case BOARD_POPUP::WIN:
        return winPopup.Get();
    case BOARD_POPUP::LOSE:
        return losePopup.Get();
    }
    // Reached only by a value without a case; OpenPopup then does nothing.
    return nullptr;
}

void PlayHud::OpenPopup(BOARD_POPUP popup) {
    if (PopupOpener* opener = Opener(popup))
        opener->OpenPopup();
}

void PlayHud::ClosePopup(BOARD_POPUP popup) {
    // The popup is searched in the scene rather than through its opener; one that is not open is
    // skipped quietly.
    if (SceneObject* object = Engine::Get().scene.Find(PopupName(popup)))
        if (Popup* open = object->GetComponent<Popup>())
            open->Close();
}

void PlayHud::MoveSpent(bool effect) {
    if (UITop* top = uiTop.Get())
        top->DecreaseMoves(effect);
}

void PlayHud::ScoreChanged(int score) {
    // The bar and the label get the same score, and both are skipped when the top bar is gone.
    if (UITop* top = uiTop.Get()) {
        top->UpdateProgressBar(score);
        top->UpdateScoreAmount(score);
    }
}

void PlayHud::TargetCounted(int order) {
    if (UITarget* panel = uiTarget.Get())
        panel->UpdateTargetAmount(order);
}

std::optional<Vec3> PlayHud::MovesCounterPosition() const {
    if (const UITop* top = uiTop.Get())
        return top->MovesLabelWorldPosition();
    // An empty result tells the board that there is no counter, which a zero position could not.
    return std::nullopt;
}

} // namespace sprinkles
