#include "progress/life.hpp"

#include "core/configure.hpp"
#include "platform/components.hpp"
#include "platform/engine.hpp"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace sprinkles {

namespace {
void SetText(const Ref<TextLabel>& label, const std::string& text) {
    if (TextLabel* l = label.Get())
        l->text = text;
}

std::string FullText(int life) {
    return std::to_string(life) + "/" + std::to_string(life);
}
} // namespace

void Life::Start() {
    Configure* configure = Configure::instance.Get();
    if (!configure)
        return;
    auto& prefs = Engine::Get().prefs;
    if (!prefs.HasKey(Configure::stringLife)) {
        // The very first run: a full set of lives, stored at once.
        configure->life = configure->maxLife;
        SetText(lifeText, std::to_string(configure->life));
        SetText(timerText, FullText(configure->life));
        prefs.SetInt(Configure::stringLife, configure->life);
        prefs.Save();
    }
    // A timer of exactly 0 means no bar has run in this game yet: the stored state is the one to use.
    if (configure->timer == 0)
        configure->LoadLifeInfo();
    oneLifeRecoveryTime =
        static_cast<float>(configure->lifeRecoveryHour * 3600 + configure->lifeRecoveryMinute * 60 +
                           configure->lifeRecoverySecond);
    ShowLife();
}

void Life::Update() {
    Configure* configure = Configure::instance.Get();
    if (!configure)
        return;
    const float frame = Engine::Get().time.deltaTime;
    if (runTimer) {
        CalculateTimer(frame);
    } else if (configure->life < configure->maxLife && CheckRecoveryTime()) {
        runTimer = true;
        CalculateTimer(frame);
    }
    if (configure->life >= configure->maxLife) {
        SetText(lifeText, std::to_string(configure->life));
        SetText(timerText, FullText(configure->life));
        runTimer = false;
        configure->timer = 0;
        return;
    }
    SetText(timerText, TimerText(configure->timer));
}

std::string Life::TimerText(float seconds) const {
    const Configure* configure = Configure::instance.Get();
    const int h = static_cast<int>(std::floor(seconds / 3600));
    const int m = static_cast<int>(std::floor((seconds - 3600.f * h) / 60));
    const int s = static_cast<int>(std::floor(seconds - 3600.f * h - 60.f * m));
    if (configure && configure->lifeRecoveryHour >= 1)
        return fmt::format("{:02}:{:02}:{:02}", h, m, s);
    return fmt::format("{:02}:{:02}", m, s);
}

bool Life::CheckRecoveryTime() {
    Configure* configure = Configure::instance.Get();
    if (!configure)
        return false;
    const DateTime now = Engine::Get().Clock().Now();
    if (configure->exitDateTime == Configure::ZeroDateTimeText())
        configure->exitDateTime = now.ToGeneralString();
    // A damaged stamp counts as now: no time is credited, and none is lost beyond it.
    const auto stamp = DateTime::ParseGeneral(configure->exitDateTime);
    if (!stamp)
        configure->exitDateTime = now.ToGeneralString();
    const double elapsed = stamp ? now.SecondsSince(*stamp) : 0;
    if (elapsed > static_cast<double>(oneLifeRecoveryTime) * (configure->maxLife - configure->life)) {
        configure->life = configure->maxLife;
        SetText(lifeText, std::to_string(configure->life));
        configure->timer = 0;
        return false;
    }
    CalculateTimer(static_cast<float>(elapsed));
    return true;
}

void Life::CalculateTimer(float d) {
    Configure* configure = Configure::instance.Get();
    if (!configure)
        return;
    float& timer = configure->timer;
    const float period = oneLifeRecoveryTime;
    // No recovery running yet: it starts now, or at the stamp that d counts from. Starting it only
    // for a short d would hand back, at once, a life spent a second or more before the bar counted.
    if (timer <= 0)
        timer = period;
    if (timer > d) {
        timer -= d;
        SetText(lifeText, std::to_string(configure->life));
        return;
    }
    if (d < 1) {
        // An ordinary frame: the overshoot of this frame is dropped.
        AddLife(1);
        timer = period;
    } else if (d < period) {
        AddLife(1);
        timer = period - (d - timer);
    } else {
        const long long whole = static_cast<long long>(d);
        const long long perLife = std::max(1LL, static_cast<long long>(period));
        const long long lives = whole / perLife;
        const long long rest = whole % perLife;
        timer -= static_cast<float>(rest);
        if (timer > 0) {
            AddLife(static_cast<int>(std::min<long long>(lives, configure->maxLife)));
        } else {
            AddLife(static_cast<int>(std::min<long long>(lives + 1, configure->maxLife)));
            timer += period;
        }
    }
}

void Life::AddLife(int count) {
    Configure* configure = Configure::instance.Get();
    if (!configure)
        return;
    configure->life = std::min(configure->life + count, configure->maxLife);
    ShowLife();
}

void Life::ReduceLife() {
    Configure* configure = Configure::instance.Get();
    if (!configure)
        return;
    configure->life = std::max(configure->life - 1, 0);
    ShowLife();
    configure->exitDateTime = Engine::Get().Clock().Now().ToGeneralString();
}

void Life::ShowLife() {
    if (const Configure* configure = Configure::instance.Get())
        SetText(lifeText, std::to_string(configure->life));
}

} // namespace sprinkles
