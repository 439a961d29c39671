#pragma once

#include "core/item_types.hpp"
#include "platform/component.hpp"
#include "platform/ref.hpp"
#include "progress/progress_data.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace sprinkles {

// The player's saved progress. The first instance lives for the whole run; it loads the save file
// once and rewrites the whole file after every change.
class GameData : public Component, public ProgressData {
public:
    // The one progress object; later copies destroy themselves.
    static inline Ref<GameData> instance;

    // The map screen's controller, refreshed after a rewarded video changes the coins.
    Ref<Component> mapScene;

    // Becomes the instance, loads the file and writes it at once when there was none.
    void Awake() override;
    // Frees the instance slot for the next run.
    void OnDestroy() override;

    // Reads the file into the fields; the decoded text, or nothing when there is no readable file.
    std::optional<std::string> LoadGameData();
    // The JSON text of the current fields (an opened level below 1 becomes 1 first).
    std::string PrepareGameData();
    // Writes the save file holding the given text.
    void SaveGameData(const std::string& jsonString);

    // Highest opened level.
    int GetOpendedLevel() const { return openedLevel; }
    // Coin balance.
    int GetPlayerCoin() const { return playerCoin; }
    // Stock of the single-piece booster.
    int GetSingleBreaker() const { return singleBreaker; }
    // Stock of the row booster.
    int GetRowBreaker() const { return rowBreaker; }
    // Stock of the column booster.
    int GetColumnBreaker() const { return columnBreaker; }
    // Stock of the rainbow booster.
    int GetRainbowBreaker() const { return rainbowBreaker; }
    // Stock of the oven booster.
    int GetOvenBreaker() const { return ovenBreaker; }
    // Stock of an in-play booster (single, row, column, rainbow, oven); 0 for any other kind.
    int GetBoosterStock(BOOSTER_TYPE booster) const;
    // Stock of the five-moves start booster.
    int GetBeginFiveMoves() const { return beginFiveMoves; }
    // Stock of the rainbow start booster.
    int GetBeginRainbow() const { return beginRainbow; }
    // Stock of the bomb-breaker start booster.
    int GetBeginBombBreaker() const { return beginBombBreaker; }

    // Stores the highest opened level and saves.
    void SaveOpendedLevel(int level);
    // Stores the new coin balance (an absolute value) and saves.
    void SavePlayerCoin(int coin);
    // Stores the single-piece booster stock and saves.
    void SaveSingleBreaker(int number);
    // Stores the row booster stock and saves.
    void SaveRowBreaker(int number);
    // Stores the column booster stock and saves.
    void SaveColumnBreaker(int number);
    // Stores the rainbow booster stock and saves.
    void SaveRainbowBreaker(int number);
    // Stores the oven booster stock and saves.
    void SaveOvenBreaker(int number);
    // Stores an in-play booster's stock and saves; any other kind is ignored.
    void SaveBoosterStock(BOOSTER_TYPE booster, int number);
    // Stores the five-moves start booster stock and saves.
    void SaveBeginFiveMoves(int number);
    // Stores the rainbow start booster stock and saves.
    void SaveBeginRainbow(int number);
    // Stores the bomb-breaker start booster stock and saves.
    void SaveBeginBombBreaker(int number);
    // Records a level result, keeping the best score and stars, and saves.
    void SaveLevelStatistics(int level, int score, int star);

    // PrepareGameData followed by SaveGameData: what every change runs.
    void Save();
    // The save file's path; empty when progress is kept in memory only.
    const std::filesystem::path& SavePath() const { return savePath; }
    // Number of saves so far, also those kept in memory only.
    int SaveCount() const { return saves; }
    // False while changes do not reach the file: the last write failed (the previous file is still
    // there) or a damaged file that could not be moved aside is being left alone.
    bool LastSaveWritten() const { return lastWriteOk && !writesBlocked; }
    // True while a message about a damaged save file waits to be shown.
    bool HasDamagedNotice() const { return !damagedNotice.empty(); }
    // The message for the player about a damaged save file, once; empty afterwards and when the file
    // was fine.
    std::string TakeDamagedNotice() { return std::exchange(damagedNotice, {}); }

private:
    void Store(int& field, int value);
    // The stock field of an in-play booster; null for any other kind.
    int ProgressData::*BoosterField(BOOSTER_TYPE booster) const;
    void KeepDamagedFile(const std::string& problem);
    void LeaveUnreadableFile(const std::string& problem);

    std::filesystem::path savePath;
    // Set when a damaged file could not be moved aside, or the file could not be opened at all: it
    // must not be overwritten.
    bool writesBlocked = false;
    bool lastWriteOk = true;
    int saves = 0;
    std::string damagedNotice;
};

} // namespace sprinkles
