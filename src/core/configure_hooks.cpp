#include "core/configure.hpp"
#include "core/life_timer_target.hpp"

#include "platform/engine.hpp"

namespace sprinkles {

void Configure::SaveLifeInfo() {
    auto& engine = Engine::Get();
    engine.prefs.SetFloat(stringTimer, timer);
    engine.prefs.SetInt(stringLife, life);
    // Stamping now over an untouched state would drop the time away that no life bar has credited yet
    // (leaving from the splash screen); the stored stamp still says where the count started.
    const std::string stamp = LifeStateAsLoaded() ? exitDateTime : engine.Clock().Now().ToGeneralString();
    engine.prefs.SetString(exit_date_time, stamp);
    engine.prefs.Save();
}

void Configure::LoadLifeInfo() {
    const auto& prefs = Engine::Get().prefs;
    exitDateTime = prefs.GetString(exit_date_time, ZeroDateTimeText());
    timer = prefs.GetFloat(stringTimer, 0);
    life = prefs.GetInt(stringLife, maxLife);
    loadedExitDateTime = exitDateTime;
    loadedTimer = timer;
    loadedLife = life;
}

bool Configure::LifeStateAsLoaded() const {
    return life == loadedLife && timer == loadedTimer && exitDateTime == loadedExitDateTime;
}

void Configure::OnApplicationPause(bool paused) {
    if (instance.Get() != this)
        return;
    if (paused) {
        SaveLifeInfo();
        return;
    }
    // The life bar exists on the map only; elsewhere it reads the stored state when the map starts.
    SceneObject* lifeBar = Object().Scene().Find("LifeBar");
    if (!lifeBar)
        return;
    LoadLifeInfo();
    if (auto* bar = lifeBar->GetComponent<LifeTimerTarget>())
        bar->runTimer = false;
}

void Configure::OnApplicationQuit() {
    if (instance.Get() == this)
        SaveLifeInfo();
}

} // namespace sprinkles
