#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

#include "app/game_content.hpp"
#include "app/paths.hpp"
#include "engine/anim/ik.hpp"
#include "engine/anim/skeleton.hpp"
#include "engine/core/math.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene/scene.hpp"

namespace {

// The figure carries a hit collider, which needs the scene's physics world.
fl::Scene& WithPhysics(fl::Scene& scene) {
  fl::physics::PhysicsWorld::Attach(scene);
  return scene;
}

// The shipped player figure on its rig, in a scene of its own.
struct Figure {
  Figure()
      : content(fl::app::LoadGameContent(fl::app::ResolveContentDir(std::nullopt))),
        root(WithPhysics(scene).Instantiate(content->Get<fl::assets::TemplateAsset>("Player"))),
        skeleton(*root.GetComponent<fl::Skeleton>()) {}

  std::unique_ptr<fl::assets::ContentDatabase> content;
  fl::Scene scene;
  fl::Object& root;
  fl::Skeleton& skeleton;
};

// What the animator does for each character every frame: a whole pose written to the bones. Two poses take
// turns, so every bone's rotation is written each time.
void BM_ApplyPose(benchmark::State& state) {
  Figure figure;
  fl::Pose poses[2] = {figure.skeleton.RestPose(), figure.skeleton.RestPose()};
  for (std::size_t i = 0; i < fl::kHumanBoneCount; ++i) {
    poses[1].bones[i].rotation = fl::math::FromEuler({10.f, 5.f, -3.f});
  }
  poses[1][fl::HumanBone::Hips].position.y -= 0.05f;
  int turn = 0;
  for (auto _ : state) {
    figure.skeleton.ApplyPose(poses[turn]);
    turn ^= 1;
  }
}
BENCHMARK(BM_ApplyPose)->Unit(benchmark::kMicrosecond);

// One limb's IK solve, from the clip's pose each time, as the IK pass does per goal.
void BM_SolveTwoBoneIkArm(benchmark::State& state) {
  Figure figure;
  fl::Transform& upper = *figure.skeleton.GetBoneTransform(fl::HumanBone::RightUpperArm);
  fl::Transform& lower = *figure.skeleton.GetBoneTransform(fl::HumanBone::RightLowerArm);
  const fl::Transform& hand = *figure.skeleton.GetBoneTransform(fl::HumanBone::RightHand);
  const fl::Pose rest = figure.skeleton.RestPose();
  for (auto _ : state) {
    figure.skeleton.ApplyPose(rest);
    fl::SolveTwoBoneIk(upper, lower, hand, {0.2f, 1.3f, 0.45f}, 1.f);
  }
}
BENCHMARK(BM_SolveTwoBoneIkArm)->Unit(benchmark::kMicrosecond);

}  // namespace
