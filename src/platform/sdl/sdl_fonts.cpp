/*
 * Finds a bold and a regular font file on the system and hands out open fonts by size, weight and
 * outline. The constructor settles the two files once. After that each request tries to adapt the
 * single open font of its weight, and only where SDL_ttf cannot resize does it open a separate
 * font, kept in a map. All fonts belong to this object and are closed before SDL_ttf shuts down.
 */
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

// Walks the folders once, then lets the order of the names decide, not the order of the files on
// disk. Of two files with the same name the one met first wins. A folder that is missing or cannot
// be read ends its own walk without stopping the others.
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
    // One file found is enough: it then serves both weights.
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
    // The two adaptable faces are not in the map, so no font is closed twice.
    for (Face* face : {&boldFace, &regularFace})
        if (face->font)
            TTF_CloseFont(face->font);
    if (TTF_WasInit())
        TTF_Quit();
}

TTF_Font* SdlFonts::Open(const std::filesystem::path& file, int pixelSize, int outline) {
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (font) {
        TTF_SetFontOutline(font, outline);
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        CentreWrappedLines(font);
    } else if (!warned) {
        warned = true;
        Log("Font " + file.string() + " cannot be opened: " + TTF_GetError());
    }
    return font;
}

// Changes the face in place and skips settings it already has. Null means it could not be resized;
// the recorded size then stays true.
TTF_Font* SdlFonts::Reuse(Face& face, int pixelSize, int outline) {
    if (face.pixelSize != pixelSize) {
        if (!ResizeFont(face.font, pixelSize))
            return nullptr;
        face.pixelSize = pixelSize;
    }
    if (face.outline != outline) {
        TTF_SetFontOutline(face.font, outline);
        face.outline = outline;
    }
    return face.font;
}

// The font returned may be shared: a later call for the same weight can change its size or
// outline, so use it before asking for another. Suppose 32 pixels is asked for first, then 48: the
// face is resized to 48, or, if that is impossible, stays at 32 while a 48 pixel font goes into
// the map.
TTF_Font* SdlFonts::Get(int pixelSize, bool bold, int outline) {
    const auto& file = File(bold);
    if (!file)
        return nullptr;
    // Each open font holds its own copy of the face's tables and hinting data, and a glyph cache.
    Face& face = bold ? boldFace : regularFace;
    if (!face.font && !face.failed) {
        face.font = Open(*file, pixelSize, outline);
        face.pixelSize = pixelSize;
        face.outline = outline;
        // A file that failed once is not tried again.
        face.failed = !face.font;
    }
    if (face.font)
        if (TTF_Font* font = Reuse(face, pixelSize, outline))
            return font;
    if (face.failed)
        return nullptr;
    const auto key = std::make_tuple(pixelSize, bold, outline);
    if (auto it = fonts.find(key); it != fonts.end())
        return it->second;
    // A failed open is stored as null too, so the same request does not go back to the disk.
    return fonts[key] = Open(*file, pixelSize, outline);
}

} // namespace sprinkles
