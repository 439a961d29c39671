/*
 * Flips the inherited flag, then has it stored under this switch's own key.
 */
#include "ui/reduce_flashes_switch.hpp"

#include "core/configure.hpp"

namespace sprinkles {

void ReduceFlashesSwitch::Toggle() {
    m_on = !m_on;
    StoreState();
}

std::string ReduceFlashesSwitch::Key() const {
    return Configure::reduce_flashes;
}

} // namespace sprinkles
