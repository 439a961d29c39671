#pragma once

namespace sprinkles {

// A controller that shows the coin balance, such as the map screen's; told to show it again when
// coins change somewhere else (a daily reward, a spin of the wheel).
class CoinLabelOwner {
public:
    virtual ~CoinLabelOwner() = default;
    // Shows the current balance.
    virtual void UpdateCoinAmountLabel() = 0;
};

// Refreshes the coin label of the object named "MapScene" when the map is showing.
void RefreshMapCoinLabel();

} // namespace sprinkles
