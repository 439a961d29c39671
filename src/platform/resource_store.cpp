#include "platform/resource_store.hpp"

#include "platform/file_io.hpp"
#include "platform/log.hpp"
#include "platform/number_text.hpp"
#include "platform/template_json.hpp"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unordered_map>

namespace sprinkles {

namespace {
// What a file held when it was last read; valid while the file keeps its size and time.
struct FileFacts {
    std::int64_t modified = -1;
    std::int64_t size = -1;
    bool imageRead = false;
    std::optional<std::pair<int, int>> imageSize;
};

FileFacts* FactsOf(const std::filesystem::path& file) {
    static std::map<std::string, FileFacts> facts;
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0)
        return nullptr;
    const std::int64_t modified =
        static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
    FileFacts& f = facts[file.string()];
    if (f.modified != modified || f.size != static_cast<std::int64_t>(info.st_size)) {
        f = FileFacts{};
        f.modified = modified;
        f.size = static_cast<std::int64_t>(info.st_size);
    }
    return &f;
}

std::size_t SkipSpaces(const std::string& text, std::size_t at, const char* spaces = " \t\r\n") {
    while (at < text.size() && std::strchr(spaces, text[at]) && text[at] != '\0')
        ++at;
    return at;
}

// A number without sign at `at` (digits and dots); advances `at` past it.
std::optional<float> NumberAt(const std::string& text, std::size_t& at, bool signedNumber = false) {
    std::size_t end = at;
    while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.' ||
                                 (signedNumber && text[end] == '-')))
        ++end;
    float value = 0;
    const auto [stop, error] = FloatFromChars(text.data() + at, text.data() + end, value);
    if (error != std::errc() || stop == text.data() + at)
        return std::nullopt;
    at = static_cast<std::size_t>(stop - text.data());
    return value;
}

// The value of `name="…"` in a tag, where the name follows white space (so "stroke-width" is
// not "width"); the first number inside the quotes.
std::optional<float> AttributeNumber(const std::string& tag, const std::string& name) {
    for (auto pos = tag.find(name); pos != std::string::npos; pos = tag.find(name, pos + 1)) {
        if (pos == 0 || !std::isspace(static_cast<unsigned char>(tag[pos - 1])))
            continue;
        std::size_t at = SkipSpaces(tag, pos + name.size());
        if (at >= tag.size() || tag[at] != '=')
            continue;
        at = SkipSpaces(tag, at + 1);
        if (at >= tag.size() || tag[at] != '"')
            continue;
        ++at;
        return NumberAt(tag, at);
    }
    return std::nullopt;
}

// Width and height of a viewBox="x y w h" (numbers apart by spaces or commas).
std::optional<std::pair<float, float>> ViewBoxSize(const std::string& tag) {
    const auto pos = tag.find("viewBox");
    if (pos == std::string::npos)
        return std::nullopt;
    std::size_t at = SkipSpaces(tag, pos + 7);
    if (at >= tag.size() || tag[at] != '=')
        return std::nullopt;
    at = SkipSpaces(tag, at + 1);
    if (at >= tag.size() || tag[at] != '"')
        return std::nullopt;
    ++at;
    float numbers[4] = {};
    for (int k = 0; k < 4; ++k) {
        if (k > 0) {
            const std::size_t before = at;
            at = SkipSpaces(tag, at, " ,");
            if (at == before)
                return std::nullopt;
        }
        const auto n = NumberAt(tag, at, k < 2);
        if (!n)
            return std::nullopt;
        numbers[k] = *n;
    }
    return std::make_pair(numbers[2], numbers[3]);
}
} // namespace

// What the process found under one list of roots, by resource path: null when the resource is
// missing. The records are immutable, so every store of these roots hands out the same ones (a lab
// run's fresh engine makes no sprite, clip or template of its own).
struct ResourceIndex {
    std::unordered_map<std::string, SpriteRef> sprites;
    std::unordered_map<std::string, std::shared_ptr<const nlohmann::ordered_json>> templates;
    // Template documents read into what their objects get, pictures included (null when missing
    // or malformed).
    std::unordered_map<std::string, std::shared_ptr<const ObjectTemplate>> objectTemplates;
    std::unordered_map<std::string, ClipRef> clips;

    // The index of a list of roots, made on first use; it lives as long as the process.
    static ResourceIndex& Of(const std::vector<std::filesystem::path>& roots) {
        std::string key;
        for (const auto& root : roots)
            key += root.string() + '\0';
        return All()[key];
    }
    static std::map<std::string, ResourceIndex>& All() {
        static std::map<std::string, ResourceIndex> indexes;
        return indexes;
    }
    // Indexes forgotten by ForgetFiles: the records in them stay valid for whoever still holds a
    // pointer to one (a scene's table of template sources).
    static std::vector<ResourceIndex>& Retired() {
        static std::vector<ResourceIndex> retired;
        return retired;
    }
};

void ResourceStore::ForgetFiles() {
    for (auto& [roots, index] : ResourceIndex::All()) {
        ResourceIndex::Retired().push_back(std::move(index));
        index = ResourceIndex{};
    }
}

std::shared_ptr<const Sprite> Sprite::Solid(Color color) {
    auto s = std::make_shared<Sprite>();
    s->solid = true;
    s->solidColor = color;
    return s;
}

ResourceStore::ResourceStore(std::vector<std::filesystem::path> searchRoots)
    : roots(std::move(searchRoots)), index(&ResourceIndex::Of(roots)) {}

std::optional<std::filesystem::path> ResourceStore::InstalledDataDir() {
    // The program does not move while it runs: found once, for every engine of the process.
    static const std::optional<std::filesystem::path> found = []() -> std::optional<std::filesystem::path> {
        std::error_code ec;
        const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        if (ec)
            return std::nullopt;
        // An installed game sits in PREFIX/bin (or PREFIX/games) with its data in PREFIX/share/sprinkles.
        const auto data = exe.parent_path().parent_path() / "share" / "sprinkles";
        if (std::filesystem::is_directory(data / "assets", ec))
            return data;
        return std::nullopt;
    }();
    return found;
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
    auto [known, added] = index->templates.try_emplace(path);
    if (added)
        if (auto file = Resolve(path, {".json"})) {
            try {
                known->second = std::make_shared<const nlohmann::ordered_json>(
                    nlohmann::ordered_json::parse(ReadFile(*file).value_or("")));
            } catch (const std::exception& e) {
                Log("Template " + file->string() + " is not valid JSON: " + e.what());
            }
        }
    return known->second.get();
}

const ObjectTemplate* ResourceStore::LoadObjectTemplate(const std::string& path) {
    auto [known, added] = index->objectTemplates.try_emplace(path);
    if (added)
        if (const auto* doc = LoadTemplate(path)) {
            try {
                known->second =
                    std::make_shared<const ObjectTemplate>(WithPictures(ReadObjectTemplate(*doc), *this));
            } catch (const std::exception& e) {
                // A malformed template loses only its look, like a missing one.
                Log("Template " + path + " is malformed: " + e.what());
            }
        }
    return known->second.get();
}

std::optional<std::pair<int, int>> ResourceStore::ImageSize(const std::filesystem::path& file) {
    FileFacts* facts = FactsOf(file);
    if (facts && facts->imageRead)
        return facts->imageSize;
    auto size = ReadImageSize(file);
    if (facts) {
        facts->imageRead = true;
        facts->imageSize = size;
    }
    return size;
}

std::optional<std::pair<int, int>> ResourceStore::ReadImageSize(const std::filesystem::path& file) {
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
    int w = static_cast<int>(AttributeNumber(tag, "width").value_or(0));
    int h = static_cast<int>(AttributeNumber(tag, "height").value_or(0));
    if (w == 0 || h == 0)
        if (const auto box = ViewBoxSize(tag)) {
            w = static_cast<int>(box->first);
            h = static_cast<int>(box->second);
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
    auto [known, added] = index->sprites.try_emplace(path);
    if (added)
        if (auto file = Resolve(path, {".svg", ".png", ""}))
            if (auto size = ImageSize(*file)) {
                auto s = std::make_shared<Sprite>();
                s->resourcePath = path;
                s->file = *file;
                s->raster =
                    file->extension() == ".svg" ? ExportedRaster(path, *file) : std::filesystem::path();
                s->width = size->first;
                s->height = size->second;
                known->second = std::move(s);
            }
    if (!known->second)
        ReportMissing("sprite", path);
    return known->second;
}

ClipRef ResourceStore::LoadClip(const std::string& path) {
    auto [known, added] = index->clips.try_emplace(path);
    if (added)
        if (auto file = Resolve(path, {".wav", ".ogg"})) {
            auto c = std::make_shared<AudioClip>();
            c->resourcePath = path;
            c->file = *file;
            known->second = std::move(c);
        }
    if (!known->second)
        ReportMissing("clip", path);
    return known->second;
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
