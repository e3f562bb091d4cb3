/*
 * Calls the enter, update and exit callbacks of StateEvents by hand and checks its state flag and
 * the two events it raises. Listener stores the path hash of each state reported, so one
 * comparison shows both which state was reported and how often. The animator and the state infos
 * come from the fixture and are only passed along; no animator update runs here.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/characters/state_events.hpp"
#include "tests/game_characters/animator_fixture.hpp"

namespace fl {
namespace {

class Listener {
 public:
  void Entered(const AnimatorStateInfo& state) { entered.push_back(state.fullPathHash); }
  void Exited(const AnimatorStateInfo& state) { exited.push_back(state.fullPathHash); }
  std::vector<int> entered;
  std::vector<int> exited;
};

class StateEventsTest : public ::testing::Test {
 protected:
  // The listener is attached to both events of the original only, which is what the copy test
  // relies on.
  StateEventsTest() {
    events_.SetStateTag("Attack");
    events_.onStateEnterEvent.Add(&listener_, &Listener::Entered);
    events_.onStateExitEvent.Add(&listener_, &Listener::Exited);
  }

  test::AttackFlagsAnimator fixture_;
  StateEvents events_;
  Listener listener_;
};

TEST_F(StateEventsTest, EnterMarksTheStateAndReportsItsInfo) {
  events_.OnStateEnter(fixture_.animator, test::AttackFlagsAnimator::At(0.f), 0);
  EXPECT_TRUE(events_.InState());
  // The braces make a list of one element, so a second report of the same state would fail as
  // well.
  EXPECT_EQ(listener_.entered, std::vector<int>{AnimatorHash("Base.Attack")});
  EXPECT_TRUE(listener_.exited.empty());
}

TEST_F(StateEventsTest, ExitClearsTheStateAndReportsItsInfo) {
  events_.OnStateEnter(fixture_.animator, test::AttackFlagsAnimator::At(0.f), 0);
  events_.OnStateExit(fixture_.animator, test::AttackFlagsAnimator::At(1.f), 0);
  EXPECT_FALSE(events_.InState());
  EXPECT_EQ(listener_.exited, std::vector<int>{AnimatorHash("Base.Attack")});
}

// No enter comes first, so an update by itself must not count as being in the state.
TEST_F(StateEventsTest, UpdatesReportNothing) {
  events_.OnStateUpdate(fixture_.animator, test::AttackFlagsAnimator::At(0.5f), 0);
  EXPECT_FALSE(events_.InState());
  EXPECT_TRUE(listener_.entered.empty());
  EXPECT_TRUE(listener_.exited.empty());
}

// Each animator gets its own copy of the controller's behaviours: listeners of one must not hear another.
TEST_F(StateEventsTest, ACopyKeepsTheTagButNotTheListeners) {
  StateEvents copy(events_);
  EXPECT_EQ(copy.StateTag(), "Attack");
  copy.OnStateEnter(fixture_.animator, test::AttackFlagsAnimator::At(0.f), 0);
  EXPECT_TRUE(copy.InState());
  // The flag is held per copy too: entering through the copy leaves the original outside the
  // state.
  EXPECT_FALSE(events_.InState());
  EXPECT_TRUE(listener_.entered.empty());
}

}  // namespace
}  // namespace fl
