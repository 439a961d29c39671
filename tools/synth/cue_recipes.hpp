#pragma once

#include "synth_toolkit.hpp"

#include <string>
#include <vector>

namespace sprinkles::synth {

// How to render one named sound clip.
struct CueRecipe {
    // The clip's file name without extension, as the audio manager loads it.
    std::string name;
    // Renders the raw clip; the caller finishes it (fades, level).
    Buffer (*render)();
    // Peak level of the finished clip in dBFS; sounds that repeat constantly or are very dense sit lower.
    double peakDb = -3;
};

// Sounds of the board: swaps, crushes, special pieces, obstacles and boosters.
std::vector<CueRecipe> BoardCues();
// Sounds of the interface: popups, coins, stars, buttons and the sung praise.
std::vector<CueRecipe> InterfaceCues();
// Every clip, board sounds first.
std::vector<CueRecipe> AllCues();

} // namespace sprinkles::synth
