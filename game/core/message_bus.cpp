#include "game/core/message_bus.hpp"

namespace fl {

MessageBus::RegistrationList* MessageBus::Find(MessageTypeId type) {
  const auto found = subscribers_.find(type);
  return found == subscribers_.end() ? nullptr : &found->second;
}

MessageBus::RegistrationList& MessageBus::ListFor(MessageTypeId type) {
  return subscribers_[type];
}

MessageBus::RegistrationList::iterator MessageBus::Remove(RegistrationList& list,
                                                          RegistrationList::iterator registration) {
  if (delivery_depth_ > 0) retired_.push_back(std::move(*registration));
  return list.erase(registration);
}

void MessageBus::DropDestroyedReceivers(RegistrationList& list) {
  for (auto registration = list.begin(); registration != list.end();) {
    registration = (*registration)->ReceiverDestroyed() ? Remove(list, registration) : registration + 1;
  }
}

}  // namespace fl
