#include "ads/ad_manager.hpp"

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

} // namespace sprinkles
