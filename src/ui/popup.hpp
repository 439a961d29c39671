#pragma once

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/ref.hpp"
#include "platform/scheduler.hpp"

#include <string_view>
#include <vector>

namespace sprinkles {

class SceneObject;

// The root behaviour of every popup template: a dimmed full-screen background under the popup,
// and a closing that plays "Close", fades the background out and destroys both half a second later.
class Popup : public Component {
public:
    Popup();
    ~Popup() override;

    // The object of a popup named `name` that is active in the hierarchy, or null: what
    // SceneService::Find gives for a popup's name, from the few popups alive instead of a walk of
    // the whole scene.
    static SceneObject* FindOpen(std::string_view name);

    // Colour of the full-screen background: a dark grey at 60 % opacity.
    Color backgroundColor{10 / 255.f, 10 / 255.f, 10 / 255.f, 0.6f};
    // The background made when the popup opened; destroyed with the popup.
    Ref<SceneObject> m_background;

    // Adds the background (the opener already does this).
    void Open();
    // Plays "Close", fades the background out and destroys the popup 0.5 s later.
    void Close();
    // Puts a fading-in dim layer on the canvas just below the popup.
    void AddBackground();
    // Fades the background out.
    void RemoveBackground();
    // Waits 0.5 s, then destroys the background and the popup.
    Routine RunPopupDestroy();

    void OnDestroy() override;

private:
    // Every popup behaviour alive in this thread, in creation order.
    inline static thread_local std::vector<Popup*> alive;
};

} // namespace sprinkles
