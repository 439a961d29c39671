#include "core/configure.hpp"
#include "core/life_timer_target.hpp"

#include "platform/engine.hpp"

namespace sprinkles {

void Configure::SaveLifeInfo() {
    auto& engine = Engine::Get();
    engine.prefs.SetFloat(stringTimer, timer);
    engine.prefs.SetInt(stringLife, life);
    engine.prefs.SetString(exit_date_time, engine.Clock().Now().ToGeneralString());
    engine.prefs.Save();
}

void Configure::LoadLifeInfo() {
    const auto& prefs = Engine::Get().prefs;
    exitDateTime = prefs.GetString(exit_date_time, ZeroDateTimeText());
    timer = prefs.GetFloat(stringTimer, 0);
    life = prefs.GetInt(stringLife, maxLife);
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
