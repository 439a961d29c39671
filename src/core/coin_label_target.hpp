#pragma once

#include "platform/component.hpp"

namespace sprinkles {

// The part of the map screen that shows the coin balance: services that change the balance from
// outside the interface (a rewarded ad) refresh it through this, needing nothing else of the map.
class CoinLabelTarget : public Component {
public:
    // Shows the saved balance again.
    virtual void UpdateCoinAmountLabel() = 0;
};

} // namespace sprinkles
