#pragma once

#include "synth_toolkit.hpp"

#include <string>
#include <vector>

namespace sprinkles::synth {

// How to render one looping background tune.
struct MusicRecipe {
    // The tune's file name without extension.
    std::string name;
    // Renders the finished loop: its last sample runs straight into its first.
    Buffer (*render)();
};

// The map screen's and the play screen's tunes.
std::vector<MusicRecipe> MusicTracks();

} // namespace sprinkles::synth
