#pragma once

#include "platform/component.hpp"
#include "platform/math.hpp"

#include <string>

namespace sprinkles {

// A screen change set up on a control or a screen: where to go, how long, which colour.
class SceneTransition : public Component {
public:
    // The screen to load; the default is a placeholder every layout replaces.
    std::string scene = "<Insert scene name>";
    // Seconds of the fade out and in together.
    float duration = 1.0f;
    // The fade colour.
    Color color{0, 0, 0, 1};

    // Starts the screen change.
    void PerformTransition();
};

} // namespace sprinkles
