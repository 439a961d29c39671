/*
 * Refills the board after pieces have gone: the links between nodes and pieces change first, and
 * the visible motion starts last. Drop depends on its order: straight falls within columns, new
 * pieces for cells still empty, slides into cells neither step filled, then Item::Drop on the
 * pieces. A slide opens a hole elsewhere, so Move repeats the first two steps after it. dropCells
 * is shared scratch space for a single column, filled by the snapshot and used up before the next
 * column is read. What may be generated depends on the level's four target slots, the counts left
 * and the pieces on the board.
 */
#include "board/board.hpp"

#include "board/item.hpp"
#include "board/node.hpp"
#include "core/saturating.hpp"
#include "level/level_loader.hpp"
#include "platform/engine.hpp"

#include <algorithm>

namespace sprinkles {

namespace {
LevelLoader& Level() {
    return *LevelLoader::instance;
}

// Hands a piece to another node at once; the visible fall follows in DropItems.
void Relink(Item& piece, Node& from, Node& to) {
    // Both directions of the link change together, piece to node and node to piece. The target
    // must be empty, as its old link is simply overwritten, and must differ from the source,
    // because the final reset would otherwise clear the link just made.
    to.item = &piece;
    piece.Object().SetParent(&to.Object());
    piece.node = &to;
    from.item.Reset();
}

// Pass-through cells at the top of a column: new pieces enter just below them.
int TopPassThroughCount(const Board& board, int column) {
    // Counts the unbroken run from row 0 and stops at a missing node, a missing tile or another
    // tile type. With pass-through tiles in rows 0 and 1 and an ordinary tile in row 2 the result
    // is 2; a pass-through tile further down is not counted.
    int count = 0;
    for (Node* node = board.GetNode(0, column);
         node && node->tile && node->tile->type == TILE_TYPE::PASS_THROUGH;
         node = board.GetNode(++count, column)) {
    }
    return count;
}

bool HasTarget(const LevelLoader& l, TARGET_TYPE type) {
    for (int order = 1; order <= 4; ++order)
        if (l.TargetSlot(order).type == type)
            return true;
    return false;
}

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}
} // namespace

void Board::Drop() {
    SetDropTargets();
    GenerateNewItems(true, Vec3{});
    Move();
    DropItems();
}

void Board::SetDropTargets() {
    for (int j = 0; j < Level().column; ++j)
        switch (SnapshotDropColumn(j)) {
        case DropColumn::FULL:
            break;
        case DropColumn::READ:
            SetDropTargetsInColumn();
            break;
        case DropColumn::WIRED_OTHERWISE:
            SetDropTargetsByNodes(j);
            break;
        }
}

// Reads one column into dropCells so that the fall need not ask the nodes again. The cells are
// complete only when READ is returned: FULL leaves before the tile and cage fields are filled, so
// these may still hold another column's values.
Board::DropColumn Board::SnapshotDropColumn(int j) {
    const LevelLoader& l = Level();
    const int rows = std::max(l.row, 0), columns = l.column;
    // The direct indexing below needs a node list that covers the whole grid; a shorter one goes
    // to the walk by nodes.
    if (static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns) > nodes.size())
        return DropColumn::WIRED_OTHERWISE;
    dropCells.resize(static_cast<std::size_t>(rows));
    bool hole = false;
    for (int i = 0; i < rows; ++i) {
        Node* node = nodes[static_cast<std::size_t>(i * columns + j)].Get();
        // A node wired to another cell (only tests build such boards) takes the walk by nodes.
        if (!node || node->i != i || node->j != j || node->board.Get() != this)
            return DropColumn::WIRED_OTHERWISE;
        DropCell& cell = dropCells[static_cast<std::size_t>(i)];
        cell.node = node;
        cell.piece = node->item.Get();
        hole = hole || !cell.piece;
    }
    // A piece falls only into an empty cell below it.
    if (!hole)
        return DropColumn::FULL;
    for (DropCell& cell : dropCells) {
        // The snapshot judges a piece by the cage of the cell it stands on, which holds only if
        // the piece names that same node as its own.
        if (cell.piece && cell.piece->node.Get() != cell.node)
            return DropColumn::WIRED_OTHERWISE;
        const Tile* tile = cell.node->tile.Get();
        // Passing and resting are separate: a PASS_THROUGH tile lets a piece through but cannot
        // keep it, while the two tile types tested for store allow both.
        cell.goThrough = tile && tile->type != TILE_TYPE::NONE;
        cell.store = tile && (tile->type == TILE_TYPE::LIGHT_TILE || tile->type == TILE_TYPE::DARD_TILE);
        const Cage* cage = cell.node->cage.Get();
        // Item::Movable of the piece here; the piece's own kind is asked for in the fall.
        cell.caged = cage && cage->type == CAGE_TYPE::CAGE_1;
    }
    return DropColumn::READ;
}

void Board::SetDropTargetsInColumn() {
    const int rows = static_cast<int>(dropCells.size());
    // Item::Movable of the piece standing on a cell.
    const auto movable = [](const DropCell& at) {
        // The cage was already checked through the caged flag, so the kind is asked about as if
        // uncaged.
        return at.piece && !at.caged && ItemKind::Movable(at.piece->type, CAGE_TYPE::NONE);
    };
    // Going upwards lets lower pieces settle first and free their cells. With four storing cells
    // and pieces in rows 0 and 1, the piece in row 1 lands in row 3, then the one in row 0 passes
    // row 1 and lands in row 2. The bottom row is left out, having nothing below it.
    for (int i = rows - 2; i >= 0; --i) {
        DropCell& from = dropCells[static_cast<std::size_t>(i)];
        const DropCell& below = dropCells[static_cast<std::size_t>(i + 1)];
        if (!movable(from) || !below.goThrough || below.piece)
            continue;
        // Only a provisional target: it may be a gap that cannot store. If the scan finds no
        // storing cell beyond it, the test after the loop leaves the piece where it is.
        int target = i + 1;
        // Movable pieces further down do not stop the scan: they have fallen already.
        for (int k = i + 2; k < rows; ++k) {
            const DropCell& scan = dropCells[static_cast<std::size_t>(k)];
            if (!scan.piece && scan.store)
                target = k;
            if (!scan.goThrough || (scan.piece && !movable(scan)))
                break;
        }
        DropCell& to = dropCells[static_cast<std::size_t>(target)];
        if (!to.piece && to.store) {
            Relink(*from.piece, *from.node, *to.node);
            // The snapshot must follow the relink, since the rows above are still to be decided
            // from it.
            to.piece = from.piece;
            from.piece = nullptr;
        }
    }
}

// Applies the same falling rule as the snapshot version, but asks the nodes and pieces directly.
// The first cell below comes from the node's own neighbour link, the rest of the scan from row
// numbers.
void Board::SetDropTargetsByNodes(int j) {
    const int rows = Level().row;
    for (int i = rows - 1; i >= 0; --i) {
        Node* node = GetNode(i, j);
        Item* piece = node ? node->item.Get() : nullptr;
        if (!piece || !piece->Movable())
            continue;
        Node* below = node->BottomNeighbor();
        if (!below || !below->CanGoThrough() || below->item)
            continue;
        Node* target = below;
        // Movable pieces further down do not stop the scan: they have fallen already.
        for (int k = i + 2; k < rows; ++k) {
            Node* scan = GetNode(k, j);
            if (!scan->item && scan->CanStoreItem())
                target = scan;
            if (!scan->CanGoThrough() || (scan->item && !scan->item->Movable()))
                break;
        }
        if (!target->item && target->CanStoreItem())
            Relink(*piece, *node, *target);
    }
}

// Fills empty cells that can generate. A zero pos means no entry point was given, so pieces start
// above their own column; otherwise they start one node size above pos. With isDrop false they are
// put straight into their cells.
void Board::GenerateNewItems(bool isDrop, Vec3 pos) {
    const LevelLoader& l = Level();
    Random& random = Engine::Get().random;
    // Limits one call to a single new marshmallow, whatever the number of empty cells.
    bool marshmallowCreated = false;
    // The level's targets stay as they are during a refill: without a marshmallow target no
    // marshmallow is ever allowed, and the count of those on the board need not be asked for.
    const bool marshmallowTarget = HasTarget(l, TARGET_TYPE::MARSHMALLOW);
    const bool collectibleTarget = HasTarget(l, TARGET_TYPE::COLLECTIBLE);
    const int rows = std::max(l.row, 0), columns = std::max(l.column, 0);
    for (int j = 0; j < columns; ++j) {
        int lowest = -1;
        for (int i = rows - 1; i >= 0; --i) {
            // GetNode's lookup with the level read once: cells beyond the list of nodes have none.
            const auto at = static_cast<std::size_t>(i * columns + j);
            Node* node = at < nodes.size() ? nodes[at].Get() : nullptr;
            if (!node || node->item || !node->CanGenerateNewItem())
                continue;
            // Collectibles enter only in row 0. The check is repeated for the cell rather than
            // kept from before the loop, so pieces created earlier in this call count towards the
            // limits.
            const auto collectibles = i == 0 && collectibleTarget ? CheckGenerateCollectible() : std::nullopt;
            const bool collectibleAllowed =
                collectibles && !collectibles->empty() &&
                (l.collectibleGenerateMarkers.empty() || Contains(l.collectibleGenerateMarkers, j));
            const bool marshmallowAllowed = marshmallowTarget && CheckGenerateMarshmallow();

            Vec3 start;
            if (pos == Vec3{}) {
                // Rows are visited from the bottom, so the first cell filled fixes lowest for the
                // column and its new pieces share one offset, keeping their spacing. If rows 1 and
                // 2 are filled below one gap, lowest is 2 and both start (2 + 1 - 1) = 2 node
                // sizes above their cells.
                lowest = std::max(lowest, i);
                const int gaps = TopPassThroughCount(*this, j);
                start = NodeLocalPosition(i, j) + Vec3{0, (lowest + 1 - gaps) * NodeSize(), 0};
            } else {
                start = pos + Vec3{0, NodeSize(), 0};
            }

            // Range excludes its upper bound, so this draws 0 or 1. A collectible has first claim;
            // a marshmallow is drawn for only when none was chosen, and the random donut takes
            // what remains.
            if (collectibleAllowed && random.Range(0, 2) == 1) {
                const int pick = random.Range(0, static_cast<int>(collectibles->size()));
                node->GenerateItem((*collectibles)[static_cast<std::size_t>(pick)]);
            } else if (marshmallowAllowed && !marshmallowCreated && random.Range(0, 2) == 1) {
                node->GenerateItem(ITEM_TYPE::MARSHMALLOW);
                marshmallowCreated = true;
            } else {
                node->GenerateItem(ITEM_TYPE::DONUT_RAMDOM);
            }

            if (Item* created = node->item.Get())
                created->Object().SetPosition(isDrop ? start : NodeLocalPosition(i, j));
        }
    }
}

// Fills storing cells that a straight fall could not reach, using the source node and path that
// the empty node reports. Rows go from the bottom up, and a cell without a source piece stays
// empty.
void Board::Move() {
    const LevelLoader& l = Level();
    // GetNode's lookup with the level read once: cells beyond the list of nodes have none.
    const int rows = std::max(l.row, 0), columns = std::max(l.column, 0);
    for (int i = rows - 1; i >= 0; --i)
        for (int j = 0; j < columns; ++j) {
            const auto at = static_cast<std::size_t>(i * columns + j);
            Node* node = at < nodes.size() ? nodes[at].Get() : nullptr;
            if (!node || node->item || !node->CanStoreItem())
                continue;
            Node* source = node->GetSourceNode();
            Item* piece = source ? source->item.Get() : nullptr;
            if (!piece)
                continue;
            const Vec3 firstPos = ColumnFirstItemPosition(0, source->j);
            std::vector<Vec3> path = node->GetMovePath();
            // The source position is appended last so that the reversal puts it first and the
            // piece travels from where it stands. If GetMovePath gave no points, the path has one
            // entry and dropPath is left untouched.
            path.push_back(NodeLocalPosition(source->i, source->j));
            Relink(*piece, *source, *node);
            if (path.size() >= 2) {
                std::reverse(path.begin(), path.end());
                piece->dropPath = std::move(path);
            }
            // The slide left a hole in the source column: let it fall and refill from above.
            SetDropTargets();
            GenerateNewItems(true, firstPos);
        }
}

void Board::DropItems() {
    const LevelLoader& l = Level();
    // GetNode's lookup with the level read once: cells beyond the list of nodes have none.
    const int rows = std::max(l.row, 0), columns = std::max(l.column, 0);
    for (int j = 0; j < columns; ++j)
        for (int i = rows - 1; i >= 0; --i)
            if (const auto at = static_cast<std::size_t>(i * columns + j); at < nodes.size())
                if (Node* node = nodes[at].Get())
                    if (Item* piece = node->item.Get())
                        piece->Drop();
}

// No value means collectibles are ruled out, by the level's targets or by the limit on the board.
// An empty list means they are permitted but enough are already out.
std::optional<std::vector<ITEM_TYPE>> Board::CheckGenerateCollectible() const {
    const LevelLoader& l = Level();
    bool collectibleTarget = false;
    for (int order = 1; order <= 4; ++order)
        collectibleTarget = collectibleTarget || l.TargetSlot(order).type == TARGET_TYPE::COLLECTIBLE;
    if (!collectibleTarget)
        return std::nullopt;
    if (CollectibleOnBoard(0) >= l.collectibleMaxOnBoard)
        return std::nullopt;
    const int left[] = {target1Left, target2Left, target3Left, target4Left};
    std::vector<ITEM_TYPE> types;
    for (int order = 1; order <= 4; ++order) {
        const LevelData::Target slot = l.TargetSlot(order);
        if (slot.type != TARGET_TYPE::COLLECTIBLE)
            continue;
        const int onBoard = CollectibleOnBoard(slot.color);
        // Adds one entry per piece still missing, which also weights the caller's draw. With 3
        // left and 1 on the board a colour gets two entries; with as many out as are left it gets
        // none.
        for (int n = onBoard; n < left[order - 1]; ++n)
            types.push_back(ColorToCollectible(slot.color));
    }
    return types;
}

bool Board::CheckGenerateMarshmallow() const {
    const LevelLoader& l = Level();
    const int left[] = {target1Left, target2Left, target3Left, target4Left};
    bool marshmallowTarget = false;
    int stillNeeded = 0;
    for (int order = 1; order <= 4; ++order)
        if (l.TargetSlot(order).type == TARGET_TYPE::MARSHMALLOW) {
            marshmallowTarget = true;
            stillNeeded = SaturatingAdd(stillNeeded, left[order - 1]);
        }
    // The ceiling is what the targets still need plus the level's surplus: with 4 needed and a
    // surplus of 2, another is allowed while at most 5 are on the board. Saturating sums keep very
    // large level values from overflowing.
    return marshmallowTarget &&
           MarshmallowOnBoard() < SaturatingAdd(l.marshmallowMoreThanTarget, stillNeeded);
}

// Colour 0 counts collectibles of every colour, which the overall board limit uses.
int Board::CollectibleOnBoard(int color) const {
    int count = 0;
    ForEachPiece([&](const Item* piece) {
        if (piece->IsCollectible() && (color == 0 || piece->color == color))
            ++count;
    });
    return count;
}

// Relies on the collectible types being consecutive enum values: colour 3 gives COLLECTIBLE_1 + 2.
// Colours outside 1 to 20 give NONE.
ITEM_TYPE Board::ColorToCollectible(int color) {
    return color >= 1 && color <= 20 ? static_cast<ITEM_TYPE>(ITEM_TYPE::COLLECTIBLE_1 + color - 1)
                                     : ITEM_TYPE::NONE;
}

int Board::MarshmallowOnBoard() const {
    int count = 0;
    ForEachPiece([&](const Item* piece) { count += piece->IsMarshmallow() ? 1 : 0; });
    return count;
}

} // namespace sprinkles
