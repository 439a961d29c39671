/*
 * Turns one sketch of a level into the same level in several document forms, so a test can load
 * each and compare the results. A LevelSketch gathers layers, properties and tile names;
 * OlderDocument, TiledDocument and TmxText then render it. All three take their cell numbers from
 * LevelSketch::Data, so a cell stands for the same position in the tile list whichever form is
 * used. With a separate tileset, the test also has to write the TilesetJson or TsxText that the
 * map refers to. Finish changing the sketch before rendering, because a document is a snapshot of
 * it.
 */
#pragma once

// Level documents for tests, built from a few rows of cells and a table of properties, in each
// layout the loader accepts.

#include "level/tile_names.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace sprinkles::testing {

using Json = nlohmann::ordered_json;
using Properties = std::vector<std::pair<std::string, std::string>>;

// Short cell codes: "." empty, L/D light and dark tile, N none tile, ~ pass-through, ? random,
// b g o p r y plain donuts, w1-w3 waffles, c cage. Anything else is a full tile name.
inline std::string SketchTileName(const std::string& code) {
    // The codes are one or two characters long and compared whole, so a full name such as "blue"
    // matches none of them.
    static const std::pair<const char*, const char*> codes[] = {
        {"L", "light_tile"},  {"D", "dark_tile"}, {"N", "none_tile"}, {"~", "pass_through_tile"},
        {"?", "random_item"}, {"b", "blue"},      {"g", "green"},     {"o", "orange"},
        {"p", "purple"},      {"r", "red"},       {"y", "yellow"},    {"w1", "waffle_1"},
        {"w2", "waffle_2"},   {"w3", "waffle_3"}, {"c", "cage_1"}};
    // This compares characters, not pointers, because code is a std::string.
    for (const auto& [c, name] : codes)
        if (code == c)
            return name;
    // A mistyped code also passes through here unchanged. Data rejects it later, when no tile has
    // that name.
    return code;
}

// Splits at any run of blanks, so rows may be padded to line up their columns. An empty cell
// therefore needs its "."; extra spaces do not make one.
inline std::vector<std::string> SplitCells(const std::string& row) {
    std::istringstream in(row);
    std::vector<std::string> cells;
    // The read itself is the loop condition, so trailing blanks add no empty cell at the end.
    for (std::string cell; in >> cell;)
        cells.push_back(cell);
    return cells;
}

// The properties every level needs, with harmless values.
inline Properties DefaultProperties() {
    // Values are texts even where they are numbers; the document builders decide which become
    // integers. The later targets are present but empty, which is a different document from one
    // that lacks those keys.
    return {{"donuts", "1,1,1,1,0,0"},
            {"donuts_weight", "10,10,10,10,10,10"},
            {"moves", "20"},
            {"target_1", "2,10,1"},
            {"target_2", ""},
            {"target_3", ""},
            {"target_4", ""},
            {"score_1_star", "1000"},
            {"score_2_star", "2000"},
            {"score_3_star", "3000"},
            {"target_text", "Collect 10 blue donuts"}};
}

// A tile's id is its index in tiles, so renaming an entry keeps the ids, while inserting or
// removing one shifts those after it. The first layer sets the size written for the whole map and
// for each layer, so the layers should have equal rows and columns.
struct LevelSketch {
    // Layer name and its rows of cells, in document order.
    std::vector<std::pair<std::string, std::vector<std::string>>> layers;
    // Each sketch gets its own copy, so a change in one test does not reach another sketch.
    Properties properties = DefaultProperties();
    // Tile names in id order.
    std::vector<std::string> tiles = KnownTileNames();
    // Folder prefix of the tileset's image paths.
    std::string imageFolder = "images";

    // Appends without looking for the name, so a repeated name gives a second layer instead of
    // replacing the first. Returning the sketch lets calls be chained.
    LevelSketch& Layer(const std::string& name, std::vector<std::string> rows) {
        layers.emplace_back(name, std::move(rows));
        return *this;
    }
    // Sets a property, adding it at the end when new.
    LevelSketch& Set(const std::string& key, const std::string& value) {
        // An existing key is overwritten where it stands, so keys stay unique and the order of the
        // list holds. Set("moves", "31") on the defaults changes the third entry and adds nothing.
        for (auto& [k, v] : properties)
            if (k == key) {
                // v is a reference into the list, so this assignment changes the stored property.
                v = value;
                return *this;
            }
        properties.emplace_back(key, value);
        return *this;
    }
    // Leaves the key out of the document altogether, unlike setting it to an empty text. Removing
    // an absent key does nothing.
    LevelSketch& Remove(const std::string& key) {
        std::erase_if(properties, [&](const auto& p) { return p.first == key; });
        return *this;
    }

    // Counts cells, not characters: "w1 . . w3" is 4 wide. The first layer must have at least one
    // row, as only the absence of layers is handled.
    int Width() const {
        return layers.empty() ? 0 : static_cast<int>(SplitCells(layers[0].second[0]).size());
    }
    int Height() const { return layers.empty() ? 0 : static_cast<int>(layers[0].second.size()); }

    // A layer's cells as the document stores them: 0 empty, else tile id + 1.
    std::vector<int> Data(const std::vector<std::string>& rows) const {
        // Cells are stored row by row from the top, each row left to right. Nothing here compares
        // the count with Width times Height.
        std::vector<int> data;
        for (const auto& row : rows)
            for (const auto& cell : SplitCells(row)) {
                // The dot is handled before the lookup, since it names no tile and would otherwise
                // end in the exception below.
                if (cell == ".") {
                    data.push_back(0);
                    continue;
                }
                // The first match wins, so a name listed twice always gets the lower id.
                const auto it = std::find(tiles.begin(), tiles.end(), SketchTileName(cell));
                if (it == tiles.end())
                    throw std::invalid_argument("sketch cell names no tile of the tileset: " + cell);
                // The added 1 agrees with the firstgid of 1 in the documents below and keeps 0
                // free for empty cells. A tile at index 5 is stored as 6; change one of the two
                // and the cells point at other tiles.
                data.push_back(static_cast<int>(it - tiles.begin()) + 1);
            }
        return data;
    }

    // The image path is the one place where the documents carry a tile's name: "blue" becomes
    // "images/blue.png" with the default folder.
    std::string Image(std::size_t id) const { return imageFolder + "/" + tiles[id] + ".png"; }
};

// Integers given to Tiled as int properties, the way a designer types them.
inline bool IsIntegerProperty(const std::string& key) {
    // Lists such as target_1 with "2,10,1" stay texts, because they are not single integers. A key
    // added here must hold a number or be empty, or PropertyList throws while converting it.
    return key == "moves" || key.starts_with("score_") || key == "gingerbread_max_on_board" ||
           key == "collectible_max_on_board";
}

inline Json DocumentLayers(const LevelSketch& s) {
    // Starting from an explicit array makes a sketch without layers give an empty list instead of
    // null.
    Json layers = Json::array();
    for (const auto& [name, rows] : s.layers)
        layers.push_back({{"data", s.Data(rows)},
                          {"height", s.Height()},
                          {"name", name},
                          {"type", "tilelayer"},
                          {"width", s.Width()}});
    return layers;
}

// The older layout: tiles keyed by id, properties an object of texts.
inline Json OlderDocument(const LevelSketch& s) {
    // The ordered Json type keeps insertion order, so the keys run "0", "1", "2" up to "10" and
    // beyond, not in alphabetical order.
    Json tiles = Json::object();
    for (std::size_t id = 0; id < s.tiles.size(); ++id)
        tiles[std::to_string(id)] = {{"image", s.Image(id)}};
    // Here even "moves" stays a text, which is one of the differences from PropertyList.
    Json properties = Json::object();
    for (const auto& [k, v] : s.properties)
        properties[k] = v;
    return {{"height", s.Height()},
            {"width", s.Width()},
            {"layers", DocumentLayers(s)},
            {"properties", properties},
            {"tilesets", Json::array({{{"firstgid", 1}, {"name", "sprinkles"}, {"tiles", tiles}}})},
            {"type", "map"}};
}

// Today's property list, with the integer properties as numbers.
inline Json PropertyList(const LevelSketch& s) {
    Json list = Json::array();
    for (const auto& [k, v] : s.properties) {
        // The check for empty text must come first, as std::stoi throws on it. An integer property
        // left empty is written as an empty string property instead.
        if (IsIntegerProperty(k) && !v.empty())
            list.push_back({{"name", k}, {"type", "int"}, {"value", std::stoi(v)}});
        else
            list.push_back({{"name", k}, {"type", "string"}, {"value", v}});
    }
    return list;
}

// Shared by the embedded tileset and the separate JSON one, so both list the same ids and images.
// The id is a field here, where the older layout uses it as a key.
inline Json TiledTileList(const LevelSketch& s) {
    Json tiles = Json::array();
    for (std::size_t id = 0; id < s.tiles.size(); ++id)
        tiles.push_back({{"id", id}, {"image", s.Image(id)}, {"imageheight", 96}, {"imagewidth", 96}});
    return tiles;
}

// Today's layout with the tileset embedded, or referring to `tilesetSource` when given.
inline Json TiledDocument(const LevelSketch& s, const std::string& tilesetSource = "") {
    // A reference carries no tiles, so the meaning of the cells depends on the file it names. If
    // that file has "green" at id 5 while the sketch has "blue" there, a cell stored as 6 refers
    // to green.
    Json tileset =
        tilesetSource.empty()
            ? Json{{"columns", 0}, {"firstgid", 1}, {"name", "sprinkles"}, {"tiles", TiledTileList(s)}}
            : Json{{"firstgid", 1}, {"source", tilesetSource}};
    return {{"height", s.Height()},
            {"layers", DocumentLayers(s)},
            {"properties", PropertyList(s)},
            {"tiledversion", "1.8.2"},
            {"tilesets", Json::array({tileset})},
            {"type", "map"},
            {"version", "1.8"},
            {"width", s.Width()}};
}

// A separate tileset in JSON, as Tiled writes one.
inline Json TilesetJson(const LevelSketch& s) {
    // There is no firstgid here, because it belongs to the map that refers to the tileset.
    return {{"columns", 0},
            {"name", "sprinkles"},
            {"tilecount", s.tiles.size()},
            {"tiles", TiledTileList(s)},
            {"type", "tileset"}};
}

// Gives the same ids and image paths as TiledTileList, in Tiled's XML form. Names and the folder
// go in unescaped, so they must not contain characters special to XML.
inline std::string TsxText(const LevelSketch& s) {
    std::string text = fmt::format("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                   "<tileset version=\"1.8\" tiledversion=\"1.8.2\" name=\"sprinkles\" "
                                   "tilewidth=\"96\" tileheight=\"96\" tilecount=\"{}\" columns=\"0\">\n"
                                   " <grid orientation=\"orthogonal\" width=\"1\" height=\"1\"/>\n",
                                   s.tiles.size());
    for (std::size_t id = 0; id < s.tiles.size(); ++id)
        text +=
            fmt::format(" <tile id=\"{}\">\n  <image width=\"96\" height=\"96\" source=\"{}\"/>\n </tile>\n",
                        id, s.Image(id));
    return text + "</tileset>\n";
}

// Meant for attribute values in double quotes, where a closing angle bracket or an apostrophe may
// stand as it is.
inline std::string XmlEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        // Each input character is looked at once, so the ampersand of an inserted entity is not
        // escaped a second time.
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// A Tiled map (TMX) with CSV layers and the tileset in the file `tsx`.
inline std::string TmxText(const LevelSketch& s, const std::string& tsx) {
    // Layers are numbered from 1, so the next free id is their count plus 1: four layers give 5.
    std::string text = fmt::format("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                   "<map version=\"1.8\" tiledversion=\"1.8.2\" orientation=\"orthogonal\" "
                                   "renderorder=\"right-down\" width=\"{}\" height=\"{}\" tilewidth=\"96\" "
                                   "tileheight=\"96\" infinite=\"0\" nextlayerid=\"{}\" nextobjectid=\"1\">\n"
                                   " <properties>\n",
                                   s.Width(), s.Height(), s.layers.size() + 1);
    for (const auto& [k, v] : s.properties) {
        // The same condition as in PropertyList, so both forms give a property the same type.
        // Without a type attribute, Tiled takes it as a string.
        const bool integer = IsIntegerProperty(k) && !v.empty();
        text += fmt::format("  <property name=\"{}\"{} value=\"{}\"/>\n", k, integer ? " type=\"int\"" : "",
                            XmlEscape(v));
    }
    text += fmt::format(" </properties>\n <tileset firstgid=\"1\" source=\"{}\"/>\n", tsx);
    int id = 1;
    for (const auto& [name, rows] : s.layers) {
        const auto data = s.Data(rows);
        std::string csv;
        // The last cell is tested first because it also ends a row, and a comma there would
        // announce one more value. With width 2, the cells 1, 1, 6, 0 become "1,1," and "6,0" on
        // two lines.
        for (std::size_t k = 0; k < data.size(); ++k)
            csv += std::to_string(data[k]) + (k + 1 == data.size()       ? "\n"
                                              : (k + 1) % s.Width() == 0 ? ",\n"
                                                                         : ",");
        text += fmt::format(
            " <layer id=\"{}\" name=\"{}\" width=\"{}\" height=\"{}\">\n  <data encoding=\"csv\">\n"
            "{}</data>\n </layer>\n",
            id++, name, s.Width(), s.Height(), csv);
    }
    return text + "</map>\n";
}

// A small level that uses every layer and every optional property.
inline LevelSketch RichSketch() {
    LevelSketch s;
    // Each layer has three rows of four cells, matching the size taken from tile_layer. Short
    // codes and full tile names are mixed freely.
    s.Layer("tile_layer", {"L D L D", "D N ~ L", "L D L D"})
        .Layer("waffle_layer", {"w1 . . w3", ". . . .", "w2 . . ."})
        .Layer("item_layer", {"? blue_row_breaker rainbow chocolate_3", "marshmallow . . generic_rock_candy",
                              "collectible_7 green_gingerbread red_x_breaker ?"})
        .Layer("cage_layer", {". . . c", ". . . .", "c . . ."});
    // Keys among the defaults are replaced in place, and the gingerbread, collectible and
    // marshmallow ones are added at the end. The values include awkward forms: a gap in "1,,3", a
    // marker that is present but empty, and a text whose quotes and ampersand need XmlEscape in
    // TMX.
    s.Set("donuts", "1,1,0,1,0,0")
        .Set("donuts_weight", "10,10,10,5,10,10")
        .Set("gingerbread", "0,1,0,0,0,0")
        .Set("gingerbread_weight", "1,2,1,1,1,1")
        .Set("gingerbread_max_on_board", "2")
        .Set("gingerbread_generate_marker", "1,,3")
        .Set("moves", "25")
        .Set("target_1", "2,30,3")
        .Set("target_2", "")
        .Set("target_3", "5,4")
        .Set("target_4", "11,2")
        .Set("score_1_star", "1500")
        .Set("score_2_star", "3000")
        .Set("score_3_star", "4500")
        .Set("target_text", "Everything at once, \"quoted\" & <bracketed>")
        .Set("collectible_collect_marker", "0,3")
        .Set("collectible_collect_node_marker", "5")
        .Set("collectible_generate_marker", "")
        .Set("collectible_max_on_board", "3")
        .Set("marshmallow_more_than_target", "1");
    return s;
}

} // namespace sprinkles::testing
