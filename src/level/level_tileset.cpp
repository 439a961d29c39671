/*
 * Reads the tile names of a level's first tileset, either written inside the level document or
 * kept in a separate file. ReadTileset chooses the source; a separate file goes through
 * ReadExternalTileset to ReadTilesetText, which tells XML from JSON by the first character. Both
 * JSON routes end in ReadTileList. Names gather in a local map and reach the shared result only
 * when the whole tileset was read without a problem, and tilesetRead is set at that same point.
 */
#include "level/level_reader.hpp"

#include "platform/file_io.hpp"

#include <fmt/format.h>

namespace sprinkles::level_reader {

namespace {

// A tile id as the tileset spells it: decimal text from 0, or a non-negative JSON number.
std::optional<int> TileId(const Json& value) {
    // Accepts text as well as numbers because the older layout passes its object keys here as JSON
    // strings.
    const auto id = JsonInteger(value);
    if (!id || *id < 0)
        return std::nullopt;
    return id;
}

// True when a tileset reference stays inside the level's folder: relative and never climbing up.
bool StaysInFolder(const std::filesystem::path& path) {
    // On Windows a path such as "C:tiles" or "\tiles" is not absolute yet still leaves the folder,
    // so root name and root directory are tested separately.
    if (path.empty() || path.is_absolute() || path.has_root_name() || path.has_root_directory())
        return false;
    // Compares whole path parts, so a name like "a..b" is accepted, while "a/../b" is refused even
    // though it ends up inside.
    for (const auto& part : path)
        if (part == "..")
            return false;
    return true;
}

} // namespace

// Only the first tileset is looked at. Each early return has reported its problem and leaves
// out.names and tilesetRead untouched.
void DocumentReader::ReadTileset(const Json& doc) {
    const auto it = doc.find("tilesets");
    if (it == doc.end()) {
        Problem("\"tilesets\" is missing");
        return;
    }
    if (!it->is_array() || it->empty()) {
        Problem(it->is_array() ? "\"tilesets\" is empty" : "\"tilesets\" is not a list");
        return;
    }
    const Json& tileset = it->front();
    if (!tileset.is_object()) {
        Problem("the first tileset is not an object");
        return;
    }
    // The field is optional; without it firstGid keeps its default of 1.
    if (const auto gid = tileset.find("firstgid"); gid != tileset.end()) {
        // Tiled numbers a map's cells from the tileset's first gid: cell value firstgid is tile 0.
        const auto first = JsonInteger(*gid);
        if (!first || *first < 1 || *first > MAX_GID) {
            Problem(fmt::format("the first tileset's \"firstgid\" {} is not a whole number in 1..{}",
                                gid->dump(), MAX_GID));
            return;
        }
        firstGid = *first;
    }
    TileNames found;
    bool ok = false;
    // A "source" wins over tiles listed in the same object, and a bad one is not made up for by
    // falling back to them.
    if (const auto src = tileset.find("source"); src != tileset.end()) {
        if (!src->is_string())
            Problem("the first tileset's \"source\" is not text");
        else
            ok = ReadExternalTileset(src->get<std::string>(), found);
    } else if (const auto tiles = tileset.find("tiles"); tiles != tileset.end()) {
        ok = ReadTileList(*tiles, "the first tileset", found);
    } else if (tileset.contains("image")) {
        Problem("the first tileset is one picture cut into tiles; use a collection of images, one per tile");
    } else {
        Problem("the first tileset has no \"tiles\"");
    }
    // The failing branch has already reported why. Stopping here keeps the names of a partly read
    // tileset out of the result.
    if (!ok)
        return;
    tilesetRead = true;
    // Replaced outright, while out.names below only gains ids it lacks. If out.names has "3" as
    // "red" and this tileset calls it "blue", only documentNames says "blue".
    out.documentNames = found;
    // The game keeps the first name it saw for an id; a later document cannot rename it.
    for (const auto& [id, name] : found)
        out.names.emplace(id, name);
}

// Goes on after a bad tile so that one pass reports the problems of the whole list. After a false
// result, found may still hold the good tiles, so the caller must not use it.
bool DocumentReader::ReadTileList(const Json& tiles, const std::string& where, TileNames& found) {
    bool ok = true;
    auto add = [&](const Json& idValue, const Json& tile) {
        const auto id = TileId(idValue);
        if (!id) {
            Problem(fmt::format("{}: tile id {} is not a whole number from 0", where, idValue.dump()));
            ok = false;
            return;
        }
        const std::string at = fmt::format("{}: tile {}", where, *id);
        if (!tile.is_object()) {
            Problem(at + " is not an object");
            ok = false;
            return;
        }
        const auto image = tile.find("image");
        if (image == tile.end() || !image->is_string()) {
            Problem(at + (image == tile.end() ? " has no \"image\"" : "'s \"image\" is not text"));
            ok = false;
            return;
        }
        // The key is rebuilt from the parsed number, so an id given as 7 and one given as "7"
        // collide. On a collision the first name stays and the tile is reported.
        if (!found.emplace(std::to_string(*id), TileNameFromImage(image->get<std::string>())).second) {
            Problem(at + " appears twice");
            ok = false;
        }
    };
    if (tiles.is_object()) {
        // The older layout: tiles keyed by their id.
        for (const auto& [key, tile] : tiles.items())
            add(Json(key), tile);
    } else if (tiles.is_array()) {
        // Today's layout: a list of tiles that carry their own "id".
        for (const Json& tile : tiles) {
            const auto id = tile.is_object() ? tile.find("id") : tile.end();
            // An entry that is not an object gets the same message as one without an id, and
            // reading moves on to the next entry.
            if (!tile.is_object() || id == tile.end()) {
                Problem(fmt::format("{}: a tile has no \"id\"", where));
                ok = false;
                continue;
            }
            add(*id, tile);
        }
    } else {
        Problem(fmt::format("{}: \"tiles\" is {}, expected an object or a list", where, KindName(tiles)));
        return false;
    }
    return ok;
}

// The path is checked before it is joined to the level's folder, so a refused path never reaches
// the disk.
bool DocumentReader::ReadExternalTileset(const std::string& sourcePath, TileNames& found) {
    const std::filesystem::path relative(sourcePath);
    const std::string where = fmt::format("tileset \"{}\"", sourcePath);
    if (!StaysInFolder(relative)) {
        Problem(where + " must be a path inside the level's folder (no \"..\", not absolute)");
        return false;
    }
    if (source.directory.empty()) {
        Problem(where + " is a separate file, but this level has no folder to find it in");
        return false;
    }
    // Set before the attempt, so it is true even when the file cannot be read.
    out.readOtherFiles = true;
    const InputFile file = ReadInputFile(source.directory / relative);
    if (!file.text) {
        Problem(where + " " + file.message);
        return false;
    }
    return ReadTilesetText(*file.text, where, found);
}

bool DocumentReader::ReadTilesetText(std::string_view text, const std::string& where, TileNames& found) {
    // Skips white space and the bytes of a UTF-8 byte order mark, which would otherwise hide the
    // opening '<'. Text with nothing else in it gives npos and goes on to the JSON parser.
    const std::size_t start = text.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
    if (start != std::string::npos && (text)[start] == '<') {
        std::string error;
        if (!ReadTsxTiles(text, found, error)) {
            Problem(where + ": " + error);
            return false;
        }
        return true;
    }
    Json tileset;
    if (const auto problem = ParseJsonText(text, tileset)) {
        // Malformed text may have been meant as either format, so the message names both. Without
        // a known byte the position is that of the text's start.
        if (problem->kind == JsonTextProblem::MALFORMED)
            Problem(where + " is neither a .tsx file nor valid JSON (" +
                    TextPosition(text, problem->byte.value_or(0)) + ")");
        else
            Problem(where + " " + JsonProblemText(text, *problem));
        return false;
    }
    // A document that is not an object, such as a bare list, is reported the same way as an object
    // lacking "tiles".
    const auto tiles = tileset.is_object() ? tileset.find("tiles") : tileset.end();
    if (!tileset.is_object() || tiles == tileset.end()) {
        Problem(where + " has no \"tiles\"");
        return false;
    }
    return ReadTileList(*tiles, where, found);
}

} // namespace sprinkles::level_reader
