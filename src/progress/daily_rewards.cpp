#include "progress/daily_rewards.hpp"

#include "audio/audio_manager.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "progress/coin_label.hpp"
#include "progress/game_data.hpp"

#include <algorithm>
#include <cmath>

namespace sprinkles {

namespace {
constexpr double SECONDS_PER_DAY = 86'400;

// The moment in UTC ticks, so that a claim stored before a change of the local offset (summer
// time) still counts the hours that really passed.
std::int64_t UtcTicks(const DateTime& time) {
    return time.ticks - std::int64_t{time.utcOffsetMinutes} * 60 * DateTime::TICKS_PER_SECOND;
}

double SecondsBetween(const DateTime& later, const DateTime& earlier) {
    return static_cast<double>(UtcTicks(later) - UtcTicks(earlier)) / DateTime::TICKS_PER_SECOND;
}
} // namespace

int DayEvent::Subscribe(std::function<void(int)> listener) {
    listeners.emplace_back(nextId, std::move(listener));
    return nextId++;
}

void DayEvent::Unsubscribe(int id) {
    std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
}

void DayEvent::Invoke(int day) const {
    const auto copy = listeners;
    for (const auto& [id, listener] : copy)
        listener(day);
}

std::vector<int> DailyRewards::BuildCalendar() {
    // A week that grows towards a big seventh day, so coming back every day pays more than the sum.
    return {10, 15, 20, 25, 30, 40, 80};
}

DailyRewards& DailyRewards::Instance() {
    if (DailyRewards* existing = instance.Get())
        return *existing;
    if (auto found = Engine::Get().scene.FindAll<DailyRewards>(); !found.empty())
        return *found.front();
    SceneObject* object = Engine::Get().scene.Create("DailyRewards");
    object->dontDestroyOnLoad = true;
    return *object->AddComponent<DailyRewards>();
}

void DailyRewards::Awake() {
    if (!instance)
        instance = this;
}

void DailyRewards::OnDestroy() {
    if (instance.Get() == this)
        instance = nullptr;
}

void DailyRewards::Update() {
    // Whole seconds only, as the countdown shows them; the rest of a second carries over so that the
    // clock keeps pace with real time at any frame rate.
    t += Engine::Get().time.deltaTime;
    while (t >= 1) {
        timer = timer.AddSeconds(1);
        t -= 1;
    }
}

void DailyRewards::Initialize() {
    timer = Engine::Get().Clock().Now();
    t = 0;
    isInitialized = true;
}

bool DailyRewards::ReadLastRewardTime() {
    const std::string text = Engine::Get().prefs.GetString(LAST_REWARD_TIME);
    if (text.empty())
        return false;
    auto parsed = DateTime::ParseRoundTrip(text);
    if (!parsed) {
        Log("Daily rewards: the stored " + LAST_REWARD_TIME + " '" + text +
            "' is not a date and time; the calendar starts again at day 1");
        return false;
    }
    lastRewardTime = *parsed;
    return true;
}

void DailyRewards::CheckRewards() {
    if (!isInitialized)
        Initialize();
    // A damaged negative day reads as no claim, so the calendar can always go on.
    lastReward = std::max(0, Engine::Get().prefs.GetInt(LAST_REWARD, 0));
    if (!ReadLastRewardTime()) {
        availableReward = 1;
        return;
    }
    // The absolute difference: a clock set back counts like time gone by.
    const double hours = std::abs(SecondsBetween(timer, lastRewardTime)) / 3600;
    const int days = static_cast<int>(hours / 24);
    const int lastDay = static_cast<int>(rewards.size());
    if (days == 0) {
        availableReward = 0;
    } else if (days == 1 && lastReward < lastDay) {
        availableReward = lastReward + 1;
    } else {
        // The day after the last one, or a missed day: the calendar starts again. A stored day beyond
        // a shortened calendar starts it again too.
        availableReward = 1;
        lastReward = 0;
    }
}

void DailyRewards::ClaimPrize(int day) {
    const int lastDay = static_cast<int>(rewards.size());
    GameData* data = GameData::instance.Get();
    // Day 0 is "nothing available": a second tap on the claim button must not find it equal.
    if (day >= 1 && day <= lastDay && day == availableReward && data) {
        onClaimPrize.Invoke(day);
        PrefStore& prefs = Engine::Get().prefs;
        prefs.SetInt(LAST_REWARD, availableReward);
        prefs.SetString(LAST_REWARD_TIME, timer.ToRoundTripString());
        // The coins reach the save file at once; the claim is flushed with them so that a crash in
        // between can never pay the same day twice.
        prefs.Save();
        data->SavePlayerCoin(data->playerCoin + rewards[static_cast<std::size_t>(day - 1)]);
        if (AudioManager* audio = AudioManager::instance.Get())
            audio->CoinAddAudio();
        RefreshMapCoinLabel();
    } else if (day >= 1 && day <= lastReward) {
        onPrizeAlreadyClaimed.Invoke(day);
    }
    CheckRewards();
}

void DailyRewards::Reset() {
    PrefStore& prefs = Engine::Get().prefs;
    prefs.DeleteKey(LAST_REWARD);
    prefs.DeleteKey(LAST_REWARD_TIME);
}

double DailyRewards::SecondsUntilNextReward() const {
    return SECONDS_PER_DAY - SecondsBetween(timer, lastRewardTime);
}

} // namespace sprinkles
