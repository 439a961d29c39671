/*
 * Keeps the current level in the fields inherited from LevelData and fills them from a numbered
 * resource, a file on disk or text. The first two only find and read the text, then hand it to
 * LoadLevelText, which parses it in full before touching the loaded level. The rest turns numbers
 * into tile and target kinds through the names table and draws random pieces with the engine's
 * generator.
 */
#include "level/level_loader.hpp"

#include "level/level_document.hpp"
#include "platform/engine.hpp"
#include "platform/file_io.hpp"
#include "platform/log.hpp"
#include "platform/long_lived.hpp"

#include <charconv>

namespace sprinkles {

Ref<LevelLoader> LevelLoader::instance;

void LevelLoader::Awake() {
    KeepFirstInstance(*this, instance);
}

bool LevelLoader::LoadLevel(bool debug) {
    // This overwrites the level number itself, and it stays 999 even when the load then fails.
    if (debug)
        level = 999;
    const std::string path = "Levels/" + std::to_string(level);
    const auto file = Engine::Get().resources.Resolve(path, {"", ".json", ".txt"});
    if (!file) {
        Log("Can not load level data");
        return false;
    }
    const InputFile read = ReadInputFile(*file);
    if (!read.text) {
        Log("Can not load level data");
        Log(path + ": " + read.message);
        return false;
    }
    const auto& text = read.text;
    // The resource path serves as the source name, so messages say "Levels/12" and not where the
    // file lies on disk.
    std::string error;
    // A separate tileset file is looked up beside the level, inside the resource folder.
    if (!LoadLevelText(*text, path, error, file->parent_path())) {
        Log(error);
        return false;
    }
    return true;
}

bool LevelLoader::LoadLevelFile(const std::filesystem::path& file, std::string& error) {
    const InputFile read = ReadInputFile(file);
    if (!read.text) {
        error = file.string() + ": " + read.message;
        return false;
    }
    const auto& text = read.text;
    // A bare file name lives in the current folder; its tileset is looked up there too.
    const auto folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    return LoadLevelText(*text, file.string(), error, folder);
}

bool LevelLoader::LoadLevelText(const std::string& text, const std::string& sourceName, std::string& error,
                                const std::filesystem::path& directory) {
    const LevelSource source{sourceName, directory};
    ParsedLevel parsed = ParseLevelDocument(text, source, names);
    if (!parsed.level) {
        error = parsed.error;
        return false;
    }
    // Reached only after a successful parse, which is what keeps the old level intact on failure.
    // The assignment replaces the whole LevelData part, including the size and moves that Clear
    // keeps, while level and names lie outside it.
    Clear();
    static_cast<LevelData&>(*this) = std::move(*parsed.level);
    return true;
}

int LevelLoader::LevelNumberOfFile(const std::filesystem::path& file) {
    const std::string stem = file.stem().string();
    int number = 0;
    const auto [end, ec] = std::from_chars(stem.data(), stem.data() + stem.size(), number);
    // The whole stem must be a positive number: "12" gives 12, while "12b", "0", "-3", an empty
    // stem or a number too big for int give 999.
    return ec == std::errc{} && end == stem.data() + stem.size() && number > 0 ? number : 999;
}

void LevelLoader::Clear() {
    // Only the int lists can share this loop; the lists of enum types below have other element
    // types.
    for (auto* list :
         {&usingColors, &donutWeight, &gingerbreadWeight, &gingerbreadMarkers,
          &collectibleCollectColumnMarkers, &collectibleCollectNodeMarkers, &collectibleGenerateMarkers})
        list->clear();
    tileLayerData.clear();
    waffleLayerData.clear();
    itemLayerData.clear();
    cageLayerData.clear();
    usingDonuts.clear();
    usingGingerbreads.clear();
    maxGingerbread = 0;
    for (int slot = 1; slot <= 4; ++slot)
        SetTargetSlot(slot, {TARGET_TYPE::NONE, 0, 0});
    collectibleMaxOnBoard = 0;
    marshmallowMoreThanTarget = 0;
}

std::string LevelLoader::NameOf(int key) const {
    // Key 0 means an empty cell, so ids are shifted by one: key 1 looks up "0". An id not in the
    // table also gives an empty name.
    if (key <= 0)
        return "";
    const auto it = names.find(std::to_string(key - 1));
    return it == names.end() ? "" : it->second;
}

TILE_TYPE LevelLoader::DataToTileType(int key) const {
    return TileTypeFromName(NameOf(key));
}
WAFFLE_TYPE LevelLoader::DataToWaffleType(int key) const {
    return WaffleTypeFromName(NameOf(key));
}
ITEM_TYPE LevelLoader::DataToItemType(int key) const {
    return ItemTypeFromName(NameOf(key));
}
CAGE_TYPE LevelLoader::DataToCageType(int key) const {
    return CageTypeFromName(NameOf(key));
}

TARGET_TYPE LevelLoader::DataToTargetType(int data) {
    return data >= 1 && data <= 13 ? static_cast<TARGET_TYPE>(data) : TARGET_TYPE::NONE;
}

ITEM_TYPE LevelLoader::RandomDonut() const {
    return DrawDonut(Engine::Get().random);
}
int LevelLoader::RandomColor() const {
    // Makes a fresh draw, so the colour has no tie to a donut taken from RandomDonut before.
    return ItemKind::ColorOf(static_cast<int>(RandomDonut()));
}
ITEM_TYPE LevelLoader::RandomGingerbread() const {
    return DrawGingerbread(Engine::Get().random);
}

} // namespace sprinkles
