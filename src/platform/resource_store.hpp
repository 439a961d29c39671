#pragma once

#include "platform/sprite.hpp"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace sprinkles {

struct ResourceIndex;
struct ObjectTemplate;

// Everything the game loads by resource path: templates, sprites, texts, clips and raw bytes.
// Paths like "Prefabs/Parts/blue" are looked up under each root folder in turn. Templates, sprites
// and clips are looked up on disk once per process for a list of roots, and every store of those roots
// hands out the same records (the lab plays thousands of levels, each on a fresh engine); texts and
// bytes are read from disk at every load.
class ResourceStore {
public:
    // Searches the roots in order (assets first, then generated files).
    explicit ResourceStore(std::vector<std::filesystem::path> roots = DefaultRoots());

    // The text resource at a path (tries the path itself, then .json and .txt).
    std::optional<std::string> LoadText(const std::string& path);
    // A template document ("<path>.json"), cached; null when missing.
    const nlohmann::ordered_json* LoadTemplate(const std::string& path);
    // A template document read into what its objects get, cached; null when the document is
    // missing, or malformed (one log line).
    const ObjectTemplate* LoadObjectTemplate(const std::string& path);
    // A sprite (".svg" or ".png"), cached; null (and one log line) when missing.
    SpriteRef LoadSprite(const std::string& path);
    // A sound clip (".wav" or ".ogg"); null (and one log line) when missing.
    ClipRef LoadClip(const std::string& path);
    // Raw bytes of a file resource (the path with its extension), empty when missing.
    std::optional<std::vector<std::uint8_t>> LoadBytes(const std::string& path);

    // The file for a path with one of the extensions, if any root has it.
    std::optional<std::filesystem::path> Resolve(const std::string& path,
                                                 const std::vector<std::string>& extensions) const;
    // Logs a missing resource once per path.
    void ReportMissing(const std::string& kind, const std::string& path);
    // The search roots.
    const std::vector<std::filesystem::path>& Roots() const { return roots; }

    // The roots used by the game: $SPRINKLES_ASSETS first, then the installed data beside the
    // program when it was installed, otherwise the source tree's assets and the build's generated files.
    static std::vector<std::filesystem::path> DefaultRoots();
    // PREFIX/share/sprinkles of an installed program, found from where the program runs.
    static std::optional<std::filesystem::path> InstalledDataDir();
    // The pixel size of an SVG or PNG file; read once per process while the file stays the same.
    static std::optional<std::pair<int, int>> ImageSize(const std::filesystem::path& file);
    // Reads the pixel size from the file itself.
    static std::optional<std::pair<int, int>> ReadImageSize(const std::filesystem::path& file);
    // Makes every store look templates, sprites and clips up on disk again (for a tool that
    // changes the files under its roots while it runs).
    static void ForgetFiles();

private:
    // The build's PNG export of an SVG picture, when it is at least as new as the SVG.
    std::filesystem::path ExportedRaster(const std::string& path, const std::filesystem::path& svg) const;

    std::vector<std::filesystem::path> roots;
    // What the process found under these roots, shared by the stores that search the same ones.
    ResourceIndex* index;
    std::set<std::string> reported;
};

} // namespace sprinkles
