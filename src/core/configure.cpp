#include "core/configure.hpp"

#include "platform/engine.hpp"
#include "platform/local_clock.hpp"

namespace sprinkles {

Ref<Configure> Configure::instance;

Configure::Configure() {
    ApplyBuildValues();
}

void Configure::Awake() {
    SceneObject& object = Object();
    if (instance && instance.Get() != this) {
        object.Scene().Destroy(&object);
        return;
    }
    instance = this;
    // Until the map's life bar has run, pausing stores the life state held here: start from the
    // stored one so that pausing on the splash screen never writes zero lives.
    LoadLifeInfo();
    // Only root objects outlive a screen load.
    if (object.Parent())
        object.SetParent(nullptr);
    object.dontDestroyOnLoad = true;
}

std::string Configure::ZeroDateTimeText() {
    return DateTime{}.ToGeneralString();
}

} // namespace sprinkles
