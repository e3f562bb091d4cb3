/*
 * Pins down the set algebra of LayerMask, where layer n is bit n of a 32-bit word, and its range
 * check when a mask is built.
 */
#include "engine/physics/layer_mask.hpp"

#include <gtest/gtest.h>

namespace fl::physics {
namespace {

TEST(LayerMask, BuildsSetsOfLayers) {
  const LayerMask mask = LayerMask::Of({0, 5, 31});
  // Layer 0 gives 0x1, layer 5 gives 0x20 and layer 31 gives 0x80000000.
  EXPECT_EQ(mask.Bits(), 0x80000021u);
  EXPECT_TRUE(mask.Contains(5));
  EXPECT_FALSE(mask.Contains(4));
  EXPECT_EQ(mask.Without(5).With(4), LayerMask::Of({0, 4, 31}));
  EXPECT_EQ(LayerMask::Only(3) | LayerMask::Only(7), LayerMask::Of({3, 7}));
  EXPECT_EQ((~LayerMask::Only(3)).Contains(3), false);
  EXPECT_EQ(LayerMask::All() & LayerMask::Only(9), LayerMask::Only(9));
  EXPECT_FALSE(LayerMask::None().Contains(0));
  // Asking about layer 32 answers false; building a mask from it throws.
  EXPECT_FALSE(LayerMask::All().Contains(32));
}

TEST(LayerMask, RejectsLayersOutsideTheRange) {
  EXPECT_THROW(LayerMask::Only(32), std::out_of_range);
  EXPECT_THROW(LayerMask::Of({1, -1}), std::out_of_range);
}

}  // namespace
}  // namespace fl::physics
