#pragma once

#include "core/item_types.hpp"

#include <string>
#include <vector>

namespace sprinkles {

class Random;

// Everything one level document says: the board size, the four cell layers, the colours in play,
// the move budget, targets, star scores and markers. The loader commits one of these at a time.
struct LevelData {
    // Board width in cells.
    int column = 0;
    // Board height in cells.
    int row = 0;
    // Move budget.
    int moves = 0;
    // Cell kinds, one per node order (i * column + j).
    std::vector<TILE_TYPE> tileLayerData;
    // Waffle layers under the cells, same indexing.
    std::vector<WAFFLE_TYPE> waffleLayerData;
    // Pieces the level fixes (or leaves to chance), same indexing.
    std::vector<ITEM_TYPE> itemLayerData;
    // Cages over the cells, same indexing.
    std::vector<CAGE_TYPE> cageLayerData;
    // Plain donut types in play, in colour order.
    std::vector<ITEM_TYPE> usingDonuts;
    // Their colours 1..6, aligned with usingDonuts.
    std::vector<int> usingColors;
    // Draw weight of each entry of usingDonuts.
    std::vector<int> donutWeight;
    // Gingerbread types that may appear.
    std::vector<ITEM_TYPE> usingGingerbreads;
    // Draw weight of each entry of usingGingerbreads.
    std::vector<int> gingerbreadWeight;
    // Bottom-row columns where gingerbread men may appear.
    std::vector<int> gingerbreadMarkers;
    // Most gingerbread men on the board at once.
    int maxGingerbread = 0;
    TARGET_TYPE target1Type = TARGET_TYPE::NONE;
    TARGET_TYPE target2Type = TARGET_TYPE::NONE;
    TARGET_TYPE target3Type = TARGET_TYPE::NONE;
    TARGET_TYPE target4Type = TARGET_TYPE::NONE;
    int target1Amount = 0;
    int target2Amount = 0;
    int target3Amount = 0;
    int target4Amount = 0;
    // Donut colour 1..6 or collectible number 1..20 of each target; 0 when not given.
    int target1Color = 0;
    int target2Color = 0;
    int target3Color = 0;
    int target4Color = 0;
    int score1Star = 0;
    int score2Star = 0;
    int score3Star = 0;
    // Goal description shown before the level starts.
    std::string targetText;
    // Columns whose bottom cell collects collectibles.
    std::vector<int> collectibleCollectColumnMarkers;
    // Node orders of cells that collect collectibles.
    std::vector<int> collectibleCollectNodeMarkers;
    // Columns where new collectibles may enter; empty means every column.
    std::vector<int> collectibleGenerateMarkers;
    // New collectibles only enter while fewer than this many are on the board.
    int collectibleMaxOnBoard = 0;
    // Extra marshmallows allowed above the remaining marshmallow target.
    int marshmallowMoreThanTarget = 0;

    friend bool operator==(const LevelData&, const LevelData&) = default;

    // A plain donut type drawn by weight, or NONE when no colour has a positive weight.
    ITEM_TYPE DrawDonut(Random& random) const;
    // A gingerbread type drawn by weight, or NONE when none may appear.
    ITEM_TYPE DrawGingerbread(Random& random) const;

    // Type, amount and colour of target slot 1..4.
    struct Target {
        TARGET_TYPE type;
        int amount;
        int color;
    };
    // The target in slot 1..4.
    Target TargetSlot(int slot) const;
    // Sets the target in slot 1..4.
    void SetTargetSlot(int slot, Target target);
};

// An entry of a list drawn at a uniform index of the list that repeats each entry by its weight
// (entries with a weight of 0 or less never come up); NONE for an empty list.
ITEM_TYPE DrawWeighted(const std::vector<ITEM_TYPE>& entries, const std::vector<int>& weights,
                       Random& random);

} // namespace sprinkles
