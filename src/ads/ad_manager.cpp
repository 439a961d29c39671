#include "ads/ad_manager.hpp"

#include "platform/log.hpp"
#include "platform/long_lived.hpp"
#include "platform/scene_object.hpp"
#include "platform/scene_service.hpp"

namespace sprinkles {

Ref<AdManager> AdManager::admanagerInstance;

void AdManager::Awake() {
    KeepFirstInstance(*this, admanagerInstance);
}

void AdManager::OnDestroy() {
    if (admanagerInstance.Get() == this)
        admanagerInstance.Reset();
}

// No ads service is connected yet: there is never a loaded interstitial to show.
void AdManager::ShowInterstitial() {}

void AdManager::ShowRewardVideo() {
    Log("Rewarded video: no ads service is connected, so there is no video to show");
}

} // namespace sprinkles
