/*
 * Defines the save's fixed texts as inline variables, so the source files that include the header
 * share one object for each.
 */
#pragma once

#include <string>

// The save file's name and the keys of its JSON document, in one place.
namespace sprinkles::save_keys {

inline const std::string game_data = "donut.dat";
// These texts are part of the stored format: a value saved under one spelling is not found under
// another.
inline const std::string player_coin = "player_coin";
inline const std::string opened_level = "opened_level";
inline const std::string single_breaker = "single_breaker";
inline const std::string row_breaker = "row_breaker";
inline const std::string column_breaker = "column_breaker";
inline const std::string rainbow_breaker = "rainbow_breaker";
inline const std::string oven_breaker = "oven_breaker";
inline const std::string begin_five_moves = "begin_five_moves";
inline const std::string begin_rainbow = "begin_rainbow";
inline const std::string begin_bomb_breaker = "begin_bomb_breaker";
inline const std::string level_statistics = "level_statistics";
// These three belong to an entry of the level list, not to the document's top level.
inline const std::string level_number = "level_number";
inline const std::string level_score = "level_score";
inline const std::string level_star = "level_star";

} // namespace sprinkles::save_keys
