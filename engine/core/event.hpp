#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "engine/core/lifetime.hpp"

namespace fl {

// A multicast delegate. Handlers are member functions bound to a receiver, or plain functions; a handler
// is identified by both, so Remove(receiver, &Type::Method) undoes Add(receiver, &Type::Method).
//
// The same registration rules as the message bus (game/core/message_bus.hpp):
// - Adding the same handler twice calls it twice; Remove takes away the earliest matching registration.
// - Invoke calls the handlers registered when it started, in the order they were added. A handler added
//   while it runs waits for the next Invoke.
// - A handler removed while Invoke runs is still called by the Invokes already under way (they started
//   with it), and by no later one, nested ones included.
// - A receiver deriving from Lifetime that has been destroyed is skipped and its registrations dropped.
template <class... Args>
class Event {
 public:
  Event() = default;
  // Registrations belong to one event; copying an event would double every subscription.
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  template <class Receiver, class Owner>
  requires std::is_base_of_v<Owner, Receiver>
  void Add(Receiver* receiver, void (Owner::*method)(Args...)) { AddMember<Receiver>(receiver, method); }
  template <class Receiver, class Owner>
  requires std::is_base_of_v<Owner, Receiver>
  void Add(const Receiver* receiver, void (Owner::*method)(Args...) const) {
    AddMember<const Receiver>(receiver, method);
  }
  void Add(void (*function)(Args...)) {
    if (!function) throw std::invalid_argument("Event::Add: null function");
    Slot slot;
    slot.key = Key::Of(nullptr, &CallFunction, function);
    Insert(std::move(slot));
  }

  template <class Receiver, class Owner>
  requires std::is_base_of_v<Owner, Receiver>
  void Remove(Receiver* receiver, void (Owner::*method)(Args...)) {
    Erase(Key::Of(receiver, &CallMember<Receiver, decltype(method)>, method));
  }
  template <class Receiver, class Owner>
  requires std::is_base_of_v<Owner, Receiver>
  void Remove(const Receiver* receiver, void (Owner::*method)(Args...) const) {
    Erase(Key::Of(receiver, &CallMember<const Receiver, decltype(method)>, method));
  }
  void Remove(void (*function)(Args...)) { Erase(Key::Of(nullptr, &CallFunction, function)); }

  void Clear() {
    for (Slot& slot : slots_) {
      if (slot.hiddenFrom == 0) slot.hiddenFrom = invokes_ + 1;
    }
    if (invoking_ == 0) Compact();
  }

  // True when no live registration remains.
  bool Empty() const {
    for (const Slot& slot : slots_) {
      if (slot.hiddenFrom == 0 && !slot.Dead()) return false;
    }
    return true;
  }

  void Invoke(Args... args) {
    const std::size_t snapshot = slots_.size();
    const std::uint64_t invoke = ++invokes_;
    ++invoking_;
    const InvokeScope scope{*this};
    for (std::size_t i = 0; i < snapshot; ++i) {
      Slot& slot = slots_[i];
      if (slot.hiddenFrom != 0 && invoke >= slot.hiddenFrom) continue;
      if (slot.Dead()) {
        slot.hiddenFrom = 1;
        continue;
      }
      // Copied: the handler may add handlers and so move the slots.
      const Key key = slot.key;
      key.call(key, args...);
    }
  }

 private:
  struct Key;
  using Call = void (*)(const Key&, Args...);

  // Who is called and how: the receiver, the typed trampoline, and the bytes of the member or function
  // pointer. Two registrations are the same handler when all three match.
  struct Key {
    static constexpr std::size_t kPointerBytes = 2 * sizeof(void*);
    const void* receiver = nullptr;
    Call call = nullptr;
    std::array<unsigned char, kPointerBytes> pointer{};

    template <class Pointer>
    static Key Of(const void* receiver, Call call, Pointer pointer) {
      static_assert(sizeof(Pointer) <= kPointerBytes, "member function pointer too large");
      Key key;
      key.receiver = receiver;
      key.call = call;
      std::memcpy(key.pointer.data(), &pointer, sizeof(Pointer));
      return key;
    }

    template <class Pointer>
    Pointer Get() const {
      Pointer pointer;
      std::memcpy(&pointer, this->pointer.data(), sizeof(Pointer));
      return pointer;
    }

    bool operator==(const Key& other) const {
      return receiver == other.receiver && call == other.call && pointer == other.pointer;
    }
  };

  struct Slot {
    Key key;
    bool tracked = false;
    std::weak_ptr<const void> token;
    // The first Invoke that no longer calls this registration; 0 while it is registered.
    std::uint64_t hiddenFrom = 0;

    bool Dead() const { return tracked && token.expired(); }
  };

  struct InvokeScope {
    Event& event;
    ~InvokeScope() {
      if (--event.invoking_ == 0) event.Compact();
    }
  };

  template <class Receiver, class Method>
  static void CallMember(const Key& key, Args... args) {
    // The pointer was a Receiver* when it was stored.
    auto* receiver = static_cast<Receiver*>(const_cast<void*>(key.receiver));
    (receiver->*key.template Get<Method>())(args...);
  }

  static void CallFunction(const Key& key, Args... args) { key.template Get<void (*)(Args...)>()(args...); }

  template <class Receiver, class Method>
  void AddMember(Receiver* receiver, Method method) {
    if (!receiver || !method) throw std::invalid_argument("Event::Add: null receiver or method");
    Slot slot;
    slot.key = Key::Of(receiver, &CallMember<Receiver, Method>, method);
    if constexpr (std::is_base_of_v<Lifetime, Receiver>) {
      slot.tracked = true;
      slot.token = receiver->LifetimeToken();
    }
    Insert(std::move(slot));
  }

  void Insert(Slot slot) {
    if (invoking_ == 0) Compact();
    slots_.push_back(std::move(slot));
  }

  void Erase(const Key& key) {
    for (Slot& slot : slots_) {
      if (slot.hiddenFrom == 0 && !slot.Dead() && slot.key == key) {
        slot.hiddenFrom = invokes_ + 1;
        break;
      }
    }
    if (invoking_ == 0) Compact();
  }

  // Drops removed and dead registrations; only outside Invoke, which walks the slots by index.
  void Compact() {
    std::erase_if(slots_, [](const Slot& slot) { return slot.hiddenFrom != 0 || slot.Dead(); });
  }

  std::vector<Slot> slots_;
  int invoking_ = 0;
  std::uint64_t invokes_ = 0;
};

}  // namespace fl
