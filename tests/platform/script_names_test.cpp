/*
 * Checks input scripts that refer to scene objects by name, first as parsed text and then as
 * played by a headless engine, and ends with the duration parser. The played tests load a script
 * with Play, place pressable boxes with Box at chosen moments, and step time to see which steps
 * have run. A script that fails also requests quit, so the tests read ScriptError to tell failure
 * from a normal end.
 */
#include "platform/components.hpp"
#include "platform/local_clock.hpp"
#include "support/headless_engine.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace sprinkles {
namespace {

using Kind = InputScript::Step::Kind;

TEST(ScriptNames, ReadsQuotedAndPlainPathsAndWaitLimits) {
    std::string error;
    auto script = InputScript::Parse("tap-name \"LevelPopup(Clone)/Play Button\"\nwait-for Board\n"
                                     "wait-for \"Level 12\" 3.5\nwheel -2 360 640\n",
                                     "s.txt", error);
    ASSERT_TRUE(script) << error;
    const auto& steps = script->Steps();
    // Four lines give five steps, with the wheel event last at index 4. The object names travel in
    // the step's file field, without their quotes.
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_EQ(steps[0].kind, Kind::TAP_NAME);
    EXPECT_EQ(steps[0].file, "LevelPopup(Clone)/Play Button");
    EXPECT_EQ(steps[1].file, "Board");
    EXPECT_DOUBLE_EQ(steps[1].seconds, InputScript::DEFAULT_WAIT_SECONDS);
    EXPECT_EQ(steps[2].file, "Level 12");
    EXPECT_DOUBLE_EQ(steps[2].seconds, 3.5);
    EXPECT_EQ(steps[2].where, "s.txt:3");
    EXPECT_EQ(steps[4].event.kind, InputState::EventKind::WHEEL);
    EXPECT_FLOAT_EQ(steps[4].event.position.y, -2);

    // Zero seconds is refused like a missing number would be useless as a limit, and a surplus
    // word is quoted back in the message.
    const std::pair<const char*, const char*> bad[] = {
        {"tap-name", "s.txt:1: tap-name needs an object name or path"},
        {"wait-for \"\"", "s.txt:1: wait-for needs an object name or path"},
        {"wait-for Board 0", "s.txt:1: wait-for needs a positive number of seconds"},
        {"wait-for Board 2 3", "s.txt:1: unexpected '3'"},
        {"wheel", "s.txt:1: wheel needs a number of notches"},
    };
    for (const auto& [text, message] : bad) {
        EXPECT_FALSE(InputScript::Parse(text, "s.txt", error)) << text;
        EXPECT_EQ(error, message);
    }
}

// An engine playing a script over a scene with a button-sized object that appears later.
class ScriptRun : public ::testing::Test {
protected:
    testing::HeadlessEngine game;

    void Play(const std::string& text) {
        std::string error;
        auto script = InputScript::Parse(text, "run.txt", error);
        // A text that does not parse is reported here and SetScript is not reached, so the
        // dereference below it has a script to work on.
        ASSERT_TRUE(script) << error;
        game->SetScript(*script);
    }

    // A pressable box on a canvas at a canvas position; it counts the presses it takes.
    struct Counter : Component {
        int presses = 0;
        bool HandlesPointer() const override { return true; }
        void OnPointerDown(const PointerEvent&) override { ++presses; }
    };
    // The first call creates the canvas, sized to the screen, and later calls find it by name and
    // share it. Positions are relative to the screen's centre with y upwards: on the 720 by 1280
    // screen, {100, -200} lies at screen point (460, 840), counted from the top.
    Counter& Box(const std::string& name, Vec3 at) {
        SceneObject* canvas = game->scene.Find("Canvas");
        if (!canvas) {
            canvas = game->scene.Create("Canvas");
            canvas->AddComponent<Canvas>();
            canvas->rectSize = game->scene.ScreenSize();
        }
        SceneObject* box = game->scene.Create(name, canvas);
        box->localPosition = at;
        box->AddComponent<UIImage>();
        return *box->AddComponent<Counter>();
    }
};

TEST_F(ScriptRun, WaitForHoldsTheLaterStepsUntilItsObjectIsActive) {
    Play("wait-for \"Play Button\"\ntap-name \"Play Button\"\nwait 0.5\nquit\n");
    // Two seconds stay within the default limit, so the script is still waiting and has not
    // failed.
    game.Run(2);
    EXPECT_FALSE(game->QuitRequested());
    Counter& box = Box("Play Button", {100, -200, 0});
    game.Frame();
    game.Frame();
    EXPECT_EQ(box.presses, 1);
    // The 0.5 s wait counts from when the box was found. Counted from the script's start it would
    // have run out long ago and quit would already be requested.
    EXPECT_FALSE(game->QuitRequested());
    game.Run(0.6);
    EXPECT_TRUE(game->QuitRequested());
    EXPECT_EQ(game->ScriptError(), "");
}

TEST_F(ScriptRun, EachWaitForHasItsOwnLimit) {
    // The first wait is met late; the second still gets its full second.
    Play("wait-for First 5\nwait-for Second 1\nquit\n");
    game.Run(3);
    Box("First", {0, 0, 0});
    // This is half of Second's 1 s limit. The box then appears and is found within the next 0.2 s,
    // at most 0.7 s into the wait.
    game.Run(0.5);
    EXPECT_EQ(game->ScriptError(), "");
    Box("Second", {0, 100, 0});
    game.Run(0.2);
    EXPECT_TRUE(game->QuitRequested());
    EXPECT_EQ(game->ScriptError(), "");
}

TEST_F(ScriptRun, AnObjectThatNeverAppearsFailsTheScriptWithItsLine) {
    Play("wait 0.1\nwait-for Nothing 1\nquit\n");
    // The limit runs out at about 0.1 + 1 = 1.1 s, so the checks at 0.8 s and 1.3 s fall on either
    // side of it.
    game.Run(0.8);
    EXPECT_FALSE(game->QuitRequested());
    game.Run(0.5);
    EXPECT_TRUE(game->QuitRequested());
    EXPECT_EQ(game->ScriptError(), "run.txt:2: wait-for Nothing: no active object of that name after 1 s");
}

TEST_F(ScriptRun, AWaitForAfterALongOneGetsItsOwnLimit) {
    Play("wait-for First 30\nwait-for Second 2\nquit\n");
    game.Run(5);
    Box("First", {0, 0, 0});
    // Second's 2 s start when First is met, at about 5 s, and end near 7 s. The checks at 6.5 s
    // and 6.7 s are inside that span, though far past 2 s from the script's start.
    game.Run(1.5);
    EXPECT_FALSE(game->QuitRequested()) << game->ScriptError();
    Box("Second", {0, 100, 0});
    game.Run(0.2);
    EXPECT_TRUE(game->QuitRequested());
    EXPECT_EQ(game->ScriptError(), "");
}

TEST_F(ScriptRun, TapNameOfAnInactiveObjectFails) {
    Counter& hidden = Box("Hidden", {0, 0, 0});
    hidden.Object().SetActive(false);
    Play("tap-name Hidden");
    // One frame is enough because tap-name does not wait for its object as wait-for does.
    game.Frame();
    EXPECT_EQ(game->ScriptError(), "run.txt:1: tap-name Hidden: no active object of that name");
    EXPECT_EQ(hidden.presses, 0);
    EXPECT_TRUE(game->QuitRequested());
}

TEST_F(ScriptRun, TapNameOfAnObjectOffTheScreenFails) {
    Counter& far = Box("Far", {0, 2000, 0});
    Play("tap-name Far");
    game.Frame();
    // The centre is 640 - 2000 = -1360 from the top, since canvas y points up and screen y points
    // down.
    EXPECT_EQ(game->ScriptError(), "run.txt:1: tap-name Far: its centre (360, -1360) is off the screen");
    EXPECT_EQ(far.presses, 0);
}

// Parts add up, so 1h30m is 3600 + 1800 = 5400 s. A sign may lead the text but not a later part,
// and a number without a unit or a unit without a number is refused. An empty optional marks
// refusal, which keeps it distinct from a duration of zero.
TEST(Duration, ReadsUnitsSignsAndRefusesTheRest) {
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"90m", 5400},       {"-2h", -7200},       {"3d", 259200},          {"1h30m", 5400},
        {"45s", 45},         {"+1d", 86400},       {"", std::nullopt},      {"90", std::nullopt},
        {"m", std::nullopt}, {"1x", std::nullopt}, {"1h-2m", std::nullopt}, {"40000d", std::nullopt},
    };
    for (const auto& [text, seconds] : cases)
        EXPECT_EQ(ParseDuration(text), seconds) << text;
}

} // namespace
} // namespace sprinkles
