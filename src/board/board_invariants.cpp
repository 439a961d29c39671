/*
 * Turns broken board rules into readable lines, one for each fault found, so a caller can report
 * them all at once. The quiet check starts with the lines of the any-time check, then adds busy
 * counters, then walks the cells. That walk also fills a set with the pieces that cells hold, and
 * the search of the whole scene is compared with it, so the walk has to come first.
 */
#include "board/board_invariants.hpp"

#include "board/board.hpp"
#include "board/item.hpp"
#include "board/node.hpp"
#include "platform/engine.hpp"

#include <cmath>
#include <fmt/format.h>
#include <set>

namespace sprinkles {

namespace {

// Close enough to a cell's place for a piece at rest (falls end exactly on it).
constexpr float AT_REST = 0.01f;

void CheckCounters(const Board& board, std::vector<std::string>& out) {
    const struct {
        const char* name;
        int value;
    } counters[] = {{"destroyingItems", board.destroyingItems},
                    {"droppingItems", board.droppingItems},
                    {"flyingItems", board.flyingItems},
                    {"matching", board.matching}};
    // Tests for nonzero, not just above zero, so a counter lowered once too often (-1) is reported
    // like one left at 1.
    for (const auto& counter : counters)
        if (counter.value != 0)
            out.push_back(fmt::format("{} is {} on a quiet board", counter.name, counter.value));
}

void CheckCells(Board& board, std::vector<std::string>& out, std::set<const Item*>& owned) {
    for (const auto& ref : board.nodes) {
        const Node* node = ref.Get();
        if (!node || !node->item)
            continue;
        const Item* piece = node->item.Get();
        // Recorded before the checks below, so a piece that fails them is not reported again as
        // standing outside the board.
        owned.insert(piece);
        const std::string cell = fmt::format("cell ({}, {})", node->i, node->j);
        // If two cells hold the same piece, its single link back can match only one of them, and
        // the other is reported.
        if (piece->node.Get() != node)
            out.push_back(cell + ": its piece names another cell as its own");
        if (piece->dropping || piece->destroying)
            out.push_back(cell + ": its piece is still " + (piece->dropping ? "falling" : "being destroyed"));
        const Vec3 at = piece->Object().Position();
        const Vec3 home = board.NodeLocalPosition(node->i, node->j);
        // Each axis has its own tolerance and z is ignored: a piece 0.02 off in x is reported even
        // when y matches exactly.
        if (std::fabs(at.x - home.x) > AT_REST || std::fabs(at.y - home.y) > AT_REST)
            out.push_back(
                fmt::format("{}: its piece rests at ({:.2f}, {:.2f}), not on the cell ({:.2f}, {:.2f})", cell,
                            at.x, at.y, home.x, home.y));
    }
}

} // namespace

std::vector<std::string> QuietBoardProblems(Board& board) {
    std::vector<std::string> out = AnyTimeBoardProblems(board);
    CheckCounters(board, out);
    std::set<const Item*> owned;
    CheckCells(board, out, owned);
    for (const Item* piece : Engine::Get().scene.FindAll<Item>())
        if (!owned.count(piece))
            out.push_back(fmt::format("a piece (type {}) stands outside the board: no cell owns it",
                                      static_cast<int>(piece->type)));
    return out;
}

std::vector<std::string> AnyTimeBoardProblems(const Board& board) {
    if (board.moveLeft < 0)
        return {fmt::format("the move count is {}", board.moveLeft)};
    return {};
}

} // namespace sprinkles
