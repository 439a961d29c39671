#include "platform/pref_store.hpp"

#include "platform/file_io.hpp"
#include "platform/log.hpp"

#include <nlohmann/json.hpp>

namespace sprinkles {

PrefStore::PrefStore(std::filesystem::path path) : file(std::move(path)) {
    Reload();
}

void PrefStore::Reload() {
    values.clear();
    if (file.empty() || !std::filesystem::exists(file))
        return;
    auto text = ReadFile(file);
    try {
        const auto doc = nlohmann::json::parse(text.value_or(""));
        for (const auto& [key, entry] : doc.items()) {
            if (entry.contains("int"))
                values[key] = entry.at("int").get<int>();
            else if (entry.contains("float"))
                values[key] = entry.at("float").get<float>();
            else if (entry.contains("text"))
                values[key] = entry.at("text").get<std::string>();
        }
    } catch (const std::exception& e) {
        // Keep the damaged file for the player to recover; start from the defaults.
        values.clear();
        std::error_code ec;
        const auto aside = file.string() + ".damaged";
        std::filesystem::rename(file, aside, ec);
        Log("Preferences file " + file.string() + " could not be read (" + e.what() + "); kept as " + aside);
    }
}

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
    ++saves;
    if (file.empty())
        return true;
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
