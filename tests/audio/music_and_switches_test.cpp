/*
 * Runs the background music and the two preference switches in a headless engine and checks
 * volume, stored choice and picture against each other. The stored choices are put in place before
 * the objects are made, because music and switches take their starting state from them. Tests then
 * step the engine by set spans of time, which lets a fade be sampled midway. The last test drives
 * the picture swapper alone, with no switch and no stored choice.
 */
#include "audio/background_music.hpp"
#include "audio/music_button.hpp"
#include "audio/sound_button.hpp"
#include "core/initial_preferences.hpp"
#include "platform/components.hpp"
#include "platform/sprite_swapper.hpp"
#include "support/headless_engine.hpp"

#include <gtest/gtest.h>

namespace sprinkles {
namespace {

using testing::HeadlessEngine;

class MusicAndSwitchesTest : public ::testing::Test {
protected:
    // The screen's music object, as layouts name it.
    BackgroundMusic& MakeMusic() {
        // The audio source goes on first, so it is already there when the music behaviour is
        // added.
        SceneObject* object = e->scene.Create("BackgroundMusic");
        object->AddComponent<AudioSource>();
        return *object->AddComponent<BackgroundMusic>();
    }
    // Reads through the static Instance, so MakeMusic must have run before the first call.
    float MusicVolume() { return BackgroundMusic::Instance->m_audioSource->Volume(); }

    // A toggle control: an image with its two pictures and the switch behaviour.
    template <class Switch> Switch& MakeSwitch() {
        SceneObject* object = e->scene.Create("Toggle");
        // The image starts with the enabled picture whatever is stored, so a disabled picture
        // after the first frame can only have been put there by the control.
        object->AddComponent<UIImage>()->sprite = on;
        auto* swapper = object->AddComponent<SpriteSwapper>();
        swapper->enabledSprite = on;
        swapper->disabledSprite = off;
        auto* control = object->AddComponent<Switch>();
        e.Frame(); // the control reads the stored choice when it first becomes active
        return *control;
    }
    static SpriteRef Picture(const PreferenceSwitch& control) {
        return control.Object().GetComponent<UIImage>()->sprite;
    }

    HeadlessEngine e;
    SpriteRef on = Sprite::Solid(Color{0, 1, 0, 1});
    SpriteRef off = Sprite::Solid(Color{1, 0, 0, 1});
};

TEST_F(MusicAndSwitchesTest, MusicStartsAtTheStoredVolumeAndIgnoresTheListener) {
    // The second pass adds another music object without removing the first, so the Instance check
    // also shows that the newest one takes over.
    for (const int stored : {1, 0}) {
        e->prefs.SetInt("music_on", stored);
        BackgroundMusic& music = MakeMusic();
        EXPECT_EQ(BackgroundMusic::Instance.Get(), &music);
        EXPECT_FLOAT_EQ(MusicVolume(), static_cast<float>(stored));
        // The sound switch works by setting the listener volume, so this flag is what keeps the
        // music audible when effects are muted.
        EXPECT_TRUE(music.m_audioSource->IgnoresListenerVolume());
    }
}

TEST_F(MusicAndSwitchesTest, FadesRunLinearlyOverAboutOneSecondAndEndOnTheTarget) {
    e->prefs.SetInt("music_on", 1);
    BackgroundMusic& music = MakeMusic();
    music.FadeOut();
    // Half of a one-second fade from 1 leaves about 0.5; the tolerance leaves room for frame
    // steps.
    e.Run(0.5);
    EXPECT_NEAR(MusicVolume(), 0.5f, 0.05f);
    // 1.1 seconds have now passed, beyond the end of the fade, so the target must be met exactly.
    e.Run(0.6);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.f);

    music.FadeIn();
    e.Run(0.25);
    EXPECT_NEAR(MusicVolume(), 0.25f, 0.05f);
    e.Run(0.85);
    EXPECT_FLOAT_EQ(MusicVolume(), 1.f);
    // The fade routine has to finish, not just reach its target and keep running.
    EXPECT_EQ(e->routines.Count(&music), 0);
}

TEST_F(MusicAndSwitchesTest, FadesDoNothingWhileMusicIsOff) {
    e->prefs.SetInt("music_on", 0);
    BackgroundMusic& music = MakeMusic();
    music.FadeIn();
    e.Run(1.2);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.f);
    // A fade out from 0 would show nothing, so the volume is raised by hand first; a fade that ran
    // would pull it down.
    music.m_audioSource->SetVolume(1);
    music.FadeOut();
    e.Run(1.2);
    EXPECT_FLOAT_EQ(MusicVolume(), 1.f);
}

TEST_F(MusicAndSwitchesTest, TheSoundSwitchMutesEffectsButNotTheMusic) {
    e->prefs.SetInt("sound_on", 1);
    e->prefs.SetInt("music_on", 1);
    MakeMusic();
    auto& sound = MakeSwitch<SoundButton>();
    EXPECT_TRUE(sound.m_on);
    EXPECT_EQ(Picture(sound), on);

    sound.Toggle();
    sound.Object().GetComponent<SpriteSwapper>()->SwapSprite(); // the layout's second listener
    EXPECT_FALSE(sound.m_on);
    EXPECT_FLOAT_EQ(e->Audio().ListenerVolume(), 0.f);
    // The fallback of -1 tells a stored 0 from a value that was never written.
    EXPECT_EQ(e->prefs.GetInt("sound_on", -1), 0);
    EXPECT_EQ(Picture(sound), off);
    EXPECT_FLOAT_EQ(MusicVolume(), 1.f);

    sound.Toggle();
    EXPECT_FLOAT_EQ(e->Audio().ListenerVolume(), 1.f);
    EXPECT_EQ(e->prefs.GetInt("sound_on", -1), 1);
}

TEST_F(MusicAndSwitchesTest, TheMusicSwitchSilencesTheMusicAtOnce) {
    e->prefs.SetInt("music_on", 1);
    MakeMusic();
    auto& music = MakeSwitch<MusicButton>();
    // No frame runs between the toggle and the check, so the volume has to change inside the call
    // itself.
    music.Toggle();
    EXPECT_FLOAT_EQ(MusicVolume(), 0.f); // no fade
    EXPECT_EQ(e->prefs.GetInt("music_on", -1), 0);
    music.Toggle();
    EXPECT_FLOAT_EQ(MusicVolume(), 1.f);
    EXPECT_EQ(e->prefs.GetInt("music_on", -1), 1);
}

TEST_F(MusicAndSwitchesTest, ASwitchStoredOffShowsItsDisabledPicture) {
    e->prefs.SetInt("sound_on", 0);
    e->prefs.SetInt("music_on", 1);
    auto& sound = MakeSwitch<SoundButton>();
    auto& music = MakeSwitch<MusicButton>();
    EXPECT_FALSE(sound.m_on);
    EXPECT_EQ(Picture(sound), off);
    EXPECT_TRUE(music.m_on);
    EXPECT_EQ(Picture(music), on);

    // ToggleSprite flips the state and the picture together, touching nothing else.
    sound.ToggleSprite();
    EXPECT_TRUE(sound.m_on);
    EXPECT_EQ(Picture(sound), on);
    // The stored choice stays 0 although the control now says on.
    EXPECT_EQ(e->prefs.GetInt("sound_on", -1), 0);
}

TEST_F(MusicAndSwitchesTest, AfterTheFirstStartSwitchesAndMusicAreOn) {
    // The test stores no choice itself; this component is created ahead of the objects that read
    // the choices.
    e->scene.Create("Preferences")->AddComponent<InitialPreferences>();
    MakeMusic();
    auto& sound = MakeSwitch<SoundButton>();
    auto& music = MakeSwitch<MusicButton>();
    EXPECT_EQ(Picture(sound), on);
    EXPECT_EQ(Picture(music), on);
    EXPECT_FLOAT_EQ(MusicVolume(), 1.f);
}

TEST(SpriteSwapper, SwapsBetweenItsTwoPicturesStartingEnabled) {
    HeadlessEngine e;
    SceneObject* object = e->scene.Create("Toggle");
    // A third picture, neither enabled nor disabled, shows that the swapper leaves the image alone
    // until the first swap.
    const SpriteRef laidOut = Sprite::Solid(Color{0, 0, 1, 1});
    object->AddComponent<UIImage>()->sprite = laidOut;
    auto* swapper = object->AddComponent<SpriteSwapper>();
    swapper->enabledSprite = Sprite::Solid(Color{0, 1, 0, 1});
    swapper->disabledSprite = Sprite::Solid(Color{1, 0, 0, 1});
    EXPECT_TRUE(swapper->IsEnabled());
    EXPECT_EQ(object->GetComponent<UIImage>()->sprite, laidOut);
    swapper->SwapSprite();
    EXPECT_FALSE(swapper->IsEnabled());
    EXPECT_EQ(object->GetComponent<UIImage>()->sprite, swapper->disabledSprite);
    swapper->SwapSprite();
    EXPECT_TRUE(swapper->IsEnabled());
    EXPECT_EQ(object->GetComponent<UIImage>()->sprite, swapper->enabledSprite);
}

} // namespace
} // namespace sprinkles
