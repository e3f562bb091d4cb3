/*
 * Checks how a target group turns its members into one centre and one bounding radius, and how its
 * member list changes. The centre is the weighted mean of member positions; the radius is the
 * largest distance from that centre to a member plus that member's own radius. The parameterised
 * cases cover the arithmetic, the plain tests cover adding twice, removing and destroying.
 */
#include "engine/cameras/camera_target_group.hpp"

#include <vector>

#include <gtest/gtest.h>

#include "tests/engine_cameras/cameras_fixture.hpp"
#include "tests/support/param_cases.hpp"

namespace fl::test {
namespace {

struct GroupMemberCase {
  glm::vec3 position;
  float weight;
  float radius;
};

struct GroupCase {
  const char* name;
  std::vector<GroupMemberCase> members;
  glm::vec3 centre;
  float radius;
};
// Found by GoogleTest through the argument's namespace, so it has to stay beside GroupCase. The
// members are not printed; the name identifies the case.
void PrintTo(const GroupCase& c, std::ostream* os) {
  PrintFields(os, "name", c.name, "centre", c.centre, "radius", c.radius);
}

class TargetGroupFraming : public CamerasTest, public testing::WithParamInterface<GroupCase> {
 protected:
  // Declared before group_ because members are initialised in order of declaration and group_ is
  // added to this object.
  Object& groupObject_ = scene_.CreateObject("group");
  CameraTargetGroup& group_ = groupObject_.AddComponent<CameraTargetGroup>();
};

TEST_P(TargetGroupFraming, CentreIsWeightedAndTheRadiusHoldsEveryFramedMember) {
  // Away from the origin, so that the empty group's centre can be told from a zero vector; in the
  // other cases this position must have no influence.
  groupObject_.GetTransform().SetPosition({1.f, 2.f, 3.f});
  for (const GroupMemberCase& member : GetParam().members) {
    group_.AddMember(Target("member", member.position), member.weight, member.radius);
  }
  ExpectNear(group_.Centre(), GetParam().centre);
  EXPECT_NEAR(group_.BoundingRadius(), GetParam().radius, 1e-4f);
}

// Worked out along x: equal weights at 0 and 4 give centre 2 and radius 2 + 0.5. Weights 1 and 3
// give (0 * 1 + 4 * 3) / 4 = 3, and the far member is then 3 away. The radius of 5 at distance 1
// gives 6, more than the other member's 1 + 0. A member of weight 0 counts for neither centre nor
// radius, or the one at 100 would dominate both.
INSTANTIATE_TEST_SUITE_P(
    Cases, TargetGroupFraming,
    testing::Values(GroupCase{"equal weights",
                              {{{0.f, 0.f, 0.f}, 1.f, 0.5f}, {{4.f, 0.f, 0.f}, 1.f, 0.5f}},
                              {2.f, 0.f, 0.f},
                              2.5f},
                    GroupCase{"heavier member pulls the centre",
                              {{{0.f, 0.f, 0.f}, 1.f, 0.f}, {{4.f, 0.f, 0.f}, 3.f, 0.f}},
                              {3.f, 0.f, 0.f},
                              3.f},
                    GroupCase{"weight 0 is left out",
                              {{{0.f, 0.f, 0.f}, 1.f, 0.5f}, {{100.f, 0.f, 0.f}, 0.f, 1.f}},
                              {0.f, 0.f, 0.f},
                              0.5f},
                    GroupCase{"a large radius reaches past the others",
                              {{{0.f, 0.f, 0.f}, 1.f, 5.f}, {{2.f, 0.f, 0.f}, 1.f, 0.f}},
                              {1.f, 0.f, 0.f},
                              6.f},
                    GroupCase{"empty group stands at its own position", {}, {1.f, 2.f, 3.f}, 0.f}),
    ByName{});

using TargetGroupMembers = CamerasTest;

TEST_F(TargetGroupMembers, AddingAMemberAgainChangesItsWeightAndRadius) {
  auto& group = scene_.CreateObject("group").AddComponent<CameraTargetGroup>();
  Transform& enemy = Target("enemy", {2.f, 0.f, 0.f});
  group.AddMember(enemy, 1.f, 0.5f);
  // A member is identified by its transform: the second call replaces both values, so the weight
  // becomes 2 and not 1 + 2.
  group.AddMember(enemy, 2.f, 1.5f);
  ASSERT_EQ(group.Members().size(), 1u);
  EXPECT_FLOAT_EQ(group.Members()[0].weight, 2.f);
  EXPECT_FLOAT_EQ(group.Members()[0].radius, 1.5f);
}

TEST_F(TargetGroupMembers, RemovedAndDestroyedMembersDropOut) {
  auto& group = scene_.CreateObject("group").AddComponent<CameraTargetGroup>();
  Transform& player = Target("player", {0.f, 0.f, 0.f});
  Transform& enemy = Target("enemy", {4.f, 0.f, 0.f});
  Transform& tornado = Target("tornado", {8.f, 0.f, 0.f});
  group.AddMember(player, 1.f, 0.f);
  group.AddMember(enemy, 1.f, 0.f);
  group.AddMember(tornado, 1.f, 0.f);
  group.RemoveMember(tornado);
  group.RemoveMember(tornado);  // not a member any more: nothing happens
  EXPECT_FALSE(group.Contains(tornado));
  // Player at 0 and enemy at 4 remain with equal weights, so the centre is 2; with the tornado at
  // 8 it would be 4.
  ExpectNear(group.Centre(), {2.f, 0.f, 0.f});
  scene_.Destroy(enemy.GetObject());
  // Destruction takes effect as the frame runs, so the group is asked again only after it.
  RunFrames(1);
  ExpectNear(group.Centre(), {0.f, 0.f, 0.f});
  EXPECT_FLOAT_EQ(group.BoundingRadius(), 0.f);
  group.AddMember(tornado, 1.f, 0.f);
  // Adding the tornado back gives player and tornado. A count of 3 would mean that the entry of
  // the destroyed enemy was still held.
  EXPECT_EQ(group.Members().size(), 2u) << "the destroyed enemy is forgotten";
}

}  // namespace
}  // namespace fl::test
