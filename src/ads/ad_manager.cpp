#include "ads/ad_manager.hpp"

#include "platform/scene_object.hpp"
#include "platform/scene_service.hpp"

namespace sprinkles {

Ref<AdManager> AdManager::admanagerInstance;

void AdManager::Awake() {
    SceneObject& object = Object();
    if (admanagerInstance && admanagerInstance.Get() != this) {
        object.Scene().Destroy(&object);
        return;
    }
    admanagerInstance = this;
    // Only root objects outlive a screen load.
    if (object.Parent())
        object.SetParent(nullptr);
    object.dontDestroyOnLoad = true;
}

void AdManager::OnDestroy() {
    if (admanagerInstance.Get() == this)
        admanagerInstance.Reset();
}

// No ads service is connected yet: there is never a loaded interstitial to show.
void AdManager::ShowInterstitial() {}

} // namespace sprinkles
