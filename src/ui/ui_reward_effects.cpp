/*
 * Registers the daily rewards and lucky spin popups and plays small effects for popups: a burst,
 * flying coins and a pop. The effects start tweens and return at once, so callers do not wait for
 * them. The burst and the coins are temporary children of the popup, destroyed when their tweens
 * complete.
 */
#include "ui/ui_reward_popups.hpp"

#include "core/configure.hpp"
#include "platform/components.hpp"
#include "platform/effect_pool.hpp"
#include "platform/engine.hpp"
#include "ui/ui_widgets.hpp"

namespace sprinkles {

namespace {
// The burst effect is authored in world units; on a canvas a unit is this many design pixels.
constexpr float CANVAS_PIXELS_PER_UNIT = 100;
constexpr Vec2 COIN_SIZE{54, 54};
constexpr float COIN_FLIGHT_SECONDS = 0.55f;
constexpr float COIN_STAGGER_SECONDS = 0.07f;
constexpr float POP_SCALE = 1.25f;
constexpr float POP_SECONDS = 0.35f;
} // namespace

void RegisterRewardPopups(SceneService& scene) {
    RegisterDailyRewardsPopup(scene);
    RegisterLuckySpinPopup(scene);
}

void PlayRewardBurst(SceneObject& popup, Vec2 at) {
    auto& engine = Engine::Get();
    SceneObject* burst = engine.scene.Instantiate(Configure::StarExplode());
    if (!burst)
        return;
    burst->SetParent(&popup, false);
    // Set after the parent, so position, rotation and scale are relative to the popup.
    burst->localPosition = {at.x, at.y, 0};
    burst->localRotation = {};
    burst->localScale = {CANVAS_PIXELS_PER_UNIT, CANVAS_PIXELS_PER_UNIT, 1};
    // Made outside the effect pool, the burst is started by hand.
    for (ParticleEffect* effect : burst->GetComponentsInChildren<ParticleEffect>(true))
        effect->Play();
    // A tween with an empty step serves as a timer: the burst is destroyed after 1.5 seconds.
    TweenArgs linger;
    linger.time = 1.5f;
    linger.onComplete = [target = Ref<SceneObject>(burst)] {
        if (SceneObject* b = target.Get())
            b->Scene().Destroy(b);
    };
    engine.tweens.ValueTo(
        burst, 0, 1, [](float) {}, linger);
}

// A count of 0 or less makes no coins and never calls onArrive. With 5 coins the last one leaves
// after 4 * 0.07 = 0.28 s and lands at 0.83 s.
void FlyCoins(SceneObject& popup, Vec2 from, Vec2 to, int count, std::function<void(int)> onArrive) {
    auto& engine = Engine::Get();
    for (int i = 0; i < count; ++i) {
        UIImage& coin = MakeImage(popup, "Flying Coin", "Sprites/UI/icon_coin", from, COIN_SIZE);
        SceneObject* object = &coin.Object();
        // A small spread at the start, so the coins read as a handful and not one picture.
        object->localPosition.x += static_cast<float>((i % 3) - 1) * 18;
        // Offsets of -18, 0, 18 across and -12, 12 up give six different places; the seventh coin
        // starts where the first did.
        object->localPosition.y += static_cast<float>((i % 2) * 2 - 1) * 12;
        TweenArgs flight;
        flight.time = COIN_FLIGHT_SECONDS;
        flight.delay = COIN_STAGGER_SECONDS * static_cast<float>(i);
        flight.ease = Ease::EASE_IN_BACK;
        flight.isLocal = true;
        // The arrival is reported even if the coin object is already gone, so a balance counted by
        // these calls still reaches its end.
        flight.onComplete = [target = Ref<SceneObject>(object), number = i + 1, onArrive] {
            if (SceneObject* c = target.Get())
                c->Scene().Destroy(c);
            if (onArrive)
                onArrive(number);
        };
        engine.tweens.MoveTo(object, {to.x, to.y, 0}, flight);
    }
}

// The scale found at the call is the one it settles back to, so call this while the object has its
// resting size: 1 jumps to 1.25 and returns to 1.
void PopIn(SceneObject& object) {
    const Vec3 size = object.localScale;
    object.localScale = {size.x * POP_SCALE, size.y * POP_SCALE, size.z};
    TweenArgs pop;
    pop.time = POP_SECONDS;
    pop.ease = Ease::EASE_OUT_BACK;
    Engine::Get().tweens.ScaleTo(&object, size, pop);
}

} // namespace sprinkles
