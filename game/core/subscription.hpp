/*
 * Wraps a message handler as one registration, seen through an interface for its record type. The
 * registration owns the handler, which is moved in on construction.
 */
#pragma once

#include <utility>

#include "game/core/message_handler.hpp"

namespace fl {

template <class T>
class IMessageBusSubscription {
 public:
  virtual ~IMessageBusSubscription() = default;
  virtual const MessageHandler<T>& ActionHandler() const = 0;
};

// One registration of a handler for records of type T.
template <class T>
class Subscription final : public IMessageBusSubscription<T> {
 public:
  explicit Subscription(MessageHandler<T> action) : action_(std::move(action)) {}

  // The reference points into this object and ends with it, for example when a vector of
  // subscriptions reallocates.
  const MessageHandler<T>& ActionHandler() const override { return action_; }
  bool ReceiverDestroyed() const { return action_.ReceiverDestroyed(); }

 private:
  MessageHandler<T> action_;
};

}  // namespace fl
