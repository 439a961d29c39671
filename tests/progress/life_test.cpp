/*
 * Tests how lives are stored, spent and recovered, both while frames run and while the game is
 * closed. The fixture puts one settings object and one life bar on a headless engine, and the
 * tests read the results from the settings, the stored preferences and the labels. Most tests
 * first set up a past state with LeftWith, then run a frame, call CheckRecoveryTime directly or
 * spend lives. Where the time away is to be counted, runTimer is cleared first.
 */
#include "progress/life.hpp"

#include "core/configure.hpp"
#include "platform/components.hpp"
#include "support/headless_engine.hpp"

#include <gtest/gtest.h>

namespace sprinkles {
namespace {

using testing::HeadlessEngine;

// A settings object and a life bar with labels, on an engine whose wall clock the test moves.
class LifeTest : public ::testing::Test {
protected:
    // Declared first, so it is built before the two pointers are filled in and outlives them; the
    // fixture never deletes what they point to.
    HeadlessEngine game;
    Configure* settings = nullptr;
    Life* bar = nullptr;
    // One recovery period in seconds, worked out once in the constructor. A test that changes the
    // recovery settings later does not change R.
    float R = 0;

    LifeTest() {
        settings = game->scene.Create("Configure")->AddComponent<Configure>();
        SceneObject* object = game->scene.Create("LifeBar");
        bar = object->AddComponent<Life>();
        // Both labels are attached before the first frame runs, since the tests read their text
        // right after it.
        bar->lifeText = game->scene.Create("Count", object)->AddComponent<TextLabel>();
        bar->timerText = game->scene.Create("Timer", object)->AddComponent<TextLabel>();
        R = static_cast<float>(settings->lifeRecoveryHour * 3600 + settings->lifeRecoveryMinute * 60 +
                               settings->lifeRecoverySecond);
        // The bar starts on its first frame: a first run, with every life.
        game.Frame();
    }

    // Lives and timer as stored when the game was left, some seconds ago.
    void LeftWith(int life, float timer, double secondsAgo) {
        game->prefs.SetInt(Configure::stringLife, life);
        game->prefs.SetFloat(Configure::stringTimer, timer);
        game->prefs.SetString(Configure::exit_date_time,
                              game.clock->Now().AddSeconds(-secondsAgo).ToGeneralString());
        // The preferences alone do not change the live settings object. This call brings the
        // stored values into it, so the state from the constructor's first frame does not linger.
        settings->LoadLifeInfo();
    }
};

TEST_F(LifeTest, FirstRunStartsFullAndStoresTheLivesAtOnce) {
    EXPECT_EQ(settings->life, settings->maxLife);
    EXPECT_EQ(game->prefs.GetInt(Configure::stringLife, -1), settings->maxLife);
    EXPECT_EQ(bar->timerText->text, "5/5");
    EXPECT_EQ(bar->lifeText->text, "5");
    EXPECT_EQ(settings->timer, 0);
}

TEST_F(LifeTest, AFrameCrossingZeroAddsOneLifeAndRestartsTheTimer) {
    // The timer is so close to zero that one frame passes it. It then restarts at the full period
    // R, without carrying over the overshoot.
    LeftWith(2, 0.01f, 0);
    game.Frame();
    EXPECT_EQ(settings->life, 3);
    EXPECT_FLOAT_EQ(settings->timer, R);
    EXPECT_EQ(bar->lifeText->text, "3");
}

TEST_F(LifeTest, TimeAwayIsCreditedByWholePeriods) {
    struct Case {
        const char* name;
        int life;
        float timerAtLeaving;
        float away;
        int lives;
        float timer;
    };
    // R = the recovery period; 2.5 R away with the timer at 0.3 R gives lives at 0.3, 1.3 and 2.3 R.
    const Case cases[] = {
        {"timer 0.3 R, away 2.5 R", 1, 0.3f, 2.5f, 4, 0.8f},
        {"timer 0.7 R, away 2.5 R", 1, 0.7f, 2.5f, 3, 0.2f},
        {"away less than the timer", 3, 0.5f, 0.25f, 3, 0.25f},
        {"away past the timer, less than R", 3, 0.5f, 0.75f, 4, 0.75f},
        {"away longer than every missing life", 3, 0.5f, 2.1f, 5, 0},
    };
    // For 0.3 R and 2.5 R away, 2.2 R remain after the first life. That holds two more whole
    // periods, so 1 life becomes 4, and the leftover 0.2 R leaves 0.8 R on the timer. When the
    // lives reach the maximum, the timer is 0 and not a remainder.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LeftWith(c.life, c.timerAtLeaving * R, c.away * R);
        // The same bar serves all the cases and has already run a frame, so the flag is reset
        // before each check.
        bar->runTimer = false;
        const bool stillMissing = bar->CheckRecoveryTime();
        EXPECT_EQ(settings->life, c.lives);
        EXPECT_NEAR(settings->timer, c.timer * R, 1.5);
        EXPECT_EQ(stillMissing, c.lives < settings->maxLife);
    }
}

TEST_F(LifeTest, ALifeSpentFromFullLivesRecoversFromTheSpendingHoweverLateTheBarCounts) {
    struct Case {
        const char* name;
        float away; // seconds
        int lives;
        float timer; // seconds
    };
    // Three lives missing, no recovery running (the timer stored as 0): the bar first counts later.
    const Case cases[] = {
        {"half a second later", 0.5f, 2, R - 0.5f},
        {"a second and a half later", 1.5f, 2, R - 1.5f},
        {"1.5 R later", 1.5f * R, 3, 0.5f * R},
        {"2.25 R later", 2.25f * R, 4, 0.75f * R},
    };
    // A stored timer of 0 with lives missing means a whole period is still to run from the stored
    // date, not that a life is due at once. After 1.5 R one life has come back and 0.5 R is left
    // for the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LeftWith(2, 0, c.away);
        bar->runTimer = false;
        EXPECT_TRUE(bar->CheckRecoveryTime());
        EXPECT_EQ(settings->life, c.lives);
        EXPECT_NEAR(settings->timer, c.timer, 1.01);
    }
}

TEST_F(LifeTest, TimerTextHasHoursOnlyWhenThePeriodHasThem) {
    EXPECT_EQ(bar->TimerText(4 * 60 + 5), "04:05");
    // Fractions of a second are cut off, not rounded, so 59.9 does not show as a full minute.
    EXPECT_EQ(bar->TimerText(59.9f), "00:59");
    settings->lifeRecoveryHour = 1;
    EXPECT_EQ(bar->TimerText(3600 + 4 * 60 + 5), "01:04:05");
}

TEST_F(LifeTest, SpendingLivesNeverGoesBelowZeroAndStampsTheDate) {
    LeftWith(1, 0, 0);
    game.Frame();
    bar->ReduceLife();
    // The second call finds no life left and must leave the count at zero.
    bar->ReduceLife();
    EXPECT_EQ(settings->life, 0);
    EXPECT_EQ(settings->exitDateTime, game.clock->Now().ToGeneralString());
    // Adding more than is missing stops at maxLife.
    bar->AddLife(99);
    EXPECT_EQ(settings->life, settings->maxLife);
}

TEST_F(LifeTest, ADamagedDateCreditsNoTimeAndIsReplaced) {
    LeftWith(2, 100, 0);
    // Set on the live object after loading, so the bar meets the unreadable text itself. With 100
    // seconds on the timer, a life gained in this one frame could come only from a wrongly
    // credited date.
    settings->exitDateTime = "not a date";
    bar->runTimer = false;
    game.Frame();
    EXPECT_EQ(settings->life, 2);
    EXPECT_EQ(settings->exitDateTime, game.clock->Now().ToGeneralString());
}

} // namespace
} // namespace sprinkles
