/*
 * Exercises the services beneath the game: saved preferences, random numbers, dates, timed input
 * scripts and the mouse state. The preference tests work on real files in a fresh directory and
 * open a second store to see what reached the disk. The others need no engine and call the types
 * directly, with fixed seeds, dates and texts so that the results are exact. Several depend on
 * call order, as Due and BeginFrame move their object forward.
 */
#include "platform/file_io.hpp"
#include "platform/input_script.hpp"
#include "platform/local_clock.hpp"
#include "platform/pref_store.hpp"
#include "platform/random.hpp"
#include "support/failing_writes.hpp"
#include "support/headless_engine.hpp"

#include <gtest/gtest.h>

#include <map>
#include <sys/stat.h>

namespace sprinkles {
namespace {

TEST(PrefStore, ValuesSurviveARestart) {
    const auto dir = testing::FreshTempDir("prefs-restart");
    {
        // The inner block ends this store before the next one opens the file, so the values read
        // later come from disk and not from shared memory.
        PrefStore prefs(dir / "preferences.json");
        prefs.SetInt("sound_on", 1);
        prefs.SetFloat("string_timer", 12.5f);
        prefs.SetString("string_exit_date_time", "01/02/2026 10:00:00");
        prefs.SetInt("doomed", 3);
        prefs.DeleteKey("doomed");
        ASSERT_TRUE(prefs.Save());
    }
    PrefStore again(dir / "preferences.json");
    EXPECT_EQ(again.GetInt("sound_on"), 1);
    EXPECT_FLOAT_EQ(again.GetFloat("string_timer"), 12.5f);
    EXPECT_EQ(again.GetString("string_exit_date_time"), "01/02/2026 10:00:00");
    EXPECT_FALSE(again.HasKey("doomed"));
    // A value of another type reads as the default.
    EXPECT_EQ(again.GetInt("string_timer", -1), -1);
}

TEST(PrefStore, AFailedWriteLeavesTheOldFileIntact) {
    const auto dir = testing::FreshTempDir("prefs-crash");
    const auto file = dir / "preferences.json";
    PrefStore prefs(file);
    prefs.SetInt("music_on", 1);
    ASSERT_TRUE(prefs.Save());
    const auto before = ReadFile(file);
    prefs.SetInt("music_on", 0);
    {
        // Writes fail while this object lives, so the block confines the failure to the one Save.
        testing::FailingWrites diskFull;
        EXPECT_FALSE(prefs.Save());
    }
    // The failed Save must leave the old bytes in place. The store in memory was set to 0, while a
    // new store still reads 1 from the file.
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1)
        << "no temporary file is left behind";
    PrefStore reread(file);
    EXPECT_EQ(reread.GetInt("music_on"), 1);
}

TEST(PrefStore, ADamagedFileIsKeptAside) {
    const auto dir = testing::FreshTempDir("prefs-damaged");
    const auto file = dir / "preferences.json";
    ASSERT_TRUE(WriteFileAtomically(file, "{not json"));
    // The capture starts before the store is created so that it also catches what is logged while
    // the damaged file is opened. The message has to name the file.
    LogCapture log;
    PrefStore prefs(file);
    EXPECT_FALSE(prefs.HasKey("sound_on"));
    EXPECT_TRUE(std::filesystem::exists(file.string() + ".damaged"));
    EXPECT_TRUE(log.Contains(file.string()));
}

// The int range leaves out its upper bound, giving 0 to 4 for Range(0, 5), while the float check
// admits both ends. With 2000 draws, all five ints are expected to turn up.
TEST(Random, RangesAndDeterminism) {
    Random a(42), b(42);
    std::map<int, int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = a.Range(0, 5);
        EXPECT_EQ(v, b.Range(0, 5));
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 5);
        ++seen[v];
        const float f = a.Range(-1.f, 1.f);
        // The result is dropped, but the draw keeps b level with a. Without it the int comparison
        // in the next round would be between different points of the sequence.
        b.Range(-1.f, 1.f);
        ASSERT_GE(f, -1.f);
        ASSERT_LE(f, 1.f);
    }
    EXPECT_EQ(seen.size(), 5u);
    // Equal bounds leave no int below the upper one, and the call returns the lower bound.
    EXPECT_EQ(a.Range(3, 3), 3);
    EXPECT_NE(Random::Derive(1, 0), Random::Derive(1, 1));
}

TEST(DateTime, TextsAndTicks) {
    // The last argument is the offset in minutes, so 60 appears as +01:00 in the round-trip text.
    // The general text carries no offset, yet the value parsed from it still compares equal.
    const DateTime t = DateTime::FromParts(2026, 12, 23, 8, 5, 9, 60);
    EXPECT_EQ(t.ToGeneralString(), "12/23/2026 08:05:09");
    EXPECT_EQ(t.ToRoundTripString(), "2026-12-23T08:05:09.0000000+01:00");
    EXPECT_EQ(DateTime::ParseGeneral("12/23/2026 08:05:09"), t);
    EXPECT_EQ(DateTime::ParseRoundTrip(t.ToRoundTripString()), t);
    EXPECT_EQ(DateTime{}.ToGeneralString(), "01/01/0001 00:00:00");
    // .NET counts 100 ns ticks from 1 January of year 1.
    EXPECT_EQ(DateTime::FromParts(1970, 1, 1).ticks, 621355968000000000LL);
    EXPECT_FALSE(DateTime::ParseGeneral("13/40/2026 99:00:00"));
    EXPECT_FALSE(DateTime::ParseGeneral("garbage"));
    EXPECT_FALSE(DateTime::ParseRoundTrip("2026-02-30T00:00:00"));
    // 23 December plus nine days is 1 January, so the year must carry over.
    EXPECT_EQ(t.AddDays(9).Year(), 2027);
    EXPECT_DOUBLE_EQ(t.AddSeconds(90).SecondsSince(t), 90);
    EXPECT_EQ(t.Date().Hour(), 0);
}

TEST(InputScript, ParsesTimedInput) {
    std::string error;
    auto script = InputScript::Parse("# splash\nwait 0.5\ntap 360 640\ndrag 0 0 100 0 0.2\nkey back\n"
                                     "screenshot out.png\nquit\n",
                                     "s.txt", error);
    ASSERT_TRUE(script) << error;
    const auto& steps = script->Steps();
    // The comment and the wait produce no steps of their own. The wait moves the time of what
    // follows, so the first step is the tap's press at 0.5 s.
    EXPECT_DOUBLE_EQ(steps.front().time, 0.5);
    EXPECT_EQ(steps.front().event.kind, InputState::EventKind::DOWN);
    EXPECT_EQ(steps.back().kind, InputScript::Step::Kind::QUIT);
    EXPECT_EQ(script->Due(0.5).size(), 1u);
    // Due hands out a step once. The press at 0.5 s was taken by the call before, otherwise this
    // would be three, so the calls must go forward in time.
    EXPECT_EQ(script->Due(0.55).size(), 2u); // the tap's release and the drag's press
}

TEST(InputScript, ErrorsNameTheLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"tap 1", "s.txt:1: tap needs X Y"},
        {"wait 1\nfly 2 3", "s.txt:2: unknown command 'fly'"},
        {"key home", "s.txt:1: unknown key 'home' (known: back)"},
        {"wait -1", "s.txt:1: wait needs a number of seconds"},
        {"tap 1 2 3", "s.txt:1: unexpected '3'"},
    };
    for (const auto& [text, message] : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::Parse(text, "s.txt", error));
        EXPECT_EQ(error, message);
    }
}

TEST(Input, APressAndReleaseInOneFrameAreBothSeen) {
    InputState input;
    input.Queue({InputState::EventKind::DOWN, {10, 20}, 0});
    input.Queue({InputState::EventKind::UP, {10, 20}, 0});
    input.Queue({InputState::EventKind::DOWN, {30, 20}, 0});
    // The frame takes the first press and its release but stops before the second press of the
    // same button, which would otherwise merge two clicks into one.
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    // Queued positions count y from the top and MousePosition from the bottom, so 20 becomes 1280
    // - 20 = 1260.
    EXPECT_EQ(input.MousePosition().y, 1260);
    input.BeginFrame(); // the second press was kept for this frame
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_FALSE(input.GetMouseButtonUp(0));
}

} // namespace
} // namespace sprinkles
