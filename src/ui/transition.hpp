#pragma once

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/ref.hpp"
#include "platform/scheduler.hpp"

#include <string>

namespace sprinkles {

class SceneObject;

// Runs one screen change: a fade to a colour with the loading image, the load at the darkest point
// and a fade back. Its canvas survives the load it covers.
class Transition : public Component {
public:
    // The "TransitionCanvas" of the change in progress (one at a time).
    static Ref<SceneObject> m_canvas;
    // The "Background Layer" that covers the screen.
    Ref<SceneObject> m_overlay;

    // Fades to a colour, loads the named screen and fades back; duration covers both fades.
    static void LoadLevel(const std::string& level, float duration, Color color);
    // The fade itself, one step per frame.
    Routine RunFade(std::string level, float duration, Color fadeColor);

    // Builds the transition canvas.
    void Awake() override;

private:
    void SetAlphas(float alpha);
    Ref<SceneObject> m_loadingImage;
};

} // namespace sprinkles
