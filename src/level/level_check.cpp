/*
 * Collects readable messages about the rules a level breaks. CheckLevelDocument analyses the text
 * first and adds the rule messages only when the result is loadable, while CheckLevelRules works
 * on level data that is already read. The separate checks append to one shared list and do not
 * stop at a first finding, so a single run reports problems of several kinds. The board checks use
 * one cell index for all the layers, which is why the layer sizes are confirmed before they run.
 */
#include "level/level_check.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

namespace sprinkles {

namespace {

using Messages = std::vector<std::string>;

// Cells are numbered row by row from 0: with 9 columns, index 20 is row 2, column 2. The column
// count must not be 0, which LayersComplete has ruled out before the board checks call this.
std::string Cell(const LevelData& level, int index) {
    return fmt::format("row {}, column {}", index / level.column, index % level.column);
}

bool HoldsPiece(TILE_TYPE tile) {
    return tile == TILE_TYPE::LIGHT_TILE || tile == TILE_TYPE::DARD_TILE;
}

bool LayersComplete(const LevelData& level) {
    // Multiplied as std::size_t so that the product is not computed in int. A negative dimension
    // would turn into a huge count here, but the sign tests below reject it first.
    const std::size_t cells = static_cast<std::size_t>(level.column) * level.row;
    return level.column > 0 && level.row > 0 && level.tileLayerData.size() == cells &&
           level.waffleLayerData.size() == cells && level.itemLayerData.size() == cells &&
           level.cageLayerData.size() == cells;
}

// Levels must give every id the shared tileset's name: the game keeps the first name it sees.
void CheckTilesetIds(const TileNames& documentNames, Messages& out) {
    const auto& shared = KnownTileNames();
    for (const auto& [idText, name] : documentNames) {
        std::size_t id = 0;
        std::from_chars(idText.data(), idText.data() + idText.size(), id);
        // One message per entry: an unknown name is reported as such, and only a known name is
        // compared with the shared list, where its id is the index.
        if (!IsKnownTileName(name)) {
            out.push_back(fmt::format(
                "tileset tile {}: image names \"{}\", which is not a tile the game knows", idText, name));
        } else if (id >= shared.size() || shared[id] != name) {
            const std::string expected = id < shared.size() ? "\"" + shared[id] + "\"" : "no tile";
            out.push_back(
                fmt::format("tileset tile {} is \"{}\", but the shared tileset gives id {} to {}; every "
                            "level must use the shared tileset's ids",
                            idText, name, idText, expected));
        }
    }
}

// Pieces, waffles and cages only make sense where a piece can stand.
void CheckCellContents(const LevelData& level, Messages& out) {
    for (int k = 0; k < static_cast<int>(level.tileLayerData.size()); ++k) {
        if (HoldsPiece(level.tileLayerData[k]))
            continue;
        const char* where =
            level.tileLayerData[k] == TILE_TYPE::PASS_THROUGH ? "a pass-through gap" : "a hole";
        // The three tests are independent, so one hole can produce a message for its piece, its
        // waffle and its cage.
        if (level.itemLayerData[k] != ITEM_TYPE::NONE)
            out.push_back(fmt::format("item_layer {}: \"{}\" is on {}, where no piece can stand",
                                      Cell(level, k), ItemTileName(level.itemLayerData[k]), where));
        if (level.waffleLayerData[k] != WAFFLE_TYPE::NONE)
            out.push_back(
                fmt::format("waffle_layer {}: a waffle on {} can never be broken", Cell(level, k), where));
        if (level.cageLayerData[k] != CAGE_TYPE::NONE)
            out.push_back(fmt::format("cage_layer {}: a cage on {} holds no piece", Cell(level, k), where));
    }
}

// The colour a fixed piece matches with, 0 for pieces that never match or are left to chance.
int FixedMatchColor(const LevelData& level, int index) {
    if (!HoldsPiece(level.tileLayerData[index]))
        return 0;
    const int type = static_cast<int>(level.itemLayerData[index]);
    if (!ItemKind::Matchable(type))
        return 0;
    // Empty cells and the random placeholders pass Matchable but have colour 0, so they interrupt
    // a line. Breakers and gingerbread count with their colour: values 7, 9 and 30 all give 2 and
    // would form a line together.
    const int color = ItemKind::ColorOf(type);
    return color >= 1 && color <= 6 ? color : 0;
}

// Recolouring at the start only touches random cells, so a fixed line would stand on the new board.
void CheckFixedLines(const LevelData& level, Messages& out) {
    // One search serves both directions: a selects the line, b the place along it, and the helper
    // at turns the pair into a cell index. With 9 columns, a = 1 and b = 3 mean cell 12 in a row
    // scan and cell 28 in a column scan.
    auto scan = [&](bool rows) {
        const int lines = rows ? level.row : level.column;
        const int length = rows ? level.column : level.row;
        for (int a = 0; a < lines; ++a) {
            int start = 0;
            while (start < length) {
                auto at = [&](int b) { return rows ? a * level.column + b : b * level.column + a; };
                const int color = FixedMatchColor(level, at(start));
                int end = start + 1;
                // Extends the run to its full length before judging it, so colours 2 2 2 2 0 give
                // one message for a line of 4 at positions 0-3, not two overlapping lines of 3.
                while (end < length && color != 0 && FixedMatchColor(level, at(end)) == color)
                    ++end;
                if (color != 0 && end - start >= 3) {
                    std::string pieces;
                    for (int b = start; b < end; ++b)
                        pieces += (b > start ? ", " : "") + ItemTileName(level.itemLayerData[at(b)]);
                    out.push_back(
                        fmt::format("item_layer {} {}, {}s {}-{}: fixed pieces already form a line of {} "
                                    "({})",
                                    rows ? "row" : "column", a, rows ? "column" : "row", start, end - 1,
                                    end - start, pieces));
                }
                // Continues after the whole run. The end is at least start + 1, even for a
                // colourless cell, so the loop always advances.
                start = end;
            }
        }
    };
    scan(true);
    scan(false);
}

// Column markers count from 0, so a board with 9 columns accepts 0 to 8. Node markers name a whole
// cell in row-by-row numbering, so a 9 by 9 board accepts 0 to 80.
void CheckMarkers(const LevelData& level, Messages& out) {
    auto columns = [&](const char* key, const std::vector<int>& markers) {
        for (int c : markers)
            if (c < 0 || c >= level.column)
                out.push_back(fmt::format("property \"{}\": column {} is outside the board (columns 0..{})",
                                          key, c, level.column - 1));
    };
    columns("gingerbread_generate_marker", level.gingerbreadMarkers);
    columns("collectible_collect_marker", level.collectibleCollectColumnMarkers);
    columns("collectible_generate_marker", level.collectibleGenerateMarkers);
    const int cells = level.column * level.row;
    for (int n : level.collectibleCollectNodeMarkers)
        if (n < 0 || n >= cells)
            out.push_back(
                fmt::format("property \"collectible_collect_node_marker\": cell {} is outside the board "
                            "(cells 0..{})",
                            n, cells - 1));
}

// A target that nothing can count down keeps the level from ever being won.
void CheckTargets(const LevelData& level, Messages& out) {
    bool anyTarget = false;
    bool gingerbread = false;
    for (int slot = 1; slot <= 4; ++slot) {
        const auto t = level.TargetSlot(slot);
        // A slot without a type or with an amount of 0 or less asks for nothing, so it neither
        // counts as a target nor has its colour examined.
        if (t.type == TARGET_TYPE::NONE || t.amount <= 0)
            continue;
        anyTarget = true;
        const std::string key = fmt::format("property \"target_{}\"", slot);
        if (t.type == TARGET_TYPE::DONUT && (t.color < 1 || t.color > 6))
            out.push_back(fmt::format("{}: a donut target needs a colour 1..6, not {}", key, t.color));
        // For a collectible target the color field holds the collectible's number, hence the wider
        // range than for donuts.
        if (t.type == TARGET_TYPE::COLLECTIBLE && (t.color < 1 || t.color > 20))
            out.push_back(fmt::format("{}: a collectible target needs a number 1..20, not {}", key, t.color));
        // Either kind of exit is enough; the message appears only when both lists are empty.
        if (t.type == TARGET_TYPE::COLLECTIBLE && level.collectibleCollectColumnMarkers.empty() &&
            level.collectibleCollectNodeMarkers.empty())
            out.push_back(key + ": collectibles need an exit (\"collectible_collect_marker\" or "
                                "\"collectible_collect_node_marker\")");
        // Only remembered here and checked after the loop, so that several gingerbread slots do
        // not repeat the same messages.
        gingerbread = gingerbread || t.type == TARGET_TYPE::GINGERBREAD;
    }
    if (!anyTarget)
        out.push_back("the level has no target to meet, so its first move would win it");
    if (gingerbread) {
        if (level.gingerbreadMarkers.empty())
            out.push_back("a gingerbread target needs \"gingerbread_generate_marker\" columns");
        if (level.maxGingerbread <= 0)
            out.push_back("a gingerbread target needs \"gingerbread_max_on_board\" above 0");
        const auto& w = level.gingerbreadWeight;
        // One positive weight is enough to pass. The test also holds for an empty range, where no
        // colour could be drawn either.
        if (std::none_of(w.begin(), w.end(), [](int weight) { return weight > 0; }))
            out.push_back("a gingerbread target needs \"gingerbread\" colours with a positive weight");
    }
}

// Waffles, cages, chocolate and rock candy never enter a board, so their targets can only ask for
// what the level places.
void CheckFixedSupply(const LevelData& level, Messages& out) {
    int waffleLayers = 0, cages = 0, chocolateLayers = 0, rockCandies = 0;
    for (std::size_t k = 0; k < level.tileLayerData.size(); ++k) {
        // The enumeration value equals the number of layers, so WAFFLE_3 adds 3.
        waffleLayers += static_cast<int>(level.waffleLayerData[k]);
        cages += level.cageLayerData[k] != CAGE_TYPE::NONE ? 1 : 0;
        const int item = static_cast<int>(level.itemLayerData[k]);
        // One-layer chocolate is 35, so subtracting 34 gives the layer count: value 38 adds 4.
        chocolateLayers += ItemKind::IsChocolate(item) ? item - 34 : 0;
        // The random placeholder is named separately because IsRockCandy excludes it, yet it still
        // supplies one rock candy.
        rockCandies += ItemKind::IsRockCandy(item) || item == ITEM_TYPE::ROCK_CANDY_RANDOM ? 1 : 0;
    }
    const struct {
        TARGET_TYPE type;
        int onBoard;
        const char* what;
    } supplies[] = {{TARGET_TYPE::WAFFLE, waffleLayers, "waffle layers"},
                    {TARGET_TYPE::CAGE, cages, "cages"},
                    {TARGET_TYPE::CHOCOLATE, chocolateLayers, "chocolate layers"},
                    {TARGET_TYPE::ROCK_CANDY, rockCandies, "rock candies"}};
    for (const auto& supply : supplies) {
        int wanted = 0;
        // Slots of the same type are added up because they are compared with one supply: waffle
        // targets of 10 and 8 want 18, which a board with 15 layers cannot meet. Negative amounts
        // count as 0, so they cannot lower another slot's demand.
        for (int slot = 1; slot <= 4; ++slot)
            if (level.TargetSlot(slot).type == supply.type)
                wanted += std::max(level.TargetSlot(slot).amount, 0);
        if (wanted > supply.onBoard)
            out.push_back(fmt::format("the targets ask for {} {}, but the board has only {}", wanted,
                                      supply.what, supply.onBoard));
    }
}

void CheckScores(const LevelData& level, Messages& out) {
    if (level.moves <= 0)
        out.push_back(fmt::format("property \"moves\" is {}; a level needs at least one move", level.moves));
    // Equal neighbours pass and only a drop is reported: 100, 100, 300 is accepted, while 100,
    // 300, 200 is not.
    if (level.score1Star > level.score2Star || level.score2Star > level.score3Star)
        out.push_back(fmt::format("star scores {}, {}, {} do not rise from one star to three",
                                  level.score1Star, level.score2Star, level.score3Star));
}

} // namespace

std::vector<std::string> CheckLevelRules(const LevelData& level, const TileNames& documentNames) {
    Messages out;
    CheckTilesetIds(documentNames, out);
    // These four checks read the layers or divide by the column count, so they need complete
    // layers. The target and score checks below use neither and run in any case.
    if (LayersComplete(level)) {
        CheckCellContents(level, out);
        CheckFixedLines(level, out);
        CheckMarkers(level, out);
        CheckFixedSupply(level, out);
    }
    CheckTargets(level, out);
    CheckScores(level, out);
    return out;
}

std::vector<std::string> CheckLevelDocument(std::string_view text, const LevelSource& source) {
    const LevelAnalysis analysis = AnalyzeLevelDocument(text, source, {});
    Messages out;
    // Problems found while reading come first in the list, and they are kept even when the
    // document is loadable.
    for (const auto& problem : analysis.problems)
        out.push_back(problem.message);
    // Rules about the level itself only make sense once the document reads; a half-read level
    // would only add noise. The tileset stands on its own.
    if (!analysis.Loadable()) {
        CheckTilesetIds(analysis.documentNames, out);
        return out;
    }
    // The returned list lives until the loop ends, so its strings can be moved out instead of
    // copied.
    for (auto& message : CheckLevelRules(analysis.data, analysis.documentNames))
        out.push_back(std::move(message));
    return out;
}

} // namespace sprinkles
