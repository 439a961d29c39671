#pragma once

#include <filesystem>
#include <vector>

namespace sprinkles::synth {

// Writes samples in [-1, 1] as a 16-bit PCM mono WAV file, replacing any older file only once the new one is
// complete; throws std::runtime_error naming the file when it cannot be written.
void WriteWav(const std::filesystem::path& path, const std::vector<float>& samples, int sampleRate);

} // namespace sprinkles::synth
