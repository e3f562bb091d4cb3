#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/time/tween_runner.hpp"

namespace fl {

class Component;

namespace invoke_detail {

using Matches = bool (*)(const Component& component);
using Call = std::function<void(Component& component)>;

void Register(std::string name, std::type_index type, Matches matches, Call call);

}  // namespace invoke_detail

// Makes `method` of component type T callable by name (content and game code refer to "EnableAI", "Detach",
// "Death" by their names). Registering the same name for the same type again replaces the method. A name
// registered on a base type is found for derived types too; the exact type's own registration wins.
template <class T>
void RegisterInvokable(std::string name, void (T::*method)()) {
  invoke_detail::Register(
      std::move(name), std::type_index(typeid(T)),
      [](const Component& component) { return dynamic_cast<const T*>(&component) != nullptr; },
      [method](Component& component) { (static_cast<T&>(component).*method)(); });
}

// Calls the named method of `component` after `delaySeconds` of game time, as a delayed call of its scene
// (cancel it through the handle). Throws std::invalid_argument at once when the component's type has no
// method of that name, rather than failing later.
TweenHandle InvokeByName(Component& component, std::string_view name, float delaySeconds);

// Whether some component type has a method registered under this name.
bool IsInvokableName(std::string_view name);

// Calls the named method of `component` now when its type answers it; returns whether it did.
bool InvokeIfAnswered(Component& component, std::string_view name);

}  // namespace fl
