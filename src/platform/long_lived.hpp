#pragma once

#include "platform/component.hpp"
#include "platform/ref.hpp"
#include "platform/scene_object.hpp"
#include "platform/scene_service.hpp"

namespace sprinkles {

// Makes the first component of a kind the one instance that outlives screen loads; a later copy
// (its screen entered again) removes its object and the call returns false.
template <class T> bool KeepFirstInstance(T& self, Ref<T>& instance) {
    SceneObject& object = self.Object();
    if (instance && instance.Get() != &self) {
        object.Scene().Destroy(&object);
        return false;
    }
    instance = &self;
    // Only root objects outlive a screen load.
    if (object.Parent())
        object.SetParent(nullptr);
    object.dontDestroyOnLoad = true;
    return true;
}

} // namespace sprinkles
