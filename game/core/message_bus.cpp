#include "game/core/message_bus.hpp"

namespace fl {

MessageBus::RegistrationList* MessageBus::Find(MessageTypeId type) {
  if (lastList_ && lastType_ == type) return lastList_;
  const auto found = subscribers_.find(type);
  if (found == subscribers_.end()) return nullptr;
  lastType_ = type;
  lastList_ = &found->second;
  return lastList_;
}

MessageBus::RegistrationList& MessageBus::ListFor(MessageTypeId type) {
  RegistrationList& list = subscribers_[type];
  lastType_ = type;
  lastList_ = &list;
  return list;
}

MessageBus::RegistrationList::iterator MessageBus::Remove(RegistrationList& list,
                                                          RegistrationList::iterator registration) {
  if (deliveryDepth_ > 0) retired_.push_back(std::move(*registration));
  return list.erase(registration);
}

void MessageBus::DropDestroyedReceivers(RegistrationList& list) {
  for (auto registration = list.begin(); registration != list.end();) {
    registration = (*registration)->ReceiverDestroyed() ? Remove(list, registration) : registration + 1;
  }
}

}  // namespace fl
