// What every tutorial step says and points at. The cells of levels 1-6 are the taught swaps (the
// board accepts nothing else while they show); the booster steps point at their button, then at
// the board; the map's steps point at a start booster of the level popup.

#include "core/configure.hpp"
#include "ui/help_step_layout.hpp"

namespace sprinkles {

namespace {
using T = HelpTarget;
using M = HelpMask;

// A step that lights two cells and points the drag from one to the other.
HelpStepLayout Swap(std::string (*path)(), const char* text, int from, int to) {
    // The values follow the struct's field order: path, text, target, mask, from, to. Fields after
    // them keep their defaults, so a swap step has no next control and its other control reads
    // "Skip". The order of from and to matters: from is the dragged piece, and the arrow runs from
    // it to its neighbour.
    return {path, text, T::CELLS, M::HOLE, from, to};
}

// A note over the play with one control that closes the lesson.
HelpStepLayout Note(std::string (*path)(), const char* text, const char* close = "OK") {
    // Target and mask stay at NONE, so the board remains playable while the note shows.
    HelpStepLayout layout{path, text};
    // The closing control is the ordinary skip control under another caption; next stays false.
    layout.skip = close;
    return layout;
}

// A booster's first step: everything dark but its button.
HelpStepLayout Button(std::string (*path)(), const char* text, const char* button) {
    HelpStepLayout layout{path, text, T::BUTTON, M::HOLE};
    // Set by name because from and to sit between mask and button in the struct. A BUTTON step
    // leaves both at -1.
    layout.button = button;
    return layout;
}

// A booster's second step: the board lit, an arrow on a piece (two for the oven).
HelpStepLayout OnBoard(std::string (*path)(), const char* text, bool twoArrows = false) {
    // No cells are named here: from and to stay -1, and the hole covers the whole board.
    HelpStepLayout layout{path, text, T::BOARD, M::HOLE};
    layout.twoArrows = twoArrows;
    return layout;
}

std::vector<HelpStepLayout> MakeLayouts() {
    std::vector<HelpStepLayout> steps;
    // Has no target but a FULL mask, so the board is held still until the player uses a control.
    // That is why next is switched on here: without it the step would offer only "Skip".
    HelpStepLayout first{Configure::Level1Step1,
                         "Swap two donuts side by side\nto line up three of a colour!", T::NONE, M::FULL};
    first.next = true;
    steps.push_back(first);
    // Node orders belong to one board. Here the drag down goes from 5 to 14, a gap of 9, while
    // level 2 uses a gap of 7 (10 to 17) and level 3 a gap of 8 (14 to 22). Recompute both numbers
    // if a level's board changes shape.
    steps.push_back(
        Swap(Configure::Level1Step2, "Drag this blue donut down\nto line up three blues!", 5, 14));
    steps.push_back(
        Note(Configure::Level1Step3, "Lines vanish, new donuts fall.\nCollect the ones shown on top!"));

    steps.push_back(Swap(Configure::Level2Step1, "Line up four reds to bake\na striped donut!", 10, 17));
    // The orders fall from 26 to 19, so this drag runs opposite to the one in the step before,
    // which goes from 10 to 17.
    steps.push_back(
        Swap(Configure::Level2Step2, "Now match the striped donut:\nit clears its whole column!", 26, 19));
    steps.push_back(
        Note(Configure::Level2Step3, "Four in a line makes a stripe.\nMake more to clear the reds!"));

    steps.push_back(Swap(Configure::Level3Step1, "Match in an L shape\nto bake a bomb!", 14, 22));
    steps.push_back(
        Swap(Configure::Level3Step2, "Match the bomb: it blows up\nthe donuts around it!", 38, 46));
    steps.push_back(Swap(Configure::Level3Step3, "Five in a row makes\na rainbow donut!", 18, 26));
    // Starts at cell 26, where the drag of the step before ended (18 to 26). The two steps are
    // chained: move one and the other must follow.
    steps.push_back(
        Swap(Configure::Level3Step4, "Swap the rainbow with a donut\nto clear all of that colour!", 26, 34));
    steps.push_back(Note(Configure::Level3Step5, "The bigger the match,\nthe bigger the treat!"));

    steps.push_back(Swap(Configure::Level4Step1, "Match on a waffle\nto break it!", 36, 37));
    steps.push_back(Swap(Configure::Level4Step2, "Thick waffles need\na match for every layer!", 52, 53));
    steps.push_back(Note(Configure::Level4Step3, "Break every waffle layer\nbefore the moves run out!"));

    steps.push_back(
        Swap(Configure::Level5Step1, "Caged donuts can't move,\nbut a match sets them free!", 42, 43));
    steps.push_back(Note(Configure::Level5Step2, "Free every caged donut\nto win the level!"));

    // The dragged piece has the higher order, so the arrow points from 46 back to 45. Swapping the
    // numbers would light the same cells but turn the arrow round.
    steps.push_back(Swap(Configure::Level6Step1, "Match beside marshmallows\nto pop them!", 46, 45));

    steps.push_back(
        Button(Configure::Level7Step1, "Meet the hammer! Tap it\nto smash any one piece.", "Single Booster"));
    steps.push_back(OnBoard(Configure::Level7Step2, "Now tap the piece\nyou want to smash!"));
    steps.push_back(
        Note(Configure::Level9Step1, "Keys can't be matched: bring\nthem down to the bottom row!"));
    steps.push_back(Button(Configure::Level12Step1, "The row breaker clears\na whole row at once. Tap it!",
                           "Row Booster"));
    steps.push_back(OnBoard(Configure::Level12Step2, "Tap a piece to clear its row!"));

    // Unlike the first step of level 1, this one keeps the mask at NONE: it has a next control,
    // yet touches still reach the game.
    HelpStepLayout gingerbread{Configure::Level13Step1, "Gingerbread men climb a row\nafter every move!"};
    gingerbread.next = true;
    steps.push_back(gingerbread);
    steps.push_back(
        Note(Configure::Level13Step2, "Match beside them to break\nthem before they reach the top!"));

    steps.push_back(Button(Configure::Level15Step1, "The column breaker clears\na whole column. Tap it!",
                           "Column Booster"));
    steps.push_back(OnBoard(Configure::Level15Step2, "Tap a piece to clear its column!"));
    steps.push_back(
        Note(Configure::Level16Step1, "Rock candy breaks beside a match\nof its colour, or in a blast!"));
    steps.push_back(Button(Configure::Level18Step1,
                           "The rainbow brush clears every\ndonut of one colour. Tap it!",
                           "Rainbow Booster"));
    steps.push_back(OnBoard(Configure::Level18Step2, "Tap a donut: all of its colour go!"));
    steps.push_back(Button(Configure::Level25Step1, "The oven swaps any two pieces,\nnear or far. Tap it!",
                           "Oven Booster"));
    // The oven needs two pieces, hence the second arrow; the other board steps show one.
    steps.push_back(
        OnBoard(Configure::Level25Step2, "Tap one piece, then another:\nthey change places!", true));
    steps.push_back(Note(Configure::Level31Step1, "Swap two rainbows together\nto clear the whole board!"));
    steps.push_back(
        Note(Configure::Level61Step1, "No pieces to collect here:\nscore enough to fill the bar!"));
    steps.push_back(
        Note(Configure::Level76Step1, "Keys also leave the board at\nthe marked cells on the ledge!"));

    // The three names must match the slot buttons that BuildSlot makes in the level popup: 1 is
    // the extra moves, 2 the rainbow, 3 the bomb. Renaming or reordering the slots there means
    // changing these steps too.
    steps.push_back(Button(Configure::Level10BeginStep1,
                           "Start with five extra moves:\npick +5 before you play!", "Begin Booster 1"));
    steps.push_back(Button(Configure::Level20BeginStep1,
                           "Start with a rainbow donut\non the board: pick it here!", "Begin Booster 2"));
    steps.push_back(Button(Configure::Level23BeginStep1, "Start with a bomb on the board:\npick it here!",
                           "Begin Booster 3"));
    return steps;
}
} // namespace

const std::vector<HelpStepLayout>& HelpStepLayouts() {
    // Built once, on the first call, and kept until the program ends, so callers may hold the
    // reference or pointers to its entries. The table stores the path functions without calling
    // them.
    static const std::vector<HelpStepLayout> layouts = MakeLayouts();
    return layouts;
}

} // namespace sprinkles
