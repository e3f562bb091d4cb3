/*
 * Finds or adds the list of a record type and remembers it for the next lookup; a failed search
 * leaves the remembered list as it was.
 */
#include "game/core/message_bus.hpp"

namespace fl {

detail::AnySubscriptionList* MessageBus::FindListSlow(MessageTypeId type) {
  const auto found = subscribers_.find(type);
  if (found == subscribers_.end()) return nullptr;
  lastType_ = type;
  lastList_ = found->second.get();
  return lastList_;
}

detail::AnySubscriptionList& MessageBus::AddList(MessageTypeId type,
                                                 std::unique_ptr<detail::AnySubscriptionList> list) {
  // emplace keeps a list already stored for this type and returns that one.
  detail::AnySubscriptionList& added = *subscribers_.emplace(type, std::move(list)).first->second;
  lastType_ = type;
  lastList_ = &added;
  return added;
}

}  // namespace fl
