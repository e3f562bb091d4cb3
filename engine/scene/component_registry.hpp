#pragma once

#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace fl {

class Component;

// Where a component stands in the scene's creation order: its object's creation first, then the order in
// which components were added to that object.
struct CreationOrder {
  std::uint64_t object = 0;
  std::uint64_t component = 0;
  auto operator<=>(const CreationOrder&) const = default;
};

// The enabled components of one type, kept by the scene as components are enabled, disabled and destroyed,
// so per-frame code reads them without walking the scene.
class ComponentRegistryBase {
 public:
  virtual ~ComponentRegistryBase() = default;
  // Takes the component when it is of the registry's type.
  virtual void Add(Component& component, CreationOrder order) = 0;
  // Drops the component at `order`, if held.
  virtual void Remove(CreationOrder order) = 0;

  // A small number for each type asked about, so the scene keeps its registries in a plain array.
  template <class T>
  static std::size_t IndexOf() {
    static const std::size_t index = nextIndex_++;
    return index;
  }

 private:
  static inline std::size_t nextIndex_ = 0;
};

template <class T>
class ComponentRegistry final : public ComponentRegistryBase {
 public:
  void Add(Component& component, CreationOrder order) override {
    T* match = dynamic_cast<T*>(&component);
    if (!match) return;
    const auto at = std::upper_bound(orders_.begin(), orders_.end(), order);
    items_.insert(items_.begin() + (at - orders_.begin()), match);
    orders_.insert(at, order);
  }

  void Remove(CreationOrder order) override {
    const auto at = std::lower_bound(orders_.begin(), orders_.end(), order);
    if (at == orders_.end() || *at != order) return;
    items_.erase(items_.begin() + (at - orders_.begin()));
    orders_.erase(at);
  }

  const std::vector<T*>& Items() const { return items_; }

 private:
  std::vector<T*> items_;  // in creation order, parallel to orders_
  std::vector<CreationOrder> orders_;
};

}  // namespace fl
