// Fuzz target: the save file's bytes. What decodes must also survive being written and read back
// unchanged, since the game rewrites the file after every change.

#include "progress/progress_data.hpp"
#include "progress/save_file.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    sprinkles::ProgressData progress;
    if (!sprinkles::DecodeSaveFile(bytes, progress).empty())
        return 0;
    const std::string written = sprinkles::EncodeSaveFile(progress.ToJson().dump());
    sprinkles::ProgressData reread;
    if (!sprinkles::DecodeSaveFile(written, reread).empty() || reread.ToJson() != progress.ToJson())
        std::abort();
    return 0;
}
