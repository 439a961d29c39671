#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace sprinkles {

// Reads a whole file; empty when it cannot be opened.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

// Writes a file so that a crash leaves either the old or the new contents, never a mix:
// a temporary file beside it is written, flushed to disk and renamed over the old one.
// Returns false (and leaves the old file untouched) when any step fails.
bool WriteFileAtomically(const std::filesystem::path& path, const std::string& contents);

} // namespace sprinkles
