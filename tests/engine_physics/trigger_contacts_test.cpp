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
  TriggerContactsTest() : zone(AddSphere("zone", {0, 0, 0}, 1.f)), ball(AddSphere("ball", {10, 0, 0}, 0.5f)) {
    zone.SetTrigger(true);
    zoneLog = &zone.GetObject().AddComponent<ContactLog>(log);
    ballLog = &ball.GetObject().AddComponent<ContactLog>(log);
  }

  void MoveBall(const glm::vec3& position) { ball.GetTransform().SetPosition(position); }

  Log log;
  SphereCollider& zone;
  SphereCollider& ball;
  ContactLog* zoneLog;
  ContactLog* ballLog;
};

TEST_F(TriggerContactsTest, EnterOnceWhileTouchingAndExitOnceWhenApart) {
  scene.RunFrame();
  EXPECT_TRUE(log.empty());

  MoveBall({1.2f, 0, 0});
  scene.RunFrame();
  EXPECT_EQ(log, (Log{"zone enter ball", "ball enter zone"}));
  scene.RunFrame();
  MoveBall({0.5f, 0, 0});
  scene.RunFrame();
  EXPECT_EQ(log.size(), 2u);

  log.clear();
  MoveBall({3, 0, 0});
  scene.RunFrame();
  scene.RunFrame();
  EXPECT_EQ(log, (Log{"zone exit ball", "ball exit zone"}));
}

TEST_F(TriggerContactsTest, AreFoundInThePhysicsStepAfterFixedUpdate) {
  // Moved in FixedUpdate, the ball is found the same frame.
  struct Mover : Component {
    std::function<void()> step;
    void FixedUpdate() override { step(); }
  };
  auto& mover = ball.GetObject().AddComponent<Mover>();
  mover.step = [this] {
    MoveBall({0, 0, 0});
  };
  scene.RunFrame();
  EXPECT_EQ(log, (Log{"zone enter ball", "ball enter zone"}));
}

TEST_F(TriggerContactsTest, NeedATrigger) {
  zone.SetTrigger(false);
  MoveBall({0, 0, 0});
  scene.RunFrame();
  EXPECT_TRUE(log.empty());

  ball.SetTrigger(true);  // two triggers make a contact too
  scene.RunFrame();
  EXPECT_EQ(log, (Log{"zone enter ball", "ball enter zone"}));

  log.clear();
  ball.SetTrigger(false);  // solid against solid: the contact ends
  scene.RunFrame();
  EXPECT_EQ(log, (Log{"zone exit ball", "ball exit zone"}));
}

TEST_F(TriggerContactsTest, EndAtOnceWhenAColliderIsDisabledAndStartAgainWhenEnabled) {
  MoveBall({0, 0, 0});
  scene.RunFrame();
  log.clear();

  ball.SetEnabled(false);
  EXPECT_EQ(log, (Log{"zone exit ball", "ball exit zone"}));
  scene.RunFrame();
  EXPECT_EQ(log.size(), 2u);

  log.clear();
  ball.SetEnabled(true);
  EXPECT_TRUE(log.empty());
  scene.RunFrame();
  EXPECT_EQ(log, (Log{"zone enter ball", "ball enter zone"}));
}

TEST_F(TriggerContactsTest, EndWhenAnObjectIsDeactivatedTellingOnlyTheOtherSide) {
  MoveBall({0, 0, 0});
  scene.RunFrame();
  log.clear();
  ball.GetObject().SetActive(false);
  EXPECT_EQ(log, (Log{"zone exit ball"}));
}

TEST_F(TriggerContactsTest, EndWhenAnObjectIsDestroyedAtTheEndOfTheFrameTellingOnlyTheOtherSide) {
  MoveBall({0, 0, 0});
  scene.RunFrame();
  log.clear();
  scene.Destroy(zone.GetObject());
  EXPECT_TRUE(log.empty());
  scene.RunFrame();
  EXPECT_EQ(log, (Log{"ball exit zone"}));
  log.clear();
  scene.RunFrame();
  EXPECT_TRUE(log.empty());
}

TEST_F(TriggerContactsTest, SkipDisabledListeners) {
  ballLog->SetEnabled(false);
  MoveBall({0, 0, 0});
  scene.RunFrame();
  EXPECT_EQ(log, (Log{"zone enter ball"}));
}

TEST_F(TriggerContactsTest, KeepEachPairOfSeveralContactsApart) {
  SphereCollider& coin = AddSphere("coin", {0.5f, 0, 0}, 0.2f);
  coin.GetObject().AddComponent<ContactLog>(log);
  MoveBall({-0.5f, 0, 0});
  scene.RunFrame();
  EXPECT_EQ(log, (Log{"zone enter ball", "ball enter zone", "zone enter coin", "coin enter zone"}));

  log.clear();
  coin.GetTransform().SetPosition({5, 0, 0});
  scene.RunFrame();
  EXPECT_EQ(log, (Log{"zone exit coin", "coin exit zone"}));
}

TEST_F(TriggerContactsTest, IgnoreCollidersOfTheSameObject) {
  auto& body = zone.GetObject().AddComponent<BoxCollider>();
  body.SetSize({1, 1, 1});
  scene.RunFrame();
  EXPECT_TRUE(log.empty());
}

TEST_F(TriggerContactsTest, LetAListenerDisableTheColliderItWasToldOf) {
  // A pickup that is collected on contact: the collector turns the pack's collider off at once.
  zoneLog->onEnter = [](Collider& other) {
    other.SetEnabled(false);
  };
  SphereCollider& other = AddSphere("other", {0.5f, 0, 0}, 0.2f);
  other.GetObject().AddComponent<ContactLog>(log);
  MoveBall({0, 0, 0});
  scene.RunFrame();
  EXPECT_EQ(log, (Log{"zone enter ball", "zone exit ball", "ball exit zone", "zone enter other",
                      "zone exit other", "other exit zone"}));
  EXPECT_FALSE(ball.IsActiveAndEnabled());
  log.clear();
  scene.RunFrame();
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace fl::physics::test
