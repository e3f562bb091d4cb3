#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace fl::app {

// 64-bit FNV-1a over a sequence of values; each value is length-prefixed so ("ab","c") and ("a","bc") differ.
class StateHash {
 public:
  void Add(std::string_view text) {
    AddInteger(static_cast<std::int64_t>(text.size()));
    AddBytes(text.data(), text.size());
  }
  void AddInteger(std::int64_t value) { AddBytes(&value, sizeof value); }
  // Floats are hashed by their bits; -0 and 0 count as equal.
  void AddFloat(float value) {
    if (value == 0.f) value = 0.f;
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    AddInteger(bits);
  }

  std::uint64_t Value() const { return hash_; }
  std::string Hex() const {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
    return text;
  }

 private:
  void AddBytes(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      hash_ ^= bytes[i];
      hash_ *= 0x100000001b3ULL;
    }
  }

  std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

}  // namespace fl::app
