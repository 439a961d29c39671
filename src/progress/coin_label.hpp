#pragma once

namespace sprinkles {

// Refreshes the coin label of the object named "MapScene" when the map is showing (after a daily
// reward or a spin of the wheel changed the balance).
void RefreshMapCoinLabel();

} // namespace sprinkles
