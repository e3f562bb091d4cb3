/*
 * Drives rigid bodies through a simulated scene and checks where they end up, how fast they move
 * and what gets logged. A test builds colliders through the fixture, adds a body, changes its
 * settings, runs frames and then reads the transform and the body back. The expected numbers rest
 * on one fixed step of 1/60 s per frame, so 60 frames are one second. The parameterized tests
 * share one body of checks and take from each case a function that builds, pushes or sends off the
 * body. RunPile builds its own scene instead of using the fixture's, so that it can be run twice
 * from the same start.
 */
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/physics/rigid_body.hpp"
#include "engine/physics/trigger_listener.hpp"
#include "tests/engine_physics/physics_fixture.hpp"
#include "tests/engine_physics/physics_printers.hpp"
#include "tests/support/captured_log.hpp"
#include "tests/support/param_cases.hpp"

namespace fl::physics::test {
namespace {

// A scene with a wide floor whose top is at y = 0, and shortcuts for bodies.
class RigidBodyTest : public PhysicsTest {
 protected:
  // The centre is half the 1 m thickness below zero, which puts the top at y = 0. The sides are at
  // x and z = ±20, so a ray starting at x = 30 meets the floor from outside.
  RigidBodyTest() { AddBox("floor", {0, -0.5f, 0}, {40, 1, 40}); }

  // Adds the body to the collider's own object, so that collider becomes its shape. A body meant
  // for a parent object has to be added by hand.
  RigidBody& AddBodyTo(Collider& collider, float mass = 1.f) {
    auto& body = collider.GetObject().AddComponent<RigidBody>();
    body.SetMass(mass);
    return body;
  }

  void RunFrames(int count) {
    for (int i = 0; i < count; ++i) scene.RunFrame();
  }
};

struct RestCase {
  const char* name;
  // Takes the fixture as an argument because the table is built outside any test, when there is no
  // scene to add the shape to yet.
  std::function<Collider&(PhysicsTest&)> add;  // a shape dropped from 2 m above the floor
  float restHeight;                            // of the object's origin
};
void PrintTo(const RestCase& c, std::ostream* os) {
  fl::test::PrintFields(os, "name", c.name, "restHeight", c.restHeight);
}

class DroppedBody : public RigidBodyTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(DroppedBody, ComesToRestOnTheFloorAtItsHeight) {
  Collider& collider = GetParam().add(*this);
  RigidBody& body = AddBodyTo(collider);
  // Six seconds: the fall of about 2 m takes roughly 0.65 s, and the rest is time to stop bouncing
  // or rocking and fall asleep.
  RunFrames(360);
  const glm::vec3 position = collider.GetTransform().Position();
  EXPECT_NEAR(position.y, GetParam().restHeight, 0.02f);
  EXPECT_NEAR(position.x, 0.f, 0.02f);
  EXPECT_NEAR(position.z, 0.f, 0.02f);
  EXPECT_LT(glm::length(body.Velocity()), 0.05f);
  EXPECT_TRUE(body.IsSleeping());
}

// Each rest height is half the shape's vertical extent, since the origin is at its centre: 0.2 / 2
// = 0.1 for the flat box, the radius for the ball.
INSTANTIATE_TEST_SUITE_P(Shapes, DroppedBody,
                         ::testing::Values(RestCase{"Box",
                                                    [](PhysicsTest& t) -> Collider& {
                                                      return t.AddBox("box", {0, 2.5f, 0}, {1, 1, 1});
                                                    },
                                                    0.5f},
                                           RestCase{"FlatBox",
                                                    [](PhysicsTest& t) -> Collider& {
                                                      return t.AddBox("slab", {0, 2, 0}, {2, 0.2f, 1});
                                                    },
                                                    0.1f},
                                           RestCase{"Sphere",
                                                    [](PhysicsTest& t) -> Collider& {
                                                      return t.AddSphere("ball", {0, 2, 0}, 0.25f);
                                                    },
                                                    0.25f},
                                           RestCase{"CapsuleOnItsSide",
                                                    [](PhysicsTest& t) -> Collider& {
                                                      // The last argument picks the capsule's axis, 0
                                                      // being X. Lying along X it touches the floor with
                                                      // its side, so it rests at its radius of 0.3 and not
                                                      // at half its length.
                                                      return t.AddCapsule("log", {0, 2, 0}, 0.3f, 2.f, 0);
                                                    },
                                                    0.3f}),
                         fl::test::ByName{});

// What is done to a body floating without gravity, and its velocity one frame later.
struct PushCase {
  const char* name;
  float mass;
  std::function<void(RigidBody&)> push;
  // Also fixes the expected position: the test multiplies it by the step to get the distance moved
  // in the frame.
  glm::vec3 velocity;
};
void PrintTo(const PushCase& c, std::ostream* os) {
  fl::test::PrintFields(os, "name", c.name, "mass", c.mass, "velocity", c.velocity);
}

class PushedBody : public PhysicsTest, public ::testing::WithParamInterface<PushCase> {};

// Gravity is off so that the push alone decides the result. Linear drag keeps its default unless
// the case sets it, so the undamped cases also rely on that default not slowing the body
// noticeably.
TEST_P(PushedBody, MovesTheExpectedWay) {
  const PushCase& push = GetParam();
  SphereCollider& ball = AddSphere("ball", {0, 5, 0}, 0.5f);
  auto& body = ball.GetObject().AddComponent<RigidBody>();
  body.SetMass(push.mass);
  body.SetUseGravity(false);
  body.SetAngularDrag(0.f);
  push.push(body);
  scene.RunFrame();
  const float step = scene.GetClock().FixedDeltaTime();
  ExpectNear(body.Velocity(), push.velocity);
  // The whole step is travelled at the velocity the step ends with. For the 60 N case that is 1
  // m/s * 1/60 s, about 0.0167 m, not the half of it that averaging the old and new velocity would
  // give.
  ExpectNear(ball.GetTransform().Position(), glm::vec3(0, 5, 0) + push.velocity * step);
}

INSTANTIATE_TEST_SUITE_P(Pushes, PushedBody,
                         ::testing::Values(PushCase{"ImpulseDividedByMass",
                                                    2.f,
                                                    [](RigidBody& b) {
                                                      // 4 / 2 kg = 2 m/s.
                                                      b.AddImpulse({4, 0, 0});
                                                    },
                                                    {2, 0, 0}},
                                           PushCase{"ImpulsesAddUp",
                                                    1.f,
                                                    [](RigidBody& b) {
                                                      b.AddImpulse({0, 0, 1});
                                                      b.AddImpulse({0, 0, 2});
                                                    },
                                                    {0, 0, 3}},
                                           // 60 N on 1 kg for one step of 1/60 s.
                                           PushCase{"ForceOverOneStep",
                                                    1.f,
                                                    [](RigidBody& b) {
                                                      b.AddForce({0, 60, 0});
                                                    },
                                                    {0, 1, 0}},
                                           PushCase{"VelocitySet",
                                                    3.f,
                                                    [](RigidBody& b) {
                                                      // The mass of 3 must play no part here: a velocity
                                                      // that is set is taken as it stands, unlike an
                                                      // impulse.
                                                      b.SetVelocity({-1, 0, 2});
                                                    },
                                                    {-1, 0, 2}},
                                           PushCase{"DragSlowsByOnePlusDragTimesStep",
                                                    1.f,
                                                    [](RigidBody& b) {
                                                      // The divisor is 1 + 3 / 60 = 1.05, giving about
                                                      // 9.52. Subtracting 5 percent instead would give
                                                      // 9.5.
                                                      b.SetVelocity({10, 0, 0});
                                                      b.SetLinearDrag(3.f);
                                                    },
                                                    {10.f / (1.f + 3.f / 60.f), 0, 0}}),
                         fl::test::ByName{});

TEST_F(RigidBodyTest, ForcesActOnlyOnTheNextStep) {
  SphereCollider& ball = AddSphere("ball", {0, 5, 0}, 0.5f);
  RigidBody& body = AddBodyTo(ball);
  body.SetUseGravity(false);
  body.AddForce({60, 0, 0});
  // The first frame uses up the force: 60 N / 1 kg * 1/60 s = 1 m/s. If it were still applied in
  // the second frame, the speed would come out as 2.
  scene.RunFrame();
  scene.RunFrame();
  EXPECT_NEAR(body.Velocity().x, 1.f, kTolerance);
}

TEST_F(RigidBodyTest, SpinsWithTheAngularVelocitySet) {
  BoxCollider& box = AddBox("box", {0, 5, 0}, {1, 1, 1});
  RigidBody& body = AddBodyTo(box);
  body.SetUseGravity(false);
  body.SetAngularDrag(0.f);
  body.SetAngularVelocity({0, 3.f, 0});
  // Ten steps at 3 rad/s turn the box by 3 * 10 / 60 = 0.5 rad, the angle expected below. Angular
  // drag is off because it would shorten that turn.
  RunFrames(10);
  ExpectNear(body.AngularVelocity(), {0, 3.f, 0});
  const glm::quat turned = box.GetTransform().Rotation();
  EXPECT_NEAR(glm::angle(turned), 0.5f, 1e-3f);
  ExpectNear(glm::axis(turned), {0, 1, 0});
}

TEST_F(RigidBodyTest, KinematicBodyFollowsItsTransformAndPushesADynamicOne) {
  BoxCollider& pusher = AddBox("pusher", {-3, 0.5f, 0}, {1, 1, 1});
  RigidBody& kinematic = pusher.GetObject().AddComponent<RigidBody>();
  kinematic.SetKinematic(true);
  BoxCollider& crate = AddBox("crate", {0, 0.5f, 0}, {1, 1, 1});
  AddBodyTo(crate);
  RunFrames(30);  // the crate settles
  for (int frame = 0; frame < 120; ++frame) {
    // Written before the frame runs, so that the step sees the new pose. 0.05 m per frame is 3
    // m/s. The faces meet when the pusher reaches x = -1, at frame 40, and the last position is -3
    // + 5.95 = 2.95.
    pusher.GetTransform().SetPosition({-3.f + 0.05f * static_cast<float>(frame), 0.5f, 0});
    scene.RunFrame();
  }
  // The pusher went where its transform was put, not down with gravity.
  ExpectNear(pusher.GetTransform().Position(), {-3.f + 0.05f * 119.f, 0.5f, 0});
  // Pushed along +X ahead of the pusher, still on the floor.
  const glm::vec3 crateAt = crate.GetTransform().Position();
  // Two touching 1 m boxes have centres 1 m apart, so 0.9 leaves room for 0.1 m of overlap while
  // they are being pushed.
  EXPECT_GT(crateAt.x, pusher.GetTransform().Position().x + 0.9f);
  EXPECT_GT(crateAt.x, 2.f);
  EXPECT_NEAR(crateAt.y, 0.5f, 0.1f);
}

TEST_F(RigidBodyTest, SwitchingToDynamicLetsAHeldBodyFall) {
  SphereCollider& ball = AddSphere("ball", {0, 3, 0}, 0.5f);
  RigidBody& body = AddBodyTo(ball);
  body.SetKinematic(true);
  RunFrames(30);
  EXPECT_TRUE(body.IsKinematic());
  // Compared exactly, without a tolerance: a kinematic body's height must not be touched by the
  // simulation at all.
  EXPECT_EQ(ball.GetTransform().Position().y, 3.f);
  body.SetKinematic(false);
  // Ten steps of gravity at about 9.8 m/s² drop the ball by roughly 0.15 m, to 2.85, which is
  // enough to pass the 2.9 limit below.
  RunFrames(10);
  EXPECT_LT(ball.GetTransform().Position().y, 2.9f);
  EXPECT_LT(body.Velocity().y, 0.f);
}

TEST_F(RigidBodyTest, StaysWhereItIsWithoutGravity) {
  SphereCollider& ball = AddSphere("ball", {0, 3, 0}, 0.5f);
  AddBodyTo(ball).SetUseGravity(false);
  RunFrames(30);
  ExpectNear(ball.GetTransform().Position(), {0, 3, 0});
}

TEST_F(RigidBodyTest, BodiesLandOnEachOther) {
  BoxCollider& lower = AddBox("lower", {0, 0.5f, 0}, {1, 1, 1});
  BoxCollider& upper = AddBox("upper", {0, 2.5f, 0}, {1, 1, 1});
  AddBodyTo(lower);
  AddBodyTo(upper);
  RunFrames(240);
  EXPECT_NEAR(lower.GetTransform().Position().y, 0.5f, 0.02f);
  // One whole box plus half of another: 1 + 0.5. The tolerance is wider than for the lower box
  // because any error in that one's height carries over to this one.
  EXPECT_NEAR(upper.GetTransform().Position().y, 1.5f, 0.03f);
}

TEST_F(RigidBodyTest, TakesTheCollidersOfItsChildObjectsAsItsShape) {
  Object& crate = scene.CreateObject("crate");
  crate.GetTransform().SetPosition({0, 3, 0});
  Object& lid = scene.CreateObject("lid", &crate.GetTransform());
  // Half the box's height above the parent's origin, so the bottom of the box is level with that
  // origin. The crate therefore rests at y = 0 and not at 0.5.
  lid.GetTransform().SetLocalPosition({0, 0.5f, 0});
  BoxCollider& box = lid.AddComponent<BoxCollider>();
  box.SetSize({1, 1, 1});
  // The body goes on the parent, which has no collider of its own; its shape has to come from the
  // lid.
  RigidBody& body = crate.AddComponent<RigidBody>();
  RunFrames(240);
  // Neither through the floor nor pushed about by its own collider.
  ExpectNear(crate.GetTransform().Position(), {0, 0, 0});
  EXPECT_TRUE(body.IsSleeping());
  EXPECT_EQ(world.Raycast({{0, 10, 0}, {0, -1, 0}})->collider, &box);
  EXPECT_EQ(box.AttachedBody(), &body);
  // At y = -0.5 the ray runs below the box and meets the floor's side at x = 20. The floor has a
  // collider but no body, hence the null.
  EXPECT_EQ(world.Raycast({{30, -0.5f, 0}, {-1, 0, 0}})->collider->AttachedBody(), nullptr);  // the floor
  // Disabling the body must release the child's collider as well, so that it no longer names a
  // body that is out of use.
  body.SetEnabled(false);
  EXPECT_EQ(box.AttachedBody(), nullptr);
}

TEST_F(RigidBodyTest, QueriesFindABodyWhereItMovedAndNameItsObject) {
  BoxCollider& box = AddBox("box", {0, 4.5f, 0}, {1, 1, 1});
  RigidBody& body = AddBodyTo(box);
  RunFrames(240);
  // The box started with its centre at 4.5 and now lies at 0.5, so a ray from above should meet
  // its top at y = 1. A hit near y = 5 would mean that queries still use the starting pose.
  const auto hit = world.Raycast({{0, 10, 0}, {0, -1, 0}});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, &box);
  EXPECT_EQ(hit->collider->GetComponent<RigidBody>(), &body);
  EXPECT_NEAR(hit->point.y, 1.f, 0.02f);
}

// Counts the trigger contacts its object hears.
struct ContactCount : Component, TriggerListener {
  int enters = 0;
  int exits = 0;
  void OnTriggerEnter(Collider&) override { ++enters; }
  void OnTriggerExit(Collider&) override { ++exits; }
};

TEST_F(RigidBodyTest, FallingThroughATriggerEntersAndExitsItOnce) {
  SphereCollider& zone = AddSphere("zone", {0, 5, 0}, 1.f);
  // As a trigger the zone lets the ball pass; as a solid shape it would catch it at the top.
  zone.SetTrigger(true);
  auto& heard = zone.GetObject().AddComponent<ContactCount>();
  SphereCollider& ball = AddSphere("ball", {0, 8, 0}, 0.25f);
  AddBodyTo(ball);
  // Contact lasts while the centres are closer than 1 + 0.25, so from y = 6.25 down to 3.75. After
  // 45 frames the ball is at about 5.2. It reaches the floor after about 1.3 s in all, well within
  // the remaining 120 frames.
  RunFrames(45);  // 2.8 m down: inside the zone
  EXPECT_EQ(heard.enters, 1);
  EXPECT_EQ(heard.exits, 0);
  RunFrames(120);  // through and down to the floor
  EXPECT_EQ(heard.enters, 1);
  EXPECT_EQ(heard.exits, 1);
  EXPECT_NEAR(ball.GetTransform().Position().y, 0.25f, 0.02f);
}

TEST_F(RigidBodyTest, TeleportedByGameCodeStartsAgainFromThere) {
  SphereCollider& ball = AddSphere("ball", {0, 0.5f, 0}, 0.5f);
  AddBodyTo(ball);
  RunFrames(30);
  // By now the ball has rested on the floor for half a second. Moving its transform must carry the
  // body along, and the next step must let it fall again.
  ball.GetTransform().SetPosition({5, 3, 0});
  scene.RunFrame();
  EXPECT_NEAR(ball.GetTransform().Position().x, 5.f, kTolerance);
  EXPECT_LT(ball.GetTransform().Position().y, 3.f);
  // One step of falling from rest is only about 0.003 m, so the height must be just under 3.
  // Landing below 2.9 would mean it did not start from the new place at rest.
  EXPECT_GT(ball.GetTransform().Position().y, 2.9f);
}

TEST_F(RigidBodyTest, RejectsANonPositiveMassUnlessKinematic) {
  SphereCollider& ball = AddSphere("ball", {0, 3, 0}, 0.5f);
  RigidBody& body = AddBodyTo(ball);
  EXPECT_THROW(body.SetMass(0.f), std::invalid_argument);
  EXPECT_THROW(body.SetMass(-1.f), std::invalid_argument);
  body.SetKinematic(true);
  // Accepted because a kinematic body may have any mass. The zero is kept, so the check comes back
  // when the body is to become dynamic.
  body.SetMass(0.f);
  EXPECT_THROW(body.SetKinematic(false), std::invalid_argument);
  // The refused switch must leave the body as it was, still kinematic, and not half changed.
  EXPECT_TRUE(body.IsKinematic());
}

// A body that leaves the world is put to sleep and reported once.
struct LeaveCase {
  const char* name;
  std::function<void(RigidBody&)> send;
  // A piece of the warning's text that tells the ways of leaving apart; the test looks for it in
  // the single message logged.
  const char* reported;
};
void PrintTo(const LeaveCase& c, std::ostream* os) {
  fl::test::PrintFields(os, "name", c.name, "reported", c.reported);
}

// Based on the plain fixture, without the wide floor, so that nothing stops the falling ball.
class LeavingBody : public PhysicsTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingBody, IsPutToSleepAndReportedOnce) {
  fl::test::CapturedLog log;
  world.SetFloorHeight(-5.f);
  SphereCollider& ball = AddSphere("ball", {0, 0, 0}, 0.5f);
  auto& body = ball.GetObject().AddComponent<RigidBody>();
  GetParam().send(body);
  // The ball needs about one second to fall 5 m. The second that follows would show a warning
  // repeated in later frames, which the count of exactly one rules out.
  for (int i = 0; i < 120; ++i) scene.RunFrame();
  const std::vector<std::string> warnings = log.At(log::Level::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("rigid body on ball"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find(GetParam().reported), std::string::npos) << warnings[0];
  EXPECT_TRUE(body.IsSleeping());
  const glm::vec3 at = ball.GetTransform().Position();
  // Holds also for the case that writes a NaN into the transform itself, so the object must be
  // back at a finite position afterwards.
  EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
  // At about 10 m/s the ball moves some 0.17 m per frame, so it may overshoot the limit of -5 a
  // little. Going past -6 would mean it was not stopped on leaving.
  EXPECT_GT(at.y, -6.f);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeavingBody,
    ::testing::Values(LeaveCase{"FallsBelowTheFloorHeight", [](RigidBody&) {}, "below the floor height"},
                      LeaveCase{"VelocityNotANumber",
                                [](RigidBody& b) {
                                  b.SetVelocity({std::numeric_limits<float>::quiet_NaN(), 0, 0});
                                },
                                "not a number"},
                      LeaveCase{
                          "MovedToAPositionThatIsNotANumber",
                          [](RigidBody& b) {
                            b.GetTransform().SetPosition({0, std::numeric_limits<float>::quiet_NaN(), 0});
                          },
                          "moved to a pose that is not a number"}),
    fl::test::ByName{});

// The poses of a few bodies thrown into a pile, frame by frame.
std::vector<float> RunPile() {
  // A new scene and world for each call, so that nothing is carried over from the first run to the
  // second.
  Scene scene;
  PhysicsWorld::Attach(scene);
  Object& floor = scene.CreateObject("floor");
  floor.GetTransform().SetPosition({0, -0.5f, 0});
  floor.AddComponent<BoxCollider>().SetSize({20, 1, 20});
  std::vector<Transform*> moving;
  for (int i = 0; i < 6; ++i) {
    Object& object = scene.CreateObject("body");
    // The index varies place, turn and speed, so the bodies meet at odd angles and the order in
    // which contacts are solved can show up in the result.
    const float f = static_cast<float>(i);
    object.GetTransform().SetPosition({0.3f * f, 1.f + 1.2f * f, -0.2f * f});
    object.GetTransform().SetRotation(glm::angleAxis(0.4f * f, glm::normalize(glm::vec3(1, 2, 3))));
    if (i % 2 == 0) {
      object.AddComponent<BoxCollider>().SetSize({1, 0.6f, 0.8f});
    } else {
      object.AddComponent<SphereCollider>().SetRadius(0.4f);
    }
    auto& body = object.AddComponent<RigidBody>();
    body.SetVelocity({1.f - 0.3f * f, 0, 0.5f * f});
    body.SetAngularVelocity({0.2f * f, 0, 1});
    moving.push_back(&object.GetTransform());
  }
  std::vector<float> poses;
  for (int frame = 0; frame < 180; ++frame) {
    scene.RunFrame();
    for (const Transform* transform : moving) {
      const glm::vec3 at = transform->Position();
      const glm::quat turn = transform->Rotation();
      // Seven floats per body, in the order the bodies were created. With 6 bodies that is 42 per
      // frame and 7560 over 180 frames; the determinism test indexes into this layout.
      poses.insert(poses.end(), {at.x, at.y, at.z, turn.w, turn.x, turn.y, turn.z});
    }
  }
  return poses;
}

TEST(RigidBodyDeterminism, TwoIdenticalRunsGiveTheSamePosesBitForBit) {
  const std::vector<float> first = RunPile();
  const std::vector<float> second = RunPile();
  ASSERT_EQ(first.size(), second.size());
  // Compares bytes, not values: 0 and -0 count as different, and so does a difference in the last
  // bit. The sizes are asserted first so that the comparison stays within both arrays.
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
  // The bodies did move (a still pile would compare equal for nothing): the first one's height.
  const std::size_t perFrame = 6 * 7;
  // Index 1 is the first body's y after the first frame, and 7560 - 42 + 1 = 7519 is the same
  // value after the last one.
  EXPECT_NE(first[1], first[first.size() - perFrame + 1]);
}

}  // namespace
}  // namespace fl::physics::test
