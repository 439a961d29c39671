#pragma once

#include "platform/local_clock.hpp"
#include "progress/progress_data.hpp"

#include <filesystem>
#include <optional>
#include <string>

namespace sprinkles {

// What reading the save file found.
struct SaveFileRead {
    // UNREADABLE: the file may be fine but cannot be read here (a folder of that name, no
    // permission); unlike a DAMAGED one it must be left where it is.
    enum Status { MISSING, LOADED, DAMAGED, UNREADABLE };
    Status status = MISSING;
    // The decoded JSON text when loaded.
    std::string text;
    // What is wrong with the file when damaged or unreadable.
    std::string problem;
};

// The save file's path in a data folder; empty when the folder is empty (progress kept in memory).
std::filesystem::path SaveFilePath(const std::filesystem::path& dataDir);

// The save file's bytes for a JSON text.
std::string EncodeSaveFile(const std::string& jsonText);

// Decodes save file bytes over a progress object; returns what is wrong, or empty when read.
std::string DecodeSaveFile(const std::string& bytes, ProgressData& progress);

// Reads and decodes the save file over a progress object, which changes only when it loaded.
SaveFileRead ReadSaveFile(const std::filesystem::path& path, ProgressData& progress);

// Replaces the save file with one holding the JSON text; false (old file untouched) on failure.
bool WriteSaveFile(const std::filesystem::path& path, const std::string& jsonText);

// Renames a damaged file to "<name>.damaged-YYYYMMDD-HHMMSS" (with a counter when that name is
// taken, so an older copy is never overwritten). Returns the new path, or nothing when it failed.
std::optional<std::filesystem::path> SetDamagedFileAside(const std::filesystem::path& path,
                                                         const DateTime& now);

} // namespace sprinkles
