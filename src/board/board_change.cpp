// Setting off, one by one, the pieces a rainbow-with-breaker swap has changed.

#include "board/board.hpp"
#include "board/item.hpp"
#include "platform/engine.hpp"

namespace sprinkles {

void Board::DestroyChangingList() {
    Engine::Get().routines.Start(this, StartDestroyChangingList(), "StartDestroyChangingList");
}

Routine Board::StartDestroyChangingList() {
    // Resolution work, like the colour clear: holds the count until its match pass has started.
    matching += 1;
    BeginClear();
    co_await WaitSeconds{0.5f};
    // Each piece goes off only once the board has settled after the one before.
    for (std::size_t k = 0; k < changingList.size(); ++k) {
        if (Item* piece = changingList[k].Get())
            piece->Destroy(false);
        co_await DestructionAndFall();
    }
    changingList.clear();
    EndClear();
    FindMatches();
    matching -= 1;
}

} // namespace sprinkles
