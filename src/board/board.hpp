#pragma once

#include "board/board_screen.hpp"
#include "board/game_state.hpp"
#include "board/line_reach.hpp"
#include "core/item_types.hpp"
#include "level/level_loader.hpp"
#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/ref.hpp"
#include "platform/scheduler.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace sprinkles {

class Node;
class Item;
class Waffle;
class Cage;
class SceneObject;

// The name of the open no-moves popup, which the reshuffle and its watchers look for.
inline const char* const NO_MATCHES_POPUP = "NoMatchesdPopup(Clone)";

// A line of matched pieces found from one starting node.
using MatchGroup = std::vector<Item*>;

// The play field, on the scene object named "Board": nodes, pieces, counters and the turn cycle.
// Split by concern: board.cpp (geometry, generation), board_match.cpp, board_destroy.cpp,
// board_gravity.cpp, board_turn.cpp, board_targets.cpp, board_explode.cpp, board_change.cpp,
// board_hint.cpp, board_gingerbread.cpp, board_booster.cpp.
class Board : public Component {
public:
    // The play screen's board (null when no board exists).
    static Board* Current();

    std::vector<Ref<Node>> nodes;
    GAME_STATE state = GAME_STATE::PREPARING_LEVEL;
    bool lockSwap = false;
    int moveLeft = 0;
    // Cascade wave of the current action: the score multiplier.
    int dropTime = 0;
    int score = 0;
    int star = 0;
    int target1Left = 0, target2Left = 0, target3Left = 0, target4Left = 0;
    BOOSTER_TYPE booster = BOOSTER_TYPE::NONE;
    std::vector<Ref<Item>> boosterItems;
    Ref<Item> ovenTouchItem;
    // Busy counters the turn cycle polls.
    int destroyingItems = 0;
    int droppingItems = 0;
    int flyingItems = 0;
    int matching = 0;
    bool movingGingerbread = false, generatingGingerbread = false, skipGenerateGingerbread = false;
    bool showingInspiringPopup = false;
    int skipGingerbreadCount = 0;
    std::vector<Ref<Item>> changingList;
    std::vector<Ref<Item>> sameColorList;
    Ref<Item> touchedItem, swappedItem;
    // HUD icons the collected copies fly to.
    Ref<SceneObject> target1, target2, target3, target4;
    // The HUD and popups of the play screen, and its booster bar; either may be missing.
    Ref<BoardScreen> screen;
    Ref<BoardBoosterBar> boosterBar;
    int checkHintCall = 0, showHintCall = 0;
    std::vector<Ref<Item>> hintItems;
    Vec3 firstNodePosition;
    // True from the start of the pre-win autoplay until the win popup opens.
    bool preWinAutoPlaying = false;
    // True once a tap asked the running pre-win autoplay to hurry.
    bool preWinHurried = false;
    // Real seconds the last pre-win autoplay took, from the targets met to the win popup.
    float preWinAutoPlaySeconds = 0;
    // Tests build a board without the level start (popups, no-match pass) and drive it by hand.
    bool runStartSequence = true;

    void Awake() override;
    void Start() override;
    void Update() override;
    // Waits for the pointer, except when a finished destruction hands the board back to the player.
    UpdateDemand Demand() const override;
    void OnDestroy() override;

    // Geometry.
    static float NodeSize() { return 0.96f; }
    int NodeOrder(int i, int j) const;
    Vec3 CalculateFirstNodePosition() const;
    Vec3 NodeLocalPosition(int i, int j);
    Node* GetNode(int row, int column) const;
    Vec3 ColumnFirstItemPosition(int i, int j) const;
    // One entry per node in node order; null where a node has no piece.
    std::vector<Item*> GetListItems() const;
    // Calls `visit` with the piece of each node that has one, in node order, building no list
    // (defined in node.hpp).
    template <class Visit> void ForEachPiece(Visit visit) const;

    // Generation.
    void GenerateBoard();
    void GenerateTileLayer();
    void GenerateTileBorder();
    void GenerateWaffleLayer();
    void GenerateItemLayer();
    void GenerateCageLayer();
    void GenerateCollectibleBoxByColumn();
    void GenerateCollectibleBoxByNode();

    // Matching.
    std::vector<MatchGroup> GetMatches(FIND_DIRECTION direction, int matches) const;
    // Starts one match-resolution routine.
    void FindMatches();
    // One cascade wave: find the lines, plan the specials, destroy the matched pieces.
    void DestroyMatchesWave();
    // The same for lines already found on the board as it stands (GetMatches(NONE, 3)).
    void DestroyMatchesWave(const std::vector<MatchGroup>& combine);
    void SetColRowBreakerCombine(const MatchGroup& combine);
    void SetRainbowCombine(const MatchGroup& combine);
    void SetBombBreakerOrXBreakerCombine(const std::vector<MatchGroup>& lists);
    void GenerateNoMatches();

    // Blockers hit by a destroyed neighbour.
    void DestroyNeighborItems(Item* item);
    void DestroyMarshmallow(Item* item);
    void DestroyChocolate(Item* item);
    void DestroyRockCandy(Item* item);

    // Gravity and refill.
    void Drop();
    void SetDropTargets();
    void GenerateNewItems(bool isDrop, Vec3 pos);
    void Move();
    void DropItems();
    std::optional<std::vector<ITEM_TYPE>> CheckGenerateCollectible() const;
    bool CheckGenerateMarshmallow() const;
    int CollectibleOnBoard(int color) const;
    static ITEM_TYPE ColorToCollectible(int color);
    int MarshmallowOnBoard() const;

    // Turn cycle.
    Routine DestroyMatches();
    // Waits for the destructions under way, lets the board fall and refill, and waits for the falls.
    Routine DestructionAndFall();
    Routine StartTargetPopup();
    void TargetPopup();
    Routine Plus5MovesPopup();
    void ShowInspiringPopup();
    Routine InspiringPopup(BOARD_POPUP popup);
    Routine PreWinAutoPlay();
    // A tap during the pre-win autoplay: the same steps run faster until the win popup.
    void HurryPreWinAutoPlay();
    void SaveLevelInfo();
    // Asks the screen to open one of the board's popups.
    void OpenPopup(BOARD_POPUP popup);
    // Asks the screen to close that popup.
    void ClosePopup(BOARD_POPUP popup);
    // Hits the world point under the pointer; the piece found there, or null.
    Item* ItemUnderPointer() const;
    // Ends the drag of every piece (the pointer was released).
    void EndDrags();

    // Tap-tap moves (board_select.cpp).
    // The piece a tap selected, shown by a glow; a tap on one of its neighbours swaps the two.
    Ref<Item> selectedItem;
    // Shows a piece as selected (dropping any earlier selection); null only drops it.
    void SelectItem(Item* piece);
    void ClearSelection();
    // Swaps the selected piece with a tapped neighbour as a swipe would; false when the tap is
    // not on a neighbour of the selection.
    bool SwapWithSelected(Item* tapped);
    // At a release: a press that never became a swipe selects its piece, or drops the selection
    // when it was the selected piece.
    void EndTap();
    // Drops the selection once the board no longer waits for this player's move.
    void KeepSelectionValid();
    // True when the board is quiet: no destruction, fall, flight or resolution running.
    bool Idle() const;

    // Targets.
    void CollectItem(Item* item);
    void CollectWaffle(Waffle* waffle);
    void CollectCage(Cage* cage);
    bool CollectCollectible();
    Routine CollectItemAnim(Ref<SceneObject> copy, int order);
    bool IsLevelCompleted() const;
    // Passes a new score to the HUD and to the level's score targets.
    void OnScoreChanged();

    // Explosion areas and board-wide clears.
    std::vector<Item*> ItemAround(const Node* node) const;
    std::vector<Item*> XCrossItems(const Node* node) const;
    std::vector<Item*> ColumnItems(int column) const;
    std::vector<Item*> RowItems(int row) const;
    void DestroySameColorList();
    Routine StartDestroySameColorList();
    void DoubleRainbowDestroy();
    Routine DestroyWholeBoard();
    void DestroyChangingList();
    Routine StartDestroyChangingList();

    // Hints and reshuffle.
    void Hint();
    Routine CheckHint();
    Routine ShowHint();
    void HideHint();
    std::vector<Item*> GetRandomItems(int number);
    std::vector<Item*> GetAllSpecialItems() const;
    // End of one hint shake: the piece turns upright again.
    void OnCompleteShowHint(Ref<Item> item);
    // Each fills hintItems with the pieces of one move of its kind; false when there is none.
    bool GetHintByRainbowItem();
    bool GetHintByBreaker();
    bool GetHintByColor();
    // Shuffles a list in place (Fisher-Yates) and returns it.
    static std::vector<int>& Shuffle(std::vector<int>& list);
    // Gives every movable plain donut a new random colour.
    void NoMoveRegenerate();
    // True when some recolouring of the movable plain donuts gives a colour move.
    bool ColorMoveCanArise() const;
    // Announces a board without moves, slides it out, recolours it until a move exists, slides it back.
    Routine Reshuffle();
    // Ends the level on a board where no move can be made: lost, or won when the targets are met.
    void EndOnDeadBoard();
    // Set when no move could be made on the board at all and the level ended for it.
    bool deadBoard = false;

    // Gingerbread.
    // True when one of the level's targets is gingerbread.
    bool IsGingerbreadTarget() const;
    // Every gingerbread man on the board, in node order.
    std::vector<Item*> GingerbreadOnBoard() const;
    // The piece a gingerbread man on this node would climb to: the movable piece above (looking
    // through gaps), the node's own piece when blocked, null when nothing is above.
    Item* GetUpperItem(const Node* node) const;
    // Every gingerbread man climbs one row or escapes at the top, once per move; true when the
    // turn should pause for it.
    bool MoveGingerbread();
    // May turn a bottom-row piece on a marker column into a gingerbread man, once per move; true
    // when it tried.
    bool GenerateGingerbread();

    // Boosters.
    // Applies the start-of-level boosters chosen before the level.
    void BeginBooster();
    // Applies the armed booster to the piece tapped.
    void DestroyBoosterItems(Item* boosterItem);
    void DestroySingleBooster(Item* boosterItem);
    Routine DestroyRowBooster(Ref<Item> boosterItem);
    Routine DestroyColumnBooster(Ref<Item> boosterItem);
    Routine DestroyRainbowBooster(Ref<Item> boosterItem);
    // First tap chooses a piece, a tap on it again lets it go, a tap on another exchanges the two.
    Routine DestroyOvenBooster(Ref<Item> boosterItem);
    // The armed booster has been applied: the bar disarms it and spends one, or the board does so
    // itself when it has no bar.
    void BoosterApplied();
    // Lets the oven's chosen piece go (the oven booster was disarmed before its second tap).
    void ClearOvenTouchItem();

private:
    // The piece pressed last, until the release decides whether it was a tap.
    Ref<Item> pressedItem;
    Ref<SceneObject> selectionGlow;
    // A press may begin a move: gingerbread may climb and appear again.
    void BeginTurnInput();
    // Colour clears and set-offs running, and the state the first of them found: overlapping ones
    // hand back that state only when the last ends, never the busy state of another.
    int clearsRunning = 0;
    GAME_STATE stateBeforeClears = GAME_STATE::WAITING_USER_SWAP;
    void BeginClear();
    void EndClear();
    // Fills the target slot chosen for an event, or 0 when none takes it.
    int ChooseTarget(TARGET_TYPE type, int color, bool colorMatters);
    void MakeFlyingCopy(const char* name, const std::string& spriteTemplate, Vec3 position, float scale,
                        int order);
    int& TargetLeft(int order);
    // Where a copy for target `order` flies: its HUD icon, or the top of the view without one.
    Vec3 TargetIconPosition(int order) const;
    // Calls `found` with each line GetMatches collects, in its order.
    template <class Found> void ScanLines(FIND_DIRECTION direction, int matches, Found found) const;
    // Scratch of the board-wide line scan, kept to spare allocations per scan: the node of each
    // cell, the piece of each cell that can join a line, how far each cell's colour reaches, the
    // colour key of each cell, and the line being collected.
    mutable std::vector<const Node*> lineNodes;
    mutable std::vector<Item*> lineCells;
    mutable std::vector<line_scan::Reach> lineReach;
    mutable std::vector<std::int64_t> lineKeys;
    mutable std::vector<Item*> lineScratch;

    // What the fall of one column reads of a cell, looked up once per cell.
    struct DropCell {
        Node* node = nullptr;
        Item* piece = nullptr;
        bool goThrough = false;
        bool store = false;
        bool caged = false;
    };
    // What SnapshotDropColumn found: a column with no empty cell, one read into dropCells, or one
    // with a node missing or wired to another cell.
    enum class DropColumn { FULL, READ, WIRED_OTHERWISE };
    DropColumn SnapshotDropColumn(int j);
    // SetDropTargets for the column read into dropCells, relinking the pieces as it goes.
    void SetDropTargetsInColumn();
    // SetDropTargets for column j, asking the nodes themselves.
    void SetDropTargetsByNodes(int j);
    // Scratch of SetDropTargets, kept to spare an allocation per call.
    std::vector<DropCell> dropCells;
};

// Inline: the rules ask for nodes by cell in every scan of the board.
inline Node* Board::GetNode(int row, int column) const {
    const LevelLoader& l = *LevelLoader::instance;
    if (row < 0 || column < 0 || row >= l.row || column >= l.column)
        return nullptr;
    const auto index = static_cast<std::size_t>(l.column * row + column);
    return index < nodes.size() ? nodes[index].Get() : nullptr;
}

} // namespace sprinkles
