/*
 * Simulates short particle bursts and recycles the objects that show them. Spawn takes an idle
 * object of the path or instantiates one, then starts its effects; each frame Advance ages the
 * particles, and Collect frees an object once none of its effects plays. The playing flag links
 * the two halves: Play sets it, Advance clears it and Collect reads it. Update and SkipFrames
 * share Advance, so stepped and skipped frames age a burst alike.
 */
#include "platform/effect_pool.hpp"

#include "platform/engine.hpp"
#include "platform/scene_service.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sprinkles {

namespace {
// A cheap hash for visual variety; visuals never draw from the game's random generator.
float Hash01(std::uint32_t& state) {
    // The state must not be 0, which these shifts would never leave. The low 24 bits fit a float
    // exactly, so the result runs from 0 to 1 inclusive.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
} // namespace

void ParticleEffect::Play() {
    particles.clear();
    // Each play moves variation on, so repeated bursts differ while a rerun of the same plays
    // looks the same. Setting the low bit keeps the hash state from being 0.
    variation = variation * 747796405u + 2891336453u;
    std::uint32_t h = variation | 1;
    const float spread = spreadDegrees * 3.14159265f / 180.f;
    const float strength = Clamp01(intensity);
    // A weakened burst keeps at least one particle: 12 at strength 0.5 gives 6, at 0 gives 1 with
    // zero alpha. At full strength burst is taken as it is, so 0 emits nothing.
    const int count = strength >= 1 ? burst : std::max(1, static_cast<int>(std::lround(burst * strength)));
    const float pace = 0.5f + 0.5f * strength;
    for (int k = 0; k < count; ++k) {
        Particle p;
        const float angle = 3.14159265f / 2 + (Hash01(h) - 0.5f) * spread;
        const float r = radius * Hash01(h);
        const float speedScale = 0.5f + Hash01(h) * 0.7f;
        // Position and velocity share the angle, so particles fly straight away from the centre.
        p.position = {std::cos(angle) * r, std::sin(angle) * r, 0};
        p.velocity = {std::cos(angle) * speed * speedScale * pace,
                      std::sin(angle) * speed * speedScale * pace, 0};
        p.life = lifetime * (0.7f + 0.3f * Hash01(h));
        p.size = startSize;
        p.spin = (Hash01(h) - 0.5f) * 720;
        p.color = startColor;
        p.color.a *= strength;
        particles.push_back(p);
    }
    playing = !particles.empty();
    // Updates are paused when a burst ends, so a new one has to resume them.
    if (playing)
        ResumeUpdates();
}

void ParticleEffect::Update() {
    if (!playing) {
        PauseUpdates();
        return;
    }
    Advance(Engine::Get().time.deltaTime);
}

UpdateDemand ParticleEffect::Demand() const {
    // Its end is no event: the pool takes it back once the skipped frames are over, and nothing
    // looks at it in between.
    return {std::numeric_limits<double>::infinity(), playing};
}

void ParticleEffect::SkipFrames(int frames, float dt) {
    for (int i = 0; i < frames && playing; ++i)
        Advance(dt);
}

void ParticleEffect::Advance(float dt) {
    // Unseen, only the ages matter: they decide when the burst ends and goes back to its pool.
    const bool shown = Engine::Get().Watched();
    bool any = false;
    for (auto& p : particles) {
        p.age += dt;
        // Expired particles stay in the list until the whole burst is over; a reader tells them
        // apart by comparing age with life.
        if (p.age >= p.life)
            continue;
        any = true;
        if (!shown)
            continue;
        p.velocity.y -= gravity * dt;
        p.position = p.position + p.velocity * dt;
        p.angle += p.spin * dt;
        const float t = p.age / p.life;
        p.size = startSize + (endSize - startSize) * t;
        p.color = Mix(startColor, endColor, t);
        // Mix has just rebuilt the alpha from the two end colours, so intensity is applied afresh
        // and does not compound over frames.
        p.color.a *= Clamp01(intensity);
    }
    if (!any) {
        // A finished burst waits in its pool until the next Play.
        particles.clear();
        playing = false;
        PauseUpdates();
    }
}

EffectPool::EffectPool(SceneService& owner) : scene(owner) {}

SceneObject* EffectPool::Spawn(const std::string& path, Vec3 position, SceneObject* parent) {
    if (!Engine::Get().Watched())
        return nullptr;
    auto& pool = pools[path];
    // Entries whose object is gone are dropped first, so the search below cannot hand out a null
    // object.
    std::erase_if(pool, [](const Entry& e) { return !e.object; });
    SceneObject* object = nullptr;
    for (auto& e : pool)
        if (!e.busy) {
            e.busy = true;
            object = e.object.Get();
            break;
        }
    if (!object) {
        object = scene.Instantiate(path, parent);
        ++created;
        pool.push_back({object, true});
    } else if (parent != object->Parent()) {
        object->SetParent(parent, false);
    }
    object->SetActive(true);
    object->SetPosition(position);
    for (auto* effect : object->GetComponentsInChildren<ParticleEffect>(true))
        effect->Play();
    return object;
}

void EffectPool::Collect() {
    for (auto& [path, pool] : pools)
        for (auto& e : pool) {
            SceneObject* o = e.object.Get();
            if (!o || !e.busy)
                continue;
            bool playing = false;
            for (auto* effect : o->GetComponentsInChildren<ParticleEffect>(true))
                playing = playing || effect->IsPlaying();
            // An object without any ParticleEffect counts as finished too and is freed at the next
            // Collect.
            if (!playing) {
                e.busy = false;
                o->SetActive(false);
            }
        }
}

} // namespace sprinkles
