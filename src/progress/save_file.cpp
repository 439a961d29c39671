/*
 * Moves progress between memory and the save file. On the way out the JSON text is wrapped in a
 * single-string binary stream; on the way in the stream is unwrapped and its text parsed into the
 * progress object. Reading sorts failures by status, so that a caller can tell a file to set aside
 * from one to leave alone.
 */
#include "progress/save_file.hpp"

#include "core/configure.hpp"
#include "platform/file_io.hpp"
#include "progress/nrbf.hpp"

#include <fmt/format.h>
#include <system_error>

namespace sprinkles {

std::filesystem::path SaveFilePath(const std::filesystem::path& dataDir) {
    return dataDir.empty() ? std::filesystem::path{} : dataDir / Configure::game_data;
}

std::string EncodeSaveFile(const std::string& jsonText) {
    return EncodeNrbfString(jsonText);
}

std::string DecodeSaveFile(const std::string& bytes, ProgressData& progress) {
    const NrbfDecoded decoded = DecodeNrbfString(bytes);
    if (!decoded.text)
        return decoded.problem;
    return progress.ReadJson(*decoded.text);
}

SaveFileRead ReadSaveFile(const std::filesystem::path& path, ProgressData& progress) {
    SaveFileRead result;
    const InputFile file = ReadInputFile(path);
    switch (file.problem) {
    case FileProblem::NONE:
        break;
    case FileProblem::MISSING:
        // The result still has its initial MISSING status and no problem text, so an absent file
        // is not reported as a fault.
        return result;
    case FileProblem::TOO_LARGE:
        // Its bytes are there but cannot be progress the game wrote: set it aside like any damage.
        result.status = SaveFileRead::DAMAGED;
        result.problem = file.message;
        return result;
    case FileProblem::NOT_A_FILE:
    case FileProblem::NO_PERMISSION:
    case FileProblem::UNREADABLE:
        result.status = SaveFileRead::UNREADABLE;
        result.problem = file.message;
        return result;
    }
    // Set in advance so that a fault in the stream or in the JSON leaves with this status; only an
    // empty answer from ReadJson changes it to LOADED.
    result.status = SaveFileRead::DAMAGED;
    const NrbfDecoded decoded = DecodeNrbfString(*file.text);
    if (!decoded.text) {
        result.problem = decoded.problem;
        return result;
    }
    result.problem = progress.ReadJson(*decoded.text);
    if (result.problem.empty()) {
        result.status = SaveFileRead::LOADED;
        result.text = *decoded.text;
    }
    return result;
}

bool WriteSaveFile(const std::filesystem::path& path, const std::string& jsonText) {
    return WriteFileAtomically(path, EncodeSaveFile(jsonText));
}

std::optional<std::filesystem::path> SetDamagedFileAside(const std::filesystem::path& path,
                                                         const DateTime& now) {
    // Zero padding gives the time fields a fixed width, so the names of several copies sort by
    // time.
    const std::string base =
        fmt::format("{}.damaged-{:04}{:02}{:02}-{:02}{:02}{:02}", path.string(), now.Year(), now.Month(),
                    now.Day(), now.Hour(), now.Minute(), now.Second());
    std::filesystem::path aside = base;
    std::error_code ec;
    // The names tried are the base, then base-2 up to base-1000, before giving up. symlink_status
    // does not follow links, so a dangling link also counts as a taken name.
    for (int copy = 2;
         std::filesystem::symlink_status(aside, ec).type() != std::filesystem::file_type::not_found; ++copy) {
        if (copy > 1000)
            return std::nullopt;
        aside = fmt::format("{}-{}", base, copy);
    }
    std::filesystem::rename(path, aside, ec);
    if (ec)
        return std::nullopt;
    return aside;
}

} // namespace sprinkles
