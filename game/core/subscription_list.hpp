#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "game/core/message_handler.hpp"
#include "game/core/subscription.hpp"

namespace fl::detail {

// The bus keeps the lists of every record type side by side, each seen without its type.
class AnySubscriptionList {
 public:
  AnySubscriptionList() = default;
  AnySubscriptionList(const AnySubscriptionList&) = delete;
  AnySubscriptionList& operator=(const AnySubscriptionList&) = delete;
  virtual ~AnySubscriptionList() = default;
};

// The registrations for records of type T, in order of registration.
//
// A delivery walks the list itself, by index, up to the length it had when the delivery began: that length
// is the snapshot, so registrations added meanwhile wait for the next publish, and nothing is copied or
// allocated per publish. While any delivery of the list runs, a removal only marks its registration with
// the first publish that must not see it: deliveries already under way still call it (their snapshot had
// it), later ones (nested ones included) skip it. Marked registrations are erased once the outermost
// delivery has ended.
template <class T>
class SubscriptionList final : public AnySubscriptionList {
 public:
  void Add(MessageHandler<T> action) {
    if (deliveries_ == 0) Compact();
    entries_.push_back(Entry{Subscription<T>(std::move(action))});
  }

  // Removes the earliest live registration equal to `action`, if any. A registration whose receiver was
  // destroyed never matches, so a new receiver at a dead one's address only ever removes its own.
  void Remove(const MessageHandler<T>& action) {
    for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
      if (!Live(*entry) || !(entry->subscription.ActionHandler() == action)) continue;
      if (deliveries_ > 0) {
        Retire(*entry, publishes_ + 1);
      } else {
        entries_.erase(entry);
      }
      return;
    }
  }

  void Deliver(const T& message) {
    const std::size_t snapshot = entries_.size();
    const std::uint64_t publish = ++publishes_;
    const DeliveryScope scope(*this);
    for (std::size_t i = 0; i < snapshot; ++i) {
      Entry& entry = entries_[i];
      if (entry.hiddenFrom != 0 && publish >= entry.hiddenFrom) continue;
      if (entry.subscription.ReceiverDestroyed()) {
        Retire(entry, 1);
        continue;
      }
      // The handler may subscribe and so move the entries; `entry` is not touched after the call.
      entry.subscription.ActionHandler()(message);
    }
  }

 private:
  struct Entry {
    Subscription<T> subscription;
    // The first publish that no longer calls this registration; 0 while it is registered.
    std::uint64_t hiddenFrom = 0;
  };

  class DeliveryScope {
   public:
    explicit DeliveryScope(SubscriptionList& list) : list_(list) { ++list_.deliveries_; }
    DeliveryScope(const DeliveryScope&) = delete;
    DeliveryScope& operator=(const DeliveryScope&) = delete;
    ~DeliveryScope() {
      if (--list_.deliveries_ == 0 && list_.retiredPending_) list_.Compact();
    }

   private:
    SubscriptionList& list_;
  };

  static bool Live(const Entry& entry) {
    return entry.hiddenFrom == 0 && !entry.subscription.ReceiverDestroyed();
  }

  void Retire(Entry& entry, std::uint64_t hiddenFrom) {
    entry.hiddenFrom = hiddenFrom;
    retiredPending_ = true;
  }

  // Erases retired registrations and those of destroyed receivers; never during a delivery.
  void Compact() {
    std::erase_if(entries_, [](const Entry& entry) { return !Live(entry); });
    retiredPending_ = false;
  }

  std::vector<Entry> entries_;
  int deliveries_ = 0;
  std::uint64_t publishes_ = 0;
  bool retiredPending_ = false;
};

}  // namespace fl::detail
