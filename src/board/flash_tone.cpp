#include "board/flash_tone.hpp"

#include "core/configure.hpp"
#include "platform/components.hpp"
#include "platform/effect_pool.hpp"
#include "platform/engine.hpp"

namespace sprinkles {

namespace {
// Strength of a special's effects with "reduce flashes" on.
constexpr float REDUCED = 0.3f;
// A reduced beam: this much of its width, fading from this alpha over the beam's second.
constexpr float REDUCED_BEAM_WIDTH = 0.5f;
constexpr float REDUCED_BEAM_ALPHA = 0.3f;
constexpr float REDUCED_BEAM_FADE = 0.6f;
} // namespace

float FlashIntensity() {
    return Configure::ReduceFlashes() ? REDUCED : 1.f;
}

void ToneFlash(SceneObject* effect) {
    if (!effect)
        return;
    auto* particles = effect->GetComponent<ParticleEffect>();
    if (!particles)
        return;
    const float wanted = FlashIntensity();
    // Pooled effects keep the strength of their last play; a changed one plays again from the start.
    if (particles->intensity != wanted) {
        particles->intensity = wanted;
        particles->Play();
    }
}

void ToneBeam(SceneObject& beam) {
    if (!Configure::ReduceFlashes())
        return;
    if (auto* opening = beam.GetComponent<Animator>())
        opening->enabled = false;
    if (auto* sprite = beam.GetComponent<SpriteRenderer>())
        sprite->color.a = REDUCED_BEAM_ALPHA;
    beam.localScale.x *= REDUCED_BEAM_WIDTH;
    TweenArgs fade;
    fade.time = REDUCED_BEAM_FADE;
    fade.ease = Ease::EASE_IN_QUAD;
    Engine::Get().tweens.FadeTo(&beam, 0, std::move(fade));
}

} // namespace sprinkles
