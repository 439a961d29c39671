#include "progress/coin_label.hpp"

#include "platform/engine.hpp"

namespace sprinkles {

void RefreshMapCoinLabel() {
    SceneObject* map = Engine::Get().scene.Find("MapScene");
    if (!map)
        return;
    for (const auto& component : map->Components())
        if (auto* owner = dynamic_cast<CoinLabelOwner*>(component.get()); owner && component->Alive())
            owner->UpdateCoinAmountLabel();
}

} // namespace sprinkles
