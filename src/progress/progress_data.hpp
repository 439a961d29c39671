#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sprinkles {

// One level's stored result: integer members by key, kept in the order they were first written.
class LevelRecord {
public:
    // A record as the game creates it: level number, score and stars in that order.
    static LevelRecord Make(int level, int score, int star);

    // The value at a key, or nothing when the record has no such member.
    std::optional<int> Get(const std::string& key) const;
    // Replaces a member's value in place, or appends the member when it is new.
    void Set(const std::string& key, int value);
    // The members in their stored order.
    const std::vector<std::pair<std::string, int>>& Members() const { return members; }

    friend bool operator==(const LevelRecord&, const LevelRecord&) = default;

private:
    std::vector<std::pair<std::string, int>> members;
};

// The player's progress as plain data: coins, the opened level, eight booster stocks and the level
// results. The values here are a new player's.
struct ProgressData {
    // Coin balance.
    int playerCoin = 500;
    // Highest level the player may play.
    int openedLevel = 1;
    // Stock of the single-piece booster.
    int singleBreaker = 3;
    // Stock of the row booster.
    int rowBreaker = 3;
    // Stock of the column booster.
    int columnBreaker = 3;
    // Stock of the rainbow booster.
    int rainbowBreaker = 3;
    // Stock of the oven booster.
    int ovenBreaker = 3;
    // Stock of the five-moves start booster.
    int beginFiveMoves = 3;
    // Stock of the rainbow start booster.
    int beginRainbow = 3;
    // Stock of the bomb-breaker start booster.
    int beginBombBreaker = 3;
    // One record per level with a stored result, in the order the records were first added.
    std::vector<LevelRecord> levelStatistics;

    // Best score stored for a level; 0 when the level has no record.
    int GetLevelScore(int level) const;
    // Best star count stored for a level; 0 when the level has no record.
    int GetLevelStar(int level) const;
    // Keeps the better score and, independently, the better star count of a level's result.
    void RecordLevelResult(int level, int score, int star);

    // The save document with its members in file order.
    nlohmann::ordered_json ToJson() const;
    // Reads a save document over these values, appending its level records. Returns what is wrong
    // with the text (and changes nothing), or an empty text when it was read.
    std::string ReadJson(const std::string& text);
};

} // namespace sprinkles
