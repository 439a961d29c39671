#pragma once

#include "platform/component.hpp"
#include "platform/ref.hpp"

#include <string>

namespace sprinkles {

class Canvas;

// Knows one popup template and opens it on the screen's canvas over a dimmed background.
class PopupOpener : public Component {
public:
    // The popup template to create.
    std::string popupTemplate;
    // The canvas of the object named "Canvas".
    Ref<Canvas> m_canvas;

    virtual ~PopupOpener() = default;

    // Creates the popup ("<template>(Clone)") at zero scale under the canvas and adds its background.
    virtual void OpenPopup();

    void Start() override;
};

} // namespace sprinkles
