/*
 * Keeps a process-wide list of methods registered by name and component type, and calls them now
 * or after a delay. Both ways of calling look the name up through Find, which tests the
 * component's runtime type.
 */
#include "engine/time/invoke_by_name.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/time/delayed_call.hpp"

namespace fl {
namespace {

struct Invokable {
  std::string name;
  std::type_index type;
  invoke_detail::Matches matches;
  invoke_detail::Call call;
};

// The local static is built on first use, so registering during static initialization works in any
// order.
std::vector<Invokable>& Registry() {
  static std::vector<Invokable> registry;
  return registry;
}

// An exact type match wins wherever it stands in the list; otherwise the earliest registered base
// type that matches is used. Returns null when none does.
const Invokable* Find(const Component& component, std::string_view name) {
  const Invokable* inherited = nullptr;
  for (const Invokable& entry : Registry()) {
    if (entry.name != name || !entry.matches(component)) continue;
    if (entry.type == std::type_index(typeid(component))) return &entry;
    if (!inherited) inherited = &entry;
  }
  return inherited;
}

}  // namespace

void invoke_detail::Register(std::string name, std::type_index type, Matches matches, Call call) {
  for (Invokable& entry : Registry()) {
    if (entry.name == name && entry.type == type) {
      entry.call = std::move(call);
      return;
    }
  }
  Registry().push_back({std::move(name), type, matches, std::move(call)});
}

TweenHandle InvokeByName(Component& component, std::string_view name, float delaySeconds) {
  const Invokable* invokable = Find(component, name);
  if (!invokable) {
    throw std::invalid_argument("no method \"" + std::string(name) + "\" to invoke on " +
                                typeid(component).name());
  }
  Component* target = &component;  // the delayed call never outlives it
  // The lambda holds its own copy of the call, so a later registration that replaces the entry or
  // regrows the list doesn't affect a pending one.
  return DelayedCall::After(component, delaySeconds, TimeKind::Game,
                            [target, call = invokable->call] { call(*target); });
}

bool IsInvokableName(std::string_view name) {
  const std::vector<Invokable>& registry = Registry();
  return std::any_of(registry.begin(), registry.end(),
                     [name](const Invokable& entry) { return entry.name == name; });
}

bool InvokeIfAnswered(Component& component, std::string_view name) {
  const Invokable* invokable = Find(component, name);
  if (!invokable) return false;
  invokable->call(component);
  return true;
}

}  // namespace fl
