/*
 * Passes its configured values to Transition::LoadLevel, which ignores them while another change
 * runs.
 */
#include "ui/scene_transition.hpp"

#include "ui/transition.hpp"

namespace sprinkles {

void SceneTransition::PerformTransition() {
    Transition::LoadLevel(scene, duration, color);
}

} // namespace sprinkles
