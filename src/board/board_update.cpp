#include "board/board.hpp"

#include "board/item.hpp"
#include "board/node.hpp"
#include "core/configure.hpp"
#include "platform/components.hpp"
#include "platform/engine.hpp"

#include <limits>

namespace sprinkles {

Item* Board::ItemUnderPointer() const {
    SceneService& scene = Engine::Get().scene;
    const Camera* camera = scene.MainCamera();
    if (!camera)
        return nullptr;
    const Vec3 world = camera->ScreenToWorldPoint(Engine::Get().input.MousePosition());
    // Every piece of this board stands on one of its nodes, below the board's object.
    const auto ours = [this](const SceneObject& hit) {
        const Item* piece = hit.GetComponent<Item>();
        return piece && piece->board == this;
    };
    SceneObject* hit = scene.TopHitWorldBelow(Object(), {world.x, world.y}, ours);
    return hit ? hit->GetComponent<Item>() : nullptr;
}

void Board::EndDrags() {
    // Every drag ends with the release, wherever it happens: a press released over a neighbour
    // (or off the board) before the swipe was decided must not leave its piece following the
    // pointer, or a later hover would swap it without a press.
    for (const auto& node : nodes)
        if (Item* piece = node ? node->item.Get() : nullptr; piece && piece->drag) {
            piece->drag = false;
            piece->swapDirection = Vec3{};
        }
}

UpdateDemand Board::Demand() const {
    if (state == GAME_STATE::DESTROYING_ITEMS && !lockSwap && Idle())
        return {};
    return {std::numeric_limits<double>::infinity(), false};
}

void Board::Update() {
    const InputState& input = Engine::Get().input;
    if (state == GAME_STATE::WAITING_USER_SWAP && !lockSwap && moveLeft >= 1) {
        // A tutorial step that swallows touches keeps the board still.
        bool swallowed = false;
        if (Configure::instance && Configure::instance->touchIsSwallowed) {
            const SceneObject* help = Engine::Get().scene.Find("Help");
            swallowed = help && help->ActiveInHierarchy();
        }
        if (!swallowed) {
            if (booster == BOOSTER_TYPE::NONE) {
                if (input.GetMouseButtonDown(0)) {
                    Item* piece = ItemUnderPointer();
                    if (SwapWithSelected(piece)) {
                        BeginTurnInput();
                    } else if (piece && piece->Movable()) {
                        piece->drag = true;
                        piece->ResumeUpdates();
                        piece->mousePostion = piece->GetMousePosition();
                        piece->deltaPosition = Vec3{};
                        pressedItem = piece;
                        BeginTurnInput();
                    } else {
                        ClearSelection();
                    }
                }
                if (input.GetMouseButtonUp(0)) {
                    EndTap();
                    EndDrags();
                }
            } else if (input.GetMouseButtonDown(0)) {
                if (Item* piece = ItemUnderPointer())
                    DestroyBoosterItems(piece);
            }
        }
    }
    if (preWinAutoPlaying && input.GetMouseButtonDown(0))
        HurryPreWinAutoPlay();
    if (state == GAME_STATE::DESTROYING_ITEMS && !lockSwap && Idle())
        state = GAME_STATE::WAITING_USER_SWAP;
    KeepSelectionValid();
}

void Board::BeginTurnInput() {
    movingGingerbread = false;
    generatingGingerbread = false;
    skipGenerateGingerbread = false;
}

} // namespace sprinkles
