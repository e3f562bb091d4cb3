/*
 * Builds character templates from the source content and inspects the body parts HumanoidLook
 * hangs on their skeletons: which bone, which mesh, which colour and how far apart. Shipped()
 * copies and opens the content once, and tests instantiate characters from it into scenes of their
 * own. PartOn then finds a part under a bone for the checks, and ColorOf and HalfSize read its
 * material and mesh. The last tests give the look a figure without a skeleton and JSON with bad
 * fields, and check what is reported.
 */
#include <memory>
#include <ostream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/anim/animator_content.hpp"
#include "engine/anim/clip_content.hpp"
#include "engine/anim/controller_content.hpp"
#include "engine/anim/skeleton.hpp"
#include "engine/anim/skeleton_content.hpp"
#include "engine/assets/content_database.hpp"
#include "engine/core/math.hpp"
#include "engine/physics/collider_content.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system_content.hpp"
#include "engine/scene/scene.hpp"
#include "game/characters/characters_content.hpp"
#include "game/characters/humanoid_look.hpp"
#include "tests/support/captured_log.hpp"
#include "tests/support/combat_stand_ins.hpp"
#include "tests/support/content_files.hpp"
#include "tests/support/param_cases.hpp"
#include "tests/support/temp_dir.hpp"

namespace fl {
namespace {

constexpr float kClose = 1e-4f;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, kClose);
  EXPECT_NEAR(actual.y, expected.y, kClose);
  EXPECT_NEAR(actual.z, expected.z, kClose);
}

const assets::ContentRegistry& Registry() {
  // Built on first use and kept for the process. CharacterTemplates asks for it while
  // constructing, so this static is finished earlier and destroyed later than the one in
  // Shipped().
  static const assets::ContentRegistry registry = test::RegistryOf(
      {RegisterParticleSystemContent, RegisterSkeletonContent, RegisterCharactersContent,
       RegisterAnimationContent, RegisterAnimatorContent, RegisterAnimatorComponents,
       physics::RegisterColliderContent, test::RegisterRagdollPuppetStandIn, test::RegisterCombatStandIns});
  return registry;
}

// The shipped character templates (with the animation controller and clips they play), each built on demand
// into a scene of its own.
class CharacterTemplates {
 public:
  CharacterTemplates() {
    test::CopySourceContent(
        dir_.Path(), {"templates/characters", "animators", "clips", "death_behaviours", "enemy_behaviours"},
        // Only the effect the characters name: the others carry combat components these tests do not read.
        {"templates/effects/Critical Hit.json"});
    content_ = std::make_unique<assets::ContentDatabase>(Registry(), dir_.Path());
  }

  // Characters carry their hit collider, so the scene gets a physics world first.
  Object& Build(Scene& scene, const std::string& name) const {
    // Attached once per scene, so a test can build several characters into one, as the colour and
    // girth tests do.
    if (!scene.Systems().Has<physics::PhysicsWorld>()) physics::PhysicsWorld::Attach(scene);
    return scene.Instantiate(content_->Get<assets::TemplateAsset>(name));
  }

 private:
  test::TempDir dir_;
  std::unique_ptr<assets::ContentDatabase> content_;
};

const CharacterTemplates& Shipped() {
  // One copy of the content serves the tests that build characters; Build puts its objects into
  // the caller's scene, so tests share no figures.
  static const CharacterTemplates templates;
  return templates;
}

Color ColorOf(const Transform& part) {
  const auto* renderer = part.GetObject().GetComponent<MeshRenderer>();
  // A part with no renderer or no material gives a default Color, so a missing one shows up as a
  // wrong colour and not as a null access.
  return renderer && renderer->SharedMaterial() ? renderer->SharedMaterial()->GetColor() : Color{};
}

const Transform& PartOn(const Skeleton& skeleton, HumanBone bone, const std::string& part) {
  // Looks at direct children only, so a part found here hangs on this very bone and not on one
  // further down the limb. The first match by name is returned.
  for (const Transform* child : skeleton.GetBoneTransform(bone)->Children()) {
    if (child->GetObject().Name() == part) return *child;
  }
  // Throwing spares callers a null check: GoogleTest reports the exception as a failure of that
  // test.
  throw std::logic_error("no part " + part + " on bone " + std::string(HumanBoneName(bone)));
}

glm::vec3 HalfSize(const Transform& part) {
  // Mesh bounds are in the mesh's own space, so the scale of the character does not enter; the
  // part needs a renderer with a mesh.
  return part.GetObject().GetComponent<MeshRenderer>()->GetMesh()->GetBounds().extents;
}

struct PartCase {
  const char* name;
  HumanBone bone;
};

void PrintTo(const PartCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "bone", std::string(HumanBoneName(c.bone)));
}

class PlayerPartTest : public ::testing::TestWithParam<PartCase> {};

TEST_P(PlayerPartTest, HangsOnItsBoneWithAMesh) {
  Scene scene;
  Object& player = Shipped().Build(scene, "Player");
  const Skeleton* skeleton = player.GetComponent<Skeleton>();
  ASSERT_NE(skeleton, nullptr);
  const Transform& part = PartOn(*skeleton, GetParam().bone, GetParam().name);
  ASSERT_NE(part.GetObject().GetComponent<MeshRenderer>(), nullptr);
  EXPECT_NE(part.GetObject().GetComponent<MeshRenderer>()->GetMesh(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Body, PlayerPartTest,
    ::testing::Values(PartCase{"Pelvis", HumanBone::Hips}, PartCase{"Belly", HumanBone::Spine},
                      PartCase{"Torso", HumanBone::Chest}, PartCase{"Neck", HumanBone::Neck},
                      PartCase{"Head", HumanBone::Head}, PartCase{"Hair", HumanBone::Head},
                      PartCase{"Nose", HumanBone::Head}, PartCase{"Upper Arm", HumanBone::LeftUpperArm},
                      PartCase{"Forearm", HumanBone::RightLowerArm}, PartCase{"Hand", HumanBone::LeftHand},
                      PartCase{"Thigh", HumanBone::RightUpperLeg}, PartCase{"Shin", HumanBone::LeftLowerLeg},
                      PartCase{"Foot", HumanBone::RightFoot}),
    [](const ::testing::TestParamInfo<PartCase>& info) {
      // GoogleTest needs a unique name for each case. Part and bone are joined for that, and the
      // three parts on the head stay distinct by their own names.
      return test::TestNamePart(std::string(info.param.name) + " on " +
                                std::string(HumanBoneName(info.param.bone)));
    });

TEST(HumanoidLook, TurningABoneSwingsItsLimbAboutTheJoint) {
  Scene scene;
  Skeleton& skeleton = *Shipped().Build(scene, "Player").GetComponent<Skeleton>();
  Pose pose = skeleton.RestPose();
  // The left arm lifted straight forward, the right shin folded back.
  pose[HumanBone::LeftUpperArm].rotation = math::FromEuler({-90.f, 0.f, 0.f});
  pose[HumanBone::RightLowerLeg].rotation = math::FromEuler({90.f, 0.f, 0.f});
  skeleton.ApplyPose(pose);
  // Joints are read after the pose is applied and parts are measured from them, so the test does
  // not depend on where the shoulder or knee sits.
  const glm::vec3 shoulder = skeleton.GetBoneTransform(HumanBone::LeftUpperArm)->Position();
  // At rest the arm hangs along -y; turned by -90 degrees about x, an offset of (0, -0.18, 0)
  // becomes (0, 0, 0.18).
  ExpectNear(PartOn(skeleton, HumanBone::LeftUpperArm, "Upper Arm").Position(),
             shoulder + glm::vec3(0, 0, 0.18f));
  // The hand was not posed itself; it follows the upper arm, 0.72 along the same line.
  ExpectNear(PartOn(skeleton, HumanBone::LeftHand, "Hand").Position(), shoulder + glm::vec3(0, 0, 0.72f));
  const glm::vec3 knee = skeleton.GetBoneTransform(HumanBone::RightLowerLeg)->Position();
  ExpectNear(PartOn(skeleton, HumanBone::RightLowerLeg, "Shin").Position(), knee + glm::vec3(0, 0, -0.18f));
}

TEST(HumanoidLook, PaintsThePartsInItsColoursWithSleevesAndHandsFallingBack) {
  Scene scene;
  const Skeleton& player = *Shipped().Build(scene, "Player").GetComponent<Skeleton>();
  // Written out here and not read from the look, so a recoloured template needs these values
  // changed with it.
  const Color shirt = ParseHexColor("#D9453B");
  const Color skin = ParseHexColor("#F1C27D");
  EXPECT_EQ(ColorOf(PartOn(player, HumanBone::Chest, "Torso")), shirt);
  EXPECT_EQ(ColorOf(PartOn(player, HumanBone::RightUpperArm, "Upper Arm")), shirt);
  EXPECT_EQ(ColorOf(PartOn(player, HumanBone::RightLowerArm, "Forearm")), skin);
  EXPECT_EQ(ColorOf(PartOn(player, HumanBone::RightHand, "Hand")), skin);
  EXPECT_EQ(ColorOf(PartOn(player, HumanBone::LeftFoot, "Foot")), ParseHexColor("#2B2B2B"));

  const Skeleton& brute = *Shipped().Build(scene, "Brute Boss").GetComponent<Skeleton>();
  EXPECT_EQ(ColorOf(PartOn(brute, HumanBone::LeftUpperArm, "Upper Arm")), ParseHexColor("#5D6D7E"));
  EXPECT_EQ(ColorOf(PartOn(brute, HumanBone::LeftHand, "Hand")), ParseHexColor("#4D5656"));
}

TEST(HumanoidLook, GirthSetsTheShouldersAndLegsApartAndTheRestPoseKeepsThem) {
  Scene scene;
  Object& brute = Shipped().Build(scene, "Brute Boss");
  Skeleton& skeleton = *brute.GetComponent<Skeleton>();
  const float scale = brute.GetTransform().LocalScale().x;
  const float girth = brute.GetComponent<HumanoidLook>()->girth;
  // With a girth of 1 the widened and plain positions would be equal and the checks below would
  // show nothing.
  ASSERT_GT(girth, 1.f);
  // Girth acts on x alone: at 1.2 the shoulder would stand at -0.396 instead of -0.33 before
  // scaling, the leg at 0.144 instead of 0.12, with the heights unchanged.
  ExpectNear(skeleton.GetBoneTransform(HumanBone::LeftUpperArm)->Position(),
             glm::vec3(-0.33f * girth, 1.64f, 0.f) * scale);
  ExpectNear(skeleton.GetBoneTransform(HumanBone::RightUpperLeg)->Position(),
             glm::vec3(0.12f * girth, 0.9f, 0.f) * scale);
  // Posing from the rest pose leaves the wider stance as it is.
  skeleton.ApplyPose(skeleton.RestPose());
  ExpectNear(skeleton.GetBoneTransform(HumanBone::LeftUpperArm)->Position(),
             glm::vec3(-0.33f * girth, 1.64f, 0.f) * scale);
  // The body widens; the head keeps its size.
  const Skeleton& enemy = *Shipped().Build(scene, "Enemy").GetComponent<Skeleton>();
  // Enemy serves as the measure of girth 1; a template change to its girth would upset this
  // comparison.
  EXPECT_NEAR(HalfSize(PartOn(skeleton, HumanBone::Chest, "Torso")).x,
              HalfSize(PartOn(enemy, HumanBone::Chest, "Torso")).x * girth, kClose);
  EXPECT_NEAR(HalfSize(PartOn(skeleton, HumanBone::Head, "Head")).x,
              HalfSize(PartOn(enemy, HumanBone::Head, "Head")).x, kClose);
}

TEST(HumanoidLook, HangsItsExtraPartsOnTheBonesTheyName) {
  Scene scene;
  const Skeleton& warlord = *Shipped().Build(scene, "Warlord Boss").GetComponent<Skeleton>();
  const Transform& crown = PartOn(warlord, HumanBone::Head, "Crown");
  EXPECT_EQ(ColorOf(crown), ParseHexColor("#D4AC0D"));
  ExpectNear(crown.LocalPosition(), {0.f, 0.32f, 0.f});
  // Both arms carry a part of the same name; the search by bone keeps them apart.
  EXPECT_NO_THROW(PartOn(warlord, HumanBone::LeftUpperArm, "Shoulder Plate"));
  EXPECT_NO_THROW(PartOn(warlord, HumanBone::RightUpperArm, "Shoulder Plate"));
  EXPECT_NO_THROW(PartOn(warlord, HumanBone::Spine, "Belt"));
}

class ShippedCharacterTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedCharacterTest, IsAFullRigDressedOnEveryBone) {
  Scene scene;
  Object& character = Shipped().Build(scene, GetParam());
  EXPECT_EQ(character.Name(), GetParam());
  const Skeleton* skeleton = character.GetComponent<Skeleton>();
  ASSERT_NE(skeleton, nullptr);
  for (std::size_t i = 0; i < kHumanBoneCount; ++i) {
    const auto bone = static_cast<HumanBone>(i);
    const Transform* transform = skeleton->GetBoneTransform(bone);
    ASSERT_NE(transform, nullptr) << HumanBoneName(bone);
    // Shoulders carry nothing of their own; every other bone carries a part.
    if (bone == HumanBone::LeftShoulder || bone == HumanBone::RightShoulder) continue;
    bool dressed = false;
    for (const Transform* child : transform->Children()) {
      dressed = dressed || child->GetObject().GetComponent<MeshRenderer>() != nullptr;
    }
    EXPECT_TRUE(dressed) << HumanBoneName(bone);
  }
}

INSTANTIATE_TEST_SUITE_P(Templates, ShippedCharacterTest,
                         ::testing::Values("Player", "Enemy", "Bonus Enemy", "Brute Boss", "Shadow Boss",
                                           "Warlord Boss"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return test::TestNamePart(info.param);
                         });

TEST(HumanoidLook, WithoutASkeletonItSaysSoAndHangsNothing) {
  test::CapturedLog log;
  Scene scene;
  Object& figure = scene.CreateObject("Scarecrow");
  // A child named like a bone, to show that the look does not take the names of objects for a rig.
  scene.CreateObject("head", &figure.GetTransform());
  figure.AddComponent<HumanoidLook>();
  // ElementsAre with one matcher allows exactly one error line, and it must name the object.
  EXPECT_THAT(log.At(log::Level::Error), ::testing::ElementsAre(::testing::HasSubstr("\"Scarecrow\"")));
  EXPECT_EQ(figure.GetTransform().GetChild(0).ChildCount(), 0u);
}

// The look is a piece of JSON added after a fixed set of fields, and the problem is text the
// report has to contain.
struct BadLookCase {
  const char* name;
  const char* look;
  const char* problem;
};

void PrintTo(const BadLookCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "look", c.look, "problem", c.problem);
}

class BadLookTest : public ::testing::TestWithParam<BadLookCase> {};

TEST_P(BadLookTest, IsReportedAtItsField) {
  test::TempDir dir;
  test::CopySourceContent(dir.Path(), {}, {"templates/characters/Humanoid.json"});
  test::WriteContentFiles(
      dir.Path(),
      {{"templates/characters/Figure.json",
        std::string(R"({"template": "Humanoid", "components": [{"type": "HumanoidLook", "skin": "#F1C27D",
            "shirt": "#D9453B", "trousers": "#2F4A7A", "shoes": "#2B2B2B", "hair": "#4A2E1C", )") +
            GetParam().look + "}]}"}});
  // Other problem lines may appear as well; one that contains the expected text is enough. For
  // girth zero the spliced JSON ends in "girth": 0}]} and a line must name components[0].girth.
  EXPECT_THAT(test::LoadProblemLines(Registry(), dir.Path()),
              ::testing::Contains(::testing::HasSubstr(GetParam().problem)));
}

// An index in the path is the place in the list, so extras[0] is the cap. A size of [1, 0, 1]
// shows that one zero side is enough.
INSTANTIATE_TEST_SUITE_P(
    Fields, BadLookTest,
    ::testing::Values(
        BadLookCase{"girth zero", R"("girth": 0)", "components[0].girth: must be above 0"},
        BadLookCase{
            "extra on an unknown bone",
            R"("extras": [{"name": "Cap", "bone": "tail", "shape": "Box", "size": [1, 1, 1], "color": "#FFFFFF"}])",
            "components[0].extras[0].bone"},
        BadLookCase{
            "extra of no size",
            R"("extras": [{"name": "Cap", "bone": "head", "shape": "Box", "size": [1, 0, 1], "color": "#FFFFFF"}])",
            "components[0].extras[0].size: every side must be above 0"},
        BadLookCase{"extra without a shape",
                    R"("extras": [{"name": "Cap", "bone": "head", "size": [1, 1, 1], "color": "#FFFFFF"}])",
                    "components[0].extras[0].shape"}),
    test::ByName{});

}  // namespace
}  // namespace fl
