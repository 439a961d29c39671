#pragma once

#include "level/level_data.hpp"
#include "level/tile_names.hpp"
#include "platform/component.hpp"
#include "platform/ref.hpp"

#include <filesystem>
#include <string>

namespace sprinkles {

// Reads level documents and keeps the loaded level for every other part of the game, which reads
// its fields by name. The first loader created lives for the whole run; later copies remove
// themselves.
class LevelLoader : public Component, public LevelData {
public:
    // The one loader; empty until the first screen that has one is built.
    static Ref<LevelLoader> instance;

    // Number of the level to load or loaded; 0 while none has been chosen.
    int level = 0;
    // Tile id (decimal text) to tile name, filled once per run: an id keeps its first name.
    TileNames names;

    void Awake() override;

    // Loads "Levels/<level>" (level 999 when debug is set). A missing or malformed document is
    // logged and leaves the previously loaded level in place; returns false then.
    bool LoadLevel(bool debug);
    // Loads a level document from a file on disk (a designer's preview). On failure the message
    // names the file and the fault, and the loaded level stays as it was.
    bool LoadLevelFile(const std::filesystem::path& file, std::string& error);
    // Loads a document given as text; sourceName names it in messages.
    bool LoadLevelText(const std::string& text, const std::string& sourceName, std::string& error,
                       const std::filesystem::path& directory = {});

    // The level a previewed file plays as: "Levels/12.json" is level 12 (with its tutorial), any
    // other name the debug level 999.
    static int LevelNumberOfFile(const std::filesystem::path& file);

    // Empties the layers, colour lists and markers and zeroes the targets and counts; keeps level,
    // size, moves, star scores, target text and names.
    void Clear();

    // Layer value to tile kind: 0 is empty, v names the tile with id v - 1.
    TILE_TYPE DataToTileType(int key) const;
    WAFFLE_TYPE DataToWaffleType(int key) const;
    ITEM_TYPE DataToItemType(int key) const;
    CAGE_TYPE DataToCageType(int key) const;
    // The target kind of a number: itself within 1..13, NONE otherwise.
    static TARGET_TYPE DataToTargetType(int data);

    // A plain donut type drawn by weight.
    ITEM_TYPE RandomDonut() const;
    // The colour 1..6 of a donut drawn by weight.
    int RandomColor() const;
    // A gingerbread type drawn by weight.
    ITEM_TYPE RandomGingerbread() const;

private:
    std::string NameOf(int key) const;
};

} // namespace sprinkles
