/*
 * Looks up the map object by name and updates its coin label; does nothing without either.
 */
#include "progress/coin_label.hpp"

#include "core/coin_label_target.hpp"
#include "platform/engine.hpp"

namespace sprinkles {

void RefreshMapCoinLabel() {
    if (SceneObject* map = Engine::Get().scene.Find("MapScene"))
        if (auto* label = map->GetComponent<CoinLabelTarget>())
            label->UpdateCoinAmountLabel();
}

} // namespace sprinkles
