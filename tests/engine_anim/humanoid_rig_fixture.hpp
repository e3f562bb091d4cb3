/*
 * Gives each test a fresh humanoid rig to pose and measure. The constructor copies the template
 * into a temporary folder, loads it, instantiates it into the scene and keeps pointers to the rig
 * and its skeleton.
 */
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "engine/anim/skeleton.hpp"
#include "engine/anim/skeleton_content.hpp"
#include "engine/assets/content_database.hpp"
#include "engine/scene/scene.hpp"
#include "tests/support/content_files.hpp"
#include "tests/support/temp_dir.hpp"

namespace fl::test {

// The shipped Humanoid rig template, built into a scene of its own with its skeleton awake.
class HumanoidRigTest : public ::testing::Test {
 protected:
  HumanoidRigTest() {
    CopySourceContent(dir_.Path(), {}, {"templates/characters/Humanoid.json"});
    content_ = std::make_unique<assets::ContentDatabase>(registry_, dir_.Path());
    rig_ = &scene_.Instantiate(content_->Get<assets::TemplateAsset>("Humanoid"));
    skeleton_ = rig_->GetComponent<Skeleton>();
  }

  // Throws on a missing bone, so a test fails with a message instead of following a null pointer.
  Transform& Bone(HumanBone bone) const {
    Transform* transform = skeleton_->GetBoneTransform(bone);
    if (!transform) throw std::logic_error("the rig lacks a bone");
    return *transform;
  }

  TempDir dir_;
  // Member initialisers run before the constructor body, so the registry is ready when the
  // database is made.
  assets::ContentRegistry registry_ = RegistryOf({RegisterSkeletonContent, RegisterRagdollPuppetStandIn});
  std::unique_ptr<assets::ContentDatabase> content_;
  Scene scene_;
  Object* rig_ = nullptr;
  Skeleton* skeleton_ = nullptr;
};

}  // namespace fl::test
