// The map's themed pictures stack along the strip, so a hill or decoration cut by a picture's top or
// bottom shows as a straight edge at the seam between two stretches.

#include "app/map_layout.hpp"
#include "platform/file_io.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

namespace sprinkles {
namespace {

// A number attribute of an SVG element's text.
double Attribute(const std::string& element, const std::string& name) {
    std::smatch match;
    const std::regex pattern("\\s" + name + "=\"(-?[0-9.]+)\"");
    return std::regex_search(element, match, pattern) ? std::stod(match[1]) : 0;
}

TEST(MapArt, EveryRoundShapeOfEachThemeLiesWithinItsPicturesHeight) {
    for (int theme = 1; theme <= map_layout::THEMES; ++theme) {
        SCOPED_TRACE(theme);
        const auto file = std::filesystem::path(SPRINKLES_ASSET_DIR) / "Sprites" / "Map" /
                          ("theme_" + std::to_string(theme) + ".svg");
        const auto text = ReadFile(file);
        ASSERT_TRUE(text) << file;
        // Hills are ellipses; lollipops, cookies and flowers are circles (a lollipop's stick a rect).
        const std::regex shape("<(ellipse|circle|rect) [^>]*>");
        int shapes = 0;
        for (auto it = std::sregex_iterator(text->begin(), text->end(), shape); it != std::sregex_iterator();
             ++it) {
            const std::string element = it->str();
            double top = 0, bottom = 0;
            if ((*it)[1] == "rect") {
                if (element.find(" y=") == std::string::npos)
                    continue; // the ground, which fills the picture
                top = Attribute(element, "y");
                bottom = top + Attribute(element, "height");
            } else {
                const double radius =
                    (*it)[1] == "ellipse" ? Attribute(element, "ry") : Attribute(element, "r");
                top = Attribute(element, "cy") - radius;
                bottom = Attribute(element, "cy") + radius;
            }
            ++shapes;
            EXPECT_GE(top, 0) << element;
            EXPECT_LE(bottom, map_layout::BACKGROUND_HEIGHT) << element;
        }
        EXPECT_GT(shapes, 0) << "no shape read from " << file;
    }
}

} // namespace
} // namespace sprinkles
