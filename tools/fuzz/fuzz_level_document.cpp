// Fuzz target: a level document as the game and the lab read it, with every check of its rules.

#include "level/level_check.hpp"
#include "level/level_document.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // No folder, so a "source" tileset is refused without touching the disk.
    const sprinkles::LevelSource source{"fuzz.json", {}};
    sprinkles::CheckLevelDocument(text, source);
    sprinkles::TileNames names;
    const sprinkles::ParsedLevel parsed = sprinkles::ParseLevelDocument(text, source, names);
    if (parsed.level)
        sprinkles::CheckLevelRules(*parsed.level, names);
    return 0;
}
