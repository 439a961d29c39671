/*
 * Checks which clips an AudioManager hands to the headless audio backend, and when. The fixture
 * gives the manager named clips, calls its cue methods and counts the names in the backend's list
 * of one-shot plays. Guarded cues stay silent for a guard time after a call, so those tests step
 * the clock between calls; unguarded cues sound on each call. The last test skips the fixture and
 * looks at the generated sound files instead.
 */
#include "audio/audio_manager.hpp"
#include "support/headless_engine.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace sprinkles {
namespace {

using testing::HeadlessEngine;

// A manager whose every clip is a stand-in named after its field, so plays can be told apart
// without the synthesised files.
class AudioManagerTest : public ::testing::Test {
protected:
    // The sound setting must be exactly 1 for anything to play. The clips are replaced after
    // AddComponent so that the test's names overwrite what the manager holds.
    void SetUp() override {
        e->prefs.SetInt("sound_on", 1);
        manager = e->scene.Create("AudioManager")->AddComponent<AudioManager>();
        for (const auto& field : AudioManager::ClipFields())
            manager->*field.clip =
                std::make_shared<AudioClip>(AudioClip{std::string("Sounds/") + field.name, {}});
    }

    std::vector<std::string> Played() const {
        std::vector<std::string> clips;
        // The list is never cleared here, so counts add up over a whole test.
        for (const auto& play : e.backend->audio.oneShots)
            clips.push_back(play.clip);
        return clips;
    }
    // Calls a cue's operation on the manager.
    template <class CueT> void Play(const CueT& cue) { (manager->*cue.play)(); }
    std::size_t PlaysOf(const std::string& clip) const {
        std::size_t n = 0;
        for (const auto& name : Played())
            n += name == "Sounds/" + clip;
        return n;
    }

    HeadlessEngine e;
    AudioManager* manager = nullptr;
};

// Pairs a clip field's name with the method expected to play it. It is declared after the fixture,
// which is why the fixture's Play is a template.
struct Cue {
    const char* clip;
    void (AudioManager::*play)();
};

const std::vector<Cue> GUARDED = {
    {"donutCrush", &AudioManager::DonutCrushAudio},
    {"bomb", &AudioManager::BombBreakerAudio},
    {"bombExplode", &AudioManager::BombExplodeAudio},
    {"colRowBreaker", &AudioManager::ColRowBreakerAudio},
    {"colRowBreakerExplode", &AudioManager::ColRowBreakerExplodeAudio},
    {"rainbow", &AudioManager::RainbowAudio},
    {"rainbowExplode", &AudioManager::RainbowExplodeAudio},
    {"drop", &AudioManager::DropAudio},
    {"waffleExplode", &AudioManager::WaffleExplodeAudio},
    {"cageExplode", &AudioManager::CageExplodeAudio},
    {"marshmallowExplode", &AudioManager::MarshmallowExplodeAudio},
    {"chocolateExplode", &AudioManager::ChocolateExplodeAudio},
    {"rockCandyExplode", &AudioManager::RockCandyExplodeAudio},
};

const std::vector<Cue> UNGUARDED = {
    {"swap", &AudioManager::SwapAudio},
    {"swapBack", &AudioManager::SwapBackAudio},
    {"collectTarget", &AudioManager::CollectTargetAudio},
    {"gingerbreadExplode", &AudioManager::GingerbreadExplodeAudio},
    {"gingerbread", &AudioManager::GingerbreadAudio},
    {"collectibleExplode", &AudioManager::CollectibleExplodeAudio},
    {"buttonClick", &AudioManager::ButtonClickAudio},
    {"UIPopupTarget", &AudioManager::PopupTargetAudio},
    {"UIPopupCompleted", &AudioManager::PopupCompletedAudio},
    {"UIPopupWin", &AudioManager::PopupWinAudio},
    {"UIPopupLose", &AudioManager::PopupLoseAudio},
    {"coinPay", &AudioManager::CoinPayAudio},
    {"coinAdd", &AudioManager::CoinAddAudio},
    {"UIPopupLevelSkipped", &AudioManager::PopupLevelSkippedAudio},
    {"UIPopupNoMatches", &AudioManager::PopupNoMatchesAudio},
    {"singleBooster", &AudioManager::SingleBoosterAudio},
    {"rowBooster", &AudioManager::RowBoosterAudio},
    {"columnBooster", &AudioManager::ColumnBoosterAudio},
    {"rainbowBooster", &AudioManager::RainbowBoosterAudio},
    {"ovenBooster", &AudioManager::OvenBoosterAudio},
    {"amazing", &AudioManager::amazingAudio},
    {"exellent", &AudioManager::exellentAudio},
    {"great", &AudioManager::greatAudio},
    {"star1", &AudioManager::Star1Audio},
    {"star2", &AudioManager::Star2Audio},
    {"star3", &AudioManager::Star3Audio},
};

TEST_F(AudioManagerTest, ABurstOfAGuardedCueSoundsOncePerGuardTime) {
    for (int i = 0; i < 10; ++i)
        manager->DonutCrushAudio();
    EXPECT_EQ(PlaysOf("donutCrush"), 1u);
    // Steps are in microseconds: this call comes at 0.2 s, inside the guard, and the next at 0.3
    // s, when it has ended. The dropped call does not restart the guard, or the one at 0.3 s would
    // be lost too.
    e.Frame(200'000);
    manager->DonutCrushAudio();
    EXPECT_EQ(PlaysOf("donutCrush"), 1u); // dropped, not queued
    e.Frame(100'000);
    manager->DonutCrushAudio();
    EXPECT_EQ(PlaysOf("donutCrush"), 2u);
}

TEST_F(AudioManagerTest, EveryGuardedCueHasItsOwnGuard) {
    for (const auto& cue : GUARDED) {
        Play(cue);
        // The second call must be dropped. Were a guard shared between two cues, the later one
        // would have no play at all.
        Play(cue);
    }
    for (const auto& cue : GUARDED)
        EXPECT_EQ(PlaysOf(cue.clip), 1u) << cue.clip;
    // Just past the 0.3 s guard, so one more play of each is due.
    e.Run(0.31);
    for (const auto& cue : GUARDED)
        Play(cue);
    for (const auto& cue : GUARDED)
        EXPECT_EQ(PlaysOf(cue.clip), 2u) << cue.clip;
}

TEST_F(AudioManagerTest, UnguardedCuesPlayEveryTimeTheirOwnClip) {
    for (const auto& cue : UNGUARDED) {
        Play(cue);
        Play(cue);
    }
    for (const auto& cue : UNGUARDED)
        EXPECT_EQ(PlaysOf(cue.clip), 2u) << cue.clip;
    // The total catches a call that also plays some other clip: 26 cues called twice must give 52
    // plays.
    EXPECT_EQ(Played().size(), 2 * UNGUARDED.size());
}

TEST_F(AudioManagerTest, WithSoundOffNothingPlaysButGuardsStillBlock) {
    // The manager already exists, so this shows that the setting is read at play time and not kept
    // from the start.
    e->prefs.SetInt("sound_on", 0);
    manager->DropAudio();
    manager->SwapAudio();
    EXPECT_TRUE(Played().empty());
    EXPECT_TRUE(manager->playingDrop);

    e->prefs.SetInt("sound_on", 1);
    e.Frame(100'000);
    manager->DropAudio();
    EXPECT_EQ(PlaysOf("drop"), 0u); // the silent play still holds the guard
    e.Frame(200'000);
    EXPECT_FALSE(manager->playingDrop);
    manager->DropAudio();
    EXPECT_EQ(PlaysOf("drop"), 1u);
}

TEST_F(AudioManagerTest, OnlyASoundSettingOfExactlyOneCountsAsOn) {
    // Both values are non-zero, so a plain truth test on the setting would let them through.
    for (const int stored : {2, -1}) {
        e->prefs.SetInt("sound_on", stored);
        manager->ButtonClickAudio();
    }
    e->prefs.DeleteKey("sound_on");
    manager->ButtonClickAudio();
    EXPECT_TRUE(Played().empty());
}

TEST_F(AudioManagerTest, ACueWithoutItsClipPlaysNothing) {
    // One unguarded and one guarded cue lose their clips, so both kinds are covered.
    manager->swap = nullptr;
    manager->donutCrush = nullptr;
    manager->SwapAudio();
    manager->DonutCrushAudio();
    manager->PlaySingleSound(nullptr);
    EXPECT_TRUE(Played().empty());
}

TEST_F(AudioManagerTest, ALaterManagerIsDiscardedAndTheFirstSurvivesScreenChanges) {
    // The two delays tell the managers apart: 0.5 at the end means the first one is left, 0.1 the
    // later.
    manager->delay = 0.5f;
    e->scene.RegisterScreen("Map", [](SceneService& scene) {
        scene.Create("AudioManager")->AddComponent<AudioManager>()->delay = 0.1f;
    });
    e->scene.LoadScreen("Map");
    e.Frame();
    EXPECT_EQ(AudioManager::instance.Get(), manager);
    EXPECT_EQ(e->scene.FindAll<AudioManager>().size(), 1u);
    EXPECT_FLOAT_EQ(AudioManager::instance->delay, 0.5f);
}

TEST_F(AudioManagerTest, TheGuardTimeCanBeChangedPerBuild) {
    manager->delay = 1.0f;
    manager->BombExplodeAudio();
    // At 0.5 s the guard of 1 s still holds; the further 0.55 s brings the time to 1.05 s and
    // frees it.
    e.Run(0.5);
    manager->BombExplodeAudio();
    EXPECT_EQ(PlaysOf("bombExplode"), 1u);
    e.Run(0.55);
    manager->BombExplodeAudio();
    EXPECT_EQ(PlaysOf("bombExplode"), 2u);
}

// The clips come from our synthesiser; a renamed recipe would silence its cue without a word.
TEST(AudioClips, EveryCueHasASynthesisedClip) {
    const std::filesystem::path sounds = std::filesystem::path(SPRINKLES_GENERATED_DIR) / "Sounds";
    ASSERT_TRUE(std::filesystem::is_directory(sounds))
        << sounds << " is missing: build the sprinkles_sounds target first";
    HeadlessEngine e;
    // Capturing starts before the manager is created, so messages logged while it loads its clips
    // are seen.
    LogCapture log;
    auto* manager = e->scene.Create("AudioManager")->AddComponent<AudioManager>();
    for (const auto& field : AudioManager::ClipFields()) {
        const ClipRef& clip = manager->*field.clip;
        ASSERT_TRUE(clip) << field.name;
        EXPECT_EQ(clip->file.parent_path(), sounds) << field.name;
    }
    EXPECT_TRUE(log.Lines().empty());
}

} // namespace
} // namespace sprinkles
