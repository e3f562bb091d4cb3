#pragma once

#include <algorithm>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/core/delivery_snapshot.hpp"
#include "game/core/message_handler.hpp"
#include "game/core/message_type_id.hpp"
#include "game/core/subscription.hpp"

namespace fl {

// The level's publish/subscribe channel for message records. Delivery is synchronous: Publish calls, in
// order of registration, every handler registered for the record's type at the moment of the call, and
// returns when the last one has returned (including everything they posted in turn). Nothing is queued.
//
// - Subscribing the same handler twice registers it twice; UnSubscribe removes the earliest equal one.
// - Changes made by handlers during a delivery take effect from the next publish.
// - An exception thrown by a handler leaves Publish at once; later handlers miss that record.
// - A receiver derived from Lifetime is never called after its destruction, even if it never unsubscribed.
//   Any other receiver is called for as long as it is registered, and must outlive its registrations (and
//   any delivery that began while it was registered).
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
  void Subscribe(MessageHandler<T> action);

  template <class T, class Receiver, class Method>
  void UnSubscribe(Receiver* receiver, Method method) {
    UnSubscribe(MessageHandler<T>::Bind(receiver, method));
  }
  template <class T, class Function>
  requires(!std::is_same_v<Function, MessageHandler<T>>) void UnSubscribe(Function function) {
    UnSubscribe(MessageHandler<T>::From(function));
  }
  template <class T>
  void UnSubscribe(const MessageHandler<T>& action);

  // Handlers taking the record by value each get their own copy; handlers taking const T& all see the bus's
  // copy, which nobody can change while it is delivered.
  template <class T>
  void Publish(T message);

 private:
  using RegistrationList = std::vector<std::unique_ptr<detail::Registration>>;

  // Keeps registrations removed during a delivery alive until the outermost delivery ends, because
  // snapshots still point at them.
  class DeliveryScope {
   public:
    explicit DeliveryScope(MessageBus& bus) : bus_(bus) { ++bus_.deliveryDepth_; }
    DeliveryScope(const DeliveryScope&) = delete;
    DeliveryScope& operator=(const DeliveryScope&) = delete;
    ~DeliveryScope() {
      if (--bus_.deliveryDepth_ == 0) bus_.retired_.clear();
    }

   private:
    MessageBus& bus_;
  };

  RegistrationList* Find(MessageTypeId type);
  RegistrationList& ListFor(MessageTypeId type);
  RegistrationList::iterator Remove(RegistrationList& list, RegistrationList::iterator registration);
  void DropDestroyedReceivers(RegistrationList& list);

  // Lists are created on first subscription and never removed. Map nodes are stable, so a list stays
  // valid while handlers subscribe to other types during a delivery.
  std::unordered_map<MessageTypeId, RegistrationList> subscribers_;
  // The list found last: fights publish the same few types over and over, so this skips the hashing.
  MessageTypeId lastType_{};
  RegistrationList* lastList_ = nullptr;
  RegistrationList retired_;
  int deliveryDepth_ = 0;
};

template <class T>
void MessageBus::Subscribe(MessageHandler<T> action) {
  RegistrationList& list = ListFor(MessageTypeIdOf<T>());
  // Dropping dead receivers here keeps lists short, and guarantees that a new receiver created at a dead
  // one's address never finds the dead one's registration when it unsubscribes.
  DropDestroyedReceivers(list);
  list.push_back(std::make_unique<Subscription<T>>(std::move(action)));
}

template <class T>
void MessageBus::UnSubscribe(const MessageHandler<T>& action) {
  RegistrationList* list = Find(MessageTypeIdOf<T>());
  if (list == nullptr) return;
  const auto registration = std::find_if(list->begin(), list->end(), [&action](const auto& candidate) {
    return static_cast<const Subscription<T>&>(*candidate).ActionHandler() == action;
  });
  if (registration != list->end()) Remove(*list, registration);
}

template <class T>
void MessageBus::Publish(T message) {
  RegistrationList* list = Find(MessageTypeIdOf<T>());
  if (list == nullptr || list->empty()) return;

  const DeliveryScope scope(*this);
  const detail::DeliverySnapshot snapshot(*list);
  bool met_destroyed_receiver = false;
  for (detail::Registration* registration : snapshot) {
    const MessageHandler<T>& handler = static_cast<const Subscription<T>*>(registration)->ActionHandler();
    if (handler.ReceiverDestroyed()) {
      met_destroyed_receiver = true;
      continue;
    }
    handler(message);
  }
  if (met_destroyed_receiver) DropDestroyedReceivers(*list);
}

}  // namespace fl
