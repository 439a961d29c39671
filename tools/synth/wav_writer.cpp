/*
 * Encodes float samples into a complete WAV image in memory, then puts it on disk through a
 * sibling temporary file. Encode appends header and samples in file order through the two Put
 * helpers, and WriteWav renames the result over the target only after a successful close.
 */
#include "wav_writer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace sprinkles::synth {
namespace {

// RIFF fields are little-endian whatever the host byte order.
void PutLittleEndian(std::vector<char>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void PutTag(std::vector<char>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

std::vector<char> Encode(const std::vector<float>& samples, int sampleRate) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<char> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // Counts everything after this field: three samples give 6 data bytes, so 42 here and 50 bytes
    // in all.
    PutLittleEndian(out, 36 + dataBytes, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutLittleEndian(out, 16, 4);
    PutLittleEndian(out, 1, 2); // PCM
    PutLittleEndian(out, 1, 2); // mono
    PutLittleEndian(out, static_cast<std::uint32_t>(sampleRate), 4);
    PutLittleEndian(out, static_cast<std::uint32_t>(sampleRate * 2), 4);
    PutLittleEndian(out, 2, 2);
    PutLittleEndian(out, 16, 2);
    PutTag(out, "data");
    PutLittleEndian(out, dataBytes, 4);
    for (float s : samples) {
        // Clamping first keeps the scaled value within 16 bits; 0.5 becomes 16383.5 and rounds to
        // 16384.
        const long q = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        PutLittleEndian(out, static_cast<std::uint32_t>(static_cast<std::int16_t>(q)) & 0xFFFF, 2);
    }
    return out;
}

} // namespace

void WriteWav(const std::filesystem::path& path, const std::vector<float>& samples, int sampleRate) {
    const std::vector<char> bytes = Encode(samples, sampleRate);
    std::error_code error;
    // The error is not checked here because a directory that is still missing makes the open below
    // fail, which the stream check reports.
    std::filesystem::create_directories(path.parent_path(), error);
    // A half-written clip must never look finished to the build, so write aside and rename.
    std::filesystem::path temporary = path;
    temporary += ".part";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes buffered bytes, so late write errors reach the check below.
        file.close();
        if (!file)
            throw std::runtime_error(path.string() + ": cannot write the file");
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        throw std::runtime_error(path.string() + ": cannot replace the file");
    }
}

} // namespace sprinkles::synth
