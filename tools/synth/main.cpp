// Renders every sound clip and background tune of the game into a folder, from code alone.

#include "cue_recipes.hpp"
#include "music_recipes.hpp"
#include "synth_toolkit.hpp"
#include "wav_writer.hpp"

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

namespace {

constexpr const char* USAGE = "usage: sprinkles-synth OUTPUT_FOLDER\n"
                              "Writes OUTPUT_FOLDER/Sounds/<cue>.wav and OUTPUT_FOLDER/Music/<tune>.wav.\n";

void WriteAll(const std::filesystem::path& folder) {
    using namespace sprinkles::synth;
    for (const CueRecipe& cue : AllCues()) {
        Buffer clip = cue.render();
        FinishEffect(clip, cue.peakDb);
        WriteWav(folder / "Sounds" / (cue.name + ".wav"), clip, SAMPLE_RATE);
    }
    // Tunes skip FinishEffect on purpose of their loop: its tail trim, length cap and fades would
    // break the join, and Render has already set their level.
    for (const MusicRecipe& tune : MusicTracks())
        WriteWav(folder / "Music" / (tune.name + ".wav"), tune.render(), SAMPLE_RATE);
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::cout << USAGE;
        return 0;
    }
    // Rejecting a leading dash keeps a mistyped option from becoming a folder name. Help is tested
    // first, or it would be reported here as unknown. A real folder with such a name can be given
    // as ./-name.
    if (argc == 2 && std::string(argv[1]).starts_with("-")) {
        std::cerr << "sprinkles-synth: unknown option '" << argv[1] << "'\n" << USAGE;
        return 2;
    }
    if (argc != 2) {
        std::cerr << "sprinkles-synth: expected exactly one output folder\n" << USAGE;
        return 2;
    }
    try {
        WriteAll(argv[1]);
    } catch (const std::exception& error) {
        // Exit code 1 means rendering or writing failed, 2 means wrong usage. Files written before
        // the failure stay in place.
        std::cerr << "sprinkles-synth: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
