#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace sprinkles {

// Stored preferences: int, float and text values by key, kept in one file that is written atomically.
class PrefStore {
public:
    // A store backed by a file; an empty path keeps values in memory only.
    explicit PrefStore(std::filesystem::path file = {});

    // Reads the file again (values not yet flushed are lost). A damaged file is set aside and logged;
    // one that cannot be opened is left alone and not written this run.
    void Reload();
    // Adds the values of a preferences document's text; returns what is wrong with it (values read
    // up to the fault stay), or empty.
    std::string ReadText(const std::string& text);
    // The int at a key, or the default when absent or not an int.
    int GetInt(const std::string& key, int fallback = 0) const;
    // The float at a key, or the default when absent or not a float.
    float GetFloat(const std::string& key, float fallback = 0) const;
    // The text at a key, or the default when absent or not a text.
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    // Stores an int.
    void SetInt(const std::string& key, int value);
    // Stores a float.
    void SetFloat(const std::string& key, float value);
    // Stores a text.
    void SetString(const std::string& key, const std::string& value);
    // True when the key holds a value of any type.
    bool HasKey(const std::string& key) const;
    // Removes a key.
    void DeleteKey(const std::string& key);
    // Writes all values to the file now; false when the write failed (the old file stays).
    bool Save();
    // Number of flushes so far (tests check that a step flushes).
    int SaveCount() const { return saves; }
    // The backing file.
    const std::filesystem::path& File() const { return file; }

private:
    using Value = std::variant<int, float, std::string>;

    std::filesystem::path file;
    std::map<std::string, Value> values;
    int saves = 0;
    // Set while the file on disk must not be replaced (it could not be read nor set aside).
    bool writesBlocked = false;
};

} // namespace sprinkles
