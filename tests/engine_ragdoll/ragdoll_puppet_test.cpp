/*
 * Tests a ragdoll puppet through its life: kinematic while animated, falling after Kill, blending
 * back after Resurrect, held in kinematic mode, moved by Teleport and destroyed in mid-fall. A
 * test adds a character, runs a few frames so that the puppet has followed the animated pose,
 * changes its state and then measures bodies, joints and bones. The checks are mostly limits on
 * speed, stretch and height; the last test instead wants two equal runs to agree in every bit.
 */
#include <cstring>
#include <vector>

#include "tests/engine_ragdoll/ragdoll_fixture.hpp"
#include "tests/support/param_cases.hpp"

namespace fl::test {
namespace {

// Frames a dropped ragdoll gets to come to rest in.
constexpr int kSettleFrames = 600;
// How far a joint's two anchors may drift apart while the ragdoll falls (metres).
constexpr float kStretchSlack = 0.06f;

TEST_F(RagdollTest, LivingPuppetKeepsItsBodiesOutOfTheWorldAndKinematic) {
  RagdollPuppet& puppet = AddCharacter("hero", {0, 0, 0});
  RunFrames(3);
  // The bodies form a tree: each but the hips hangs from another by one joint, which makes 10
  // joints for 11 bodies.
  ASSERT_EQ(puppet.Bodies().size(), 11u);
  EXPECT_EQ(puppet.Joints().size(), 10u);
  EXPECT_EQ(world.Colliders().size(), 1u) << "only the floor is in the world";
  ASSERT_NE(puppet.FirstBody(), nullptr);
  EXPECT_EQ(puppet.FirstBody()->GetObject().Name(), "hips body");
  EXPECT_TRUE(puppet.FirstBody()->IsKinematic());
  EXPECT_EQ(puppet.GetMode(), RagdollPuppet::Mode::Animated);
}

TEST_F(RagdollTest, KilledPuppetFallsAndSettlesOnTheGroundWithoutExploding) {
  RagdollPuppet& puppet = AddCharacter("hero", {0, 0, 0});
  RunFrames(2);
  puppet.Kill();
  EXPECT_FALSE(puppet.FirstBody()->IsKinematic());
  // The floor and the 11 parts, which enter the world within Kill itself, before any frame runs.
  EXPECT_EQ(world.Colliders().size(), 12u);
  // The muscles would hold off a push while they last.
  RunFrames(20);
  puppet.FirstBody()->AddImpulse({0, 0, 10});
  float widest = 0.f;
  // Starts at 0 and gathers the highest point over the whole fall; startHighest is the height just
  // before these frames, which no part may pass by more than 0.05.
  float highest = 0.f;
  float startHighest = 0.f;
  for (const physics::RigidBody* body : puppet.Bodies()) {
    startHighest = std::max(startHighest, body->GetTransform().Position().y);
  }
  // Stays -1 until a frame in which every body sleeps, which also ends the loop.
  int restFrame = -1;
  for (int frame = 0; frame < kSettleFrames && restFrame < 0; ++frame) {
    scene.RunFrame();
    // Stops the test at the first bad frame, since the limits below mean nothing once a number is
    // NaN.
    ASSERT_TRUE(AllFinite(puppet)) << "frame " << frame;
    widest = std::max(widest, WidestStretch(puppet));
    bool resting = true;
    for (const physics::RigidBody* body : puppet.Bodies()) {
      highest = std::max(highest, body->GetTransform().Position().y);
      resting = resting && body->IsSleeping();
    }
    if (resting) restFrame = frame;
  }
  EXPECT_GE(restFrame, 0) << "still moving after " << kSettleFrames << " frames";
  EXPECT_LT(widest, kStretchSlack);
  EXPECT_LT(highest, startHighest + 0.05f) << "no part flies up";
  for (const physics::RigidBody* body : puppet.Bodies()) {
    const glm::vec3 at = body->GetTransform().Position();
    EXPECT_GT(at.y, 0.f) << body->GetObject().Name() << " sank through the floor";
    EXPECT_LT(at.y, 0.4f) << body->GetObject().Name() << " is not lying down";
  }
  // The bones lie where the bodies do.
  const Transform& hips = Bone(puppet, HumanBone::Hips);
  const Transform& hipsBody = puppet.FirstBody()->GetTransform();
  // The centre of the hips body lies 0.02 above the hips bone, measured in the bone's own space.
  EXPECT_LT(glm::length(hips.TransformPoint({0, 0.02f, 0}) - hipsBody.Position()), 1e-4f);
  // Bodies()[2] is the head's. Its centre lies 0.1 above the head bone along its own Y axis, so
  // taking the turned offset from the centre must give the bone's position.
  EXPECT_LT(
      glm::length(Bone(puppet, HumanBone::Head).Position() - puppet.Bodies()[2]->GetTransform().Position() +
                  puppet.Bodies()[2]->GetTransform().Rotation() * glm::vec3(0, 0.1f, 0)),
      1e-3f);
}

TEST_F(RagdollTest, KilledPuppetStartsWithTheVelocityOfTheAnimatedMotion) {
  RagdollPuppet& puppet = AddCharacter("runner", {0, 0, 0});
  auto& driver = puppet.GetObject().AddComponent<PoseDriver>();
  driver.pose = [](Skeleton& skeleton, float time) {
    // Moves the hips bone alone, 3 units a second along Z, while the character's root stands
    // still. The speed at the kill can therefore come only from the motion of the bones.
    skeleton.GetBoneTransform(HumanBone::Hips)->SetLocalPosition({0, 0.95f, 3.f * time});
  };
  RunFrames(10);
  puppet.Kill();
  for (const physics::RigidBody* body : puppet.Bodies()) {
    EXPECT_NEAR(body->Velocity().z, 3.f, 1e-2f) << body->GetObject().Name();
    EXPECT_NEAR(body->Velocity().y, 0.f, 1e-2f) << body->GetObject().Name();
  }
  const float zAtKill = puppet.FirstBody()->GetTransform().Position().z;
  RunFrames(6);
  // Six frames of 1/60 s at speed 3 make 0.3; the 0.06 leaves room for what the joints and muscles
  // do to the hips meanwhile.
  EXPECT_NEAR(puppet.FirstBody()->GetTransform().Position().z - zAtKill, 3.f * 6.f / 60.f, 0.06f);
}

struct KillTimesCase {
  const char* name;
  float killTime;
  float fadeTime;
  bool holdsThePose;  // pushed at the kill, the limbs keep the animated (rest) pose a third of a second on
};
void PrintTo(const KillTimesCase& c, std::ostream* os) {
  PrintFields(os, "name", c.name, "killTime", c.killTime, "fadeTime", c.fadeTime);
}

// The widest turn of a part against the part it hangs from, in degrees: 0 in the rest pose, where every
// bone has an identity rotation.
float WidestBend(const RagdollPuppet& puppet) {
  float widest = 0.f;
  for (const physics::Joint* joint : puppet.Joints()) {
    // The part's rotation as seen from the part it hangs from, so a ragdoll that topples over
    // stiffly still counts as not bent.
    const glm::quat turn =
        glm::inverse(joint->Connected()->GetTransform().Rotation()) * joint->GetTransform().Rotation();
    // A turn by an angle has w = cos(angle / 2): a w of 0.966 gives 2 * 15 = 30 degrees. The abs
    // is there because a quaternion and its negative are the same turn, and the min because
    // rounding can take w just past 1, where acos gives NaN.
    widest = std::max(widest, glm::degrees(2.f * std::acos(std::min(std::abs(turn.w), 1.f))));
  }
  return widest;
}

class KillTimes : public RagdollTest, public ::testing::WithParamInterface<KillTimesCase> {};

TEST_P(KillTimes, MusclesGiveWayOverTheKillTime) {
  RagdollPuppet& puppet = AddCharacter("hero", {0, 0, 0});
  RunFrames(2);
  puppet.Kill(GetParam().killTime, GetParam().fadeTime);
  puppet.FirstBody()->AddImpulse({0, 0, 10});
  // A third of a second, well within the kill time of 1 in the cases that hold.
  RunFrames(20);
  if (GetParam().holdsThePose) {
    // The limits leave a gap between 10 and 20 degrees, so a puppet that is neither stiff nor limp
    // fails both ways.
    EXPECT_LT(WidestBend(puppet), 10.f);
  } else {
    EXPECT_GT(WidestBend(puppet), 20.f);
  }
  RunFrames(kSettleFrames);
  EXPECT_LT(puppet.FirstBody()->GetTransform().Position().y, 0.4f) << "lies down in the end";
}

// The last two cases differ only in the fade time, which must make no difference to the pose this
// early.
INSTANTIATE_TEST_SUITE_P(Cases, KillTimes,
                         ::testing::Values(KillTimesCase{"LimpAtOnce", 0.f, 0.f, false},
                                           KillTimesCase{"TornadoSecond", 1.f, 1.f, true},
                                           KillTimesCase{"HeldButNotFaded", 1.f, 0.f, true}),
                         ByName{});

TEST_F(RagdollTest, ResurrectedPuppetBlendsBackToTheAnimatedPose) {
  RagdollPuppet& puppet = AddCharacter("hero", {0, 0, 0});
  auto& driver = puppet.GetObject().AddComponent<PoseDriver>();
  // Turns one arm away from the rest pose, so that blending back to the rest pose instead of the
  // animated one would fail.
  const glm::quat wave = glm::angleAxis(glm::radians(-70.f), glm::vec3(1, 0, 0));
  driver.pose = [wave](Skeleton& skeleton, float) {
    skeleton.GetBoneTransform(HumanBone::RightUpperArm)->SetLocalRotation(wave);
  };
  RunFrames(2);
  // A copy of the local poses, taken before the kill because the ragdoll will move the bones.
  const Pose animated = [&] {
    Pose pose;
    for (std::size_t i = 0; i < kHumanBoneCount; ++i) {
      const Transform& bone = Bone(puppet, HumanBone(i));
      pose.bones[i] = {bone.LocalRotation(), bone.LocalPosition()};
    }
    return pose;
  }();
  puppet.Kill();
  RunFrames(90);
  // Makes sure the fall took the hips well away from the animated pose; otherwise the blend below
  // would have nothing to show.
  ASSERT_GT(glm::length(Bone(puppet, HumanBone::Hips).LocalPosition() - animated[HumanBone::Hips].position),
            0.3f);
  puppet.Resurrect();
  // The mode, the bodies and the world change within Resurrect; only the pose takes time, and
  // Resurrecting() is true until it is done.
  EXPECT_EQ(puppet.GetMode(), RagdollPuppet::Mode::Animated);
  EXPECT_TRUE(puppet.Resurrecting());
  EXPECT_TRUE(puppet.FirstBody()->IsKinematic());
  EXPECT_EQ(world.Colliders().size(), 1u);
  // After 3 frames the hips must still be on their way, and after 33 the blend must be over.
  RunFrames(3);
  EXPECT_GT(glm::length(Bone(puppet, HumanBone::Hips).LocalPosition() - animated[HumanBone::Hips].position),
            0.05f)
      << "blends, does not snap";
  RunFrames(30);
  EXPECT_FALSE(puppet.Resurrecting());
  for (std::size_t i = 0; i < kHumanBoneCount; ++i) {
    const Transform& bone = Bone(puppet, HumanBone(i));
    EXPECT_LT(glm::length(bone.LocalPosition() - animated.bones[i].position), 1e-5f)
        << HumanBoneName(HumanBone(i));
    // Two unit quaternions stand for the same rotation when their dot product is 1 or -1, hence
    // the abs.
    EXPECT_GT(std::abs(glm::dot(bone.LocalRotation(), animated.bones[i].rotation)), 1.f - 1e-5f)
        << HumanBoneName(HumanBone(i));
  }
}

TEST_F(RagdollTest, KinematicModeHoldsTheBodiesWhereTheyAreUntilKilledAgain) {
  RagdollPuppet& puppet = AddCharacter("hero", {0, 0, 0});
  RunFrames(2);
  puppet.SetKinematicMode();
  EXPECT_EQ(puppet.GetMode(), RagdollPuppet::Mode::Animated) << "a living puppet is kinematic already";
  puppet.Kill();
  RunFrames(15);
  puppet.SetKinematicMode();
  EXPECT_TRUE(puppet.InKinematicMode());
  const glm::vec3 held = puppet.FirstBody()->GetTransform().Position();
  RunFrames(30);
  // Compared exactly, since a held body must not move at all.
  EXPECT_EQ(puppet.FirstBody()->GetTransform().Position(), held);
  EXPECT_TRUE(puppet.FirstBody()->IsKinematic());
  // Kill works from kinematic mode too: the bodies are let go again and fall on from where they
  // were held.
  puppet.Kill(0.f, 0.f);
  EXPECT_FALSE(puppet.FirstBody()->IsKinematic());
  RunFrames(30);
  EXPECT_LT(puppet.FirstBody()->GetTransform().Position().y, held.y - 0.05f);
}

TEST_F(RagdollTest, TeleportOfALivingPuppetGivesNoVelocityAtTheNextKill) {
  RagdollPuppet& puppet = AddCharacter("enemy", {0, 0, 0});
  RunFrames(3);
  // Read as motion, 12 units in one frame of 1/60 s would be a speed of 720. No frame runs before
  // the kill, so Teleport itself must keep the jump out of the velocity.
  puppet.Teleport({0, 0, 12}, glm::angleAxis(glm::radians(180.f), glm::vec3(0, 1, 0)));
  EXPECT_EQ(puppet.GetTransform().Position(), glm::vec3(0, 0, 12));
  puppet.Kill(0.f, 0.f);
  for (const physics::RigidBody* body : puppet.Bodies()) {
    EXPECT_LT(glm::length(body->Velocity()), 1e-3f) << body->GetObject().Name();
    // The bodies must have come along already, though no frame has run since the teleport.
    EXPECT_GT(body->GetTransform().Position().z, 11.f) << body->GetObject().Name();
  }
}

TEST_F(RagdollTest, TeleportOfAFallingPuppetKeepsItsMotion) {
  // Starts 3 up, so that the puppet is still in the air when it is teleported.
  RagdollPuppet& puppet = AddCharacter("enemy", {0, 3, 0});
  RunFrames(2);
  puppet.Kill(0.f, 0.f);
  RunFrames(10);
  const glm::vec3 velocity = puppet.FirstBody()->Velocity();
  const glm::vec3 before = puppet.FirstBody()->GetTransform().Position();
  // Same height and no turn, so the hips body must move by exactly (5, 0, 0).
  puppet.Teleport({5, 3, 0}, glm::quat(1, 0, 0, 0));
  const glm::vec3 after = puppet.FirstBody()->GetTransform().Position();
  EXPECT_LT(glm::length(after - before - glm::vec3(5, 0, 0)), 1e-4f);
  EXPECT_LT(glm::length(puppet.FirstBody()->Velocity() - velocity), 1e-4f);
  scene.RunFrame();
  // Leaves room for one frame of falling; the jump of 5 taken as motion would show as a speed of
  // 300.
  EXPECT_LT(glm::length(puppet.FirstBody()->Velocity() - velocity), 0.5f) << "no spike from the jump";
  EXPECT_LT(WidestStretch(puppet), kStretchSlack);
}

TEST_F(RagdollTest, TeleportInKinematicModePushesNothingOnTheWay) {
  RagdollPuppet& puppet = AddCharacter("enemy", {0, 0, 0});
  Object& crate = scene.CreateObject("crate");
  // Rests on the floor halfway along the teleport from z = 0 to z = 6, where bodies that swept
  // along the path instead of jumping would hit it.
  crate.GetTransform().SetPosition({0, 0.3f, 3});
  crate.AddComponent<physics::BoxCollider>().SetSize({0.6f, 0.6f, 0.6f});
  auto& crateBody = crate.AddComponent<physics::RigidBody>();
  RunFrames(2);
  puppet.Kill(0.f, 0.f);
  RunFrames(5);
  puppet.SetKinematicMode();
  // Gives the crate time to come to rest before its place is noted.
  RunFrames(60);
  const glm::vec3 crateAt = crate.GetTransform().Position();
  puppet.Teleport({0, 0, 6}, glm::quat(1, 0, 0, 0));
  RunFrames(2);
  EXPECT_LT(glm::length(crateBody.Velocity()), 1e-3f);
  EXPECT_LT(glm::length(crate.GetTransform().Position() - crateAt), 1e-3f);
  EXPECT_GT(puppet.FirstBody()->GetTransform().Position().z, 5.f);
  for (const physics::RigidBody* body : puppet.Bodies()) {
    EXPECT_LT(glm::length(body->Velocity()), 1e-3f) << body->GetObject().Name();
  }
}

TEST_F(RagdollTest, FallingRagdollDestroyedWithItsCharacterLeavesTheWorldClean) {
  RagdollPuppet& doomed = AddCharacter("doomed", {0, 0, 0});
  RagdollPuppet& other = AddCharacter("other", {3, 0, 0});
  RunFrames(2);
  doomed.Kill();
  other.Kill();
  RunFrames(10);
  scene.Destroy(doomed.GetObject());
  RunFrames(30);
  // 1 for the floor and 11 for the other ragdoll; the 11 parts of the destroyed one must be gone.
  EXPECT_EQ(world.Colliders().size(), 12u) << "the floor and the other ragdoll";
  EXPECT_TRUE(AllFinite(other));
  EXPECT_LT(WidestStretch(other), kStretchSlack);
}

// Poses of every bone, as raw bytes.
std::vector<unsigned char> PosesOf(RagdollPuppet& puppet) {
  // Bytes are stricter than comparing floats: 0 and -0 count as different, and a NaN equals itself
  // if its bits do.
  std::vector<unsigned char> bytes;
  for (std::size_t i = 0; i < kHumanBoneCount; ++i) {
    const Transform& bone = *puppet.GetComponent<Skeleton>()->GetBoneTransform(HumanBone(i));
    const glm::vec3 at = bone.Position();
    const glm::quat turn = bone.Rotation();
    const auto* a = reinterpret_cast<const unsigned char*>(&at);
    const auto* t = reinterpret_cast<const unsigned char*>(&turn);
    bytes.insert(bytes.end(), a, a + sizeof at);
    bytes.insert(bytes.end(), t, t + sizeof turn);
  }
  return bytes;
}

std::vector<std::vector<unsigned char>> DropTwoAndRecord() {
  // The fixture can't be created as it is, because TestBody is pure virtual. The empty override
  // makes it usable outside TEST_F, and each call gets a scene and world of its own.
  struct Run : RagdollTest {
    void TestBody() override {}
  } run;
  RagdollPuppet& first = run.AddCharacter("first", {0, 0, 0});
  RagdollPuppet& second = run.AddCharacter("second", {0.5f, 1.5f, 0.3f});
  run.RunFrames(2);
  first.Kill();
  // One puppet keeps its muscles for a while and the other is limp at once, so both ways of
  // falling are recorded.
  second.Kill(0.f, 0.f);
  first.FirstBody()->AddImpulse({2, 0, 5});
  std::vector<std::vector<unsigned char>> frames;
  for (int frame = 0; frame < 150; ++frame) {
    run.scene.RunFrame();
    // Each frame adds two entries, first and then second, so entry 7 is frame 3 of the second
    // puppet.
    frames.push_back(PosesOf(first));
    frames.push_back(PosesOf(second));
  }
  return frames;
}

TEST(RagdollDeterminism, TwoIdenticalRunsGiveTheSamePosesBitForBit) {
  const auto once = DropTwoAndRecord();
  const auto again = DropTwoAndRecord();
  ASSERT_EQ(once.size(), again.size());
  for (std::size_t i = 0; i < once.size(); ++i) {
    // Stops at the first difference, so the message names the frame in which the runs part and not
    // the ones that follow from it.
    ASSERT_EQ(once[i], again[i]) << "frame " << i / 2 << ", puppet " << i % 2;
  }
}

}  // namespace
}  // namespace fl::test
