#include "platform/sdl/sdl_fonts.hpp"

#include "platform/log.hpp"
#include "platform/sdl/sdl_compat.hpp"

#include <cstdlib>

namespace sprinkles {

namespace {

std::vector<std::filesystem::path> FontFolders() {
    std::vector<std::filesystem::path> folders{"/usr/share/fonts", "/usr/local/share/fonts"};
    if (const char* home = std::getenv("HOME"))
        folders.push_back(std::filesystem::path(home) / ".local/share/fonts");
    return folders;
}

} // namespace

std::optional<std::filesystem::path> SdlFonts::Locate(const std::vector<std::filesystem::path>& folders,
                                                      const std::vector<std::string>& names) {
    std::map<std::string, std::filesystem::path> found;
    for (const auto& folder : folders) {
        std::error_code ec;
        for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end;
             it.increment(ec))
            if (it->is_regular_file(ec))
                found.try_emplace(it->path().filename().string(), it->path());
    }
    for (const auto& name : names)
        if (auto it = found.find(name); it != found.end())
            return it->second;
    return std::nullopt;
}

SdlFonts::SdlFonts() {
    if (TTF_Init() != 0) {
        Log(std::string("Text is not drawn: ") + TTF_GetError());
        return;
    }
    const auto folders = FontFolders();
    boldFile = Locate(folders,
                      {"Comfortaa-Bold.ttf", "Dosis-Bold.otf", "Dosis-ExtraBold.otf", "DejaVuSans-Bold.ttf"});
    regularFile =
        Locate(folders, {"Comfortaa-Regular.ttf", "Dosis-Medium.otf", "Dosis-Book.otf", "DejaVuSans.ttf"});
    if (!boldFile)
        boldFile = regularFile;
    if (!regularFile)
        regularFile = boldFile;
    if (!boldFile)
        Log("Text is not drawn: no font found (install fonts-comfortaa or fonts-dejavu-core)");
}

SdlFonts::~SdlFonts() {
    for (auto& [key, font] : fonts)
        if (font)
            TTF_CloseFont(font);
    if (TTF_WasInit())
        TTF_Quit();
}

TTF_Font* SdlFonts::Get(int pixelSize, bool bold, int outline) {
    const auto key = std::make_tuple(pixelSize, bold, outline);
    if (auto it = fonts.find(key); it != fonts.end())
        return it->second;
    TTF_Font* font = nullptr;
    if (const auto& file = File(bold)) {
        font = TTF_OpenFont(file->c_str(), pixelSize);
        if (font) {
            TTF_SetFontOutline(font, outline);
            TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
            CentreWrappedLines(font);
        } else if (!warned) {
            warned = true;
            Log("Font " + file->string() + " cannot be opened: " + TTF_GetError());
        }
    }
    fonts[key] = font;
    return font;
}

} // namespace sprinkles
