/*
 * Turns the JSON text of a level into a LevelAnalysis, recording faults as it goes so that one
 * pass can report many of them. AnalyzeLevelDocument runs a DocumentReader, which reads the board
 * size, then the tileset, then the layers and last the properties, writing straight into the
 * analysis it was given. The order matters, because cells are counted against the size and
 * translated through the tileset. Only text that does not parse, or whose root is not an object,
 * ends the reading at once. The small parsing helpers at the top are shared with the property
 * reader.
 */
#include "level/level_reader.hpp"

#include <fmt/format.h>

#include <cctype>
#include <charconv>

namespace sprinkles {

namespace level_reader {

// Accepts a whole decimal number and nothing else. Spaces at both ends and a leading plus are
// stripped first because from_chars takes neither: " +12 " gives 12. "12a" fails since parsing
// stops before the end, and a number too big for int fails through the error code.
std::optional<int> ParseInteger(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The result always has one part more than there are commas: "1,,2" gives "1", "" and "2", and
// empty text gives one empty part. The parts are views into the text, so it must outlive them.
std::vector<std::string_view> SplitCommas(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
}

// A number may also be written as text, which goes through ParseInteger. Fractions, even 3.0, and
// true/false values give nothing, as do integers that would not fit an int.
std::optional<int> JsonInteger(const Json& value) {
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v < INT32_MIN || v > INT32_MAX)
            return std::nullopt;
        return static_cast<int>(v);
    }
    if (value.is_string())
        return ParseInteger(value.get_ref<const std::string&>());
    return std::nullopt;
}

std::string KindName(const Json& value) {
    if (value.is_string())
        return "text";
    if (value.is_number())
        return "a number";
    if (value.is_boolean())
        return "a true/false value";
    if (value.is_array())
        return "a list";
    if (value.is_object())
        return "an object";
    return "null";
}

// The wording continues a sentence that starts with the document's name, which FirstError puts in
// front. Only the first two kinds carry a position; an out-of-range number is described by its
// message alone.
std::string JsonProblemText(std::string_view text, const JsonTextProblem& problem) {
    switch (problem.kind) {
    case JsonTextProblem::MALFORMED:
        return "is not valid JSON (" + TextPosition(text, problem.byte.value_or(0)) + ")";
    case JsonTextProblem::TOO_DEEP:
        return fmt::format("cannot be read: {} ({})", problem.message, TextPosition(text, *problem.byte));
    case JsonTextProblem::OUT_OF_RANGE:
        break;
    }
    return "cannot be read: " + problem.message;
}

std::string TextPosition(std::string_view text, std::size_t byte) {
    int line = 1, col = 1;
    for (std::size_t k = 0; k < byte && k < text.size(); ++k) {
        if (text[k] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return fmt::format("line {}, column {}", line, col);
}

DocumentReader::DocumentReader(const LevelSource& source, const TileNames& names, LevelAnalysis& out)
    : source(source), out(out) {
    // Works on a copy of the given table, so the caller's own names stay unchanged whatever this
    // document holds.
    out.names = names;
}

void DocumentReader::Problem(std::string message) {
    out.problems.push_back({std::move(message), true});
}
void DocumentReader::Warning(std::string message) {
    out.problems.push_back({std::move(message), false});
}

void DocumentReader::Read(std::string_view text) {
    Json doc;
    if (const auto problem = ParseJsonText(text, doc)) {
        Problem(JsonProblemText(text, *problem));
        return;
    }
    if (!doc.is_object()) {
        Problem("is not a level document (expected a JSON object, found " + KindName(doc) + ")");
        return;
    }
    // Carried into the layer reading instead of stopping here, so a bad width or height does not
    // hide faults in the cells or properties.
    const bool sizeKnown = ReadSize(doc);
    ReadTileset(doc);
    ReadLayers(doc, sizeKnown);
    ReadProperties(doc);
}

bool DocumentReader::ReadSize(const Json& doc) {
    bool ok = true;
    // Both sides are checked before returning, so two bad sides give two messages. A rejected side
    // keeps its old value, which is why callers must look at the result before using the size.
    for (auto [key, field] : {std::pair{"width", &out.data.column}, std::pair{"height", &out.data.row}}) {
        const auto it = doc.find(key);
        if (it == doc.end()) {
            Problem(fmt::format("\"{}\" is missing", key));
            ok = false;
            continue;
        }
        const auto value = JsonInteger(*it);
        if (!value) {
            Problem(fmt::format("\"{}\" is not an integer", key));
            ok = false;
        } else if (*value < 1 || *value > MAX_BOARD_SIDE) {
            Problem(fmt::format("\"{}\" {} is outside 1..{}", key, *value, MAX_BOARD_SIDE));
            ok = false;
        } else {
            *field = *value;
        }
    }
    return ok;
}

std::string DocumentReader::CellName(std::size_t index) const {
    // Avoids dividing by zero when the width could not be read. Otherwise rows and columns count
    // from 0: with 9 columns, index 20 is row 2, column 2.
    if (out.data.column <= 0)
        return fmt::format("cell {}", index);
    return fmt::format("row {}, column {}", index / out.data.column, index % out.data.column);
}

void DocumentReader::ReadLayers(const Json& doc, bool sizeKnown) {
    const auto it = doc.find("layers");
    if (it == doc.end() || !it->is_array()) {
        Problem(it == doc.end() ? "\"layers\" is missing" : "\"layers\" is not a list");
        return;
    }
    bool seen[4] = {};
    for (const Json& layer : *it) {
        if (!layer.is_object())
            continue;
        const auto name = layer.find("name");
        LevelLayer kind;
        if (name == layer.end() || !name->is_string() || !LayerFromName(name->get<std::string>(), kind))
            continue;
        // A second layer of the same kind must not be read, because ReadLayer appends and the list
        // would grow past the board. The first one stands.
        if (seen[static_cast<int>(kind)]) {
            Problem(fmt::format("layer \"{}\" appears twice", LayerName(kind)));
            continue;
        }
        // Set before reading, so a layer that is present but broken gets its own message and is
        // not also called missing or filled with empty cells.
        seen[static_cast<int>(kind)] = true;
        ReadLayer(layer, kind, sizeKnown);
    }
    if (!seen[static_cast<int>(LevelLayer::TILE)])
        Problem("layer \"tile_layer\" is missing");
    // A level without waffles or cages may leave those layers out; every cell is then empty, so
    // the board can index every layer by node order.
    if (!sizeKnown)
        return;
    const std::size_t cells = static_cast<std::size_t>(out.data.column) * out.data.row;
    if (!seen[static_cast<int>(LevelLayer::WAFFLE)])
        out.data.waffleLayerData.assign(cells, WAFFLE_TYPE::NONE);
    if (!seen[static_cast<int>(LevelLayer::ITEM)])
        out.data.itemLayerData.assign(cells, ITEM_TYPE::NONE);
    if (!seen[static_cast<int>(LevelLayer::CAGE)])
        out.data.cageLayerData.assign(cells, CAGE_TYPE::NONE);
}

void DocumentReader::ReadLayer(const Json& layer, LevelLayer kind, bool sizeKnown) {
    const std::string_view layerName = LayerName(kind);
    const auto data = layer.find("data");
    if (data == layer.end() || !data->is_array()) {
        if (data != layer.end() && data->is_string())
            Problem(fmt::format("layer \"{}\" is encoded; save the layer format as CSV", layerName));
        else if (layer.contains("chunks"))
            Problem(fmt::format("layer \"{}\" is cut into chunks; the map must not be infinite", layerName));
        else
            Problem(fmt::format("layer \"{}\" has no \"data\" list", layerName));
        return;
    }
    const std::size_t cells = static_cast<std::size_t>(out.data.column) * out.data.row;
    // Without a known size the count cannot be judged, but the cells are still read so that
    // unknown tiles are reported.
    if (sizeKnown && data->size() != cells) {
        Problem(fmt::format("layer \"{}\" has {} cells, expected {} ({} x {})", layerName, data->size(),
                            cells, out.data.column, out.data.row));
        return;
    }
    std::vector<int> values;
    values.reserve(data->size());
    // Each cell adds exactly one value, 0 when it is empty or faulty, so that the position in
    // values stays the node order.
    for (std::size_t k = 0; k < data->size(); ++k) {
        const Json& cell = (*data)[k];
        std::optional<std::int64_t> raw;
        if (cell.is_number_unsigned() || cell.is_number_integer())
            raw = cell.get<std::int64_t>();
        else if (auto v = JsonInteger(cell))
            raw = *v;
        if (!raw || *raw < 0 || *raw > UINT32_MAX) {
            Problem(
                fmt::format("layer \"{}\" {}: value {} is not a tile", layerName, CellName(k), cell.dump()));
            values.push_back(0);
            continue;
        }
        // Tiled keeps flips and rotations in the top bits of a cell; the piece is the same either way.
        const auto gid = static_cast<std::int64_t>(static_cast<std::uint32_t>(*raw) & 0x0FFFFFFFu);
        // Zero marks an empty cell and must be caught before firstGid is subtracted, or it would
        // look like a number below the tileset.
        if (gid == 0) {
            values.push_back(0);
            continue;
        }
        // Names are stored under ids local to the tileset: with a firstGid of 1, cell value 5
        // looks up "4". The result is used only after the checks below.
        const std::string id = std::to_string(gid - firstGid);
        const auto name = out.names.find(id);
        // With no tileset read, no id can be matched, so cells become empty without a message for
        // every one of them.
        if (!tilesetRead) {
            values.push_back(0);
            continue;
        }
        if (gid < firstGid) {
            Problem(fmt::format("layer \"{}\" {}: value {} is below the tileset's firstgid {}", layerName,
                                CellName(k), gid, firstGid));
            values.push_back(0);
            continue;
        }
        if (name == out.names.end()) {
            Problem(fmt::format("layer \"{}\" {}: tile id {} is not in the tileset", layerName, CellName(k),
                                gid - firstGid));
            values.push_back(0);
            continue;
        }
        // Both cases only warn and the value is still taken from the name, so the level can load.
        if (!IsKnownTileName(name->second))
            Warning(fmt::format("layer \"{}\" {}: tile \"{}\" is not a tile the game knows", layerName,
                                CellName(k), name->second));
        else if (!NameBelongsToLayer(kind, name->second))
            Warning(fmt::format("layer \"{}\" {}: tile \"{}\" means nothing in this layer", layerName,
                                CellName(k), name->second));
        values.push_back(LayerValueFromName(kind, name->second));
    }
    // Casts the plain ints to the enum of whichever list is passed. It appends, so the list must
    // be empty before.
    auto fill = [&](auto& list) {
        using T = typename std::decay_t<decltype(list)>::value_type;
        for (int v : values)
            list.push_back(static_cast<T>(v));
    };
    switch (kind) {
    case LevelLayer::TILE:
        fill(out.data.tileLayerData);
        break;
    case LevelLayer::WAFFLE:
        fill(out.data.waffleLayerData);
        break;
    case LevelLayer::ITEM:
        fill(out.data.itemLayerData);
        break;
    case LevelLayer::CAGE:
        fill(out.data.cageLayerData);
        break;
    }
}

} // namespace level_reader

bool LevelAnalysis::Loadable() const {
    // Warnings are passed over here; a single blocking problem is enough to refuse the level.
    for (const auto& p : problems)
        if (p.blocking)
            return false;
    return true;
}

std::string LevelAnalysis::FirstError(const LevelSource& source) const {
    for (const auto& p : problems)
        if (p.blocking)
            return source.name + ": " + p.message;
    return "";
}

LevelAnalysis AnalyzeLevelDocument(std::string_view text, const LevelSource& source, const TileNames& names) {
    LevelAnalysis analysis;
    // The reader is a temporary that writes into analysis by reference, so the results remain once
    // it is gone.
    level_reader::DocumentReader(source, names, analysis).Read(text);
    return analysis;
}

} // namespace sprinkles
