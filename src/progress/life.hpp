#pragma once

#include "core/life_timer_target.hpp"
#include "platform/ref.hpp"

#include <string>

namespace sprinkles {

class TextLabel;

// The map's life bar (the scene object "LifeBar"): shows the lives and the time to the next one,
// and brings lives back on a timer, also for the time the game was closed or on the play screen.
// The count, the timer and the date it counts from live in Configure, so that they outlive the map.
class Life : public LifeTimerTarget {
public:
    // Seconds one life takes to come back (R), from Configure's recovery period.
    float oneLifeRecoveryTime = 0;
    // The lives now.
    Ref<TextLabel> lifeText;
    // The time to the next life ("29:59"), or "5/5" while the lives are full.
    Ref<TextLabel> timerText;

    // Adds lives, at most up to the cap, and shows the count.
    void AddLife(int count);
    // Takes one life (never below 0), shows the count and stamps the date the recovery counts from.
    void ReduceLife();
    // Credits the time since the stamped date: true while lives are still missing afterwards (the
    // timer runs on), false when that time brought every life back.
    bool CheckRecoveryTime();
    // Advances the timer by a number of seconds, adding the lives that came back meanwhile.
    void CalculateTimer(float duration);
    // The time-left text of a number of seconds: "mm:ss", or "hh:mm:ss" when the recovery period
    // has hours.
    std::string TimerText(float seconds) const;

    void Start() override;
    void Update() override;

private:
    void ShowLife();
};

} // namespace sprinkles
