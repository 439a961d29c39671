#include "platform/resource_store.hpp"

#include "platform/file_io.hpp"
#include "platform/log.hpp"

#include <cstdlib>
#include <regex>

namespace sprinkles {

std::shared_ptr<const Sprite> Sprite::Solid(Color color) {
    auto s = std::make_shared<Sprite>();
    s->solid = true;
    s->solidColor = color;
    return s;
}

ResourceStore::ResourceStore(std::vector<std::filesystem::path> searchRoots)
    : roots(std::move(searchRoots)) {}

std::optional<std::filesystem::path> ResourceStore::InstalledDataDir() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return std::nullopt;
    // An installed game sits in PREFIX/bin (or PREFIX/games) with its data in PREFIX/share/sprinkles.
    const auto data = exe.parent_path().parent_path() / "share" / "sprinkles";
    if (std::filesystem::is_directory(data / "assets", ec))
        return data;
    return std::nullopt;
}

std::vector<std::filesystem::path> ResourceStore::DefaultRoots() {
    std::vector<std::filesystem::path> result;
    if (const char* env = std::getenv("SPRINKLES_ASSETS"))
        result.emplace_back(env);
    if (auto installed = InstalledDataDir()) {
        result.push_back(*installed / "assets");
        result.push_back(*installed / "generated");
        return result;
    }
    // A build run from its own tree reads the sources' assets and the build's generated files.
    result.emplace_back(SPRINKLES_ASSET_DIR);
    result.emplace_back(SPRINKLES_GENERATED_DIR);
    return result;
}

std::optional<std::filesystem::path>
ResourceStore::Resolve(const std::string& path, const std::vector<std::string>& extensions) const {
    // Resource paths never climb out of their root.
    if (path.find("..") != std::string::npos || (!path.empty() && path.front() == '/'))
        return std::nullopt;
    for (const auto& root : roots)
        for (const auto& ext : extensions) {
            auto candidate = root / (path + ext);
            std::error_code ec;
            if (std::filesystem::is_regular_file(candidate, ec))
                return candidate;
        }
    return std::nullopt;
}

void ResourceStore::ReportMissing(const std::string& kind, const std::string& path) {
    if (reported.insert(kind + ":" + path).second)
        Log("Missing " + kind + " resource: " + path);
}

std::optional<std::string> ResourceStore::LoadText(const std::string& path) {
    auto file = Resolve(path, {"", ".json", ".txt"});
    if (!file)
        return std::nullopt;
    return ReadFile(*file);
}

const nlohmann::ordered_json* ResourceStore::LoadTemplate(const std::string& path) {
    auto it = templates.find(path);
    if (it != templates.end())
        return it->second.get();
    std::unique_ptr<nlohmann::ordered_json> doc;
    if (auto file = Resolve(path, {".json"})) {
        try {
            doc = std::make_unique<nlohmann::ordered_json>(
                nlohmann::ordered_json::parse(ReadFile(*file).value_or("")));
        } catch (const std::exception& e) {
            Log("Template " + file->string() + " is not valid JSON: " + e.what());
        }
    }
    auto* raw = doc.get();
    templates[path] = std::move(doc);
    return raw;
}

std::optional<std::pair<int, int>> ResourceStore::ImageSize(const std::filesystem::path& file) {
    auto data = ReadFile(file);
    if (!data)
        return std::nullopt;
    const std::string& d = *data;
    if (d.size() > 24 && d.compare(1, 3, "PNG") == 0) {
        auto be32 = [&](std::size_t at) {
            return (static_cast<unsigned char>(d[at]) << 24) | (static_cast<unsigned char>(d[at + 1]) << 16) |
                   (static_cast<unsigned char>(d[at + 2]) << 8) | static_cast<unsigned char>(d[at + 3]);
        };
        return std::make_pair(static_cast<int>(be32(16)), static_cast<int>(be32(20)));
    }
    // SVG: the root element's width and height (or its viewBox).
    const auto start = d.find("<svg");
    if (start == std::string::npos)
        return std::nullopt;
    const auto tag = d.substr(start, d.find('>', start) - start);
    std::smatch m;
    int w = 0, h = 0;
    if (std::regex_search(tag, m, std::regex(R"re(\swidth\s*=\s*"([0-9.]+))re")))
        w = static_cast<int>(std::stof(m[1]));
    if (std::regex_search(tag, m, std::regex(R"re(\sheight\s*=\s*"([0-9.]+))re")))
        h = static_cast<int>(std::stof(m[1]));
    if ((w == 0 || h == 0) &&
        std::regex_search(
            tag, m, std::regex(R"re(viewBox\s*=\s*"[-0-9.]+[ ,]+[-0-9.]+[ ,]+([0-9.]+)[ ,]+([0-9.]+))re"))) {
        w = static_cast<int>(std::stof(m[1]));
        h = static_cast<int>(std::stof(m[2]));
    }
    if (w <= 0 || h <= 0)
        return std::nullopt;
    return std::make_pair(w, h);
}

std::filesystem::path ResourceStore::ExportedRaster(const std::string& path,
                                                    const std::filesystem::path& svg) const {
    const auto png = Resolve("Raster/" + path, {".png"});
    if (!png)
        return {};
    // A picture edited since the last build is rasterised from its SVG.
    std::error_code ec;
    const auto pngTime = std::filesystem::last_write_time(*png, ec);
    if (ec || pngTime < std::filesystem::last_write_time(svg, ec) || ec)
        return {};
    return *png;
}

SpriteRef ResourceStore::LoadSprite(const std::string& path) {
    if (auto it = sprites.find(path); it != sprites.end())
        return it->second;
    SpriteRef result;
    if (auto file = Resolve(path, {".svg", ".png", ""})) {
        if (auto size = ImageSize(*file)) {
            auto s = std::make_shared<Sprite>();
            s->resourcePath = path;
            s->file = *file;
            s->width = size->first;
            s->height = size->second;
            if (file->extension() == ".svg")
                s->raster = ExportedRaster(path, *file);
            result = s;
        }
    }
    if (!result)
        ReportMissing("sprite", path);
    sprites[path] = result;
    return result;
}

ClipRef ResourceStore::LoadClip(const std::string& path) {
    if (auto it = clips.find(path); it != clips.end())
        return it->second;
    ClipRef result;
    if (auto file = Resolve(path, {".wav", ".ogg"})) {
        auto c = std::make_shared<AudioClip>();
        c->resourcePath = path;
        c->file = *file;
        result = c;
    } else {
        ReportMissing("clip", path);
    }
    clips[path] = result;
    return result;
}

std::optional<std::vector<std::uint8_t>> ResourceStore::LoadBytes(const std::string& path) {
    auto file = Resolve(path, {""});
    if (!file)
        return std::nullopt;
    auto data = ReadFile(*file);
    if (!data)
        return std::nullopt;
    return std::vector<std::uint8_t>(data->begin(), data->end());
}

} // namespace sprinkles
