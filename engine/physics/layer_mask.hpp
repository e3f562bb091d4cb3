/*
 * Holds a set of layers as the bits of one 32-bit number, so that joining, cutting and inverting
 * sets are single bitwise operations. Layer numbers pass one range check on their way in, while
 * raw bits are taken as they are.
 */
#pragma once

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>

namespace fl::physics {

// A set of the 32 object layers, one bit per layer; queries only see colliders whose object's layer is in it.
class LayerMask {
 public:
  constexpr LayerMask() = default;
  constexpr explicit LayerMask(std::uint32_t bits) : bits_(bits) {}

  static constexpr LayerMask All() { return LayerMask(~std::uint32_t{0}); }
  static constexpr LayerMask None() { return LayerMask(); }
  // Throws std::out_of_range outside 0..31.
  static LayerMask Only(int layer) { return LayerMask(Bit(layer)); }
  // Repeats do no harm, since bits are ORed in: layers 0, 3 and 3 give 9. An empty list gives the
  // same mask as None().
  static LayerMask Of(std::initializer_list<int> layers) {
    LayerMask mask;
    for (int layer : layers) mask.bits_ |= Bit(layer);
    return mask;
  }

  constexpr std::uint32_t Bits() const { return bits_; }
  // False for layers outside 0..31.
  constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits_ >> layer & 1u) != 0; }
  LayerMask With(int layer) const { return LayerMask(bits_ | Bit(layer)); }
  // Taking out a layer that is not in the set changes nothing, but one outside 0..31 throws,
  // unlike in Contains.
  LayerMask Without(int layer) const { return LayerMask(bits_ & ~Bit(layer)); }

  constexpr LayerMask operator|(LayerMask other) const { return LayerMask(bits_ | other.bits_); }
  constexpr LayerMask operator&(LayerMask other) const { return LayerMask(bits_ & other.bits_); }
  constexpr LayerMask operator~() const { return LayerMask(~bits_); }
  friend constexpr bool operator==(LayerMask a, LayerMask b) { return a.bits_ == b.bits_; }

 private:
  static std::uint32_t Bit(int layer) {
    if (layer < 0 || layer >= 32)
      throw std::out_of_range("layer " + std::to_string(layer) + " is not in 0..31");
    // The check above must come first, as shifting by a negative count or by 32 is undefined. The
    // unsigned 1 lets layer 31 reach the top bit.
    return std::uint32_t{1} << layer;
  }

  std::uint32_t bits_ = 0;
};

}  // namespace fl::physics
