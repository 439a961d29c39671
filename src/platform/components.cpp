/*
 * Converts between design pixels and world units, runs a small state machine that poses an object
 * over time, and passes sound settings to the engine's audio. In the animator, AddState, Play and
 * SetTrigger change the state or queue a change and wake the per-frame step; Update then takes the
 * queue, advances the clock, poses the object and follows a finished state to its next one. The
 * audio component opens its source in Awake, before sound calls can reach the engine, and gives it
 * back in OnDestroy.
 */
#include "platform/components.hpp"

#include "platform/audio_source.hpp"
#include "platform/ease.hpp"
#include "platform/engine.hpp"
#include "platform/scene_object.hpp"

#include <algorithm>
#include <limits>

namespace sprinkles {

Vec2 SpriteRenderer::DrawSize() const {
    // Both sides must be positive: {2, 0} falls back to the sprite's own size, not to a width of
    // 2.
    if (size.x > 0 && size.y > 0)
        return size;
    return sprite ? sprite->WorldSize() : Vec2{0, 0};
}

float Camera::PixelsPerUnit() const {
    // 640 is half the 1280 pixel view height, so a size of 5 gives 128 pixels per unit; the floor
    // keeps a zero size from dividing by zero.
    return 640.f / std::max(orthographicSize, 0.001f);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Vec3 eye = Object().Position();
    const float ppu = PixelsPerUnit();
    return {eye.x + (screen.x - 360.f) / ppu, eye.y + (screen.y - 640.f) / ppu, screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 eye = Object().Position();
    const float ppu = PixelsPerUnit();
    return {360.f + (world.x - eye.x) * ppu, 640.f + (world.y - eye.y) * ppu, world.z};
}

void Animator::AddState(AnimState state) {
    if (states.empty())
        current = state.name;
    states.push_back(std::move(state));
    FindCurrent();
    // The state played before it existed may be this one.
    ResumeUpdates();
}

void Animator::FindCurrent() {
    currentIndex = -1;
    for (std::size_t i = 0; i < states.size() && currentIndex < 0; ++i)
        if (states[i].name == current)
            currentIndex = static_cast<int>(i);
}

void Animator::AddTrigger(const std::string& trigger, const std::string& state) {
    triggers[trigger] = state;
}

void Animator::SetTrigger(const std::string& trigger) {
    pendingTriggers.push_back(trigger);
    ResumeUpdates();
}

void Animator::Play(const std::string& state) {
    // An unknown name is kept without an index, so nothing is posed until AddState brings a state
    // of that name.
    current = state;
    FindCurrent();
    stateTime = 0;
    Apply();
    ResumeUpdates();
}

bool Animator::Settled() const {
    if (!pendingTriggers.empty())
        return false;
    if (currentIndex < 0)
        return true;
    const AnimState& s = states[static_cast<std::size_t>(currentIndex)];
    return !s.apply && s.next.empty();
}

void Animator::Start() {
    Apply();
}

void Animator::Apply() {
    if (currentIndex < 0)
        return;
    const AnimState& s = states[static_cast<std::size_t>(currentIndex)];
    // A state without length is posed at its end, t = 1, which also avoids dividing by zero.
    if (s.apply)
        s.apply(Object(), s.duration <= 0 ? 1.f : Clamp01(stateTime / s.duration));
}

void Animator::Update() {
    // Triggers are taken in the order they were set, so the last known one decides the state;
    // unknown names are dropped.
    for (const auto& trigger : pendingTriggers)
        if (auto it = triggers.find(trigger); it != triggers.end())
            Play(it->second);
    pendingTriggers.clear();
    stateTime += Engine::Get().time.deltaTime;
    Apply();
    // The end pose is already applied here. Time past the end is dropped: 0.2 s into the 0.15 s
    // "Pressed", "Normal" still starts at 0.
    if (currentIndex >= 0) {
        const AnimState& s = states[static_cast<std::size_t>(currentIndex)];
        if (!s.next.empty() && stateTime >= s.duration)
            Play(s.next);
    }
    if (Settled())
        PauseUpdates();
}

UpdateDemand Animator::Demand() const {
    if (!pendingTriggers.empty())
        return {};
    if (currentIndex < 0)
        return {std::numeric_limits<double>::infinity(), false};
    const AnimState& s = states[static_cast<std::size_t>(currentIndex)];
    const bool moving = s.apply && stateTime < s.duration;
    if (!s.next.empty())
        return {std::max(0.0, static_cast<double>(s.duration - stateTime)), moving};
    return {std::numeric_limits<double>::infinity(), moving};
}

void Animator::SkipFrames(int frames, float dt) {
    // Adds dt frame by frame so that rounding matches that many separate steps; triggers and next
    // states are not followed here.
    for (int i = 0; i < frames; ++i)
        stateTime += dt;
    Apply();
}

void Animator::AddPopupStates(Animator& animator) {
    animator.AddState({"Open", 0.35f,
                       [](SceneObject& o, float t) {
                           const float s = Evaluate(Ease::EASE_OUT_BACK, t);
                           o.localScale = {s, s, 1};
                       },
                       ""});
    animator.AddState({"Close", 0.25f,
                       [](SceneObject& o, float t) {
                           const float s = 1 - Evaluate(Ease::EASE_IN_BACK, t);
                           o.localScale = {std::max(s, 0.f), std::max(s, 0.f), 1};
                       },
                       ""});
}

void Animator::AddButtonStates(Animator& animator) {
    animator.AddState({"Normal", 0, nullptr, ""});
    animator.AddState({"Pressed", 0.15f,
                       [](SceneObject& o, float t) {
                           // Halfway the scale is 0.88; at t = 1 the sine is back near 0, which
                           // restores full size, since "Normal" poses nothing.
                           const float squash = 1 - 0.12f * std::sin(t * 3.14159265f);
                           o.localScale = {squash, squash, 1};
                       },
                       "Normal"});
    animator.AddTrigger("Pressed", "Pressed");
}

void Animator::AddStripeStates(Animator& animator) {
    animator.AddState({"Play", 0.6f,
                       [](SceneObject& o, float t) {
                           // Opening takes the first third, 0.2 s of 0.6, while the fade below
                           // uses the whole length.
                           const float open = Evaluate(Ease::EASE_OUT_EXPO, Clamp01(t * 3));
                           o.localScale = {o.localScale.x, 0.2f + 0.8f * open, o.localScale.z};
                           if (auto* s = o.GetComponent<SpriteRenderer>())
                               s->color.a = 1 - Evaluate(Ease::EASE_IN_QUAD, t);
                       },
                       ""});
}

void AudioSource::Awake() {
    auto& audio = Engine::Get().Audio();
    source = audio.OpenSource();
    audio.SetSourceVolume(source, volume, ignoreListener);
}

void AudioSource::Start() {
    if (playOnAwake && !playing)
        Play();
}

void AudioSource::OnDestroy() {
    if (source >= 0 && Engine::Exists()) {
        Engine::Get().Audio().StopSource(source);
        Engine::Get().Audio().CloseSource(source);
    }
    // With -1, later Play, Stop and SetVolume calls skip the engine.
    source = -1;
}

void AudioSource::Play() {
    playing = true;
    if (source >= 0 && clip)
        Engine::Get().Audio().PlaySource(source, clip, loop);
}

void AudioSource::Stop() {
    playing = false;
    if (source >= 0)
        Engine::Get().Audio().StopSource(source);
}

void AudioSource::SetVolume(float value) {
    volume = Clamp01(value);
    if (source >= 0)
        Engine::Get().Audio().SetSourceVolume(source, volume, ignoreListener);
}

void AudioSource::SetIgnoreListenerVolume(bool value) {
    ignoreListener = value;
    // Goes through SetVolume because the engine takes the flag together with the volume.
    SetVolume(volume);
}

} // namespace sprinkles
