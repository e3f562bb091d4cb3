/*
 * Checks that a freeze slows its target's animator to 0.35 and that the speed returns to 1 however
 * the freeze ends. Each case supplies an action that ends it and the number of frames after which
 * the end must be visible.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/anim/animator.hpp"
#include "tests/game_combat/effect_fixture.hpp"
#include "tests/support/param_cases.hpp"

namespace fl {
namespace {

using test::EffectFixture;

// How a freeze on the enemy comes to its end, and the frames it takes to see it.
struct ThawCase {
  const char* name;
  // Typed on the base fixture because Thaws is declared further down; the cases cast back to
  // Thaws, which holds because the test passes itself.
  std::function<void(EffectFixture& fight)> end;
  int frames;
};

void PrintTo(const ThawCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "frames", c.frames);
}

// The Post overloads are public so that the case lambdas, which are not members, can publish hits.
class Thaws : public EffectFixture, public ::testing::WithParamInterface<ThawCase> {
 public:
  void Post(const PlayerDamage& damage) { Bus().Publish(damage); }
  void Post(const EnemyDamage& damage) { Bus().Publish(damage); }
};

TEST_P(Thaws, AFreezeSlowsTheTargetToAThirdAndItsEndRestoresFullSpeed) {
  Animator& animator = *enemy->PlayerAnimator();
  Apply("Freeze", *enemy);
  EXPECT_FLOAT_EQ(animator.Speed(), 0.35f);
  RunFrames(1);
  GetParam().end(*this);
  RunFrames(GetParam().frames);
  EXPECT_FLOAT_EQ(animator.Speed(), 1.f);
  EXPECT_TRUE(Running(*enemy).empty());
}

// Running out takes 3 * 60 + 1 = 181 frames. The target's own death ends the freeze within the
// publish, hence 0 frames, while the other fighter's death is given 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, Thaws,
    ::testing::Values(
        ThawCase{"its time runs out", [](EffectFixture&) {}, EffectFixture::Frames(3.f) + 1},
        ThawCase{"its target dies",
                 [](EffectFixture& fight) { static_cast<Thaws&>(fight).Post(test::EnemyHit(100.f)); }, 0},
        ThawCase{"the other fighter dies",
                 [](EffectFixture& fight) { static_cast<Thaws&>(fight).Post(test::PlayerHit(100.f)); }, 2}),
    test::ByName{});

TEST_F(EffectFixture, AFreezeHoldsUntilItsTimeIsUp) {
  Animator& animator = *enemy->PlayerAnimator();
  Apply("Freeze", *enemy);
  // 178 of the 180 frames, just short of the end.
  RunFrames(EffectFixture::Frames(3.f) - 2);
  EXPECT_FLOAT_EQ(animator.Speed(), 0.35f);
  EXPECT_EQ(Running(*enemy).size(), 1u);
}

}  // namespace
}  // namespace fl
