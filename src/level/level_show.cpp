/*
 * Renders a level as text in two independent ways. LevelToJson collects key and value pairs whose
 * values are already JSON text, then joins them in the order they were added, so that order is the
 * order of the output. LevelBoardPicture walks the cells row by row, draws each one six characters
 * wide through CellCode, and adds marker lines that rely on the same width to line up. Neither
 * function changes the level or reports errors; a board without a full tile layer gives a one-line
 * notice instead of a picture.
 */
#include "level/level_show.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>

namespace sprinkles {

namespace {

using Json = nlohmann::ordered_json;

// The cast to int lets one template serve both plain numbers and enumerations, which appear as
// their numeric values.
template <typename T> Json Numbers(const std::vector<T>& values) {
    Json list = Json::array();
    for (const T& v : values)
        list.push_back(static_cast<int>(v));
    return list;
}

// A list of numbers on one line, or broken every `perLine` entries.
std::string NumberList(const Json& list, int perLine, const std::string& indent) {
    // Returns early so that an empty layer is written as [] and not as two brackets on separate
    // lines.
    if (list.empty())
        return "[]";
    std::string text = "[";
    for (std::size_t k = 0; k < list.size(); ++k) {
        // Testing perLine first also keeps the remainder from dividing by zero. With perLine 9,
        // entries 0, 9 and 18 each start a new line and the others follow a space.
        if (perLine > 0 && k % perLine == 0)
            text += "\n" + indent + "  ";
        else if (k > 0)
            text += " ";
        text += list[k].dump() + (k + 1 < list.size() ? "," : "");
    }
    return text + (perLine > 0 ? "\n" + indent + "]" : "]");
}

// Parses the leading digits of an id. When there are none, or the number does not fit an int,
// from_chars leaves n alone and the result is 0, so such ids sort with tile 0.
int IdNumber(const std::string& id) {
    int n = 0;
    std::from_chars(id.data(), id.data() + id.size(), n);
    return n;
}

// Sorts by numeric value because comparing as text would put "10" before "2". The fixed indents of
// four and two spaces fit the object's place as a value one level deep in LevelToJson.
std::string NamesObject(const TileNames& names) {
    std::vector<std::pair<std::string, std::string>> sorted(names.begin(), names.end());
    std::sort(sorted.begin(), sorted.end(),
              [](const auto& a, const auto& b) { return IdNumber(a.first) < IdNumber(b.first); });
    if (sorted.empty())
        return "{}";
    std::string text = "{";
    // Dumping each key and name through Json adds the quotes and escapes any special characters.
    for (std::size_t k = 0; k < sorted.size(); ++k)
        text += fmt::format("\n    {}: {}{}", Json(sorted[k].first).dump(), Json(sorted[k].second).dump(),
                            k + 1 < sorted.size() ? "," : "");
    return text + "\n  }";
}

// Two letters for what a cell shows: its piece, or its tile when it has none.
std::string CellCode(TILE_TYPE tile, ITEM_TYPE item) {
    // Indexed by colour number. Position 0 is a blank, so colours 1 to 6 give B, G, O, P, R and Y.
    static const char colorLetters[] = " BGOPRY";
    // The tile is tested before the piece, so a piece stored on a cell with no tile or on a
    // pass-through gap is not drawn.
    if (tile == TILE_TYPE::NONE)
        return "  ";
    if (tile == TILE_TYPE::PASS_THROUGH)
        return "~~";
    const int t = static_cast<int>(item);
    const int family = ItemKind::DonutFamilyColor(t);
    if (family > 0) {
        // A plain donut falls through to a blank, which keeps the code two characters wide.
        const char kind = ItemKind::IsColumnBreaker(t) ? '|'
                          : ItemKind::IsRowBreaker(t)  ? '-'
                          : ItemKind::IsBombBreaker(t) ? '*'
                          : ItemKind::IsXBreaker(t)    ? 'x'
                                                       : ' ';
        return std::string{colorLetters[family], kind};
    }
    if (ItemKind::IsGingerbread(t))
        return std::string{'g', colorLetters[ItemKind::ColorOf(t)]};
    if (ItemKind::IsRockCandy(t))
        return std::string{'K', colorLetters[ItemKind::ColorOf(t)]};
    // Chocolate values start at 35, so 35 gives C1 and 40 gives C6.
    if (ItemKind::IsChocolate(t))
        return fmt::format("C{}", t - 34);
    // Collectible values start at 54, so 54 gives 01 and 73 gives 20.
    if (ItemKind::IsCollectible(t))
        return fmt::format("{:02}", t - 53);
    switch (item) {
    case ITEM_TYPE::DONUT_RAMDOM:
        return "??";
    case ITEM_TYPE::DONUT_RAINBOW:
        return "@@";
    case ITEM_TYPE::MARSHMALLOW:
        return "MM";
    case ITEM_TYPE::GINGERBREAD_RANDOM:
        return "g?";
    case ITEM_TYPE::ROCK_CANDY_RANDOM:
        return "K?";
    default:
        // Reached when the item has no code of its own, so the tile shows instead.
        return tile == TILE_TYPE::DARD_TILE ? ": " : ". ";
    }
}

// The label takes seven characters and each column six, matching the row labels and cells of
// LevelBoardPicture; changing one width means changing both. Column numbers outside 0 to width - 1
// are not shown.
std::string MarkerLine(const char* label, const std::vector<int>& columns, int width) {
    std::string line = fmt::format("{:>6} ", label);
    for (int j = 0; j < width; ++j) {
        const bool marked = std::find(columns.begin(), columns.end(), j) != columns.end();
        line += marked ? "^^    " : "      ";
    }
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line + "\n";
}

// Explains the codes chosen in CellCode and the marks added in LevelBoardPicture, so a new code or
// mark needs an entry here too.
constexpr const char* LEGEND =
    R"(Each cell: piece (or tile), waffle layers 1-3, '#' cage, 'v' collectible exit.
  . light tile   : dark tile   ~~ pass-through gap   (blank) no tile   ?? random donut
  B G O P R Y blue green orange purple red yellow; after the letter: | column, - row,
  * bomb, x X breaker   @@ rainbow   MM marshmallow   C1-C6 chocolate layers
  K rock candy, g gingerbread (? random colour)   01-20 collectibles
)";

} // namespace

std::string LevelToJson(const LevelData& level, const TileNames& names) {
    // At least 1, because NumberList takes 0 as a request to put everything on one line.
    const int perRow = std::max(level.column, 1);
    std::vector<std::pair<std::string, std::string>> fields;
    // The value must already be valid JSON, and the key is later written between quotes without
    // escaping.
    auto add = [&](const char* key, std::string value) { fields.emplace_back(key, std::move(value)); };
    auto number = [&](const char* key, int value) { add(key, std::to_string(value)); };
    auto list = [&](const char* key, const Json& values) { add(key, NumberList(values, 0, "  ")); };
    auto layer = [&](const char* key, const Json& values) { add(key, NumberList(values, perRow, "  ")); };
    number("column", level.column);
    number("row", level.row);
    number("moves", level.moves);
    layer("tileLayerData", Numbers(level.tileLayerData));
    layer("waffleLayerData", Numbers(level.waffleLayerData));
    layer("itemLayerData", Numbers(level.itemLayerData));
    layer("cageLayerData", Numbers(level.cageLayerData));
    add("names", NamesObject(names));
    list("usingDonuts", Numbers(level.usingDonuts));
    list("usingColors", Numbers(level.usingColors));
    list("donutWeight", Numbers(level.donutWeight));
    list("usingGingerbreads", Numbers(level.usingGingerbreads));
    list("gingerbreadWeight", Numbers(level.gingerbreadWeight));
    list("gingerbreadMarkers", Numbers(level.gingerbreadMarkers));
    number("maxGingerbread", level.maxGingerbread);
    // Slots count from 1, and the slot number becomes part of the key, as in target1Type.
    for (int slot = 1; slot <= 4; ++slot) {
        const auto t = level.TargetSlot(slot);
        fields.emplace_back(fmt::format("target{}Type", slot), std::to_string(static_cast<int>(t.type)));
        fields.emplace_back(fmt::format("target{}Amount", slot), std::to_string(t.amount));
        fields.emplace_back(fmt::format("target{}Color", slot), std::to_string(t.color));
    }
    number("score1Star", level.score1Star);
    number("score2Star", level.score2Star);
    number("score3Star", level.score3Star);
    // Dumped as JSON because free text may hold quotes or line breaks that need escaping.
    add("targetText", Json(level.targetText).dump());
    list("collectibleCollectColumnMarkers", Numbers(level.collectibleCollectColumnMarkers));
    list("collectibleCollectNodeMarkers", Numbers(level.collectibleCollectNodeMarkers));
    list("collectibleGenerateMarkers", Numbers(level.collectibleGenerateMarkers));
    number("collectibleMaxOnBoard", level.collectibleMaxOnBoard);
    number("marshmallowMoreThanTarget", level.marshmallowMoreThanTarget);
    std::string text = "{";
    for (std::size_t k = 0; k < fields.size(); ++k)
        text += fmt::format("\n  \"{}\": {}{}", fields[k].first, fields[k].second,
                            k + 1 < fields.size() ? "," : "");
    return text + "\n}\n";
}

std::string LevelBoardPicture(const LevelData& level) {
    // Widening before the multiplication makes the product a size_t and not an int.
    const std::size_t cells = static_cast<std::size_t>(level.column) * level.row;
    // Only the tile layer has to be complete, since it is indexed directly below.
    if (level.column <= 0 || level.tileLayerData.size() != cells)
        return "(the level has no complete tile layer)\n";
    // The other layers may be shorter than the board; a cell beyond their end reads as the zero
    // value of the layer's type.
    auto at = [&](const auto& layer, std::size_t k) {
        using T = typename std::decay_t<decltype(layer)>::value_type;
        return k < layer.size() ? layer[k] : T{};
    };
    const auto& exits = level.collectibleCollectNodeMarkers;
    std::string text = "       ";
    for (int j = 0; j < level.column; ++j)
        text += fmt::format("{:<6}", j);
    // There is at least one column here, so the last column number stops the trimming.
    while (text.back() == ' ')
        text.pop_back();
    text += "\n";
    for (int i = 0; i < level.row; ++i) {
        std::string line = fmt::format("{:>5}  ", i);
        for (int j = 0; j < level.column; ++j) {
            // Cells are stored row by row: on a board 9 wide, row 2 and column 3 give index 2 * 9
            // + 3 = 21.
            const std::size_t k = static_cast<std::size_t>(i) * level.column + j;
            const int waffle = static_cast<int>(at(level.waffleLayerData, k));
            // These exits are cell indexes, unlike the column markers below, which hold column
            // numbers.
            const bool exit = std::find(exits.begin(), exits.end(), static_cast<int>(k)) != exits.end();
            // Two characters of code, then waffle, cage, exit and a space make six. A blue row
            // breaker on waffle 2 in a cage gives "B-2#" and two spaces.
            line += CellCode(level.tileLayerData[k], at(level.itemLayerData, k));
            line += waffle > 0 ? static_cast<char>('0' + waffle) : ' ';
            line += at(level.cageLayerData, k) != CAGE_TYPE::NONE ? '#' : ' ';
            line += exit ? 'v' : ' ';
            line += ' ';
        }
        while (line.back() == ' ')
            line.pop_back();
        text += line + "\n";
    }
    if (!level.collectibleCollectColumnMarkers.empty())
        text += MarkerLine("exit", level.collectibleCollectColumnMarkers, level.column);
    if (!level.collectibleGenerateMarkers.empty())
        text += MarkerLine("enter", level.collectibleGenerateMarkers, level.column);
    if (!level.gingerbreadMarkers.empty())
        text += MarkerLine("ginger", level.gingerbreadMarkers, level.column);
    return text + "\n" + LEGEND;
}

} // namespace sprinkles
