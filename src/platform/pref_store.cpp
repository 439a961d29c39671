/*
 * Keeps typed preferences in a map and mirrors them to a JSON file. The constructor and Reload
 * fill the map from the file, the getters and setters touch only the map, and Save writes all of
 * it back. An entry names its type, as in {"int": 5} or {"text": "a"}. When Reload meets a file it
 * can neither read nor move aside, it sets writesBlocked, and Save then leaves the file alone
 * until a later Reload clears the flag.
 */
#include "platform/pref_store.hpp"

#include "platform/file_io.hpp"
#include "platform/json_text.hpp"
#include "platform/log.hpp"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace sprinkles {

PrefStore::PrefStore(std::filesystem::path path) : file(std::move(path)) {
    Reload();
}

namespace {

using Json = nlohmann::json;

// One stored value, checked against the range of its type; none when it does not fit.
std::optional<std::variant<int, float, std::string>> StoredValue(const Json& entry) {
    // The kinds are tried in the order int, float, text, so an entry with several of these keys is
    // judged by the first one alone.
    if (const auto i = entry.find("int"); i != entry.end()) {
        // Unsigned numbers are tested on their own, because a huge one read as a signed 64-bit
        // value could wrap into range: 18446744073709551615 would become -1.
        if (i->is_number_unsigned() && i->get<std::uint64_t>() <= INT32_MAX)
            return static_cast<int>(i->get<std::uint64_t>());
        if (i->is_number_integer() && !i->is_number_unsigned() && i->get<std::int64_t>() >= INT32_MIN &&
            i->get<std::int64_t>() <= INT32_MAX)
            return static_cast<int>(i->get<std::int64_t>());
        return std::nullopt;
    }
    if (const auto f = entry.find("float"); f != entry.end()) {
        // NAN stands for "not a number entry", so the finite test below refuses both cases.
        const double v = f->is_number() ? f->get<double>() : NAN;
        if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
            return std::nullopt;
        return static_cast<float>(v);
    }
    // ReadText lets through only entries with one of the three keys, so "text" must exist here and
    // the iterator needs no check.
    const auto t = entry.find("text");
    if (!t->is_string())
        return std::nullopt;
    return t->get<std::string>();
}

// A free name beside the file for a damaged copy, so that an older copy is never overwritten.
std::filesystem::path AsideName(const std::filesystem::path& file) {
    std::filesystem::path aside = file.string() + ".damaged";
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link also counts as a taken name. The
    // names run ".damaged", ".damaged-2", ".damaged-3".
    for (int copy = 2;
         std::filesystem::symlink_status(aside, ec).type() != std::filesystem::file_type::not_found; ++copy)
        aside = file.string() + ".damaged-" + std::to_string(copy);
    return aside;
}

} // namespace

// Returns an empty string on success and the reason otherwise. Values go straight into the map, so
// those read before a bad entry remain until Reload clears them.
std::string PrefStore::ReadText(const std::string& text) {
    Json doc;
    if (const auto problem = ParseJsonText(text, doc))
        return problem->message;
    if (!doc.is_object())
        return "the document is not an object";
    for (const auto& [key, entry] : doc.items()) {
        // An entry of a kind this version does not know is skipped, not treated as damage.
        if (!entry.is_object() ||
            !(entry.contains("int") || entry.contains("float") || entry.contains("text")))
            continue;
        const auto value = StoredValue(entry);
        if (!value)
            return "\"" + key + "\" holds a value out of range for its type";
        values[key] = *value;
    }
    return {};
}

void PrefStore::Reload() {
    values.clear();
    writesBlocked = false;
    if (file.empty())
        return;
    const InputFile read = ReadInputFile(file);
    // No file yet is not a problem: the store starts empty and Save may create the file.
    if (read.problem == FileProblem::MISSING)
        return;
    // A file that is too large is left out here and takes the path of a damaged one, which moves
    // it aside.
    if (!read.text && read.problem != FileProblem::TOO_LARGE) {
        // It may be fine, only out of reach: leave it, and do not replace it with the defaults.
        writesBlocked = true;
        Log("Preferences file " + file.string() + " " + read.message +
            "; it was left untouched and preferences will not be saved this run");
        return;
    }
    const std::string problem = read.text ? ReadText(*read.text) : read.message;
    if (problem.empty())
        return;
    // Keep the damaged file for the player to recover; start from the defaults.
    values.clear();
    const auto aside = AsideName(file);
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        // The damaged file still has its name, so a save would overwrite it.
        writesBlocked = true;
        Log("Preferences file " + file.string() + " could not be read (" + problem +
            ") nor moved aside; preferences will not be saved this run");
        return;
    }
    Log("Preferences file " + file.string() + " could not be read (" + problem + "); kept as " +
        aside.string());
}

// A key stored with another type gives the fallback, with no conversion: GetFloat does not see a
// value set by SetInt. The other getters work alike.
int PrefStore::GetInt(const std::string& key, int fallback) const {
    auto it = values.find(key);
    if (it != values.end())
        if (auto* v = std::get_if<int>(&it->second))
            return *v;
    return fallback;
}

float PrefStore::GetFloat(const std::string& key, float fallback) const {
    auto it = values.find(key);
    if (it != values.end())
        if (auto* v = std::get_if<float>(&it->second))
            return *v;
    return fallback;
}

std::string PrefStore::GetString(const std::string& key, const std::string& fallback) const {
    auto it = values.find(key);
    if (it != values.end())
        if (auto* v = std::get_if<std::string>(&it->second))
            return *v;
    return fallback;
}

// Setting a key also replaces its type, so a float under the same key is gone afterwards.
void PrefStore::SetInt(const std::string& key, int value) {
    values[key] = value;
}
void PrefStore::SetFloat(const std::string& key, float value) {
    values[key] = value;
}
void PrefStore::SetString(const std::string& key, const std::string& value) {
    values[key] = value;
}
bool PrefStore::HasKey(const std::string& key) const {
    return values.count(key) > 0;
}
void PrefStore::DeleteKey(const std::string& key) {
    values.erase(key);
}

bool PrefStore::Save() {
    // Counts calls, including those that write nothing.
    ++saves;
    // A store without a file, or with writes blocked, reports success, so false means only that a
    // write was tried and failed.
    if (file.empty() || writesBlocked)
        return true;
    // Starts as an object so that an empty store writes {} and not null, which ReadText would
    // refuse as damage.
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        if (auto* i = std::get_if<int>(&value))
            doc[key] = {{"int", *i}};
        else if (auto* f = std::get_if<float>(&value))
            doc[key] = {{"float", *f}};
        else
            doc[key] = {{"text", std::get<std::string>(value)}};
    }
    if (WriteFileAtomically(file, doc.dump(2) + "\n"))
        return true;
    Log("Could not write preferences file " + file.string());
    return false;
}

} // namespace sprinkles
