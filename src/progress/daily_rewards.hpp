#pragma once

#include "platform/component.hpp"
#include "platform/local_clock.hpp"
#include "platform/ref.hpp"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace sprinkles {

// A list of listeners taking one day number; each subscription can be cancelled by its id.
class DayEvent {
public:
    // Adds a listener; the id cancels it.
    int Subscribe(std::function<void(int)> listener);
    // Removes the listener of an id (an unknown id is ignored).
    void Unsubscribe(int id);
    // Calls every listener in the order they were added.
    void Invoke(int day) const;
    // Number of listeners.
    std::size_t Count() const { return listeners.size(); }

private:
    std::vector<std::pair<int, std::function<void(int)>>> listeners;
    int nextId = 1;
};

// The daily reward calendar: one claim of coins a day, day 1 to N in turn. A claim on the next day
// (24 to 48 hours later) moves on a day; 48 hours or more start again at day 1, as does the day
// after day N. Its clock starts at the local time and then counts frame seconds.
class DailyRewards : public Component {
public:
    // Preference key of the clock's value at the last claim.
    static inline const std::string LAST_REWARD_TIME = "LastRewardTime";
    // Preference key of the last claimed day.
    static inline const std::string LAST_REWARD = "LastReward";
    // The round-trip date-time format the claim time is stored in.
    static inline const std::string FMT = "O";

    // The reward clock of the running game; found in the scene, or made on first use (it outlives
    // screen changes so that its clock keeps counting).
    static DailyRewards& Instance();
    // The object Instance() found or made; empty before the first use.
    static inline Ref<DailyRewards> instance;

    // Coins of day 1 to N, in order (docs/settings.md).
    std::vector<int> rewards = BuildCalendar();
    // The reward clock.
    DateTime timer;
    // The clock's value at the last claim, as read back from the store.
    DateTime lastRewardTime;
    // The day that can be claimed now (1 to N), or 0 when none.
    int availableReward = 0;
    // The last claimed day; 0 after a break and before the first claim.
    int lastReward = 0;
    // Raised with the day when a claim succeeds, before the coins are added.
    DayEvent onClaimPrize;
    // Raised with the day when a day already claimed is claimed again.
    DayEvent onPrizeAlreadyClaimed;
    // Frame seconds not yet counted by the clock.
    float t = 0;
    // True once the clock has been started.
    bool isInitialized = false;

    // The build's calendar: coins of each day.
    static std::vector<int> BuildCalendar();

    // Starts the clock at the current local time.
    void Initialize();
    // Works out from the store and the clock which day can be claimed and which was claimed last.
    void CheckRewards();
    // Claims a day: when it is the available one the coins are added and saved and the claim stored.
    void ClaimPrize(int day);
    // Forgets every claim (the next check offers day 1).
    void Reset();
    // The time until the next day can be claimed (24 hours after the last claim, by the clock).
    double SecondsUntilNextReward() const;

    void Awake() override;
    void OnDestroy() override;
    // Counts whole seconds of frame time onto the clock.
    void Update() override;

private:
    // The stored claim time, or nothing when absent or unreadable.
    bool ReadLastRewardTime();
};

} // namespace sprinkles
