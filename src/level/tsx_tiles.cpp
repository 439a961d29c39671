// Reads the tile list of a Tiled .tsx tileset. Only the few tags a tileset of single images uses
// matter (<tileset>, <tile id>, <image source>); everything else is skipped.

#include "level/level_reader.hpp"

#include <fmt/format.h>

#include <cctype>
#include <map>

namespace sprinkles::level_reader {

namespace {

// One parsed tag: <tile id="3"/> gives the name "tile", id "3" and selfClosing, while </tile>
// gives the same name with closing set.
struct Tag {
    std::string name;
    std::map<std::string, std::string> attributes;
    bool closing = false;
    bool selfClosing = false;
};

// Works in one pass and never rescans its output, so "&amp;lt;" becomes "&lt;" and not "<". An
// ampersand that starts none of the five entities is copied as it stands.
std::string DecodeEntities(std::string_view text) {
    static const std::pair<std::string_view, char> entities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string result;
    for (std::size_t k = 0; k < text.size(); ++k) {
        bool replaced = false;
        if (text[k] == '&')
            for (const auto& [entity, c] : entities)
                if (text.substr(k, entity.size()) == entity) {
                    result += c;
                    // One short of the entity's length, because the loop's own ++k takes the last
                    // step: "&lt;" found at 5 sets k to 8 and reading goes on at 9.
                    k += entity.size() - 1;
                    replaced = true;
                    break;
                }
        if (!replaced)
            result += text[k];
    }
    return result;
}

// Walks the tags of a document one at a time.
class TagScanner {
public:
    explicit TagScanner(std::string_view xml) : xml(xml) {}

    // The next element tag; false at the end or on a fault (then error says where).
    bool Next(Tag& tag, std::string& error) {
        while (true) {
            const std::size_t open = xml.find('<', at);
            // Leaves error untouched, which is how ReadTsxTiles tells the end of the document from
            // a fault.
            if (open == std::string_view::npos)
                return false;
            // Has to be tested before the "<!" case below: a comment may contain '>', and skipping
            // only to the first one would have the rest of the comment scanned for tags.
            if (xml.substr(open, 4) == "<!--") {
                if (!SkipPast(open, "-->", error))
                    return false;
                continue;
            }
            if (xml.substr(open, 2) == "<?" || xml.substr(open, 2) == "<!") {
                if (!SkipPast(open, ">", error))
                    return false;
                continue;
            }
            at = open + 1;
            return ReadTag(tag, error);
        }
    }

private:
    bool SkipPast(std::size_t from, std::string_view end, std::string& error) {
        const std::size_t found = xml.find(end, from);
        if (found == std::string_view::npos) {
            error = fmt::format("unfinished markup at {}", TextPosition(xml, from));
            return false;
        }
        at = found + end.size();
        return true;
    }

    void SkipSpace() {
        // The cast matters for bytes above 127, such as UTF-8 text: where char is signed they are
        // negative, and isspace is undefined for those.
        while (at < xml.size() && std::isspace(static_cast<unsigned char>(xml[at])))
            ++at;
    }

    // Stops at a space, '>', '/', '=' or the end of the text, and so may return an empty string;
    // ReadTag refuses that as an attribute key.
    std::string Name() {
        const std::size_t start = at;
        while (at < xml.size() && !std::isspace(static_cast<unsigned char>(xml[at])) && xml[at] != '>' &&
               xml[at] != '/' && xml[at] != '=')
            ++at;
        return std::string(xml.substr(start, at - start));
    }

    // Expects at just behind the '<', where Next leaves it; tagStart steps back so that the error
    // points at the bracket itself.
    bool ReadTag(Tag& tag, std::string& error) {
        const std::size_t tagStart = at - 1;
        // The caller passes the same Tag each time; without the reset, a <tile> lacking an id
        // would inherit the attributes of the tag before it.
        tag = Tag{};
        if (at < xml.size() && xml[at] == '/') {
            tag.closing = true;
            ++at;
        }
        tag.name = Name();
        while (true) {
            SkipSpace();
            if (at >= xml.size()) {
                error = fmt::format("unfinished tag at {}", TextPosition(xml, tagStart));
                return false;
            }
            if (xml[at] == '>') {
                ++at;
                return true;
            }
            if (xml.substr(at, 2) == "/>") {
                tag.selfClosing = true;
                at += 2;
                return true;
            }
            const std::string key = Name();
            SkipSpace();
            if (key.empty() || at >= xml.size() || xml[at] != '=') {
                error = fmt::format("malformed attribute at {}", TextPosition(xml, at));
                return false;
            }
            ++at;
            SkipSpace();
            // At the end of the text the null character matches neither quote, so end becomes npos
            // and the fault below is reported. The value runs to the same kind of quote that
            // opened it, so "it's" keeps its apostrophe.
            const char quote = at < xml.size() ? xml[at] : '\0';
            const std::size_t end =
                quote == '"' || quote == '\'' ? xml.find(quote, at + 1) : std::string_view::npos;
            if (end == std::string_view::npos) {
                error = fmt::format("malformed attribute at {}", TextPosition(xml, at));
                return false;
            }
            tag.attributes[key] = DecodeEntities(xml.substr(at + 1, end - at - 1));
            at = end + 1;
        }
    }

    // Only a view: the document's text must outlive the scanner.
    std::string_view xml;
    std::size_t at = 0;
};

} // namespace

// Call it with error and names empty: text already in error makes the result false, and an id
// already in names counts as a repeat. After a failure names may still hold the tiles read before
// it.
bool ReadTsxTiles(std::string_view xml, TileNames& names, std::string& error) {
    TagScanner scanner(xml);
    Tag tag;
    bool sawTileset = false;
    bool sheetImage = false;
    // -1 outside a <tile>; a plain int keeps GCC's uninitialised-use analysis quiet.
    int tileId = -1;
    bool tileHasImage = false;
    while (scanner.Next(tag, error)) {
        if (tag.name == "tileset" && !tag.closing) {
            sawTileset = true;
        } else if (tag.name == "tile" && tag.closing) {
            if (tileId >= 0 && !tileHasImage) {
                error = fmt::format("tile {} has no image", tileId);
                return false;
            }
            tileId = -1;
        } else if (tag.name == "tile") {
            const auto id = tag.attributes.find("id");
            // A missing id and one that does not parse both end up as -1, so the single check
            // below refuses them along with negative numbers.
            const auto parsed = id == tag.attributes.end() ? std::nullopt : ParseInteger(id->second);
            tileId = parsed.value_or(-1);
            if (tileId < 0) {
                error = "a <tile> has no id from 0";
                return false;
            }
            tileHasImage = false;
            if (tag.selfClosing) {
                error = fmt::format("tile {} has no image", tileId);
                return false;
            }
        } else if (tag.name == "image" && !tag.closing) {
            const auto src = tag.attributes.find("source");
            if (tileId < 0) {
                // Not a failure yet: the flag only picks the final message if no tile turns out to
                // have an image of its own.
                sheetImage = true;
                continue;
            }
            if (src == tag.attributes.end()) {
                error = fmt::format("tile {} has an image without a source", tileId);
                return false;
            }
            // emplace never overwrites, so this catches a second image inside one tile as well as
            // a repeated id.
            if (!names.emplace(std::to_string(tileId), TileNameFromImage(src->second)).second) {
                error = fmt::format("tile {} appears twice", tileId);
                return false;
            }
            tileHasImage = true;
        }
    }
    // Next returns false for a fault too, and only error tells the two apart.
    if (!error.empty())
        return false;
    // Catches a document that ends inside an open tile, where no closing tag ran the same check.
    if (tileId >= 0 && !tileHasImage) {
        error = fmt::format("tile {} has no image", tileId);
        return false;
    }
    if (!sawTileset) {
        error = "is not a Tiled tileset (no <tileset>)";
        return false;
    }
    if (names.empty()) {
        error = sheetImage ? "is one picture cut into tiles; use a collection of images, one per tile"
                           : "lists no tiles";
        return false;
    }
    return true;
}

} // namespace sprinkles::level_reader
