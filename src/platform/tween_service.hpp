#pragma once

#include "platform/ease.hpp"
#include "platform/math.hpp"
#include "platform/ref.hpp"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace sprinkles {

class SceneObject;

// How a timed animation repeats.
enum class LoopType { NONE, LOOP, PING_PONG };

// The named arguments of a timed animation.
struct TweenArgs {
    // Seconds from start to end.
    float time = 1;
    // Seconds before it starts.
    float delay = 0;
    Ease ease = Ease::EASE_OUT_EXPO;
    LoopType loop = LoopType::NONE;
    // A name to stop it by.
    std::string name;
    // Move and rotate in the parent's space instead of the world.
    bool isLocal = false;
    // Runs with unscaled time.
    bool ignoreTimeScale = false;
    // Called once when the animation starts (after the delay).
    std::function<void()> onStart;
    // Called once when it ends (never for loops); not called when it is stopped or its object dies.
    std::function<void()> onComplete;
};

// When the running animations next do more than move along (see TweenService::Demand).
struct TweenDemand {
    // Microseconds of scaled time until the first start, end, loop or callback (0: next step).
    std::int64_t scaledTicks = std::numeric_limits<std::int64_t>::max();
    // The same for animations that ignore the time scale.
    std::int64_t unscaledTicks = std::numeric_limits<std::int64_t>::max();
    // Something visible is on its way (a window keeps drawing); not an animation still in its delay
    // or on a hidden object. Not looked for once an event is due at the next step.
    bool running = false;
};

// Timed animations of scene objects: moves, paths, scales, rotations, shakes, values and fades.
// An animation belongs to its object and dies with it.
class TweenService {
public:
    TweenService();
    ~TweenService();

    // Moves to a position.
    void MoveTo(SceneObject* object, Vec3 target, TweenArgs args);
    // Moves through a list of points along a smooth curve.
    void MovePath(SceneObject* object, std::vector<Vec3> path, TweenArgs args);
    // Moves by an offset.
    void MoveBy(SceneObject* object, Vec3 offset, TweenArgs args);
    // Scales to a local scale.
    void ScaleTo(SceneObject* object, Vec3 target, TweenArgs args);
    // Rotates to Euler angles (degrees).
    void RotateTo(SceneObject* object, Vec3 target, TweenArgs args);
    // Shakes the rotation by up to the amount (degrees), settling back where it started.
    void ShakeRotation(SceneObject* object, Vec3 amount, TweenArgs args);
    // Runs a value from one number to another, reporting each step.
    void ValueTo(SceneObject* object, float from, float to, std::function<void(float)> onUpdate,
                 TweenArgs args);
    // Fades the alpha of the object's sprite, image or label (and its children's) to a value.
    void FadeTo(SceneObject* object, float alpha, TweenArgs args);

    // Stops every animation of an object.
    void Stop(SceneObject* object);
    // Stops the object's animations with this name.
    void Stop(SceneObject* object, const std::string& name);
    // Stops every animation with this name.
    void StopByName(const std::string& name);
    // Number of running animations of an object.
    int Count(SceneObject* object) const;
    // Number of running animations.
    std::size_t Running() const;

    // Advances every animation by a frame (scaled and unscaled microseconds).
    void Update(std::int64_t dtMicros, std::int64_t unscaledDtMicros);
    // How long every animation only moves along: nothing starts, ends, loops or calls back.
    TweenDemand Demand() const;
    // Advances every animation over skipped frames that Demand showed quiet, applying the result
    // once; the same as that many calls of Update.
    void Skip(std::int64_t dtMicros, std::int64_t unscaledDtMicros);

    struct Tween;

private:
    void Add(std::unique_ptr<Tween> tween);
    std::vector<std::unique_ptr<Tween>> tweens;
    std::vector<std::unique_ptr<Tween>> added;
    bool updating = false;
};

// Sets the alpha of every sprite, image and label on an object and below it.
void SetAlphaRecursive(SceneObject& object, float alpha);

} // namespace sprinkles
