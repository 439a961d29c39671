#pragma once

#include "platform/component.hpp"
#include "platform/sprite.hpp"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace sprinkles {

// Draws a sprite in the world, ordered by sorting layer, then order, then creation.
class SpriteRenderer final : public Component {
public:
    SpriteRef sprite;
    Color color;
    // Name of the sorting layer (see SceneService::SetSortingLayers).
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    // Drawn size in world units; zero means the sprite's natural size.
    Vec2 size;
    // Shown only inside the masks of this group (see SpriteMask); empty: shown everywhere.
    std::string maskGroup;

    // The drawn size in world units before the object's scale.
    Vec2 DrawSize() const;
};

// Horizontal placement of a text inside its rectangle.
enum class TextAlign { LEFT, CENTER, RIGHT };

// Draws a line of text, in the world or on a canvas.
class TextLabel final : public Component {
public:
    std::string text;
    // Height of the letters in design pixels (or world units x 100 in the world).
    float fontSize = 40;
    Color color;
    TextAlign align = TextAlign::CENTER;
    bool bold = true;
    // A darker rim that keeps text readable on busy art.
    bool outline = false;
    Color outlineColor = Color::Bytes(90, 40, 60);
    // Sorting for world labels.
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
};

// How a UI image is partly drawn when its fill amount is below 1.
enum class FillMethod { NONE, HORIZONTAL, VERTICAL, RADIAL };

// A picture on a canvas filling its object's rectangle.
class UIImage final : public Component {
public:
    SpriteRef sprite;
    Color color;
    // Part of the picture drawn, 0..1, from the left (horizontal), bottom (vertical) or top clockwise
    // (radial).
    float fillAmount = 1;
    FillMethod fillMethod = FillMethod::NONE;
    // Takes pointer hits (and so blocks what lies below).
    bool raycastTarget = true;
    // Keeps the sprite's proportions inside the rectangle.
    bool preserveAspect = false;
};

// The root of an interface: children are laid out in 720 x 1280 design pixels around the centre.
class Canvas final : public Component {
public:
    // Canvases are drawn after the world in ascending order.
    int sortOrder = 0;
    // Above zero, the canvas is the ad banner's strip of that height under the game area: laid out
    // around the strip's centre, drawn below the 720 x 1280 canvas and never hit by the game's taps.
    float bannerStripHeight = 0;
};

// A rectangle where the pictures of its group show: a sprite or particle effect whose maskGroup
// names the group is drawn only inside the union of that group's masks (pieces over the board's
// cells, effects over the play area). In the world the rectangle is `size` world units around the
// object; on a canvas it is the object's rectangle. A group without any mask hides nothing.
class SpriteMask final : public Component {
public:
    std::string group;
    Vec2 size{0.96f, 0.96f};
};

// The orthographic world camera.
class Camera final : public Component {
public:
    // Half the view height in world units.
    float orthographicSize = 5;
    // The camera used to draw and to convert screen points.
    bool isMain = true;
    Color background = Color::Bytes(250, 228, 236);

    // A point in design pixels (origin bottom-left) to world coordinates.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    // A world point to design pixels (origin bottom-left).
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // Design pixels per world unit.
    float PixelsPerUnit() const;
};

// A world-space rectangle that pointer hit tests find.
class BoxCollider final : public Component {
public:
    Vec2 size{0.96f, 0.96f};
    Vec2 offset;
};

// A list of parameterless listeners raised together, in the order they were added.
class ClickEvent {
public:
    // Adds a listener.
    void AddListener(std::function<void()> listener) { listeners.push_back(std::move(listener)); }
    // Removes every listener.
    void RemoveAllListeners() { listeners.clear(); }
    // Calls every listener in order.
    void Invoke() const {
        auto copy = listeners;
        for (auto& l : copy)
            l();
    }
    // Number of listeners.
    std::size_t Count() const { return listeners.size(); }

private:
    std::vector<std::function<void()>> listeners;
};

// One state of an animation controller: what it does to the object over its length.
struct AnimState {
    std::string name;
    float duration = 0;
    // Applies the state at t from 0 to 1 (may be empty).
    std::function<void(SceneObject&, float)> apply;
    // State entered when this one ends; empty keeps this state.
    std::string next;
};

// A small animation state machine: named states, triggers and direct switches.
class Animator final : public Component {
public:
    // Adds a state; the first one added is where the controller starts.
    void AddState(AnimState state);
    // Makes a trigger switch to a state when it is set.
    void AddTrigger(const std::string& trigger, const std::string& state);
    // Sets a trigger; it is taken on the next animation step.
    void SetTrigger(const std::string& trigger);
    // Switches directly to a state, restarting it.
    void Play(const std::string& state);
    // True when the controller is in the named state.
    bool IsInState(const std::string& state) const { return current == state; }
    // The current state's name.
    const std::string& CurrentState() const { return current; }

    void Start() override;
    // Steps the state; leaves the per-frame step while the state neither draws nor leads anywhere,
    // until a trigger or a Play.
    void Update() override;
    // Quiet until a trigger is set or the state's time runs out into the next state.
    UpdateDemand Demand() const override;
    void SkipFrames(int frames, float dt) override;

    // States "Open" (grows from zero) and "Close" (shrinks away) of a popup.
    static void AddPopupStates(Animator& animator);
    // States "Normal" and "Pressed" (a quick squash) of a button, with the trigger "Pressed".
    static void AddButtonStates(Animator& animator);
    // A state "Play" that flashes a beam open and fades it out.
    static void AddStripeStates(Animator& animator);

private:
    void Apply();
    // True while the state has nothing to show and nothing to go on to, so that frames change
    // nothing but its clock, which only its own state's drawing and ending read.
    bool Settled() const;
    // Looks up the first state named `current` again.
    void FindCurrent();
    std::vector<AnimState> states;
    std::map<std::string, std::string> triggers;
    std::vector<std::string> pendingTriggers;
    std::string current;
    // The first state named `current` (-1: none), so that a frame compares no names.
    int currentIndex = -1;
    float stateTime = 0;
};

} // namespace sprinkles
