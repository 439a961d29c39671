#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace sprinkles {

// Largest file any reader of outside input accepts (levels, tilesets, the save, preferences,
// scripts): far above any real one, small enough that a wrong path cannot exhaust memory.
constexpr std::size_t MAX_INPUT_FILE_BYTES = 8u << 20;

// Why an input file could not be read.
enum class FileProblem { NONE, MISSING, NOT_A_FILE, TOO_LARGE, NO_PERMISSION, UNREADABLE };

// The contents of an input file, or what kept it from being read.
struct InputFile {
    std::optional<std::string> text;
    FileProblem problem = FileProblem::NONE;
    // What is wrong, to follow the file's name in a message: "is a directory, not a file".
    std::string message;
};

// Reads a whole file; empty when it cannot be opened.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

// Reads a regular file of at most maxBytes; a directory, a device, a pipe, a larger file or one
// that cannot be opened is refused with a message saying which.
InputFile ReadInputFile(const std::filesystem::path& path, std::size_t maxBytes = MAX_INPUT_FILE_BYTES);

// Writes a file so that a crash leaves either the old or the new contents, never a mix:
// a temporary file of this writer's own is written beside it, flushed to disk and renamed over
// the old one, and the folder is flushed so that the rename itself survives a power cut.
// Returns false (and leaves the old file untouched) when any step fails.
bool WriteFileAtomically(const std::filesystem::path& path, const std::string& contents);

// Removes the temporary files that WriteFileAtomically leaves beside this file when the process is
// killed mid-write. Only safe while no other writer can be writing the file (the data folder lock).
void RemoveLeftoverTemporaries(const std::filesystem::path& path);

// Sets what runs after each file WriteFileAtomically has written (the browser build copies the
// data folder to the page's lasting storage then); nothing by default.
void SetAfterWriteHook(std::function<void(const std::filesystem::path&)> hook);

} // namespace sprinkles
