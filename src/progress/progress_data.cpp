/*
 * Turns the player's progress into the JSON save document and back, and keeps the best result for
 * each level. One table pairs the integer keys with their fields and drives both writing and
 * reading, so the two directions use the same names. Reading parses the text, checks the required
 * members and fills a copy, which replaces the object only when nothing was wrong. Results are
 * found by a linear scan of the record list, where the first record with the wanted number
 * answers.
 */
#include "progress/progress_data.hpp"

#include "core/configure.hpp"
#include "platform/json_text.hpp"

#include <array>
#include <cstdint>
#include <fmt/format.h>
#include <limits>

namespace sprinkles {

namespace {
using Json = nlohmann::ordered_json;

// The key is a reference, so the string it refers to must outlive the static table built from
// these entries.
struct IntMember {
    const std::string& key;
    int ProgressData::*field;
};

// The integer members of the save document in file order.
const std::array<IntMember, 10>& IntMembers() {
    // Adding a row makes its key mandatory: ReadJson rejects a document that lacks a key listed
    // here, so saves written before the addition would no longer load.
    static const std::array<IntMember, 10> members{{
        {Configure::player_coin, &ProgressData::playerCoin},
        {Configure::opened_level, &ProgressData::openedLevel},
        {Configure::single_breaker, &ProgressData::singleBreaker},
        {Configure::row_breaker, &ProgressData::rowBreaker},
        {Configure::column_breaker, &ProgressData::columnBreaker},
        {Configure::rainbow_breaker, &ProgressData::rainbowBreaker},
        {Configure::oven_breaker, &ProgressData::ovenBreaker},
        {Configure::begin_five_moves, &ProgressData::beginFiveMoves},
        {Configure::begin_rainbow, &ProgressData::beginRainbow},
        {Configure::begin_bomb_breaker, &ProgressData::beginBombBreaker},
    }};
    return members;
}

// Only JSON integers that fit 32 bits count: "5", 5.0 or 1e3 are not what the game writes.
std::optional<int> AsInt32(const Json& value) {
    constexpr auto MAX = std::numeric_limits<std::int32_t>::max();
    constexpr auto MIN = std::numeric_limits<std::int32_t>::min();
    // The unsigned case must come first, because the library's is_number_integer is also true for
    // unsigned values. Read as signed, 18446744073709551615 would turn into -1 and pass the range
    // test below.
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        return u <= static_cast<std::uint64_t>(MAX) ? std::optional<int>(static_cast<int>(u)) : std::nullopt;
    }
    if (value.is_number_integer()) {
        // Both ends of the range are accepted: -2147483648 is read, while -2147483649 gives
        // nothing.
        const auto i = value.get<std::int64_t>();
        return i >= MIN && i <= MAX ? std::optional<int>(static_cast<int>(i)) : std::nullopt;
    }
    return std::nullopt;
}

// A short ASCII-only quote of a value for messages (a cut cannot split a multi-byte character).
std::string Shown(const Json& value) {
    std::string text = value.dump(-1, ' ', true);
    // Text of 41 characters or more is cut to 37 plus three dots, so the result is at most 40
    // long.
    return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

std::string NotAnInteger(const std::string& key, const Json& value) {
    return fmt::format("\"{}\" is not a 32-bit integer: {}", key, Shown(value));
}

// Returns an empty text on success. Keys the game does not know are kept as long as their values
// are 32-bit integers; one value of another kind fails the whole record. The number serves only
// the messages.
std::string ReadRecord(const Json& entry, std::size_t number, LevelRecord& record) {
    if (!entry.is_object())
        return fmt::format("level record {} is not an object: {}", number, Shown(entry));
    for (const auto& [key, value] : entry.items()) {
        const auto parsed = AsInt32(value);
        if (!parsed)
            return fmt::format("level record {}: {}", number, NotAnInteger(key, value));
        record.Set(key, *parsed);
    }
    // Checked after all members are in, so the three required keys may stand in any order.
    for (const std::string* key : {&Configure::level_number, &Configure::level_score, &Configure::level_star})
        if (!record.Get(*key))
            return fmt::format("level record {} lacks \"{}\"", number, *key);
    return {};
}

// The pointer refers into the vector and is good only until the vector changes. A record without a
// level number never matches, because an empty optional does not equal an int.
const LevelRecord* FindRecord(const std::vector<LevelRecord>& records, int level) {
    for (const auto& record : records)
        if (record.Get(Configure::level_number) == level)
            return &record;
    return nullptr;
}
} // namespace

LevelRecord LevelRecord::Make(int level, int score, int star) {
    LevelRecord record;
    record.Set(Configure::level_number, level);
    record.Set(Configure::level_score, score);
    record.Set(Configure::level_star, star);
    return record;
}

std::optional<int> LevelRecord::Get(const std::string& key) const {
    for (const auto& [name, value] : members)
        if (name == key)
            return value;
    return std::nullopt;
}

// Overwriting keeps the member's position, so a record that is loaded, improved and saved again
// has its keys in the same order.
void LevelRecord::Set(const std::string& key, int value) {
    for (auto& [name, stored] : members)
        if (name == key) {
            stored = value;
            return;
        }
    members.emplace_back(key, value);
}

// A result of 0 does not tell a missing record from a stored score of 0.
int ProgressData::GetLevelScore(int level) const {
    const LevelRecord* record = FindRecord(levelStatistics, level);
    return record ? record->Get(Configure::level_score).value_or(0) : 0;
}

int ProgressData::GetLevelStar(int level) const {
    const LevelRecord* record = FindRecord(levelStatistics, level);
    return record ? record->Get(Configure::level_star).value_or(0) : 0;
}

// Score and stars are compared separately: with 900 points and 2 stars stored, a result of 700
// points and 3 stars leaves 900 and 3. Only the first matching record is changed, which is the
// same one the getters read.
void ProgressData::RecordLevelResult(int level, int score, int star) {
    for (auto& record : levelStatistics) {
        if (record.Get(Configure::level_number) != level)
            continue;
        if (record.Get(Configure::level_score).value_or(0) < score)
            record.Set(Configure::level_score, score);
        if (record.Get(Configure::level_star).value_or(0) < star)
            record.Set(Configure::level_star, star);
        return;
    }
    levelStatistics.push_back(LevelRecord::Make(level, score, star));
}

nlohmann::ordered_json ProgressData::ToJson() const {
    Json doc = Json::object();
    for (const auto& member : IntMembers())
        doc[member.key] = this->*member.field;
    Json records = Json::array();
    for (const auto& record : levelStatistics) {
        Json entry = Json::object();
        // Writes whatever members the record holds, so extra keys taken in by ReadRecord survive a
        // load and save.
        for (const auto& [key, value] : record.Members())
            entry[key] = value;
        records.push_back(std::move(entry));
    }
    doc[Configure::level_statistics] = std::move(records);
    return doc;
}

std::string ProgressData::ReadJson(const std::string& text) {
    Json doc;
    if (const auto problem = ParseJsonText(text, doc))
        return (problem->kind == JsonTextProblem::MALFORMED ? "not valid JSON: " : "cannot be read: ") +
               problem->message;
    if (!doc.is_object())
        return "the JSON document is not an object";
    // Read into a copy so that a fault half way leaves every value as it was.
    ProgressData read = *this;
    for (const auto& member : IntMembers()) {
        const auto found = doc.find(member.key);
        if (found == doc.end())
            return fmt::format("key \"{}\" is missing", member.key);
        const auto value = AsInt32(*found);
        if (!value)
            return NotAnInteger(member.key, *found);
        read.*member.field = *value;
    }
    // Levels below the first cannot be played; old files may hold 0.
    if (read.openedLevel < 2)
        read.openedLevel = 1;
    // The list is mandatory even when no level has a result; an empty list is accepted.
    const auto records = doc.find(Configure::level_statistics);
    if (records == doc.end())
        return fmt::format("key \"{}\" is missing", Configure::level_statistics);
    if (!records->is_array())
        return fmt::format("\"{}\" is not a list: {}", Configure::level_statistics, Shown(*records));
    std::size_t number = 0;
    // The copy already holds this object's records and new ones go behind them: 2 held and 3 read
    // make 5. The number is raised before use, so messages count records from 1.
    for (const auto& entry : *records) {
        LevelRecord record;
        if (std::string problem = ReadRecord(entry, ++number, record); !problem.empty())
            return problem;
        read.levelStatistics.push_back(std::move(record));
    }
    *this = std::move(read);
    return {};
}

} // namespace sprinkles
