#pragma once

#include <utility>

#include "game/core/message_handler.hpp"

namespace fl {

namespace detail {
// What the bus's lists hold: a registration of some record type, seen without its type.
class Registration {
 public:
  Registration() = default;
  Registration(const Registration&) = delete;
  Registration& operator=(const Registration&) = delete;
  virtual ~Registration() = default;

  virtual bool ReceiverDestroyed() const = 0;
};
}  // namespace detail

template <class T>
class IMessageBusSubscription {
 public:
  virtual ~IMessageBusSubscription() = default;
  virtual const MessageHandler<T>& ActionHandler() const = 0;
};

// One registration of a handler for records of type T.
template <class T>
class Subscription final : public detail::Registration, public IMessageBusSubscription<T> {
 public:
  explicit Subscription(MessageHandler<T> action) : action_(std::move(action)) {}

  const MessageHandler<T>& ActionHandler() const override { return action_; }
  bool ReceiverDestroyed() const override { return action_.ReceiverDestroyed(); }

 private:
  const MessageHandler<T> action_;
};

}  // namespace fl
