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
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found)
        return result;
    result.status = SaveFileRead::DAMAGED;
    if (ec) {
        result.problem = "cannot be examined: " + ec.message();
        return result;
    }
    if (status.type() != std::filesystem::file_type::regular) {
        result.problem = "not a regular file";
        return result;
    }
    const auto bytes = ReadFile(path);
    if (!bytes) {
        result.problem = "cannot be opened for reading";
        return result;
    }
    const NrbfDecoded decoded = DecodeNrbfString(*bytes);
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
    const std::string base =
        fmt::format("{}.damaged-{:04}{:02}{:02}-{:02}{:02}{:02}", path.string(), now.Year(), now.Month(),
                    now.Day(), now.Hour(), now.Minute(), now.Second());
    std::filesystem::path aside = base;
    std::error_code ec;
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
