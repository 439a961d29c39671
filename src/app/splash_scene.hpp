#pragma once

#include "platform/component.hpp"

namespace sprinkles {

// The splash screen's controller: a tap anywhere starts the screen change held by the scene
// transition on the same object (to the map).
class SplashScene : public Component {
public:
    // Bound to the full-screen button.
    void TouchStartClick();
};

} // namespace sprinkles
