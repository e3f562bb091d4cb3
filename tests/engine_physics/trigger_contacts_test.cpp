/*
 * Tests when trigger contacts begin and end, and which listeners hear of them. The fixture puts a
 * trigger and a solid ball in a scene, with a listener on each that writes to one shared log. A
 * test moves or switches a collider, runs a frame and compares the log with the exact lines
 * expected, so the order in which the two sides are told is checked as well. The log is cleared
 * between phases so that a check covers only the events since.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/trigger_listener.hpp"
#include "tests/engine_physics/physics_fixture.hpp"

namespace fl::physics::test {
namespace {

using Log = std::vector<std::string>;

// Writes "<own object> enter|exit <other object>" for each contact event it hears.
class ContactLog : public Component, public TriggerListener {
 public:
  explicit ContactLog(Log& log) : log_(log) {}

  std::function<void(Collider&)> onEnter;

  void OnTriggerEnter(Collider& other) override {
    // Written before the callback runs, so events that the callback sets off stand after this line
    // in the log.
    Write("enter", other);
    if (onEnter) onEnter(other);
  }
  void OnTriggerExit(Collider& other) override { Write("exit", other); }

 private:
  void Write(const char* what, const Collider& other) {
    log_.push_back(GetObject().Name() + " " + what + " " + other.GetObject().Name());
  }

  Log& log_;
};

class TriggerContactsTest : public PhysicsTest {
 protected:
  // A trigger zone at the origin and a solid ball far away; both log their contacts.
  TriggerContactsTest()
      : zone_(AddSphere("zone", {0, 0, 0}, 1.f)), ball_(AddSphere("ball", {10, 0, 0}, 0.5f)) {
    zone_.SetTrigger(true);
    zoneLog_ = &zone_.GetObject().AddComponent<ContactLog>(log_);
    ballLog_ = &ball_.GetObject().AddComponent<ContactLog>(log_);
  }

  void MoveBall(const glm::vec3& position) { ball_.GetTransform().SetPosition(position); }

  Log log_;
  // Declared before ball_ so that the zone is created first; wherever both sides are told, the
  // expected logs put the zone's line first.
  SphereCollider& zone_;
  SphereCollider& ball_;
  ContactLog* zoneLog_;
  ContactLog* ballLog_;
};

TEST_F(TriggerContactsTest, EnterOnceWhileTouchingAndExitOnceWhenApart) {
  scene.RunFrame();
  EXPECT_TRUE(log_.empty());

  // The radii add up to 1.5, so at 1.2 from the centre the two overlap.
  MoveBall({1.2f, 0, 0});
  scene.RunFrame();
  EXPECT_EQ(log_, (Log{"zone enter ball", "ball enter zone"}));
  scene.RunFrame();
  // Moves the ball deeper into the zone without leaving it, which must not count as a new enter.
  MoveBall({0.5f, 0, 0});
  scene.RunFrame();
  EXPECT_EQ(log_.size(), 2u);

  log_.clear();
  MoveBall({3, 0, 0});
  scene.RunFrame();
  scene.RunFrame();
  EXPECT_EQ(log_, (Log{"zone exit ball", "ball exit zone"}));
}

TEST_F(TriggerContactsTest, AreFoundInThePhysicsStepAfterFixedUpdate) {
  // Moved in FixedUpdate, the ball is found the same frame.
  struct Mover : Component {
    std::function<void()> step;
    void FixedUpdate() override { step(); }
  };
  auto& mover = ball_.GetObject().AddComponent<Mover>();
  // Set before the first frame, because FixedUpdate calls step without checking it and an empty
  // std::function throws.
  mover.step = [this] {
    MoveBall({0, 0, 0});
  };
  scene.RunFrame();
  EXPECT_EQ(log_, (Log{"zone enter ball", "ball enter zone"}));
}

TEST_F(TriggerContactsTest, NeedATrigger) {
  zone_.SetTrigger(false);
  MoveBall({0, 0, 0});
  scene.RunFrame();
  EXPECT_TRUE(log_.empty());

  ball_.SetTrigger(true);  // two triggers make a contact too
  // Nothing has moved since the last frame; the change of flag alone must start the contact.
  scene.RunFrame();
  EXPECT_EQ(log_, (Log{"zone enter ball", "ball enter zone"}));

  log_.clear();
  ball_.SetTrigger(false);  // solid against solid: the contact ends
  scene.RunFrame();
  EXPECT_EQ(log_, (Log{"zone exit ball", "ball exit zone"}));
}

TEST_F(TriggerContactsTest, EndAtOnceWhenAColliderIsDisabledAndStartAgainWhenEnabled) {
  MoveBall({0, 0, 0});
  scene.RunFrame();
  log_.clear();

  ball_.SetEnabled(false);
  // No frame has run since SetEnabled, so the exits must come from within that call. The frame
  // below then shows they are not reported a second time.
  EXPECT_EQ(log_, (Log{"zone exit ball", "ball exit zone"}));
  scene.RunFrame();
  EXPECT_EQ(log_.size(), 2u);

  log_.clear();
  ball_.SetEnabled(true);
  // Unlike the exit, the enter waits for the next physics step.
  EXPECT_TRUE(log_.empty());
  scene.RunFrame();
  EXPECT_EQ(log_, (Log{"zone enter ball", "ball enter zone"}));
}

TEST_F(TriggerContactsTest, EndWhenAnObjectIsDeactivatedTellingOnlyTheOtherSide) {
  MoveBall({0, 0, 0});
  scene.RunFrame();
  log_.clear();
  ball_.GetObject().SetActive(false);
  EXPECT_EQ(log_, (Log{"zone exit ball"}));
}

TEST_F(TriggerContactsTest, EndWhenAnObjectIsDestroyedAtTheEndOfTheFrameTellingOnlyTheOtherSide) {
  MoveBall({0, 0, 0});
  scene.RunFrame();
  log_.clear();
  scene.Destroy(zone_.GetObject());
  // Destroy takes effect only when the frame runs, so nothing is told yet.
  EXPECT_TRUE(log_.empty());
  scene.RunFrame();
  EXPECT_EQ(log_, (Log{"ball exit zone"}));
  log_.clear();
  scene.RunFrame();
  EXPECT_TRUE(log_.empty());
}

TEST_F(TriggerContactsTest, SkipDisabledListeners) {
  ballLog_->SetEnabled(false);
  MoveBall({0, 0, 0});
  scene.RunFrame();
  EXPECT_EQ(log_, (Log{"zone enter ball"}));
}

TEST_F(TriggerContactsTest, KeepEachPairOfSeveralContactsApart) {
  // The coin and the ball are both inside the zone but 1.0 apart with radii adding up to 0.7, so
  // they don't touch each other.
  SphereCollider& coin = AddSphere("coin", {0.5f, 0, 0}, 0.2f);
  coin.GetObject().AddComponent<ContactLog>(log_);
  MoveBall({-0.5f, 0, 0});
  scene.RunFrame();
  EXPECT_EQ(log_, (Log{"zone enter ball", "ball enter zone", "zone enter coin", "coin enter zone"}));

  log_.clear();
  coin.GetTransform().SetPosition({5, 0, 0});
  scene.RunFrame();
  EXPECT_EQ(log_, (Log{"zone exit coin", "coin exit zone"}));
}

TEST_F(TriggerContactsTest, IgnoreCollidersOfTheSameObject) {
  auto& body = zone_.GetObject().AddComponent<BoxCollider>();
  body.SetSize({1, 1, 1});
  scene.RunFrame();
  EXPECT_TRUE(log_.empty());
}

TEST_F(TriggerContactsTest, LetAListenerDisableTheColliderItWasToldOf) {
  // A pickup that is collected on contact: the collector turns the pack's collider off at once.
  zoneLog_->onEnter = [](Collider& other) {
    other.SetEnabled(false);
  };
  // Overlaps the ball too, but both are solid, so only their contacts with the zone count.
  SphereCollider& other = AddSphere("other", {0.5f, 0, 0}, 0.2f);
  other.GetObject().AddComponent<ContactLog>(log_);
  MoveBall({0, 0, 0});
  scene.RunFrame();
  EXPECT_EQ(log_, (Log{"zone enter ball", "zone exit ball", "ball exit zone", "zone enter other",
                       "zone exit other", "other exit zone"}));
  EXPECT_FALSE(ball_.IsActiveAndEnabled());
  log_.clear();
  scene.RunFrame();
  EXPECT_TRUE(log_.empty());
}

}  // namespace
}  // namespace fl::physics::test
