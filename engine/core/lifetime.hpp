#pragma once

#include <memory>

namespace fl {

// Anything whose end must be observable from outside: scene objects, components, services. Copies get a
// lifetime of their own. `LifetimeToken()` expires the moment the owner is destroyed, so holders of a token
// (bus registrations, tweens, delayed calls, handles) can tell a dead receiver from a live one.
class Lifetime {
 public:
  Lifetime() : alive_(std::make_shared<char>(0)) {}
  Lifetime(const Lifetime&) : Lifetime() {}
  Lifetime& operator=(const Lifetime&) { return *this; }
  ~Lifetime() = default;

  std::weak_ptr<const void> LifetimeToken() const { return alive_; }

 private:
  std::shared_ptr<char> alive_;
};

// A non-owning pointer that knows whether its target still exists.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(T* target) : target_(target) {  // NOLINT(google-explicit-constructor): handles stand in for pointers
    if (target) token_ = target->LifetimeToken();
  }

  // The target, or nullptr once it has been destroyed.
  T* Get() const { return token_.expired() ? nullptr : target_; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool Alive() const { return Get() != nullptr; }
  void Reset() { *this = Handle(); }

  friend bool operator==(const Handle& a, const Handle& b) { return a.target_ == b.target_; }

 private:
  T* target_ = nullptr;
  std::weak_ptr<const void> token_;
};

}  // namespace fl
