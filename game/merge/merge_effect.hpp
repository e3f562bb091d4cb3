#pragma once

#include "engine/core/color.hpp"
#include "engine/render/particle_system.hpp"

namespace fl {

// The short burst of sparks the merge field plays on the tile of every merge.
class MergeEffect : public ParticleSystem {
 public:
  // A non-looping burst of `count` particles of `color`.
  void Configure(const Color& color, int count, float size);
};

}  // namespace fl
