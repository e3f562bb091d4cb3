#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace fl::assets {

// A reference to another asset by its name. The content database resolves it while reading, so a loaded
// reference always points at an asset of kind T (or is empty when the field was left out).
template <class T>
class AssetRef {
 public:
  using Asset = T;

  AssetRef() = default;
  AssetRef(std::string name, const T* target) : name_(std::move(name)), target_(target) {}

  const std::string& Name() const { return name_; }
  const T* Get() const { return target_; }
  // Throws std::logic_error on an empty reference.
  const T& operator*() const {
    if (!target_) throw std::logic_error("empty asset reference");
    return *target_;
  }
  const T* operator->() const { return &**this; }
  explicit operator bool() const { return target_ != nullptr; }

  friend bool operator==(const AssetRef& a, const AssetRef& b) { return a.target_ == b.target_; }

 private:
  std::string name_;
  const T* target_ = nullptr;
};

}  // namespace fl::assets
