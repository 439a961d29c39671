#include "core/configure.hpp"

#include "platform/engine.hpp"
#include "platform/local_clock.hpp"
#include "platform/long_lived.hpp"

namespace sprinkles {

Ref<Configure> Configure::instance;

Configure::Configure() {
    ApplyBuildValues();
}

void Configure::Awake() {
    if (!KeepFirstInstance(*this, instance))
        return;
    // Until the map's life bar has run, pausing stores the life state held here: start from the
    // stored one so that pausing on the splash screen never writes zero lives.
    LoadLifeInfo();
}

bool Configure::ReduceFlashes() {
    return Engine::Exists() && Engine::Get().prefs.GetInt(reduce_flashes) == 1;
}

std::string Configure::ZeroDateTimeText() {
    return DateTime{}.ToGeneralString();
}

} // namespace sprinkles
