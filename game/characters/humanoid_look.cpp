/*
 * Dresses a skeleton with primitive meshes when the component wakes. A fixed table of body parts,
 * built once and shared by the figures, is widened by the figure's girth and coloured from its
 * paints; the extra parts from content then go through the same helper, which makes one child
 * object per part. Joints are moved apart before the first part is hung. The field sets describe
 * how a look and its extras are read from content and which values are refused.
 */
#include "game/characters/humanoid_look.hpp"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/anim/skeleton.hpp"
#include "engine/core/log.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/primitives.hpp"
#include "engine/scene/scene.hpp"

namespace fl {

namespace {

using assets::FieldSet;

// The standard figure's body, per bone. The girth widens a part across (x and z), except the head itself.
enum class Paint { Skin, Shirt, Sleeves, Forearms, Hands, Trousers, Shoes, Hair };

// One row of the body table. The size is built into the mesh while the scale goes on the part's
// transform, which is how a round shape becomes flat: the hair is a sphere 0.42 across whose y
// scale of 0.8 leaves it 0.336 high.
struct BodyPart {
  const char* name;
  HumanBone bone;
  LookShape shape;
  glm::vec3 size;
  Paint paint;
  glm::vec3 position;
  glm::vec3 scale{1.f};
  // The head alone turns this off; hair and nose keep the default and grow with the girth.
  bool widens = true;
};

// The six limb bones of one side, so the limb parts are written once and both sides stay alike.
struct Side {
  HumanBone upperArm, lowerArm, hand, upperLeg, lowerLeg, foot;
};

constexpr Side kLeft{HumanBone::LeftUpperArm, HumanBone::LeftLowerArm, HumanBone::LeftHand,
                     HumanBone::LeftUpperLeg, HumanBone::LeftLowerLeg, HumanBone::LeftFoot};
constexpr Side kRight{HumanBone::RightUpperArm, HumanBone::RightLowerArm, HumanBone::RightHand,
                      HumanBone::RightUpperLeg, HumanBone::RightLowerLeg, HumanBone::RightFoot};

// Builds the middle parts from a list, then adds six limb parts per side. Limb positions have a
// negative y because the mesh hangs down from its joint. The upper arm is 0.42 long with its
// middle 0.18 below the joint, so a centred mesh reaches 0.03 above the joint and covers it when
// the arm turns.
std::vector<BodyPart> MakeBody() {
  std::vector<BodyPart> parts = {
      {"Pelvis", HumanBone::Hips, LookShape::Box, {0.42f, 0.2f, 0.26f}, Paint::Trousers, {0.f, 0.f, 0.f}},
      // Belly and torso overlap a little, so bending the chest opens no gap.
      {"Belly", HumanBone::Spine, LookShape::Box, {0.49f, 0.33f, 0.28f}, Paint::Shirt, {0.f, 0.185f, 0.f}},
      {"Torso", HumanBone::Chest, LookShape::Box, {0.5f, 0.36f, 0.3f}, Paint::Shirt, {0.f, 0.16f, 0.f}},
      {"Neck", HumanBone::Neck, LookShape::Cylinder, {0.16f, 0.14f, 0.16f}, Paint::Skin, {0.f, 0.07f, 0.f}},
      {"Head",
       HumanBone::Head,
       LookShape::Sphere,
       {0.4f, 0.4f, 0.4f},
       Paint::Skin,
       {0.f, 0.12f, 0.f},
       glm::vec3(1.f),
       false},
      {"Hair",
       HumanBone::Head,
       LookShape::Sphere,
       {0.42f, 0.42f, 0.42f},
       Paint::Hair,
       {0.f, 0.18f, -0.03f},
       {1.f, 0.8f, 1.f}},
      {"Nose", HumanBone::Head, LookShape::Box, {0.06f, 0.06f, 0.08f}, Paint::Skin, {0.f, 0.1f, 0.2f}},
  };
  for (const Side& side : {kLeft, kRight}) {
    parts.push_back({"Upper Arm",
                     side.upperArm,
                     LookShape::Capsule,
                     {0.16f, 0.42f, 0.16f},
                     Paint::Sleeves,
                     {0.f, -0.18f, 0.f}});
    parts.push_back({"Forearm",
                     side.lowerArm,
                     LookShape::Capsule,
                     {0.14f, 0.38f, 0.14f},
                     Paint::Forearms,
                     {0.f, -0.15f, 0.f}});
    parts.push_back(
        {"Hand", side.hand, LookShape::Sphere, {0.15f, 0.15f, 0.15f}, Paint::Hands, {0.f, 0.f, 0.f}});
    parts.push_back({"Thigh",
                     side.upperLeg,
                     LookShape::Capsule,
                     {0.2f, 0.48f, 0.2f},
                     Paint::Trousers,
                     {0.f, -0.22f, 0.f}});
    parts.push_back({"Shin",
                     side.lowerLeg,
                     LookShape::Capsule,
                     {0.18f, 0.44f, 0.18f},
                     Paint::Trousers,
                     {0.f, -0.18f, 0.f}});
    parts.push_back(
        {"Foot", side.foot, LookShape::Box, {0.14f, 0.1f, 0.28f}, Paint::Shoes, {0.f, 0.f, 0.06f}});
  }
  return parts;
}

// The table is built on the first call and then stays unchanged; girth is applied to a copy of
// each size, so figures of different builds can share it.
const std::vector<BodyPart>& Body() {
  static const std::vector<BodyPart> body = MakeBody();
  return body;
}

// Round shapes take their radius from x and ignore z. A widened sphere therefore grows in height
// too: at girth 1.2 a hand goes from 0.15 to 0.18 in every direction.
std::shared_ptr<Mesh> MakeMesh(LookShape shape, const glm::vec3& size) {
  const float radius = size.x * 0.5f;
  switch (shape) {
    case LookShape::Box:
      return primitives::Box(size);
    case LookShape::Sphere:
      return primitives::Sphere(radius, 16, 12);
    case LookShape::Capsule:
      // A capsule cannot be shorter than its two round ends, so the height is at least the
      // diameter: a size of 0.3 by 0.2 gives a height of 0.3.
      return primitives::Capsule(radius, std::max(size.y, size.x), 10, 4);
    case LookShape::Cylinder:
      return primitives::Cylinder(radius, size.y, 12);
    case LookShape::Cone:
      return primitives::Cone(radius, size.y, 12);
  }
  // Reached only by a value outside the enum, since each named shape returns above.
  return primitives::Box(size);
}

// Creates the part as a child of the bone and sets its pose in local values, so the part follows
// the bone without further work.
void Hang(Scene& scene, Transform& bone, const std::string& name, LookShape shape, const glm::vec3& size,
          std::shared_ptr<Material> material, const glm::vec3& position, const glm::vec3& rotation,
          const glm::vec3& scale) {
  Object& part = scene.CreateObject(name, &bone);
  Transform& transform = part.GetTransform();
  transform.SetLocalPosition(position);
  transform.SetLocalEulerAngles(rotation);
  transform.SetLocalScale(scale);
  part.AddComponent<MeshRenderer>(MakeMesh(shape, size), std::move(material));
}

// Lists the bones by casting each index, which needs the enum to run from 0 without gaps. The
// pairs hold views, so the text of the names must outlive the list.
std::vector<std::pair<std::string_view, HumanBone>> BoneChoices() {
  std::vector<std::pair<std::string_view, HumanBone>> choices;
  for (std::size_t i = 0; i < kHumanBoneCount; ++i) {
    const auto bone = static_cast<HumanBone>(i);
    choices.emplace_back(HumanBoneName(bone), bone);
  }
  return choices;
}

// A NaN side fails as well, because its comparison with 0 is false.
bool Positive(const glm::vec3& size) {
  return size.x > 0.f && size.y > 0.f && size.z > 0.f;
}

// Fields left out keep the defaults of LookPart. The size check covers all three sides whatever
// the shape, so a sphere needs a z above 0 although its mesh ignores it.
const FieldSet<LookPart>& LookPartFields() {
  static const FieldSet<LookPart> fields =
      FieldSet<LookPart>()
          .Required("name", &LookPart::name)
          .Enum("bone", &LookPart::bone, BoneChoices(), true)
          .Enum("shape", &LookPart::shape,
                {{"Box", LookShape::Box},
                 {"Sphere", LookShape::Sphere},
                 {"Capsule", LookShape::Capsule},
                 {"Cylinder", LookShape::Cylinder},
                 {"Cone", LookShape::Cone}},
                true)
          .Required("size", &LookPart::size)
          .Check(
              "size", [](const LookPart& part) { return Positive(part.size); }, "every side must be above 0")
          .Required("color", &LookPart::color)
          .Optional("unlit", &LookPart::unlit)
          .Optional("position", &LookPart::position)
          .Optional("rotation", &LookPart::rotation)
          .Optional("scale", &LookPart::scale);
  return fields;
}

}  // namespace

// The optional colours stay unset here and are resolved in Awake, so a sleeve without a colour
// follows whatever shirt colour was read. A girth of 0 is refused: it would flatten the widened
// parts and pull the shoulder and leg joints to x 0.
const FieldSet<HumanoidLook>& HumanoidLookFields() {
  static const FieldSet<HumanoidLook> fields =
      FieldSet<HumanoidLook>()
          .Required("skin", &HumanoidLook::skin)
          .Required("shirt", &HumanoidLook::shirt)
          .Required("trousers", &HumanoidLook::trousers)
          .Required("shoes", &HumanoidLook::shoes)
          .Required("hair", &HumanoidLook::hair)
          .Optional("sleeves", &HumanoidLook::sleeves)
          .Optional("forearms", &HumanoidLook::forearms)
          .Optional("hands", &HumanoidLook::hands)
          .Optional("girth", &HumanoidLook::girth)
          .Check(
              "girth", [](const HumanoidLook& look) { return look.girth > 0.f; }, "must be above 0")
          .List("extras", &HumanoidLook::extras, LookPartFields());
  return fields;
}

void HumanoidLook::Awake() {
  Skeleton* skeleton = GetComponent<Skeleton>();
  if (!skeleton) {
    log::Error("HumanoidLook on \"" + GetObject().Name() + "\" finds no Skeleton on its object to dress");
    return;
  }
  // The rest pose is recorded after the joints have moved, so it holds the widened positions. A
  // girth of 1 would change nothing, so both steps are skipped.
  if (girth != 1.f) {
    Widen(*skeleton);
    skeleton->RecordRestPose();
  }
  Scene& scene = GetScene();
  // The order must match the Paint enum, because a part's paint is used as the index:
  // Paint::Forearms is 3 and picks the fourth entry. Parts with the same paint share one material.
  const std::shared_ptr<Material> paints[] = {
      Material::MakeToon(skin, "Skin"),
      Material::MakeToon(shirt, "Shirt"),
      Material::MakeToon(sleeves.value_or(shirt), "Sleeves"),
      Material::MakeToon(forearms.value_or(skin), "Forearms"),
      Material::MakeToon(hands.value_or(skin), "Hands"),
      Material::MakeToon(trousers, "Trousers"),
      Material::MakeToon(shoes, "Shoes"),
      Material::MakeToon(hair, "Hair"),
  };
  for (const BodyPart& part : Body()) {
    Transform* bone = skeleton->GetBoneTransform(part.bone);
    // A skeleton without this bone goes without the part; the rest of the body is still dressed.
    if (!bone) continue;
    // Height is left alone: at girth 1.2 the torso of 0.5 by 0.36 by 0.3 becomes 0.6 by 0.36 by
    // 0.36. The part's offset from its bone is not widened.
    const float across = part.widens ? girth : 1.f;
    Hang(scene, *bone, part.name, part.shape, part.size * glm::vec3(across, 1.f, across),
         paints[static_cast<int>(part.paint)], part.position, glm::vec3(0.f), part.scale);
  }
  // Extras keep the size given in content whatever the girth, and each gets a material of its own.
  for (const LookPart& part : extras) {
    Transform* bone = skeleton->GetBoneTransform(part.bone);
    if (!bone) continue;
    Hang(scene, *bone, part.name, part.shape, part.size,
         part.unlit ? Material::MakeUnlit(part.color, part.name) : Material::MakeToon(part.color, part.name),
         part.position, part.rotation, part.scale);
  }
}

// Multiplies the local x of the shoulder, upper arm and upper leg joints, so left and right move
// apart evenly about their parent. The result is written back into the transforms, so a second
// call would widen again: 1.2 twice gives 1.44.
void HumanoidLook::Widen(const Skeleton& skeleton) const {
  for (const HumanBone bone : {HumanBone::LeftShoulder, HumanBone::LeftUpperArm, HumanBone::RightShoulder,
                               HumanBone::RightUpperArm, HumanBone::LeftUpperLeg, HumanBone::RightUpperLeg}) {
    if (Transform* transform = skeleton.GetBoneTransform(bone)) {
      glm::vec3 position = transform->LocalPosition();
      position.x *= girth;
      transform->SetLocalPosition(position);
    }
  }
}

}  // namespace fl
