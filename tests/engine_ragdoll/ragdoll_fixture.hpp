/*
 * Builds the scene that the ragdoll tests run in: a floor, humanoid characters made bone by bone,
 * and the shipped settings read from the content folder. In a frame, PoseDriver sets the bones in
 * Update and the puppet works from them in LateUpdate, so a test can play a motion without an
 * animator. AddCharacter gives back the puppet, and the static helpers measure its bones, joints
 * and bodies.
 */
#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/skeleton.hpp"
#include "engine/assets/content_registry.hpp"
#include "engine/core/text_file.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/ragdoll/ragdoll_content.hpp"
#include "engine/ragdoll/ragdoll_puppet.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/transform.hpp"
#include "engine/storage/json.hpp"
#include "tests/support/component_fields.hpp"
#include "tests/support/source_dir.hpp"

namespace fl::test {

// Reads ragdoll settings from JSON text as the content database would, giving the problems as
// "file: field: message" lines.
inline std::shared_ptr<RagdollSettings> ReadRagdollSettings(const std::string& text, const std::string& file,
                                                            std::vector<std::string>& problemLines) {
  assets::ContentRegistry registry;
  RegisterRagdollContent(registry);
  // Looks the reader up by its folder in a registry of its own, so the settings go through the
  // registered reader and not a copy made for tests.
  const assets::ContentRegistry::AssetKind* kind = registry.FindKind(kRagdollsFolder);
  auto settings = std::make_shared<RagdollSettings>();
  std::vector<assets::ContentProblem> problems;
  NoAssets none;
  assets::ReadContext context{file, &problems, &none, nullptr};
  const json::Value value = json::Parse(text);
  assets::FieldReader fields(value, "", context);
  kind->read(settings.get(), fields);
  // Comes after the read, which takes up the fields the reader knows; those left over are reported
  // as problems.
  fields.ReportUnknownFields();
  // Adds to the caller's list without clearing it.
  for (const auto& problem : problems) problemLines.push_back(problem.Line());
  return settings;
}

// Reads the file again on each call, so no two characters share settings by default. Throws if the
// file can't be read or has any problem at all, so that no test runs on half-read settings.
inline std::shared_ptr<RagdollSettings> ShippedHumanoidSettings() {
  std::string text;
  if (!ReadTextFile(SourceDir() / "content/ragdolls/Humanoid Ragdoll.json", text)) {
    throw std::runtime_error("cannot read content/ragdolls/Humanoid Ragdoll.json");
  }
  std::vector<std::string> problems;
  auto settings = ReadRagdollSettings(text, "content/ragdolls/Humanoid Ragdoll.json", problems);
  if (!problems.empty())
    throw std::runtime_error("content/ragdolls/Humanoid Ragdoll.json: " + problems.front());
  return settings;
}

// Stands in for the animator: poses the bones in Update, before the puppet runs in LateUpdate.
class PoseDriver : public Component {
 public:
  // May be left empty, and the bones then stay as they are. The time is the sum of the frame times
  // including the current one, so the first call gets one frame's time and not 0.
  std::function<void(Skeleton&, float time)> pose;

 protected:
  void Update() override {
    time_ += GetScene().GetClock().DeltaTime();
    if (pose) pose(*GetComponent<Skeleton>(), time_);
  }

 private:
  float time_ = 0.f;
};

// A floor whose top is at y = 0 and a humanoid rig (the shipped template's bone layout) standing on it, with
// the shipped ragdoll settings.
class RagdollTest : public ::testing::Test {
 public:
  RagdollTest() {
    Object& floor = scene.CreateObject("floor");
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<physics::BoxCollider>().SetSize({40, 1, 40});
  }

  RagdollPuppet& AddCharacter(const std::string& name, const glm::vec3& at,
                              std::shared_ptr<const RagdollSettings> settings = ShippedHumanoidSettings()) {
    Object& root = scene.CreateObject(name);
    root.GetTransform().SetPosition(at);
    struct BoneAt {
      const char* name;
      const char* parent;
      glm::vec3 position;
    };
    // Positions are relative to the parent. A parent must stand above its children, because the
    // loop below searches only the bones already made. Adding up the rows puts the head at 0.95 +
    // 0.1 + 0.3 + 0.32 + 0.13 = 1.8 and the feet at 0.95 - 0.05 - 0.42 - 0.43 = 0.05, just above
    // the floor.
    static const BoneAt kBones[] = {
        {"hips", nullptr, {0, 0.95f, 0}},
        {"spine", "hips", {0, 0.1f, 0}},
        {"chest", "spine", {0, 0.3f, 0}},
        {"neck", "chest", {0, 0.32f, 0}},
        {"head", "neck", {0, 0.13f, 0}},
        {"leftShoulder", "chest", {-0.15f, 0.29f, 0}},
        {"leftUpperArm", "leftShoulder", {-0.18f, 0, 0}},
        {"leftLowerArm", "leftUpperArm", {0, -0.35f, 0}},
        {"leftHand", "leftLowerArm", {0, -0.37f, 0}},
        {"rightShoulder", "chest", {0.15f, 0.29f, 0}},
        {"rightUpperArm", "rightShoulder", {0.18f, 0, 0}},
        {"rightLowerArm", "rightUpperArm", {0, -0.35f, 0}},
        {"rightHand", "rightLowerArm", {0, -0.37f, 0}},
        {"leftUpperLeg", "hips", {-0.12f, -0.05f, 0}},
        {"leftLowerLeg", "leftUpperLeg", {0, -0.42f, 0}},
        {"leftFoot", "leftLowerLeg", {0, -0.43f, 0}},
        {"rightUpperLeg", "hips", {0.12f, -0.05f, 0}},
        {"rightLowerLeg", "rightUpperLeg", {0, -0.42f, 0}},
        {"rightFoot", "rightLowerLeg", {0, -0.43f, 0}},
    };
    std::vector<std::pair<std::string, Object*>> made;
    for (const BoneAt& bone : kBones) {
      // The hips have no parent and so hang from the character's root, as would a bone whose
      // parent isn't found.
      Transform* parent = &root.GetTransform();
      for (auto& [boneName, object] : made) {
        if (bone.parent && boneName == bone.parent) parent = &object->GetTransform();
      }
      Object& object = scene.CreateObject(bone.name, parent);
      object.GetTransform().SetLocalPosition(bone.position);
      made.emplace_back(bone.name, &object);
    }
    root.AddComponent<Skeleton>();
    auto& puppet = root.AddComponent<RagdollPuppet>();
    puppet.SetSettings(std::move(settings));
    return puppet;
  }

  void RunFrames(int count) {
    for (int i = 0; i < count; ++i) scene.RunFrame();
  }

  // Checks nothing on the way: the puppet's object must have a Skeleton that knows the bone.
  static Transform& Bone(RagdollPuppet& puppet, HumanBone bone) {
    return *puppet.GetComponent<Skeleton>()->GetBoneTransform(bone);
  }

  // The two anchors of a joint are one point as long as it holds, so the gap between them tells
  // how far the parts are pulled apart. Gives 0 for a puppet without joints.
  static float WidestStretch(const RagdollPuppet& puppet) {
    float widest = 0.f;
    for (const physics::Joint* joint : puppet.Joints()) {
      widest = std::max(widest, glm::length(joint->OwnAnchor() - joint->ConnectedAnchor()));
    }
    return widest;
  }

  static bool AllFinite(const RagdollPuppet& puppet) {
    for (const physics::RigidBody* body : puppet.Bodies()) {
      const glm::vec3 at = body->GetTransform().Position();
      const glm::quat turn = body->GetTransform().Rotation();
      // One NaN or infinity among the seven numbers makes the sum NaN or infinite, even where two
      // infinities cancel, so a single check covers them all.
      if (!std::isfinite(at.x + at.y + at.z + turn.x + turn.y + turn.z + turn.w)) return false;
    }
    return true;
  }

  Scene scene;
  physics::PhysicsWorld& world = physics::PhysicsWorld::Attach(scene);
};

}  // namespace fl::test
