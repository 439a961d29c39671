/*
 * Holds the player's progress in memory and mirrors it to a JSON file. On waking, the first
 * instance takes its path from the engine's configuration and tries to load; when nothing is
 * loaded, it goes on to save its current fields. The setters go through Store, which changes a
 * field and then runs Save, so PrepareGameData builds the text and SaveGameData writes it. The
 * flag writesBlocked, set while loading, turns later saves into memory-only ones, so that a file
 * whose contents may still matter is not overwritten.
 */
#include "progress/game_data.hpp"

#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/long_lived.hpp"
#include "progress/save_file.hpp"

#include <fmt/format.h>

namespace sprinkles {

void GameData::Awake() {
    // A duplicate leaves before savePath is set. Its path stays empty, so its own load and save
    // calls cannot touch the file.
    if (!KeepFirstInstance(*this, instance))
        return;
    savePath = SaveFilePath(Engine::Get().config.dataDir);
    // An empty result covers a missing, damaged or unopenable file alike, so the Save below is
    // reached in each case. It is writesBlocked, set inside LoadGameData, that keeps that Save
    // from replacing a file that has to stay.
    if (LoadGameData())
        return;
    // A new player (or one whose file was set aside) gets a file from the first start on.
    Save();
}

void GameData::OnDestroy() {
    // A duplicate is destroyed while the first instance is still in use, so only the holder of the
    // slot may clear it.
    if (instance.Get() == this)
        instance.Reset();
}

std::optional<std::string> GameData::LoadGameData() {
    if (savePath.empty())
        return std::nullopt;
    SaveFileRead read = ReadSaveFile(savePath, *this);
    if (read.status == SaveFileRead::DAMAGED)
        KeepDamagedFile(read.problem);
    else if (read.status == SaveFileRead::UNREADABLE)
        LeaveUnreadableFile(read.problem);
    if (read.status != SaveFileRead::LOADED)
        return std::nullopt;
    // Awake tests only whether a value is present, so even an empty text would count as loaded.
    return std::move(read.text);
}

std::string GameData::PrepareGameData() {
    // The field itself is raised, not just the text, so memory and file agree after a save:
    // SaveOpendedLevel(0) leaves openedLevel at 1.
    if (openedLevel < 1)
        openedLevel = 1;
    return ToJson().dump();
}

void GameData::SaveGameData(const std::string& jsonString) {
    ++saves;
    if (savePath.empty() || writesBlocked)
        return;
    const bool ok = WriteSaveFile(savePath, jsonString);
    // One line when writing starts failing and one when it works again, not one per change.
    if (!ok && lastWriteOk)
        Log(fmt::format(
            "Could not write save file {}; the previous file is kept and progress stays in memory",
            savePath.string()));
    else if (ok && !lastWriteOk)
        Log(fmt::format("Save file {} written again", savePath.string()));
    // Skipped saves return earlier and leave this flag alone. It starts as true, so two failed
    // writes followed by a good one give two log lines: one for the first failure and one for the
    // recovery.
    lastWriteOk = ok;
}

void GameData::Save() {
    SaveGameData(PrepareGameData());
}

// The reference must name a field of this object, because Save serializes the object's own fields.
// Assigning first is what puts the new value into the file.
void GameData::Store(int& field, int value) {
    field = value;
    Save();
}

void GameData::SaveOpendedLevel(int level) {
    Store(openedLevel, level);
}
void GameData::SavePlayerCoin(int coin) {
    Store(playerCoin, coin);
}
void GameData::SaveSingleBreaker(int number) {
    Store(singleBreaker, number);
}
void GameData::SaveRowBreaker(int number) {
    Store(rowBreaker, number);
}
void GameData::SaveColumnBreaker(int number) {
    Store(columnBreaker, number);
}
void GameData::SaveRainbowBreaker(int number) {
    Store(rainbowBreaker, number);
}
void GameData::SaveOvenBreaker(int number) {
    Store(ovenBreaker, number);
}
// Returning a pointer to member lets reading and writing share one mapping. A new in-play booster
// needs a case here, or its stock reads as 0 and its saves are dropped.
int ProgressData::*GameData::BoosterField(BOOSTER_TYPE booster) const {
    switch (booster) {
    case BOOSTER_TYPE::SINGLE_BREAKER:
        return &ProgressData::singleBreaker;
    case BOOSTER_TYPE::ROW_BREAKER:
        return &ProgressData::rowBreaker;
    case BOOSTER_TYPE::COLUMN_BREAKER:
        return &ProgressData::columnBreaker;
    case BOOSTER_TYPE::RAINBOW_BREAKER:
        return &ProgressData::rainbowBreaker;
    case BOOSTER_TYPE::OVEN_BREAKER:
        return &ProgressData::ovenBreaker;
    default:
        return nullptr;
    }
}
int GameData::GetBoosterStock(BOOSTER_TYPE booster) const {
    const auto field = BoosterField(booster);
    return field ? this->*field : 0;
}
void GameData::SaveBoosterStock(BOOSTER_TYPE booster, int number) {
    if (const auto field = BoosterField(booster))
        Store(this->*field, number);
}
void GameData::SaveBeginFiveMoves(int number) {
    Store(beginFiveMoves, number);
}
void GameData::SaveBeginRainbow(int number) {
    Store(beginRainbow, number);
}
void GameData::SaveBeginBombBreaker(int number) {
    Store(beginBombBreaker, number);
}

void GameData::SaveLevelStatistics(int level, int score, int star) {
    RecordLevelResult(level, score, star);
    Save();
}

void GameData::KeepDamagedFile(const std::string& problem) {
    // The move has to come before any new write, since Awake next saves a fresh file under the
    // same path.
    const auto aside = SetDamagedFileAside(savePath, Engine::Get().Clock().Now());
    if (!aside) {
        // Without a safe copy the damaged file is the only one left: leave it and write nothing.
        writesBlocked = true;
        Log(fmt::format(
            "Save file {} could not be read ({}) nor moved aside; progress will not be saved this run",
            savePath.string(), problem));
        damagedNotice = "Your saved progress could not be read. The file was left untouched, and progress "
                        "made now will not be saved.";
        return;
    }
    Log(fmt::format("Save file {} could not be read ({}); kept as {} and a new game started",
                    savePath.string(), problem, aside->string()));
    // The player sees just the file name, while the log line above has the full path.
    damagedNotice = fmt::format("Your saved progress could not be read. It was kept as {} and a new game was "
                                "started.",
                                aside->filename().string());
}

void GameData::LeaveUnreadableFile(const std::string& problem) {
    // The progress in it may be fine; replacing it with a new game would lose it for good.
    writesBlocked = true;
    Log(fmt::format("Save file {} {}; it was left untouched and progress will not be saved this run",
                    savePath.string(), problem));
    damagedNotice = fmt::format("Your saved progress could not be opened ({}). The file was left untouched, "
                                "and progress made now will not be saved.",
                                problem);
}

} // namespace sprinkles
