// Lines over the whole board, the specials a match leaves, and a start board without lines.

#include "board/board.hpp"
#include "board/item.hpp"
#include "board/line_scan.hpp"
#include "board/node.hpp"
#include "level/level_loader.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"

#include <algorithm>
#include <optional>

namespace sprinkles {

namespace {
bool Planned(const MatchGroup& group) {
    return std::any_of(group.begin(), group.end(),
                       [](const Item* p) { return p && p->next != ITEM_TYPE::NONE; });
}

// The piece of a group whose node comes first on the board.
Item* FirstInBoardOrder(const MatchGroup& group) {
    Item* first = nullptr;
    for (Item* p : group)
        if (p && p->node && (!first || p->node->OrderOnBoard() < first->node->OrderOnBoard()))
            first = p;
    return first;
}

bool StandsOn(const Item* piece, const Node* node) {
    return piece && node && piece->node.Get() == node;
}

// The piece on a node, when it is one of the group's.
bool InGroup(const Node* node, const MatchGroup& group) {
    const Item* piece = node ? node->item.Get() : nullptr;
    return piece && std::find(group.begin(), group.end(), piece) != group.end();
}

// Random recolouring cannot undo a line whose every piece the level fixed.
bool HasRandomCell(const std::vector<MatchGroup>& combine) {
    for (const auto& group : combine)
        for (const Item* p : group)
            if (p && p->OriginDonutType() == ITEM_TYPE::DONUT_RAMDOM)
                return true;
    return false;
}

// Passes of recolouring before giving up on a board that keeps forming lines.
constexpr int MAX_NO_MATCH_PASSES = 1000;
} // namespace

template <class Found> void Board::ScanLines(FIND_DIRECTION direction, int matches, Found found) const {
    const LevelLoader& l = *LevelLoader::instance;
    const int rows = std::max(l.row, 0), columns = std::max(l.column, 0);
    // Each cell is looked up once; the scans from every node then read this snapshot, which holds
    // what GetNode and the piece's checks would give for each cell.
    lineCells.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns), nullptr);
    lineNodes.assign(lineCells.size(), nullptr);
    // Nodes sit at their own cell and pieces on their own node, unless a test wired them otherwise:
    // then no piece can stand on two cells and lines are measured before they are collected.
    bool distinct = true;
    // GetNode's lookup, with the level read once: cells beyond the list of nodes have none.
    const std::size_t known = std::min(lineCells.size(), nodes.size());
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j)
            if (const auto at = static_cast<std::size_t>(i * columns + j); at >= known) {
                continue;
            } else if (const Node* node = nodes[at].Get()) {
                lineNodes[at] = node;
                distinct = distinct && node->i == i && node->j == j;
                // line_scan::CanJoinLine, with the piece's node read once for both questions.
                if (Item* piece = node->item.Get(); piece && !piece->destroying && piece->Matchable())
                    if (const Node* own = piece->node.Get()) {
                        lineCells[at] = piece;
                        distinct = distinct && own == node;
                    }
            }
    if (distinct) {
        line_scan::LinesOfDistinctPieces(lineCells, rows, columns, direction, matches, lineReach, lineKeys,
                                         lineScratch, found);
        return;
    }
    const auto cells = [&](int i, int j) -> Item* {
        if (i < 0 || j < 0 || i >= rows || j >= columns)
            return nullptr;
        return lineCells[static_cast<std::size_t>(i * columns + j)];
    };
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j)
            if (const Node* node = lineNodes[static_cast<std::size_t>(i * columns + j)]) {
                line_scan::LineThrough(cells, node->item.Get(), node->i, node->j, direction, matches,
                                       lineScratch);
                if (!lineScratch.empty() && static_cast<int>(lineScratch.size()) >= matches)
                    found(lineScratch);
            }
}

std::vector<MatchGroup> Board::GetMatches(FIND_DIRECTION direction, int matches) const {
    std::vector<MatchGroup> groups;
    ScanLines(direction, matches, [&](const std::vector<Item*>& line) { groups.push_back(line); });
    return groups;
}

void Board::FindMatches() {
    Engine::Get().routines.Start(this, DestroyMatches(), "DestroyMatches");
}

void Board::DestroyMatchesWave() {
    DestroyMatchesWave(GetMatches(FIND_DIRECTION::NONE, 3));
}

void Board::DestroyMatchesWave(const std::vector<MatchGroup>& combine) {
    // The horizontal lines change only when a piece starts its destruction (planning a special
    // changes no line), so they are scanned again only then: every member of a line repeats it.
    std::optional<std::vector<MatchGroup>> rows;
    for (const MatchGroup& group : combine) {
        if (group.size() == 3 && combine.size() >= 4) {
            if (!rows)
                rows = GetMatches(FIND_DIRECTION::ROW, 3);
            SetBombBreakerOrXBreakerCombine(*rows);
        } else if (group.size() == 4)
            SetColRowBreakerCombine(group);
        else if (group.size() >= 5)
            SetRainbowCombine(group);
        // Hold the pieces weakly: nothing may touch a piece that is gone.
        const std::vector<Ref<Item>> pieces(group.begin(), group.end());
        for (const Ref<Item>& piece : pieces)
            if (piece) {
                if (!piece->destroying)
                    rows.reset();
                piece->Destroy(false);
            }
    }
}

void Board::SetColRowBreakerCombine(const MatchGroup& combine) {
    if (Planned(combine))
        return;
    Item* first = FirstInBoardOrder(combine);
    if (!first)
        return;
    for (const Item* p : combine) {
        if (StandsOn(p, first->node->RightNeighbor())) {
            first->next = ItemKind::GetColumnBreaker(first->type);
            return;
        }
        if (StandsOn(p, first->node->BottomNeighbor())) {
            first->next = ItemKind::GetRowBreaker(first->type);
            return;
        }
    }
}

void Board::SetRainbowCombine(const MatchGroup& combine) {
    if (Planned(combine))
        return;
    Item* first = FirstInBoardOrder(combine);
    if (!first)
        return;
    for (const Item* p : combine) {
        if (StandsOn(p, first->node->RightNeighbor())) {
            if (combine.size() > 2 && combine[2])
                combine[2]->next = ITEM_TYPE::DONUT_RAINBOW;
            return;
        }
        if (StandsOn(p, first->node->BottomNeighbor())) {
            first->next = ITEM_TYPE::DONUT_RAINBOW;
            return;
        }
    }
}

void Board::SetBombBreakerOrXBreakerCombine(const std::vector<MatchGroup>& lists) {
    for (const MatchGroup& list : lists)
        for (Item* p : list) {
            // A piece that already leaves a special is passed over before its column is scanned.
            if (!p || !p->node || p->next != ITEM_TYPE::NONE)
                continue;
            const Node* at = p->node.Get();
            const MatchGroup col = at->FindMatches(FIND_DIRECTION::COLUMN, 3);
            if (col.size() < 3)
                continue;
            const Node* top = at->TopNeighbor();
            const Node* bottom = at->BottomNeighbor();
            if (!top || !bottom) {
                // A crossing in the grid's top or bottom row.
                p->next = ItemKind::GetBombBreaker(p->type);
                continue;
            }
            const bool insideRow = InGroup(at->LeftNeighbor(), list) && InGroup(at->RightNeighbor(), list);
            const bool insideColumn = InGroup(top, col) && InGroup(bottom, col);
            const bool columnUp = InGroup(top, col) && InGroup(top->TopNeighbor(), col);
            const bool columnDown = InGroup(bottom, col) && InGroup(bottom->BottomNeighbor(), col);
            if (insideColumn || (columnUp && insideRow) || (columnDown && insideRow)) {
                p->next = ItemKind::GetXBreaker(p->type);
                return;
            }
            p->next = ItemKind::GetBombBreaker(p->type);
        }
}

void Board::GenerateNoMatches() {
    std::vector<MatchGroup> combine = GetMatches(FIND_DIRECTION::NONE, 3);
    for (int pass = 0; !combine.empty(); ++pass) {
        const bool fixedLine = !HasRandomCell(combine);
        if (fixedLine || pass == MAX_NO_MATCH_PASSES) {
            // Fixed pieces are never recoloured: such a line stays until it is played away.
            Log("Levels/" + std::to_string(LevelLoader::instance->level) +
                (fixedLine ? ": the pieces the level fixes form a line of three; it is left on the board"
                           : ": the random pieces keep forming a line of three; it is left on the board"));
            return;
        }
        for (const MatchGroup& group : combine) {
            int n = 0;
            for (Item* piece : group)
                if (piece && piece->OriginDonutType() == ITEM_TYPE::DONUT_RAMDOM) {
                    piece->GenerateColor(piece->color + n);
                    ++n;
                }
        }
        combine = GetMatches(FIND_DIRECTION::NONE, 3);
    }
}

} // namespace sprinkles
