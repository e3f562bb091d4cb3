#pragma once

#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "game/core/message_handler.hpp"
#include "game/core/message_type_id.hpp"
#include "game/core/subscription_list.hpp"

namespace fl {

// The level's publish/subscribe channel for message records. Delivery is synchronous: Publish calls, in
// order of registration, every handler registered for the record's type at the moment of the call, and
// returns when the last one has returned (including everything they posted in turn). Nothing is queued.
//
// Registrations follow the same rules as Event's (engine/core/event.hpp):
// - Subscribing the same handler twice registers it twice; UnSubscribe removes the earliest equal one.
// - A handler subscribed during a delivery is not called in it; it is from the next publish on.
// - A handler unsubscribed during a delivery does not change that delivery (nor an outer one it is nested
//   in): each still calls every handler it started with. Publishes begun after the removal, nested ones
//   included, no longer call it.
// - An exception thrown by a handler leaves Publish at once; later handlers miss that record.
// - A receiver derived from Lifetime is never called after its destruction, even if it never unsubscribed
//   and even if it dies during the delivery. Any other receiver is called for as long as it is registered,
//   and must outlive its registrations.
//
// Main thread only; the bus must outlive every delivery on it.
class MessageBus {
 public:
  MessageBus() = default;
  MessageBus(const MessageBus&) = delete;
  MessageBus& operator=(const MessageBus&) = delete;

  template <class T, class Receiver, class Method>
  void Subscribe(Receiver* receiver, Method method) {
    Subscribe(MessageHandler<T>::Bind(receiver, method));
  }
  template <class T, class Function>
  requires(!std::is_same_v<Function, MessageHandler<T>>) void Subscribe(Function function) {
    Subscribe(MessageHandler<T>::From(function));
  }
  template <class T>
  void Subscribe(MessageHandler<T> action) {
    ListFor<T>().Add(std::move(action));
  }

  template <class T, class Receiver, class Method>
  void UnSubscribe(Receiver* receiver, Method method) {
    UnSubscribe(MessageHandler<T>::Bind(receiver, method));
  }
  template <class T, class Function>
  requires(!std::is_same_v<Function, MessageHandler<T>>) void UnSubscribe(Function function) {
    UnSubscribe(MessageHandler<T>::From(function));
  }
  template <class T>
  void UnSubscribe(const MessageHandler<T>& action) {
    if (auto* list = Find<T>()) list->Remove(action);
  }

  // Handlers taking the record by value each get their own copy; handlers taking const T& all see the bus's
  // copy, which nobody can change while it is delivered.
  template <class T>
  void Publish(T message) {
    if (auto* list = Find<T>()) list->Deliver(message);
  }

 private:
  template <class T>
  detail::SubscriptionList<T>* Find() {
    return static_cast<detail::SubscriptionList<T>*>(FindList(MessageTypeIdOf<T>()));
  }
  template <class T>
  detail::SubscriptionList<T>& ListFor() {
    if (auto* list = Find<T>()) return *list;
    return static_cast<detail::SubscriptionList<T>&>(
        AddList(MessageTypeIdOf<T>(), std::make_unique<detail::SubscriptionList<T>>()));
  }

  detail::AnySubscriptionList* FindList(MessageTypeId type) {
    if (lastList_ && lastType_ == type) return lastList_;
    return FindListSlow(type);
  }
  detail::AnySubscriptionList* FindListSlow(MessageTypeId type);
  detail::AnySubscriptionList& AddList(MessageTypeId type, std::unique_ptr<detail::AnySubscriptionList> list);

  // Lists are created on first subscription and never removed, and each lives in its own allocation, so a
  // list stays put while handlers subscribe to other types during its delivery.
  std::unordered_map<MessageTypeId, std::unique_ptr<detail::AnySubscriptionList>> subscribers_;
  // The list found last: fights publish the same few types over and over, so this skips the hashing.
  MessageTypeId lastType_{};
  detail::AnySubscriptionList* lastList_ = nullptr;
};

}  // namespace fl
