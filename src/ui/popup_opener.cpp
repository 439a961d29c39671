/*
 * Creates a popup from its template, puts it under the screen's canvas and has its Popup behaviour
 * add the dim background.
 */
#include "ui/popup_opener.hpp"

#include "platform/components.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "ui/popup.hpp"

namespace sprinkles {

namespace {
Ref<Canvas> FindScreenCanvas() {
    SceneObject* object = Engine::Get().scene.Find("Canvas");
    return object ? object->GetComponent<Canvas>() : nullptr;
}
} // namespace

void PopupOpener::Start() {
    m_canvas = FindScreenCanvas();
}

void PopupOpener::OpenPopup() {
    auto& scene = Engine::Get().scene;
    SceneObject* popup = scene.Instantiate(popupTemplate);
    popup->SetActive(true);
    // Zero scale keeps the popup invisible until its "Open" animation grows it.
    popup->localScale = {0, 0, 0};
    // Covers a call made before Start has found a canvas.
    if (!m_canvas)
        m_canvas = FindScreenCanvas();
    if (!m_canvas) {
        // Every screen that opens popups has a canvas; without one the popup stays off screen.
        Log("OpenPopup " + popupTemplate + ": no object named Canvas on this screen");
        return;
    }
    // Parenting comes before AddBackground, which reads the popup's sibling index to slot the dim
    // layer beneath it.
    popup->SetParent(&m_canvas->Object(), false);
    if (auto* behaviour = popup->GetComponent<Popup>())
        behaviour->AddBackground();
    else
        Log("OpenPopup " + popupTemplate + ": the template has no Popup behaviour");
}

} // namespace sprinkles
