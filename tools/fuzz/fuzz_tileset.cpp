// Fuzz target: a separate tileset file, in either form Tiled saves (.tsx XML or JSON).

#include "level/level_reader.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const sprinkles::LevelSource source{"fuzz.json", {}};
    sprinkles::LevelAnalysis analysis;
    sprinkles::level_reader::DocumentReader reader(source, {}, analysis);
    sprinkles::TileNames found;
    reader.ReadTilesetText(text, "tileset \"fuzz.tsx\"", found);
    return 0;
}
