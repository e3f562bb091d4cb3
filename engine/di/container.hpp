#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace fl::di {

// Raised when a type has no binding, or is bound twice.
class BindingError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Single-instance bindings by type. A container may have a parent (a character's context inside the level's):
// a lookup that misses here asks the parent.
class Container {
 public:
  explicit Container(const Container* parent = nullptr) : parent_(parent) {}
  Container(const Container&) = delete;
  Container& operator=(const Container&) = delete;

  // Binds an instance owned elsewhere (a scene component, an asset).
  template <class T>
  void Bind(T& instance) {
    auto [it, inserted] = bindings_.emplace(KeyOf<T>(), static_cast<void*>(&instance));
    if (!inserted) throw BindingError(std::string("type is already bound: ") + typeid(T).name());
  }

  // Binds a plain object that the container keeps alive.
  template <class T>
  T& BindOwned(std::unique_ptr<T> instance) {
    T& ref = *instance;
    Bind<T>(ref);
    owned_.emplace_back(std::shared_ptr<T>(std::move(instance)));
    return ref;
  }

  // Drops the binding of T if it is `instance`: for an instance that goes away before its container.
  template <class T>
  void Unbind(const T& instance) {
    auto it = bindings_.find(KeyOf<T>());
    if (it != bindings_.end() && it->second == static_cast<const void*>(&instance)) bindings_.erase(it);
  }

  template <class T>
  T* TryResolve() const {
    auto it = bindings_.find(KeyOf<T>());
    if (it != bindings_.end()) return static_cast<T*>(it->second);
    return parent_ ? parent_->TryResolve<T>() : nullptr;
  }

  template <class T>
  T& Resolve() const {
    if (T* found = TryResolve<T>()) return *found;
    throw BindingError(std::string("no binding for type ") + typeid(T).name());
  }

  template <class T>
  bool Has() const {
    return TryResolve<T>() != nullptr;
  }

  // Drops every binding and the objects this container owns.
  void Clear() {
    bindings_.clear();
    owned_.clear();
  }

 private:
  const Container* parent_;
  // One static byte per type is its key: hashing a pointer is cheaper than hashing the type's name, and
  // level code resolves its services on every message it posts.
  template <class T>
  struct Key {
    static constexpr char anchor = 0;
  };
  // Qualifiers do not make another type: Bind<const X> and Resolve<X> meet.
  template <class T>
  static const void* KeyOf() {
    return &Key<std::remove_cv_t<T>>::anchor;
  }

  std::unordered_map<const void*, void*> bindings_;
  std::vector<std::shared_ptr<void>> owned_;
};

}  // namespace fl::di
