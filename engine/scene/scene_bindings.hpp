#pragma once

#include <string>
#include <typeinfo>

#include "engine/di/container.hpp"
#include "engine/scene/scene.hpp"

namespace fl {

// Binds the single T found in the scene, inactive objects included. Throws di::BindingError when there is
// none.
template <class T>
T& BindFromScene(di::Container& container, const Scene& scene) {
  T* found = scene.FindObjectOfType<T>(true);
  if (!found)
    throw di::BindingError(std::string("no component of type ") + typeid(T).name() + " in the scene");
  container.Bind<T>(*found);
  return *found;
}

}  // namespace fl
