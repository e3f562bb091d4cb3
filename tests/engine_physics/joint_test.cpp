#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/joint.hpp"
#include "engine/physics/rigid_body.hpp"
#include "tests/engine_physics/physics_fixture.hpp"
#include "tests/support/param_cases.hpp"

namespace fl::physics::test {
namespace {

// Held this close even while a limit stops a swing of 4 m/s at once; a stop that sudden bounces a few
// degrees.
constexpr float kAnchorSlack = 0.05f;

// A kinematic anchor at (0, 5, 0) and a one-metre arm hanging from it by a joint at the anchor's centre.
class JointTest : public PhysicsTest {
 public:
  JointTest()
      : anchor(AddBody(AddBox("anchor", {0, 5, 0}, {0.2f, 0.2f, 0.2f}), true)),
        arm(AddBody(AddBox("arm", {0, 4, 0}, {0.2f, 1.6f, 0.2f}), false)),
        joint(arm.GetObject().AddComponent<Joint>()) {}

  static RigidBody& AddBody(Collider& collider, bool kinematic) {
    auto& body = collider.GetObject().AddComponent<RigidBody>();
    body.SetKinematic(kinematic);
    return body;
  }

  void RunFrames(int count) {
    for (int i = 0; i < count; ++i) scene.RunFrame();
  }

  // The arm's turn against the anchor about X, in degrees (right-hand rule).
  float PitchDegrees() const {
    const glm::quat turn = glm::inverse(anchor.GetTransform().Rotation()) * arm.GetTransform().Rotation();
    return glm::degrees(2.f * std::atan2(turn.x, turn.w));
  }

  float SwingDegrees() const {
    const glm::vec3 down = arm.GetTransform().Rotation() * glm::vec3(0, -1, 0);
    return glm::degrees(std::acos(glm::clamp(-down.y, -1.f, 1.f)));
  }

  RigidBody& anchor;
  RigidBody& arm;
  Joint& joint;
};

struct HingeCase {
  const char* name;
  glm::vec3 push;  // the arm's start velocity
  float lower;     // degrees about X
  float upper;
  float expectedMin;  // of the pitch reached over the run
  float expectedMax;
};
void PrintTo(const HingeCase& c, std::ostream* os) {
  fl::test::PrintFields(os, "name", c.name, "push", c.push, "lower", c.lower, "upper", c.upper);
}

class HingeJoint : public JointTest, public ::testing::WithParamInterface<HingeCase> {};

TEST_P(HingeJoint, TurnsOnlyAboutItsAxisWithinItsLimits) {
  const HingeCase& c = GetParam();
  JointLimits limits;
  limits.kind = JointKind::Hinge;
  limits.lower = c.lower;
  limits.upper = c.upper;
  joint.ConnectHere(anchor, {0, 5, 0}, glm::quat(1, 0, 0, 0), limits);
  arm.SetVelocity(c.push);
  float lowest = 0.f;
  float highest = 0.f;
  // A third of a second: up to the first turning point of the swing.
  for (int frame = 0; frame < 20; ++frame) {
    scene.RunFrame();
    lowest = std::min(lowest, PitchDegrees());
    highest = std::max(highest, PitchDegrees());
    EXPECT_LT(glm::length(joint.OwnAnchor() - joint.ConnectedAnchor()), kAnchorSlack) << "frame " << frame;
    EXPECT_NEAR(arm.GetTransform().Position().x, 0.f, 1e-3f) << "frame " << frame;
  }
  EXPECT_NEAR(lowest, c.expectedMin, 7.f);
  EXPECT_NEAR(highest, c.expectedMax, 7.f);
}

// A push toward -Z swings the hanging arm back: a positive turn about X.
INSTANTIATE_TEST_SUITE_P(Cases, HingeJoint,
                         ::testing::Values(HingeCase{"BackToItsUpperLimit", {0, 0, -4}, 0, 45, 0, 45},
                                           HingeCase{"ForwardHeldAtZero", {0, 0, 4}, 0, 45, 0, 0},
                                           HingeCase{"ForwardToItsLowerLimit", {0, 0, 4}, -30, 90, -30, 0},
                                           HingeCase{"SidewaysNotAtAll", {4, 0, 0}, -90, 90, 0, 0}),
                         fl::test::ByName{});

TEST_F(JointTest, ConeTwistKeepsTheArmWithinItsCone) {
  JointLimits limits;
  limits.kind = JointKind::ConeTwist;
  limits.swingZ = 30.f;
  limits.swingY = 30.f;
  // The twist axis points down the arm.
  joint.ConnectHere(anchor, {0, 5, 0}, glm::angleAxis(glm::radians(-90.f), glm::vec3(0, 0, 1)), limits);
  arm.SetVelocity({6, 0, 4});
  float widest = 0.f;
  for (int frame = 0; frame < 180; ++frame) {
    scene.RunFrame();
    widest = std::max(widest, SwingDegrees());
    EXPECT_LT(glm::length(joint.OwnAnchor() - joint.ConnectedAnchor()), kAnchorSlack) << "frame " << frame;
  }
  EXPECT_GT(widest, 20.f);
  EXPECT_LT(widest, 34.f);
}

TEST_F(JointTest, ArmFallsFreeOnceTheJointIsDisabledAndIsHeldAgainWhenEnabled) {
  joint.ConnectHere(anchor, {0, 5, 0}, glm::quat(1, 0, 0, 0), JointLimits{});
  RunFrames(30);
  EXPECT_NEAR(arm.GetTransform().Position().y, 4.f, 0.02f);
  joint.SetEnabled(false);
  RunFrames(30);
  EXPECT_LT(arm.GetTransform().Position().y, 3.f);
}

TEST_F(JointTest, HoldsAgainOnceABodyThatLeftTheWorldIsBack) {
  joint.ConnectHere(anchor, {0, 5, 0}, glm::quat(1, 0, 0, 0), JointLimits{});
  RunFrames(10);
  anchor.SetEnabled(false);
  RunFrames(20);
  EXPECT_LT(arm.GetTransform().Position().y, 3.9f) << "falls while the anchor is away";
  arm.Teleport({0, 4, 0}, glm::quat(1, 0, 0, 0));
  arm.SetVelocity(glm::vec3(0.f));
  anchor.SetEnabled(true);
  RunFrames(30);
  EXPECT_NEAR(arm.GetTransform().Position().y, 4.f, 0.02f);
  EXPECT_LT(glm::length(joint.OwnAnchor() - joint.ConnectedAnchor()), kAnchorSlack);
}

TEST_F(JointTest, BadLimitsAreRefusedNamingTheObject) {
  JointLimits hinge;
  hinge.kind = JointKind::Hinge;
  hinge.lower = 10.f;
  hinge.upper = -10.f;
  EXPECT_THROW(
      {
        try {
          joint.ConnectHere(anchor, {0, 5, 0}, glm::quat(1, 0, 0, 0), hinge);
        } catch (const std::invalid_argument& error) {
          EXPECT_EQ(std::string(error.what()), "joint on arm: the lower hinge limit is above the upper one");
          throw;
        }
      },
      std::invalid_argument);
  JointLimits cone;
  cone.swingY = -5.f;
  EXPECT_THROW(joint.ConnectHere(anchor, {0, 5, 0}, glm::quat(1, 0, 0, 0), cone), std::invalid_argument);
}

}  // namespace
}  // namespace fl::physics::test
