#pragma once

#include "platform/component.hpp"
#include "platform/ref.hpp"

namespace sprinkles {

// The advertising controller: one object that survives screen changes. The ads service is not
// connected yet, so the operations the screens already call show nothing; they keep their places
// in the game so that connecting the service changes only this class.
class AdManager : public Component {
public:
    // The single controller; empty until the first screen that has one is built.
    static Ref<AdManager> admanagerInstance;

    // Becomes the instance and survives screen loads, or removes this copy when one exists.
    void Awake() override;
    // Frees the instance slot.
    void OnDestroy() override;

    // Shows an interstitial when one is loaded (called by the win popup after its stars). Shows
    // nothing until the ads service is connected.
    virtual void ShowInterstitial();
    // Shows a rewarded video for coins (the map's video button). Until the ads service is
    // connected there is none: one log line says so and no coins are given.
    virtual void ShowRewardVideo();
};

} // namespace sprinkles
