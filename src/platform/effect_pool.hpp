#pragma once

#include "platform/component.hpp"
#include "platform/ref.hpp"
#include "platform/sprite.hpp"

#include <map>
#include <string>
#include <vector>

namespace sprinkles {

class SceneObject;
class SceneService;

// A burst of particles drawn as small sprites; plays once and then reports it has finished.
class ParticleEffect final : public Component {
public:
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age = 0;
        float life = 1;
        float size = 0.2f;
        float spin = 0;
        float angle = 0;
        Color color;
    };

    SpriteRef sprite;
    // Particles emitted at the start of a play.
    int burst = 12;
    // Seconds each particle lives (varied by up to 30 %).
    float lifetime = 0.6f;
    // Start speed in world units per second.
    float speed = 2.5f;
    // Start size in world units; particles shrink to endSize.
    float startSize = 0.25f;
    float endSize = 0.05f;
    // Downward pull in units per second squared.
    float gravity = 0;
    // Spread of the emission around straight up, degrees (360: all round).
    float spreadDegrees = 360;
    // Radius of the emitting disc.
    float radius = 0.1f;
    Color startColor;
    Color endColor = Color{1, 1, 1, 0};
    std::string sortingLayer = "Effect";
    int sortingOrder = 0;
    // Shown only inside the masks of this group (see SpriteMask); empty: shown everywhere.
    std::string maskGroup;
    // How strongly a play shows, 0 to 1: below 1 fewer, slower and fainter particles.
    float intensity = 1;

    // Starts a new burst (restarting any running one).
    void Play();
    // True while particles are alive.
    bool IsPlaying() const { return playing; }
    // The live particles (read by the renderer).
    const std::vector<Particle>& Particles() const { return particles; }

    void Update() override;
    // Quiet (but moving while it plays).
    UpdateDemand Demand() const override;
    void SkipFrames(int frames, float dt) override;

private:
    void Advance(float dt);
    std::vector<Particle> particles;
    bool playing = false;
    std::uint32_t variation = 1;
};

// Reuses effect objects by template path: an effect that has finished goes back to its pool.
class EffectPool {
public:
    explicit EffectPool(SceneService& scene);

    // An active effect from the template at a world position, playing from the start. Null in a
    // run that nobody watches (the lab's): effects only show, no rule reads them.
    SceneObject* Spawn(const std::string& templatePath, Vec3 position, SceneObject* parent = nullptr);
    // Returns finished effects to their pools; called once a frame.
    void Collect();
    // Effects made so far (pool growth; tests check reuse).
    int Created() const { return created; }

private:
    struct Entry {
        Ref<SceneObject> object;
        bool busy = false;
    };
    SceneService& scene;
    std::map<std::string, std::vector<Entry>> pools;
    int created = 0;
};

} // namespace sprinkles
