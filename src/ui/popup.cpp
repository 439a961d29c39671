#include "ui/popup.hpp"

#include "platform/components.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"

#include <algorithm>

namespace sprinkles {

namespace {
constexpr float FADE_IN_SECONDS = 0.4f;
constexpr float FADE_OUT_SECONDS = 0.2f;
constexpr float DESTROY_DELAY_SECONDS = 0.5f;

// A linear alpha fade in scaled time.
TweenArgs LinearFade(float seconds) {
    TweenArgs args;
    args.time = seconds;
    args.ease = Ease::LINEAR;
    return args;
}
} // namespace

Popup::Popup() {
    alive.push_back(this);
}

Popup::~Popup() {
    alive.erase(std::find(alive.begin(), alive.end(), this));
}

SceneObject* Popup::FindOpen(std::string_view name) {
    for (Popup* popup : alive)
        if (popup->Alive() && popup->Object().name == name && popup->Object().ActiveInHierarchy())
            return &popup->Object();
    return nullptr;
}

void Popup::Open() {
    AddBackground();
}

void Popup::AddBackground() {
    // A second call would leave the first dim layer on screen for good; one background per popup.
    if (m_background)
        return;
    auto& engine = Engine::Get();
    SceneObject* canvas = engine.scene.Find("Canvas");
    if (!canvas) {
        Log("Popup " + Object().name + ": no object named Canvas for its background");
        return;
    }
    SceneObject* background = engine.scene.Create("PopupBackground");
    auto* image = background->AddComponent<UIImage>();
    image->sprite = Sprite::Solid(backgroundColor);
    image->color.a = 0;
    engine.tweens.FadeTo(background, 1, LinearFade(FADE_IN_SECONDS));
    background->localScale = {1, 1, 1};
    background->rectSize = canvas->rectSize;
    background->SetParent(canvas, false);
    // Taking the popup's index pushes the popup one up: the dim layer sits right under it.
    background->SetSiblingIndex(Object().SiblingIndex());
    m_background = background;
}

void Popup::RemoveBackground() {
    SceneObject* background = m_background.Get();
    if (!background || !background->GetComponent<UIImage>())
        return;
    auto& tweens = Engine::Get().tweens;
    // The fade-out replaces a fade-in that may still be running.
    tweens.Stop(background);
    tweens.FadeTo(background, 0, LinearFade(FADE_OUT_SECONDS));
}

void Popup::Close() {
    if (auto* animator = Object().GetComponent<Animator>(); animator && animator->IsInState("Open"))
        animator->Play("Close");
    RemoveBackground();
    Engine::Get().routines.Start(this, RunPopupDestroy(), "RunPopupDestroy");
}

Routine Popup::RunPopupDestroy() {
    co_await WaitSeconds{DESTROY_DELAY_SECONDS};
    auto& scene = Engine::Get().scene;
    scene.Destroy(m_background.Get());
    scene.Destroy(&Object());
}

void Popup::OnDestroy() {
    // A popup destroyed by other means must not leave its dim layer behind.
    if (Engine::Exists())
        Engine::Get().scene.Destroy(m_background.Get());
}

} // namespace sprinkles
