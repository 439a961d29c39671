/*
 * Tests the player's progress from start to disk: a GameData component loads donut.dat when it is
 * added to the scene, or writes a new player's file if there is none, and its setters change the
 * value in memory and save. The tests read the file back on their own and compare it with memory,
 * and they use SaveCount to tell a load from a write. Damaged files are moved aside under a name
 * with a time stamp before a new game is written. Failed writes keep the earlier file while play
 * goes on in memory.
 */
#include "progress/game_data.hpp"
#include "progress/nrbf.hpp"
#include "progress/save_file.hpp"

#include "platform/file_io.hpp"
#include "support/failing_writes.hpp"
#include "support/headless_engine.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace sprinkles {
namespace {

namespace fs = std::filesystem;
using testing::FreshTempDir;
using testing::HeadlessEngine;

class GameDataTest : public ::testing::Test {
protected:
    // The test's name is part of the folder's name, which keeps the tests' files apart.
    fs::path dir = FreshTempDir(std::string("progress-") +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path file = dir / "donut.dat";
    std::unique_ptr<HeadlessEngine> engine = std::make_unique<HeadlessEngine>(dir);

    // Adding the component is what loads or creates the file, so a test must put its file in place
    // before calling this.
    GameData* Start() { return (*engine)->scene.Create("GameData")->AddComponent<GameData>(); }

    // A fresh run of the game on the same data folder.
    void Restart() {
        // The old engine must be gone before the new one is built. Assigning alone would build the
        // new one first, and two would be alive on the same folder.
        engine.reset();
        engine = std::make_unique<HeadlessEngine>(dir);
    }

    // The progress the file holds now, read the way the lab reads it.
    ProgressData OnDisk() const {
        ProgressData data;
        const SaveFileRead read = ReadSaveFile(file, data);
        EXPECT_EQ(read.status, SaveFileRead::LOADED) << read.problem;
        return data;
    }

    std::set<std::string> FilesInDir() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir))
            names.insert(entry.path().filename().string());
        // The engine's preferences may lie in the same folder; leaving them out lets tests compare
        // the exact set of save files and damaged copies.
        names.erase("preferences.json");
        return names;
    }

    // ASSERT_TRUE needs a function returning void, and a failure leaves this helper only, not the
    // test that called it.
    void WriteFileBytes(const fs::path& path, const std::string& bytes) {
        ASSERT_TRUE(WriteFileAtomically(path, bytes));
    }
};

TEST_F(GameDataTest, FirstStartWritesANewPlayersFileAtOnce) {
    GameData* data = Start();
    EXPECT_EQ(data->SaveCount(), 1);
    EXPECT_EQ(FilesInDir(), std::set<std::string>{"donut.dat"});
    const ProgressData disk = OnDisk();
    EXPECT_EQ(disk.ToJson(), ProgressData{}.ToJson());
    EXPECT_GE(disk.openedLevel, 1);
    EXPECT_TRUE(disk.levelStatistics.empty());
    EXPECT_FALSE(data->HasDamagedNotice());
}

TEST_F(GameDataTest, FirstWriteTurnsAnOpenedLevelOfZeroIntoOne) {
    GameData* data = Start();
    data->openedLevel = 0;
    // The level was set on the field directly, past the setter, so it is Save itself that raises 0
    // to 1, in memory as well as in the file.
    data->Save();
    EXPECT_EQ(data->openedLevel, 1);
    EXPECT_EQ(OnDisk().openedLevel, 1);
}

TEST_F(GameDataTest, AnExistingFileIsLoadedAndNotRewritten) {
    ProgressData saved;
    saved.playerCoin = 42;
    saved.openedLevel = 9;
    saved.RecordLevelResult(8, 3100, 3);
    const std::string bytes = EncodeSaveFile(saved.ToJson().dump());
    WriteFileBytes(file, bytes);

    GameData* data = Start();
    EXPECT_EQ(data->SaveCount(), 0);
    EXPECT_EQ(data->GetPlayerCoin(), 42);
    EXPECT_EQ(data->GetOpendedLevel(), 9);
    EXPECT_EQ(data->GetLevelStar(8), 3);
    // Comparing bytes rather than parsed values also catches a rewrite that would store the same
    // progress.
    EXPECT_EQ(ReadFile(file), bytes);
}

TEST_F(GameDataTest, AnOpenedLevelBelowOneInTheFileLoadsAsOneWithoutARewrite) {
    for (const int stored : {0, -3}) {
        SCOPED_TRACE(stored);
        Restart();
        ProgressData saved;
        saved.openedLevel = stored;
        const std::string bytes = EncodeSaveFile(saved.ToJson().dump());
        WriteFileBytes(file, bytes);

        GameData* data = Start();
        EXPECT_EQ(data->GetOpendedLevel(), 1);
        EXPECT_EQ(ReadFile(file), bytes);
        // The raised level is held in memory until some other save, here of the coins, carries it
        // to the file.
        data->SavePlayerCoin(1);
        EXPECT_EQ(OnDisk().ToJson().at("opened_level"), 1);
    }
}

TEST_F(GameDataTest, EverySetterStoresTheValueAndRewritesTheFile) {
    struct Case {
        const char* key;
        std::function<void(GameData&, int)> set;
        std::function<int(const GameData&)> get;
    };
    // Each key is paired with its setter and getter, so a new counter needs a line here to be
    // covered.
    const std::vector<Case> cases = {
        {"opened_level", &GameData::SaveOpendedLevel, &GameData::GetOpendedLevel},
        {"player_coin", &GameData::SavePlayerCoin, &GameData::GetPlayerCoin},
        {"single_breaker", &GameData::SaveSingleBreaker, &GameData::GetSingleBreaker},
        {"row_breaker", &GameData::SaveRowBreaker, &GameData::GetRowBreaker},
        {"column_breaker", &GameData::SaveColumnBreaker, &GameData::GetColumnBreaker},
        {"rainbow_breaker", &GameData::SaveRainbowBreaker, &GameData::GetRainbowBreaker},
        {"oven_breaker", &GameData::SaveOvenBreaker, &GameData::GetOvenBreaker},
        {"begin_five_moves", &GameData::SaveBeginFiveMoves, &GameData::GetBeginFiveMoves},
        {"begin_rainbow", &GameData::SaveBeginRainbow, &GameData::GetBeginRainbow},
        {"begin_bomb_breaker", &GameData::SaveBeginBombBreaker, &GameData::GetBeginBombBreaker},
    };
    GameData* data = Start();
    int value = 11;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const int saves = data->SaveCount();
        // The value goes up for each case, 12 for the first and 21 for the last, so a setter that
        // wrote into another's field would not pass with a number left there earlier.
        c.set(*data, ++value);
        EXPECT_EQ(c.get(*data), value);
        EXPECT_EQ(data->SaveCount(), saves + 1);
        EXPECT_EQ(OnDisk().ToJson().at(c.key), value);
    }
    EXPECT_EQ(OnDisk().ToJson(), data->ToJson());
}

TEST_F(GameDataTest, LevelResultsSaveEvenWhenNothingImproves) {
    GameData* data = Start();
    data->SaveLevelStatistics(5, 2000, 2);
    // Score and stars are kept as separate bests: 2000 points with 2 stars, then 1000 points with
    // 3 stars, gives 2000 points and 3 stars in one record.
    data->SaveLevelStatistics(5, 1000, 3);
    const int saves = data->SaveCount();
    data->SaveLevelStatistics(5, 10, 0);
    EXPECT_EQ(data->SaveCount(), saves + 1);
    const ProgressData disk = OnDisk();
    ASSERT_EQ(disk.levelStatistics.size(), 1u);
    EXPECT_EQ(disk.GetLevelScore(5), 2000);
    EXPECT_EQ(disk.GetLevelStar(5), 3);
}

TEST_F(GameDataTest, ProgressSurvivesARestart) {
    GameData* data = Start();
    data->SavePlayerCoin(data->playerCoin + 75);
    data->SaveOpendedLevel(3);
    data->SaveLevelStatistics(1, 5000, 3);
    data->SaveLevelStatistics(2, 800, 1);
    const auto before = data->ToJson();

    Restart();
    GameData* again = Start();
    EXPECT_EQ(again->ToJson(), before);
    // No save in the second run means that the progress came from the file and was not written
    // again.
    EXPECT_EQ(again->SaveCount(), 0);
}

TEST_F(GameDataTest, TheFirstInstanceWinsAndSurvivesScreenChanges) {
    (*engine)->scene.RegisterScreen("Map", [](SceneService&) {});
    GameData* first = Start();
    first->SavePlayerCoin(7);
    (*engine)->scene.LoadScreen("Map");
    engine->Frame();
    ASSERT_EQ(GameData::instance.Get(), first);

    SceneObject* copy = (*engine)->scene.Create("GameData");
    copy->AddComponent<GameData>();
    // The second component takes its whole scene object with it, so only the first keeps writing
    // to the file.
    EXPECT_FALSE(copy->Alive());
    EXPECT_EQ(GameData::instance.Get(), first);
    EXPECT_EQ(GameData::instance->GetPlayerCoin(), 7);
    // One save from the first start and one from the coins; the rejected copy added none.
    EXPECT_EQ(first->SaveCount(), 2);

    Restart();
    EXPECT_FALSE(GameData::instance) << "a new run starts without an instance";
}

TEST_F(GameDataTest, DamagedFilesAreKeptAsideAndANewGameStarts) {
    const std::string valid = EncodeSaveFile(ProgressData{}.ToJson().dump());
    auto withFraction = ProgressData{}.ToJson();
    withFraction["player_coin"] = 5.5;
    struct Case {
        const char* name;
        std::string bytes;
        std::string problem;
    };
    auto withText = ProgressData{}.ToJson();
    withText["oven_breaker"] = "3";
    auto shortRecord = ProgressData{}.ToJson();
    shortRecord["level_statistics"] = nlohmann::ordered_json::parse(R"([{"level_number":2,"level_star":1}])");
    // The cases go through the stages of reading in turn: the stream, the JSON text, then the keys
    // and their types. The stream header takes bytes 0 to 16, so replacing byte 17 spoils the type
    // of the first record. In the last case the text starts at byte 23, after the record type (1
    // byte), the object id (4) and the length (1); 16 characters precede the broken one, hence
    // byte 39.
    const std::vector<Case> cases = {
        {"empty", "", "stream ends inside the stream header at byte 0"},
        {"not a stream", "this is not a save file", "not an NRBF stream header at byte 0"},
        {"wrong record", std::string(valid).replace(17, 1, "\x04"), "not an NRBF string record at byte 17"},
        {"cut short", valid.substr(0, valid.size() - 5), "runs past the end of the stream"},
        {"not JSON", EncodeNrbfString("{oops"), "not valid JSON"},
        {"missing key", EncodeNrbfString("{\"player_coin\":5}"), "key \"opened_level\" is missing"},
        {"non-integer", EncodeNrbfString(withFraction.dump()),
         "\"player_coin\" is not a 32-bit integer: 5.5"},
        {"number as text", EncodeNrbfString(withText.dump()),
         "\"oven_breaker\" is not a 32-bit integer: \"3\""},
        {"record without a score", EncodeNrbfString(shortRecord.dump()),
         "level record 1 lacks \"level_score\""},
        {"not UTF-8", EncodeNrbfString("{\"player_coin\":\"\xC3\"}"), "string is not valid UTF-8 at byte 39"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // The stamp in the damaged file's name is the same for each case, so a copy left by the
        // previous case would push this one to a name ending in -2.
        fs::remove_all(dir);
        fs::create_directories(dir);
        WriteFileBytes(file, c.bytes);

        // Has to exist before Start, because the damage is reported while the component loads.
        LogCapture log;
        GameData* data = Start();
        const fs::path aside = dir / "donut.dat.damaged-20260101-120000";
        EXPECT_EQ(ReadFile(aside), c.bytes) << "the damaged file is kept byte for byte";
        EXPECT_EQ(OnDisk().ToJson(), ProgressData{}.ToJson()) << "a new player's file replaces it";
        EXPECT_EQ(data->ToJson(), ProgressData{}.ToJson());
        EXPECT_TRUE(data->LastSaveWritten());
        ASSERT_TRUE(data->HasDamagedNotice());
        EXPECT_NE(data->TakeDamagedNotice().find("donut.dat.damaged-20260101-120000"), std::string::npos);
        // Taking the notice also clears it, which is why HasDamagedNotice is asked first.
        EXPECT_EQ(data->TakeDamagedNotice(), "") << "the player is told once";
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find(file.string()), std::string::npos) << log.Lines()[0];
        EXPECT_NE(log.Lines()[0].find(aside.string()), std::string::npos) << log.Lines()[0];
        EXPECT_NE(log.Lines()[0].find(c.problem), std::string::npos) << log.Lines()[0];
    }
}

TEST_F(GameDataTest, AnOlderDamagedCopyIsNeverOverwritten) {
    const fs::path older = dir / "donut.dat.damaged-20260101-120000";
    WriteFileBytes(older, "older copy");
    WriteFileBytes(file, "newer damage");

    GameData* data = Start();
    EXPECT_EQ(ReadFile(older), "older copy");
    // The plain name is taken, so the number at the end starts at 2. The notice must give this
    // name, not the older copy's.
    EXPECT_EQ(ReadFile(dir / "donut.dat.damaged-20260101-120000-2"), "newer damage");
    EXPECT_NE(data->TakeDamagedNotice().find("donut.dat.damaged-20260101-120000-2"), std::string::npos);
    EXPECT_EQ(FilesInDir(), (std::set<std::string>{"donut.dat", "donut.dat.damaged-20260101-120000",
                                                   "donut.dat.damaged-20260101-120000-2"}));
}

TEST_F(GameDataTest, ADamagedFileThatCannotBeMovedAsideIsLeftAloneAllRun) {
    // Every name the damaged file could be kept under is already taken by older copies.
    const std::string base = (dir / "donut.dat.damaged-20260101-120000").string();
    WriteFileBytes(base, "older copy");
    // The plain name and the endings -2 to -1000 make 1000 names. If the limit in the game is
    // raised, this loop has to follow, or a free name would be found.
    for (int copy = 2; copy <= 1000; ++copy)
        WriteFileBytes(base + "-" + std::to_string(copy), "older copy");
    WriteFileBytes(file, "damaged");

    LogCapture log;
    GameData* data = Start();
    data->SavePlayerCoin(900);
    data->SaveLevelStatistics(1, 100, 1);
    // Neither the start nor the two saves may write here: the file is the one remaining copy of
    // the player's damaged progress.
    EXPECT_EQ(ReadFile(file), "damaged");
    EXPECT_FALSE(data->LastSaveWritten());
    EXPECT_EQ(data->GetPlayerCoin(), 900) << "the run goes on with the progress in memory";
    // The saves held back afterwards add no lines of their own.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find(file.string()), std::string::npos) << log.Lines()[0];
    EXPECT_NE(data->TakeDamagedNotice().find("left untouched"), std::string::npos);
}

TEST_F(GameDataTest, AFailedWriteLeavesThePreviousFile) {
    GameData* data = Start();
    data->SavePlayerCoin(10);
    const auto before = ReadFile(file);

    LogCapture log;
    {
        // Writes fail until the end of this block. Both saves inside it change the coins in
        // memory, to 20 and then 30, but leave the file at 10.
        testing::FailingWrites diskFull;
        data->SavePlayerCoin(20);
        data->SavePlayerCoin(30);
    }
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_FALSE(data->LastSaveWritten());
    EXPECT_EQ(data->GetPlayerCoin(), 30) << "the run goes on with the progress in memory";
    ASSERT_EQ(log.Lines().size(), 1u) << "one line when writing starts to fail";
    EXPECT_NE(log.Lines()[0].find(file.string()), std::string::npos);

    // The next save after the block tries again without a restart, and it writes the whole current
    // progress, so nothing from the failed saves is lost.
    data->SavePlayerCoin(40);
    EXPECT_TRUE(data->LastSaveWritten());
    EXPECT_EQ(OnDisk().playerCoin, 40);
}

TEST(GameDataInMemory, AnEmptyDataFolderKeepsProgressInMemory) {
    HeadlessEngine engine;
    GameData* data = engine->scene.Create("GameData")->AddComponent<GameData>();
    EXPECT_TRUE(data->SavePath().empty());
    // The first save of a new game is counted although there is no file to write.
    EXPECT_EQ(data->SaveCount(), 1);
    data->SaveLevelStatistics(1, 100, 1);
    EXPECT_EQ(data->GetLevelScore(1), 100);
    // With no path there is nothing that could fail, so keeping progress in memory does not count
    // as a failed save.
    EXPECT_TRUE(data->LastSaveWritten());
    EXPECT_FALSE(data->HasDamagedNotice());
}

} // namespace
} // namespace sprinkles
