#include "level/level_document.hpp"

#include <cstddef>
#include <deque>

namespace sprinkles {

namespace {
// A document read for play and what it gave. The lab plays one level thousands of times, each run
// on a fresh engine whose loader reads the same text again; the result depends only on the text
// and the names table it met (documents with a separate tileset file are read afresh every time).
struct KeptLevel {
    std::string text;
    TileNames namesBefore;
    LevelData level;
    TileNames namesAfter;
};

// A few documents: a report plays one level after the other.
constexpr std::size_t KEPT_LEVELS = 8;

std::deque<KeptLevel>& KeptLevels() {
    static std::deque<KeptLevel> kept;
    return kept;
}
} // namespace

ParsedLevel ParseLevelDocument(std::string_view text, const LevelSource& source, TileNames& names) {
    for (const KeptLevel& kept : KeptLevels())
        if (kept.text == text && kept.namesBefore == names) {
            names = kept.namesAfter;
            return {kept.level, ""};
        }
    LevelAnalysis analysis = AnalyzeLevelDocument(text, source, names);
    if (!analysis.Loadable())
        return {std::nullopt, analysis.FirstError(source)};
    if (!analysis.readOtherFiles) {
        auto& kept = KeptLevels();
        if (kept.size() == KEPT_LEVELS)
            kept.pop_front();
        kept.push_back({std::string(text), names, analysis.data, analysis.names});
    }
    names = std::move(analysis.names);
    return {std::move(analysis.data), ""};
}

} // namespace sprinkles
