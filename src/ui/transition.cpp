#include "ui/transition.hpp"

#include "core/configure.hpp"
#include "platform/components.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"

namespace sprinkles {

Ref<SceneObject> Transition::m_canvas;

namespace {
// Drawn above every screen canvas and popup.
constexpr int TRANSITION_SORT_ORDER = 1000;
// A little larger than the screen so no edge shows whatever the letterboxing.
constexpr Vec2 OVERLAY_SIZE{900, 1400};
} // namespace

void Transition::LoadLevel(const std::string& level, float duration, Color color) {
    // A second change would orphan the first one's canvas, which then blocks every tap.
    if (m_canvas) {
        Log("Screen change to " + level + " ignored: another one is running");
        return;
    }
    auto& scene = Engine::Get().scene;
    SceneObject* object = scene.Create("Transition");
    auto* transition = object->AddComponent<Transition>();
    Engine::Get().routines.Start(transition, transition->RunFade(level, duration, color), "RunFade");
    object->SetParent(m_canvas.Get(), false);
    object->SetAsLastSibling();
}

void Transition::Awake() {
    // The design canvas is always 720 x 1280 and letterboxed, which is what scaling with the
    // screen size from that reference resolution gives.
    SceneObject* canvas = Engine::Get().scene.Create("TransitionCanvas");
    canvas->AddComponent<Canvas>()->sortOrder = TRANSITION_SORT_ORDER;
    canvas->rectSize = Engine::Get().scene.ScreenSize();
    canvas->dontDestroyOnLoad = true;
    m_canvas = canvas;
}

void Transition::SetAlphas(float alpha) {
    if (SceneObject* overlay = m_overlay.Get())
        if (auto* image = overlay->GetComponent<UIImage>())
            image->color.a = alpha;
    if (SceneObject* loading = m_loadingImage.Get())
        if (auto* image = loading->GetComponent<UIImage>())
            image->color.a = alpha;
}

Routine Transition::RunFade(std::string level, float duration, Color fadeColor) {
    auto& engine = Engine::Get();
    SceneObject* canvas = m_canvas.Get();

    SceneObject* overlay = engine.scene.Create("Background Layer");
    auto* image = overlay->AddComponent<UIImage>();
    image->sprite = Sprite::Solid(fadeColor);
    image->color.a = 0;
    overlay->localScale = {1, 1, 1};
    overlay->rectSize = OVERLAY_SIZE;
    overlay->SetParent(canvas, false);
    overlay->SetAsFirstSibling();
    m_overlay = overlay;
    m_loadingImage = engine.scene.Instantiate(Configure::LoadingImage(), canvas);
    SetAlphas(0);

    float elapsed = 0;
    const float half = duration * 0.5f;
    while (elapsed < half) {
        elapsed += engine.time.deltaTime;
        SetAlphas(Clamp01(elapsed / half));
        co_await EndOfFrame{};
    }
    if (SceneObject* o = m_overlay.Get())
        o->GetComponent<UIImage>()->color.a = 1;
    co_await EndOfFrame{};

    engine.scene.LoadScreen(level);
    elapsed = 0;
    while (elapsed < half) {
        elapsed += engine.time.deltaTime;
        SetAlphas(1 - Clamp01(elapsed / half));
        co_await EndOfFrame{};
    }
    if (SceneObject* o = m_overlay.Get())
        o->GetComponent<UIImage>()->color.a = 0;
    co_await EndOfFrame{};

    engine.scene.Destroy(m_canvas.Get());
}

} // namespace sprinkles
