// The pose blending slerp against glm's over the turns bones make.
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/slerp.hpp"
#include "engine/core/math.hpp"
#include "tests/support/param_cases.hpp"

namespace fl {
namespace {

struct SlerpCase {
  const char* name;
  glm::vec3 fromEuler;
  glm::vec3 toEuler;
};
void PrintTo(const SlerpCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "fromEuler", c.fromEuler, "toEuler", c.toEuler);
}

class SlerpTest : public testing::TestWithParam<SlerpCase> {};

// Walks the turn in sixteenths, both ends included. Sixteenths are exact in a float, so neither
// function works from a rounded t.
TEST_P(SlerpTest, MatchesGlmAlongTheWay) {
  const glm::quat a = math::FromEuler(GetParam().fromEuler);
  const glm::quat b = math::FromEuler(GetParam().toEuler);
  for (int step = 0; step <= 16; ++step) {
    const float t = static_cast<float>(step) / 16.f;
    const glm::quat expected = glm::slerp(a, b, t);
    const glm::quat actual = Slerp(a, b, t);
    // The difference is taken per component, so q and -q count as far apart although they are the
    // same rotation: Slerp has to agree with glm on the sign too.
    EXPECT_NEAR(glm::length(actual - expected), 0.f, 2e-6f) << "t " << t;
  }
}

// For the 300 degree turn the half angle is 150 degrees and the dot product is cos 150 = -0.87, so
// the short way is 60 degrees back. With equal rotations the angle is zero, and so is its sine.
INSTANTIATE_TEST_SUITE_P(
    Turns, SlerpTest,
    testing::Values(SlerpCase{"same rotation", {10.f, 20.f, 30.f}, {10.f, 20.f, 30.f}},
                    SlerpCase{"a small step", {0.f, 0.f, 0.f}, {0.5f, 0.f, 0.f}},
                    SlerpCase{"a quarter turn", {0.f, 0.f, 0.f}, {90.f, 0.f, 0.f}},
                    SlerpCase{"a mixed turn", {-30.f, 45.f, 10.f}, {60.f, -20.f, 5.f}},
                    SlerpCase{"just under the series limit", {0.f, 0.f, 0.f}, {0.f, 119.f, 0.f}},
                    SlerpCase{"a wide turn", {0.f, 0.f, 0.f}, {0.f, 170.f, 0.f}},
                    SlerpCase{"the long way round is taken short", {0.f, 0.f, 0.f}, {0.f, 300.f, 0.f}}),
    test::ByName{});

}  // namespace
}  // namespace fl
