#pragma once

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace sprinkles {

// The game's typefaces, found at run time among the system's fonts (nothing is shipped with the
// game): a rounded display face when installed, DejaVu Sans otherwise.
class SdlFonts {
public:
    SdlFonts();
    ~SdlFonts();
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;

    // The face at a pixel size, bold or regular, with an outline of so many pixels; null without
    // fonts. One font object serves every size and outline of a face: it is valid until the next Get.
    TTF_Font* Get(int pixelSize, bool bold, int outline);
    // The file of the bold or the regular face, if one was found.
    const std::optional<std::filesystem::path>& File(bool bold) const {
        return bold ? boldFile : regularFile;
    }

    // The first font file found under the folders for a list of file names in preference order.
    static std::optional<std::filesystem::path> Locate(const std::vector<std::filesystem::path>& folders,
                                                       const std::vector<std::string>& names);

private:
    // A face opened once and set to the size and outline last asked for.
    struct Face {
        TTF_Font* font = nullptr;
        int pixelSize = 0;
        int outline = 0;
        bool failed = false;
    };

    TTF_Font* Open(const std::filesystem::path& file, int pixelSize, int outline);
    // The face set to the size and outline; null when this SDL_ttf cannot change a font's size.
    TTF_Font* Reuse(Face& face, int pixelSize, int outline);

    std::optional<std::filesystem::path> boldFile;
    std::optional<std::filesystem::path> regularFile;
    Face boldFace;
    Face regularFace;
    // Every face at every size and outline apart, where a font's size cannot change.
    std::map<std::tuple<int, bool, int>, TTF_Font*> fonts;
    bool warned = false;
};

} // namespace sprinkles
