#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>

#include "engine/core/lifetime.hpp"
#include "game/core/member_function_traits.hpp"

namespace fl {

// One bus handler for records of type T: a receiver with one of its member functions, a free function, or a
// stateless callable. Two handlers are equal when they call the same function on the same receiver; that is
// what lets a subscriber unsubscribe with the same expression it subscribed with, so a handler must never be
// a freshly made closure with state.
//
// A receiver derived from Lifetime is watched: once it is destroyed, ReceiverDestroyed() is true and the bus
// no longer calls it. Any other receiver must stay alive for as long as it is registered.
template <class T>
class MessageHandler {
 public:
  // `method` is a member function of Receiver (or of one of its public bases) taking T or const T&.
  template <class Receiver, class Method>
  static MessageHandler Bind(Receiver* receiver, Method method);

  // `function` is a free function pointer, or a stateless callable compared by its type.
  template <class Function>
  static MessageHandler From(Function function);

  void operator()(const T& message) const { ops_->invoke(*this, message); }

  bool ReceiverDestroyed() const { return watchesReceiver_ && receiverLifetime_.expired(); }

  friend bool operator==(const MessageHandler& a, const MessageHandler& b) {
    return a.ops_ == b.ops_ && a.receiver_ == b.receiver_ && a.ops_->sameTarget(a, b);
  }

 private:
  struct Ops {
    void (*invoke)(const MessageHandler&, const T&);
    bool (*sameTarget)(const MessageHandler&, const MessageHandler&);
  };

  // Room for a member function pointer (two words with the Itanium ABI) or a function pointer.
  static constexpr std::size_t kTargetSize = 2 * sizeof(void*);

  MessageHandler() = default;

  template <class Target>
  void Store(const Target& target) {
    static_assert(sizeof(Target) <= kTargetSize && alignof(Target) <= alignof(void*),
                  "handler target does not fit the handler's inline storage");
    static_assert(std::is_trivially_copyable_v<Target>, "handler targets are copied as plain bytes");
    ::new (static_cast<void*>(target_)) Target(target);
  }

  template <class Target>
  const Target& Stored() const {
    return *std::launder(reinterpret_cast<const Target*>(target_));
  }

  template <class Method>
  static void InvokeMethod(const MessageHandler& handler, const T& message) {
    using Class = typename detail::MemberFunctionTraits<Method>::Class;
    std::invoke(handler.Stored<Method>(), static_cast<Class*>(const_cast<void*>(handler.receiver_)), message);
  }

  template <class Function>
  static void InvokeFunction(const MessageHandler& handler, const T& message) {
    std::invoke(handler.Stored<Function>(), message);
  }

  template <class Target>
  static bool SameStoredTarget(const MessageHandler& a, const MessageHandler& b) {
    return a.Stored<Target>() == b.Stored<Target>();
  }

  // Stateless callables of one type are interchangeable.
  static bool SameType(const MessageHandler&, const MessageHandler&) { return true; }

  template <class Method>
  static constexpr Ops kMethodOps{&InvokeMethod<Method>, &SameStoredTarget<Method>};
  template <class Function>
  static constexpr Ops kFunctionPointerOps{&InvokeFunction<Function>, &SameStoredTarget<Function>};
  template <class Function>
  static constexpr Ops kStatelessOps{&InvokeFunction<Function>, &SameType};

  const Ops* ops_ = nullptr;
  const void* receiver_ = nullptr;
  alignas(void*) unsigned char target_[kTargetSize] = {};
  std::weak_ptr<const void> receiverLifetime_;
  bool watchesReceiver_ = false;
};

template <class T>
template <class Receiver, class Method>
MessageHandler<T> MessageHandler<T>::Bind(Receiver* receiver, Method method) {
  static_assert(std::is_member_function_pointer_v<Method>, "bind a receiver to one of its member functions");
  using Class = typename detail::MemberFunctionTraits<Method>::Class;
  static_assert(std::is_convertible_v<Receiver*, Class*>, "the member function is not one of the receiver's");
  static_assert(std::is_invocable_v<Method, Class*, const T&>, "the member function must take the record");
  if (receiver == nullptr) throw std::invalid_argument("A message handler needs a receiver");
  if (method == nullptr) throw std::invalid_argument("A message handler needs a member function");

  MessageHandler handler;
  handler.ops_ = &kMethodOps<Method>;
  // Keyed by the method's class, so a receiver subscribed through a base pointer and unsubscribed through a
  // derived one (or the other way round) is the same handler.
  handler.receiver_ = static_cast<const void*>(static_cast<Class*>(receiver));
  handler.Store(method);
  if constexpr (std::is_convertible_v<Receiver*, const Lifetime*>) {
    handler.receiverLifetime_ = static_cast<const Lifetime*>(receiver)->LifetimeToken();
    handler.watchesReceiver_ = true;
  }
  return handler;
}

template <class T>
template <class Function>
MessageHandler<T> MessageHandler<T>::From(Function function) {
  static_assert(std::is_invocable_v<Function, const T&>, "the handler must take the record");
  MessageHandler handler;
  if constexpr (std::is_pointer_v<Function>) {
    if (function == nullptr) throw std::invalid_argument("A message handler needs a function");
    handler.ops_ = &kFunctionPointerOps<Function>;
  } else {
    static_assert(
        std::is_empty_v<Function>,
        "a callable with state cannot be told apart from another: bind a receiver and a member function");
    handler.ops_ = &kStatelessOps<Function>;
  }
  handler.Store(function);
  return handler;
}

}  // namespace fl
