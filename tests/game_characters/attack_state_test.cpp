/*
 * Checks how AttackState turns the normalized time of an attack into the two animator flags. The
 * tests call its enter, update and exit methods directly with a made-up state info, so no
 * controller has to play and no frame runs. Enter and update share one table of times, while exit
 * and custom ranges have tests of their own.
 */
#include <gtest/gtest.h>

#include "game/characters/attack_state.hpp"
#include "tests/game_characters/animator_fixture.hpp"
#include "tests/support/param_cases.hpp"

namespace fl {
namespace {

struct WindowCase {
  const char* name;
  float normalizedTime;
  bool canDealDamage;  // strictly inside (0.3, 0.8)
  bool canNextAttack;  // strictly inside (0.5, 1)
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of WindowCase for
// failures to show the fields.
void PrintTo(const WindowCase& c, std::ostream* os) {
  test::PrintFields(os, "normalizedTime", c.normalizedTime, "canDealDamage", c.canDealDamage, "canNextAttack",
                    c.canNextAttack);
}

class AttackWindows : public ::testing::TestWithParam<WindowCase> {
 protected:
  bool DealDamage() const { return fixture_.animator.GetBool("CanDealDamage"); }
  bool NextAttack() const { return fixture_.animator.GetBool("CanNextAttack"); }

  test::AttackFlagsAnimator fixture_;
  AttackState attack_;
};

// The flags start as off and on, so a case that expects those same values cannot show here that
// enter wrote them; the update test covers that by inverting them first.
TEST_P(AttackWindows, EnterSetsBothFlagsByTheExclusiveRanges) {
  attack_.OnStateEnter(fixture_.animator, test::AttackFlagsAnimator::At(GetParam().normalizedTime), 0);
  EXPECT_EQ(DealDamage(), GetParam().canDealDamage);
  EXPECT_EQ(NextAttack(), GetParam().canNextAttack);
}

TEST_P(AttackWindows, UpdateSetsBothFlagsByTheExclusiveRanges) {
  // Start from the opposite values, so each flag is seen to be written.
  fixture_.animator.SetBool("CanDealDamage", !GetParam().canDealDamage);
  fixture_.animator.SetBool("CanNextAttack", !GetParam().canNextAttack);
  attack_.OnStateUpdate(fixture_.animator, test::AttackFlagsAnimator::At(GetParam().normalizedTime), 0);
  EXPECT_EQ(DealDamage(), GetParam().canDealDamage);
  EXPECT_EQ(NextAttack(), GetParam().canNextAttack);
}

// Each bound is tried exactly and just beside it: 0.3 is still closed, 0.301 opens the damage
// window, and 0.8 has closed it while the next attack stays allowed. The last case, 1.4, shows
// that time is not wrapped: its fraction 0.4 would lie inside the damage window.
INSTANTIATE_TEST_SUITE_P(NormalizedTimes, AttackWindows,
                         ::testing::Values(WindowCase{"start", 0.f, false, false},
                                           WindowCase{"damage window opens after 0.3", 0.3f, false, false},
                                           WindowCase{"just after 0.3", 0.301f, true, false},
                                           WindowCase{"next attack opens after 0.5", 0.5f, true, false},
                                           WindowCase{"just after 0.5", 0.501f, true, true},
                                           WindowCase{"damage window closed at 0.8", 0.8f, false, true},
                                           WindowCase{"just before 1", 0.999f, false, true},
                                           WindowCase{"next attack closed at 1", 1.f, false, false},
                                           WindowCase{"second loop", 1.4f, false, false}),
                         test::ByName{});

// Exit turns both flags on whatever the time, since 0 lies outside both windows. Entering first
// switches CanNextAttack off, so the final true must come from the exit.
TEST(AttackStateExit, SetsBothFlags) {
  test::AttackFlagsAnimator fixture;
  AttackState attack;
  attack.OnStateEnter(fixture.animator, test::AttackFlagsAnimator::At(0.f), 0);
  ASSERT_FALSE(fixture.animator.GetBool("CanNextAttack"));
  attack.OnStateExit(fixture.animator, test::AttackFlagsAnimator::At(0.f), 0);
  EXPECT_TRUE(fixture.animator.GetBool("CanDealDamage"));
  EXPECT_TRUE(fixture.animator.GetBool("CanNextAttack"));
}

// At 0.15 the default ranges would leave both flags off. The ranges set here, 0.1 to 0.2 and 0 to
// 0.5, both contain it, so two true flags prove that the fields are used.
TEST(AttackStateRanges, AreTheContentsOwn) {
  test::AttackFlagsAnimator fixture;
  AttackState attack;
  attack.canAttackRange = {0.1f, 0.2f};
  attack.canTransitionAttackRange = {0.f, 0.5f};
  attack.OnStateUpdate(fixture.animator, test::AttackFlagsAnimator::At(0.15f), 0);
  EXPECT_TRUE(fixture.animator.GetBool("CanDealDamage"));
  EXPECT_TRUE(fixture.animator.GetBool("CanNextAttack"));
}

}  // namespace
}  // namespace fl
