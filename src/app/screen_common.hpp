#pragma once

#include "platform/components.hpp"
#include "platform/math.hpp"

#include <string>

namespace sprinkles {

class SceneObject;
class SceneService;

// A screen's main canvas, 720 x 1280 design pixels (popups open on the one named "Canvas").
SceneObject* CreateCanvas(SceneService& scene, const std::string& name = "Canvas", int sortOrder = 0);
// A picture on a canvas; it lets taps through unless it is made a button.
SceneObject* AddImage(SceneObject& parent, const std::string& name, const std::string& sprite, Vec3 position,
                      Vec2 size);
// A line of text on a canvas, centred in a box as wide as the canvas.
TextLabel* AddLabel(SceneObject& parent, const std::string& name, const std::string& text, Vec3 position,
                    float fontSize);
// A screen's looping music from a generated tune ("Music/<tune>").
void AddMusic(SceneService& scene, const std::string& tune);

// Makes an object breathe slowly (a gentle swell and shrink), inviting a tap.
class Pulse : public Component {
public:
    // Seconds of one breath.
    float period = 1.6f;
    // How far the scale swells either way.
    float amount = 0.06f;

    void Update() override;
    UpdateDemand Demand() const override { return {std::numeric_limits<double>::infinity(), true}; }
    void SkipFrames(int frames, float dt) override;

private:
    void Swell();
    float elapsed = 0;
};

} // namespace sprinkles
