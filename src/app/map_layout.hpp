#pragma once

#include "platform/math.hpp"

namespace sprinkles {

class MapScene;
class SceneObject;

// Where the map's strip puts things, in strip pixels (origin at the strip's bottom centre, y up).
namespace map_layout {
// Levels of one themed stretch of the road.
constexpr int LEVELS_PER_THEME = 20;
// Themes along the strip, bottom first.
constexpr int THEMES = 5;
// One background picture's height; each theme shows its picture twice.
constexpr float BACKGROUND_HEIGHT = 1700;
constexpr int BACKGROUNDS = THEMES * 2;
// Height from one level to the next.
constexpr float LEVEL_SPACING = 170;
// Height of level 1 above the strip's bottom.
constexpr float FIRST_LEVEL_Y = 190;
// Size of a level button.
constexpr float BUTTON_SIZE = 130;

// The centre of level n's button.
Vec2 LevelPosition(int level);
// The theme (1 to THEMES) a level's stretch of road has.
int ThemeOfLevel(int level);
} // namespace map_layout

// Builds the strip of the map (backgrounds, road, the level buttons and the marker figure) in a
// scroll view on the canvas, and links it to the map controller.
void BuildMapStrip(SceneObject& canvas, MapScene& map, int levelCount);
// Builds the top bar (coins, stars, the life bar), the map buttons and the found-target button.
void BuildMapBar(SceneObject& canvas, MapScene& map);

} // namespace sprinkles
