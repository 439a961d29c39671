#include "ui/help.hpp"

namespace sprinkles {

Ref<Help> Help::instance;

void Help::Awake() {
    if (!instance)
        instance = this;
}

void Help::OnDestroy() {
    if (instance.Get() == this)
        instance.Reset();
}

// A level without tutorial steps has nothing to show or hide.
void Help::Show() {}
void Help::Hide() {}
void Help::HideOnSwapBack() {}
void Help::ShowOnMap() {}
void Help::SelfDisactive() {}

} // namespace sprinkles
