#pragma once

namespace sprinkles {

namespace game_state {
// What the board is doing; decides whether touches are taken.
enum GAME_STATE : int {
    PREPARING_LEVEL = 0,
    WAITING_USER_SWAP = 1,
    PRE_WIN_AUTO_PLAYING = 2,
    OPENING_POPUP = 3,
    NO_MATCHES_REGENERATING = 4,
    DESTROYING_ITEMS = 5,
};
} // namespace game_state
using game_state::GAME_STATE;

} // namespace sprinkles
