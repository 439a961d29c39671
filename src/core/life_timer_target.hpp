#pragma once

#include "platform/component.hpp"

namespace sprinkles {

// The part of the map's life bar that the settings object reaches when the game comes back from
// the background. The life bar derives from it, so the settings code needs nothing else of it.
class LifeTimerTarget : public Component {
public:
    // True while the bar counts the recovery down frame by frame; cleared on resume so that its
    // next frame credits the time spent away instead.
    bool runTimer = false;
};

} // namespace sprinkles
