/*
 * Checks which clip events a playback step raises, and how an event name reaches the components of
 * an object. The crossing cases build a one second clip from each row, step it once between two
 * playback times and compare the names in the order the callback received them. The dispatch tests
 * register member functions under event names for two component types, put such components on an
 * object and read the counters the calls leave behind. The two groups share no state and call
 * separate engine functions.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/clip_events.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/time/invoke_by_name.hpp"
#include "tests/support/param_cases.hpp"

namespace fl {
namespace {

struct CrossingCase {
  const char* name;
  bool loop;
  std::vector<ClipEvent> events;  // on a clip of 1 s
  float from;
  float to;
  std::vector<std::string> fired;
};

// GoogleTest finds this overload through the namespace of its argument and uses it to describe a
// failing row. The events are left out, so the row name has to tell which table was used.
void PrintTo(const CrossingCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "loop", c.loop, "from", c.from, "to", c.to, "fired", c.fired);
}

class CrossedEvents : public ::testing::TestWithParam<CrossingCase> {};

TEST_P(CrossedEvents, FireOncePerCrossingInTimeOrder) {
  const CrossingCase& c = GetParam();
  AnimationClip clip;
  clip.length = 1.f;
  clip.loop = c.loop;
  clip.events = c.events;
  std::vector<std::string> fired;
  // The callback only collects names, so one vector comparison checks the count, the order and the
  // names together; an event raised twice shows up as a repeated name.
  ForEachCrossedEvent(clip, c.from, c.to, [&fired](const ClipEvent& event) { fired.push_back(event.name); });
  EXPECT_EQ(fired, c.fired);
}

const std::vector<ClipEvent> kHit = {{0.5f, "Hit"}};
const std::vector<ClipEvent> kSteps = {{0.1f, "FootL"}, {0.6f, "FootR"}};
// No step inside the first loop can reach time 0 from before it, so this event needs its own rule:
// it is raised when a moving step starts at 0 and again at each wrap.
const std::vector<ClipEvent> kStart = {{0.f, "Start"}, {0.5f, "Hit"}};
const std::vector<ClipEvent> kEnds = {{0.5f, "Hit"}, {1.f, "End"}};

// A step excludes its start and includes its end, apart from an event at 0. The event at 0.5 is
// raised by 0.4 to 0.5 and not by 0.5 to 0.6, so adjoining steps raise it once between them. Times
// are playback times that keep growing over the loops: 0.2 to 3.7 passes 0.5, 1.5, 2.5 and 3.5,
// which makes four hits.
INSTANTIATE_TEST_SUITE_P(
    Cases, CrossedEvents,
    ::testing::Values(
        CrossingCase{"one step across the event", false, kHit, 0.4f, 0.6f, {"Hit"}},
        CrossingCase{"a step ending on the event raises it", false, kHit, 0.4f, 0.5f, {"Hit"}},
        CrossingCase{"the next step starting on it does not again", false, kHit, 0.5f, 0.6f, {}},
        CrossingCase{"a step before the event", false, kHit, 0.1f, 0.4f, {}},
        CrossingCase{"both events in time order", false, kSteps, 0.f, 0.9f, {"FootL", "FootR"}},
        CrossingCase{"loop wrap raises the event after the wrap", true, kSteps, 0.8f, 1.2f, {"FootL"}},
        CrossingCase{"loop wrap across both", true, kSteps, 0.5f, 1.3f, {"FootR", "FootL"}},
        CrossingCase{"several loops in one step", true, kHit, 0.2f, 3.7f, {"Hit", "Hit", "Hit", "Hit"}},
        CrossingCase{
            "several loops with two events", true, kSteps, 0.f, 2.f, {"FootL", "FootR", "FootL", "FootR"}},
        CrossingCase{"far into playback", true, kHit, 1000.4f, 1000.6f, {"Hit"}},
        CrossingCase{"event at 0 when playback starts at 0", false, kStart, 0.f, 0.1f, {"Start"}},
        CrossingCase{"event at 0 not after the start", false, kStart, 0.05f, 0.6f, {"Hit"}},
        CrossingCase{
            "event at 0 at the start and at the wrap", true, kStart, 0.f, 1.f, {"Start", "Hit", "Start"}},
        CrossingCase{"event at 0 at each wrap", true, kStart, 0.9f, 2.1f, {"Start", "Hit", "Start"}},
        CrossingCase{"a step that does not move raises nothing", false, kStart, 0.f, 0.f, {}},
        CrossingCase{"not looping: past the end at most once", false, kEnds, 0.4f, 7.5f, {"Hit", "End"}},
        CrossingCase{"not looping: nothing once past the end", false, kEnds, 1.f, 8.f, {}},
        CrossingCase{"not looping: nothing far past the end", false, kEnds, 3.f, 4.f, {}}),
    test::ByName{});

// A component that counts the clip events it answers.
class Footsteps : public Component {
 public:
  void FootL() { ++left; }
  void FootR() { ++right; }
  int left = 0;
  int right = 0;
};
class LoudFootsteps : public Footsteps {
 public:
  // Adds 10 where the inherited method adds 1, so the counter tells which of the two ran.
  void LoudFootL() { left += 10; }
};
class Bystander : public Component {};

class ClipEventDispatch : public ::testing::Test {
 protected:
  // The fixture is built anew for each test, so the same names are registered repeatedly in one
  // process and that has to be harmless. LoudFootsteps gets no "FootR" of its own, which leaves
  // the base type's entry to answer for it.
  ClipEventDispatch() {
    RegisterInvokable<Footsteps>("FootL", &Footsteps::FootL);
    RegisterInvokable<Footsteps>("FootR", &Footsteps::FootR);
    RegisterInvokable<LoudFootsteps>("FootL", &LoudFootsteps::LoudFootL);
  }
  // Runs before the member scene_ is destroyed, so the objects go while their scene is still
  // whole.
  ~ClipEventDispatch() override { scene_.DestroyAllObjects(); }
  Scene scene_;
};

TEST_F(ClipEventDispatch, CallsTheNamedMethodOnEveryComponentThatAnswersIt) {
  Object& character = scene_.CreateObject("Character");
  auto& plain = character.AddComponent<Footsteps>();
  character.AddComponent<Bystander>();
  auto& loud = character.AddComponent<LoudFootsteps>();
  // The result counts the components that answered: Bystander has nothing registered, so two of
  // the three count.
  EXPECT_EQ(DispatchClipEvent(character, "FootL"), 2);
  EXPECT_EQ(plain.left, 1);
  EXPECT_EQ(loud.left, 10) << "the exact type's own method wins";
  EXPECT_EQ(DispatchClipEvent(character, "FootR"), 2);
  EXPECT_EQ(loud.right, 1) << "a base type's method answers for derived types";
  EXPECT_EQ(DispatchClipEvent(character, "Shoot"), 0);
}

TEST_F(ClipEventDispatch, AnEventIsKnownWhenSomeComponentTypeAnswersIt) {
  EXPECT_TRUE(IsKnownClipEvent("FootR"));
  // Event names are case-sensitive, so a misspelt one is unknown.
  EXPECT_FALSE(IsKnownClipEvent("Footr"));
  EXPECT_FALSE(IsKnownClipEvent(""));
}

}  // namespace
}  // namespace fl
