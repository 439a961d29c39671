/*
 * Reads the "properties" of a level document into its LevelData: colours and weights, moves,
 * targets, star scores, markers and piece limits. Both property layouts are first brought into one
 * object, and each key is then looked up there through Property, with Text, Integer and
 * IntegerList checking the kind of value. These helpers report a fault themselves and return
 * nothing, so callers just skip the field, which keeps its default, and go on to the next key.
 */
#include "level/level_reader.hpp"

#include <fmt/format.h>

namespace sprinkles::level_reader {

namespace {

// Gathers today's property list ({"name", "type", "value"} entries) into the older object layout.
bool PropertyListToObject(const Json& list, Json& object, std::string& error) {
    object = Json::object();
    // Stops at the first bad entry, and the caller then reads no properties at all. Entries are
    // numbered from 1 in the message.
    for (std::size_t k = 0; k < list.size(); ++k) {
        const Json& entry = list[k];
        const auto name = entry.is_object() ? entry.find("name") : entry.end();
        if (!entry.is_object() || name == entry.end() || !name->is_string()) {
            error = fmt::format("\"properties\" entry {} has no \"name\"", k + 1);
            return false;
        }
        const auto value = entry.find("value");
        if (value == entry.end()) {
            error = fmt::format("property \"{}\" has no \"value\"", name->get<std::string>());
            return false;
        }
        const std::string& key = name->get_ref<const std::string&>();
        // Checked before storing, since the assignment below would quietly let the later value
        // replace the earlier one.
        if (object.contains(key)) {
            error = fmt::format("property \"{}\" appears twice", key);
            return false;
        }
        object[key] = *value;
    }
    return true;
}

} // namespace

void DocumentReader::ReadProperties(const Json& doc) {
    const auto it = doc.find("properties");
    if (it == doc.end()) {
        Problem("\"properties\" is missing");
        return;
    }
    if (it->is_object()) {
        properties = *it;
    } else if (it->is_array()) {
        std::string error;
        if (!PropertyListToObject(*it, properties, error)) {
            Problem(error);
            return;
        }
    } else {
        Problem("\"properties\" is " + KindName(*it) + ", expected an object or a list");
        return;
    }

    LevelData& data = out.data;
    ReadColours("donuts", "donuts_weight", true);
    // Gingerbread is optional, and empty text must be caught here: ReadColours would split it into
    // one empty entry and report that as not a number.
    if (const auto flags = Text("gingerbread", false); flags && !flags->empty())
        ReadColours("gingerbread", "gingerbread_weight", false);
    ReadOptionalCount("gingerbread_max_on_board", data.maxGingerbread);
    ReadMarkers("gingerbread_generate_marker", data.gingerbreadMarkers);
    // The range check runs only when a number was read, so a missing or malformed value gives one
    // message, not two. Zero moves is within range.
    if (const auto moves = Integer("moves", true); moves && InRange("moves", *moves, 0, MAX_MOVES))
        data.moves = *moves;
    for (int slot = 1; slot <= 4; ++slot)
        ReadTarget(slot);
    int* stars[] = {&data.score1Star, &data.score2Star, &data.score3Star};
    for (int s = 0; s < 3; ++s) {
        const std::string key = fmt::format("score_{}_star", s + 1);
        if (const auto score = Integer(key.c_str(), true);
            score && InRange(key.c_str(), *score, 0, MAX_STAR_SCORE))
            *stars[s] = *score;
    }
    if (const auto text = Text("target_text", true))
        data.targetText = *text;
    ReadMarkers("collectible_collect_marker", data.collectibleCollectColumnMarkers);
    ReadMarkers("collectible_collect_node_marker", data.collectibleCollectNodeMarkers);
    ReadMarkers("collectible_generate_marker", data.collectibleGenerateMarkers);
    ReadOptionalCount("collectible_max_on_board", data.collectibleMaxOnBoard);
    ReadOptionalCount("marshmallow_more_than_target", data.marshmallowMoreThanTarget);
}

// Both ends are allowed. A value outside is reported here, so callers need only leave the field
// alone.
bool DocumentReader::InRange(const char* key, int value, int low, int high) {
    if (value >= low && value <= high)
        return true;
    Problem(fmt::format("property \"{}\" is {}, outside {}..{}", key, value, low, high));
    return false;
}

// Absence is a fault only when required. The pointer leads into the properties object and holds
// only while that object is unchanged.
const Json* DocumentReader::Property(const char* key, bool required) {
    const auto it = properties.find(key);
    if (it == properties.end()) {
        if (required)
            Problem(fmt::format("property \"{}\" is missing", key));
        return nullptr;
    }
    return &*it;
}

std::optional<std::string> DocumentReader::Text(const char* key, bool required) {
    const Json* value = Property(key, required);
    if (!value)
        return std::nullopt;
    // Making a property optional excuses its absence, not a wrong kind: a number where text
    // belongs is reported either way.
    if (!value->is_string()) {
        Problem(
            fmt::format("property \"{}\" is {} ({}), expected text", key, KindName(*value), value->dump()));
        return std::nullopt;
    }
    return value->get<std::string>();
}

std::optional<int> DocumentReader::Integer(const char* key, bool required) {
    const Json* value = Property(key, required);
    if (!value)
        return std::nullopt;
    // Text holding a number, such as "12", is accepted as well as a plain number.
    const auto number = JsonInteger(*value);
    if (!number)
        Problem(fmt::format("property \"{}\" is {}, expected a whole number", key, value->dump()));
    return number;
}

// One bad entry discards the whole list. With skipEmpty, "3,,5," gives 3 and 5; without it the
// blank entry is a fault, as it must be where an entry's position has a meaning. Entry numbers in
// messages count the skipped blanks too.
std::optional<std::vector<int>> DocumentReader::IntegerList(const char* key, std::string_view text,
                                                            bool skipEmpty) {
    std::vector<int> values;
    const auto parts = SplitCommas(text);
    for (std::size_t k = 0; k < parts.size(); ++k) {
        if (skipEmpty && parts[k].find_first_not_of(" \t") == std::string_view::npos)
            continue;
        const auto value = ParseInteger(parts[k]);
        if (!value) {
            Problem(
                fmt::format("property \"{}\" entry {} (\"{}\") is not a whole number", key, k + 1, parts[k]));
            return std::nullopt;
        }
        values.push_back(*value);
    }
    return values;
}

// The position of a flag is its colour. Flags "1,0,1" with weights "10,5,20" put colours 1 and 3
// in play with weights 10 and 20, and the 5 is never looked at. Fewer than six flags are fine; the
// colours left out are simply not in play.
void DocumentReader::ReadColours(const char* flagsKey, const char* weightsKey, bool donuts) {
    const auto flagsText = Text(flagsKey, donuts);
    if (!flagsText)
        return;
    const auto flags = IntegerList(flagsKey, *flagsText, false);
    if (!flags)
        return;
    if (flags->size() > 6) {
        Problem(
            fmt::format("property \"{}\" has {} entries; there are six colours", flagsKey, flags->size()));
        return;
    }
    // The weights are read only when given, so a level whose flags are all 0 may leave them empty.
    std::vector<int> weights;
    if (const auto weightsText = Text(weightsKey, true); !weightsText)
        return;
    else if (!weightsText->empty()) {
        const auto parsed = IntegerList(weightsKey, *weightsText, false);
        if (!parsed)
            return;
        weights = *parsed;
    }
    LevelData& data = out.data;
    bool positive = false;
    for (std::size_t k = 0; k < flags->size(); ++k) {
        const int flag = (*flags)[k];
        const int color = static_cast<int>(k) + 1;
        // Another number, such as 2, draws a warning and then counts as not flagged.
        if (flag != 0 && flag != 1)
            Warning(fmt::format("property \"{}\" entry {} is {}; flags are 0 or 1", flagsKey, k + 1, flag));
        if (flag != 1)
            continue;
        // The weights may be shorter than the flags as long as every flagged colour has one.
        if (k >= weights.size()) {
            Problem(fmt::format("property \"{}\" has no entry {} for the {} flag in \"{}\"", weightsKey,
                                k + 1, ItemKind::ColorWord(color), flagsKey));
            return;
        }
        const int weight = weights[k];
        if (weight < 0 || weight > MAX_WEIGHT) {
            Problem(fmt::format("property \"{}\" entry {} is {}; weights run from 0 to {}", weightsKey, k + 1,
                                weight, MAX_WEIGHT));
            return;
        }
        // A flagged colour with weight 0 stays in the lists although it is never drawn, so one
        // weight above 0 has to be found separately.
        positive = positive || weight > 0;
        // The lists are matched by index when a piece is drawn, so they must grow together.
        if (donuts) {
            data.usingDonuts.push_back(ItemKind::DonutOfColor(color));
            data.usingColors.push_back(color);
            data.donutWeight.push_back(weight);
        } else {
            data.usingGingerbreads.push_back(ItemKind::GingerbreadOfColor(color));
            data.gingerbreadWeight.push_back(weight);
        }
    }
    // New pieces are drawn by weight; with nothing to draw the board could never refill.
    if (donuts && !positive)
        Problem(fmt::format("property \"{}\" flags no colour with a positive weight in \"{}\"", flagsKey,
                            weightsKey));
    else if (!donuts && !positive)
        Warning(fmt::format("property \"{}\" flags no colour with a positive weight in \"{}\"", flagsKey,
                            weightsKey));
}

void DocumentReader::ReadTarget(int slot) {
    const std::string key = fmt::format("target_{}", slot);
    const auto text = Text(key.c_str(), true);
    if (!text)
        return;
    const auto parts = SplitCommas(*text);
    // Fewer than two parts, including empty text, means the slot is unused: it keeps type NONE and
    // amount 0 without a message. The property itself must still be present.
    if (parts.size() < 2)
        return;
    const auto type = ParseInteger(parts[0]);
    const auto amount = ParseInteger(parts[1]);
    // When neither part is a number, the message names the type.
    if (!type || !amount) {
        Problem(fmt::format("property \"{}\" (\"{}\"): the {} is not a whole number", key, *text,
                            type ? "amount" : "type"));
        return;
    }
    if (*amount < 0 || *amount > MAX_TARGET_AMOUNT) {
        Problem(fmt::format("property \"{}\" (\"{}\"): the amount {} is outside 0..{}", key, *text, *amount,
                            MAX_TARGET_AMOUNT));
        return;
    }
    // The range is tested before the cast so that no value without a target kind gets into the
    // enum. The slot is still stored with its amount, and only a warning is given.
    const TARGET_TYPE kind = *type >= 1 && *type <= 13 ? static_cast<TARGET_TYPE>(*type) : TARGET_TYPE::NONE;
    LevelData::Target target{kind, *amount, 0};
    if (target.type == TARGET_TYPE::NONE)
        Warning(fmt::format("property \"{}\" (\"{}\"): target type {} is outside 1..13", key, *text, *type));
    // "3,20,2" gives type 3, amount 20 and colour 2, while "3,20" leaves the colour at 0. With
    // four or more parts the type and amount still count.
    if (parts.size() == 3) {
        const auto color = ParseInteger(parts[2]);
        if (!color) {
            Problem(fmt::format("property \"{}\" (\"{}\"): the colour is not a whole number", key, *text));
            return;
        }
        target.color = *color;
    } else if (parts.size() > 3) {
        Warning(fmt::format("property \"{}\" (\"{}\") has more than three parts; the colour is ignored", key,
                            *text));
    }
    // Written once at the end, so a target with a blocking fault leaves its slot as it was.
    out.data.SetTargetSlot(slot, target);
}

void DocumentReader::ReadMarkers(const char* key, std::vector<int>& markers) {
    const Json* value = Property(key, false);
    if (!value)
        return;
    if (value->is_number_integer()) {
        // Tiled lets a designer type a single marker as a number.
        if (const auto one = JsonInteger(*value))
            markers.push_back(*one);
        return;
    }
    const auto text = Text(key, false);
    if (!text)
        return;
    // Blank entries are skipped, so empty text means no markers and a trailing comma does no harm.
    if (auto list = IntegerList(key, *text, true))
        markers = std::move(*list);
}

void DocumentReader::ReadOptionalCount(const char* key, int& value) {
    const Json* raw = Property(key, false);
    // A missing property and empty text both mean not given and leave the default. Without this
    // test, Integer would report the empty text as a fault.
    if (!raw || (raw->is_string() && raw->get_ref<const std::string&>().empty()))
        return;
    if (const auto number = Integer(key, false)) {
        if (*number > MAX_PIECE_COUNT) {
            Problem(fmt::format("property \"{}\" is {}; a board holds at most {} pieces", key, *number,
                                MAX_PIECE_COUNT));
            return;
        }
        // A negative count is kept as given and only warned about, whereas one above the limit
        // blocks the load and is not stored.
        value = *number;
        if (*number < 0)
            Warning(fmt::format("property \"{}\" is {}; counts are 0 or more", key, *number));
    }
}

} // namespace sprinkles::level_reader
