#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "game/core/subscription.hpp"

namespace fl::detail {

// The registrations of one list as they were when a publish began. Short lists are copied into inline
// storage, so a publish to a few handlers allocates nothing.
class DeliverySnapshot {
 public:
  static constexpr std::size_t kInlineCapacity = 16;

  explicit DeliverySnapshot(const std::vector<std::unique_ptr<Registration>>& list) : size_(list.size()) {
    if (size_ > kInlineCapacity) {
      heapItems_.reset(new Registration*[size_]);
      items_ = heapItems_.get();
    }
    for (std::size_t i = 0; i < size_; ++i) items_[i] = list[i].get();
  }
  DeliverySnapshot(const DeliverySnapshot&) = delete;
  DeliverySnapshot& operator=(const DeliverySnapshot&) = delete;

  Registration* const* begin() const { return items_; }
  Registration* const* end() const { return items_ + size_; }

 private:
  std::array<Registration*, kInlineCapacity> inlineItems_;
  std::unique_ptr<Registration*[]> heapItems_;
  Registration** items_ = inlineItems_.data();
  std::size_t size_;
};

}  // namespace fl::detail
