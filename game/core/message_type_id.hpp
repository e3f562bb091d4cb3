#pragma once

namespace fl {

// Identifies a message record type without RTTI: every type gets one static byte whose address is its key.
using MessageTypeId = const void*;

namespace detail {
template <class T>
struct MessageTypeTag {
  static constexpr char kAnchor = 0;
};
}  // namespace detail

template <class T>
constexpr MessageTypeId MessageTypeIdOf() {
  return &detail::MessageTypeTag<T>::kAnchor;
}

}  // namespace fl
