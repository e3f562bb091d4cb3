/*
 * Loads the gameplay world on a bare level and checks how its cameras are wired: the brain on the
 * main camera films the main shot until the fighting camera gets a higher priority, then blends
 * over to that one. The fixture looks up the main camera, the camera bindings and the player once
 * the scene is loaded. Tests change priorities or targets and then run frames, since the brain
 * does its work as frames pass.
 */
#include "app/world_cameras.hpp"

#include <gtest/gtest.h>

#include "app/game_content.hpp"
#include "app/world_scene.hpp"
#include "engine/cameras/camera_brain.hpp"
#include "engine/cameras/camera_target_group.hpp"
#include "engine/cameras/virtual_camera.hpp"
#include "engine/core/math.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/scene.hpp"
#include "game/core/game_level.hpp"
#include "game/core/messages/fatality_messages.hpp"
#include "game/fatality/cameras_bindings.hpp"
#include "tests/support/source_dir.hpp"

namespace fl::app {
namespace {

// The gameplay world on its level, with the shipped content its figures are built from.
class WorldCamerasTest : public testing::Test {
 protected:
  WorldCamerasTest() {
    physics::PhysicsWorld::Attach(scene_);
    // Bound before Load, because WorldScene builds its figures while the scene loads.
    scene_.Systems().Bind<assets::ContentDatabase>(*content_);
    const FunctionSceneDescription gameplay("Gameplay", [](Scene& scene) {
      scene.CreateObject("Level").AddComponent<GameLevel>();
      WorldScene().Build(scene);
    });
    scene_.Load(gameplay);
    camera_ = Camera::Main(scene_);
    bindings_ = &scene_.Services().Resolve<CamerasBindings>();
    player_ = scene_.FindWithTag("Player");
  }
  // Takes the objects down while the scene's systems and the content are still alive.
  ~WorldCamerasTest() override { scene_.DestroyAllObjects(); }

  void RunFrames(int count) {
    for (int i = 0; i < count; ++i) scene_.RunFrame();
  }
  // A point behind the camera can still project into the 0 to 1 range, so depth is checked too:
  // (0.5, 0.5, -2) is out of view.
  bool InView(const glm::vec3& world) const {
    const glm::vec3 point = camera_->WorldToViewportPoint(world);
    return point.z > 0.f && point.x > 0.f && point.x < 1.f && point.y > 0.f && point.y < 1.f;
  }

  // Declared before scene_ and so destroyed after it, which keeps the content alive for what was
  // built from it.
  std::unique_ptr<assets::ContentDatabase> content_ = LoadGameContent(test::SourceDir() / "content");
  Scene scene_;
  Camera* camera_ = nullptr;
  CamerasBindings* bindings_ = nullptr;
  Object* player_ = nullptr;
};

TEST_F(WorldCamerasTest, TheBrainFilmsTheMainShotWhichKeepsTheFixedSideView) {
  ASSERT_NE(camera_, nullptr);
  ASSERT_NE(player_, nullptr);
  // Read before the first frame, so the checks below show that the running brain leaves the camera
  // where the world put it.
  const glm::vec3 position = camera_->GetTransform().Position();
  const glm::quat rotation = camera_->GetTransform().Rotation();
  RunFrames(3);
  const auto* brain = camera_->GetComponent<CameraBrain>();
  ASSERT_NE(brain, nullptr);
  EXPECT_EQ(bindings_->MainCamera(), camera_);
  EXPECT_EQ(brain->LiveCamera(), bindings_->MainVirtualCam());
  EXPECT_EQ(camera_->GetTransform().Position(), position);
  EXPECT_NEAR(math::Angle(camera_->GetTransform().Rotation(), rotation), 0.f, 1e-3f);
  EXPECT_FLOAT_EQ(camera_->fieldOfView, 50.f);
  const glm::vec3 expected = player_->GetTransform().Position() + glm::vec3(7.5f, 3.1f, 0.7f);
  EXPECT_NEAR(glm::length(position - expected), 0.f, 1e-4f);
}

TEST_F(WorldCamerasTest, TheFightingShotWaitsAtPriorityZeroAndFramesTheFightersFromTheSide) {
  VirtualCamera* fighting = bindings_->FightingVirtualCamera();
  ASSERT_NE(fighting, nullptr);
  EXPECT_EQ(fighting->priority, 0);
  CameraTargetGroup* group = bindings_->TargetGroup();
  ASSERT_NE(group, nullptr);
  EXPECT_TRUE(group->Contains(player_->GetTransform()));
  Object& enemy = scene_.CreateObject("Enemy");
  enemy.GetTransform().SetPosition(player_->GetTransform().Position() + glm::vec3(0.f, 0.f, 6.f));
  GameLevel::Of(scene_)->MessagesBus().Publish(
      GameMessages::AddFightCamTargetRequest{&enemy.GetTransform(), 0.5f});
  // Lets the request for the new target take effect before the shot changes.
  RunFrames(1);

  // High enough to outrank the main shot. Two frames later the brain already names the fighting
  // camera as live while the picture is still on its way there.
  fighting->priority = 20;
  RunFrames(2);
  const auto* brain = camera_->GetComponent<CameraBrain>();
  EXPECT_EQ(brain->LiveCamera(), fighting);
  EXPECT_TRUE(brain->Blending());
  RunFrames(120);
  EXPECT_FALSE(brain->Blending());
  // Side-on: the camera stands off the road on the +X side and both fighters are in the picture.
  EXPECT_GT(camera_->GetTransform().Position().x, player_->GetTransform().Position().x + 5.f);
  EXPECT_TRUE(InView(player_->GetTransform().Position()));
  EXPECT_TRUE(InView(enemy.GetTransform().Position()));
  // The head is checked as well, because a figure's position can be in view while its top is cut
  // off.
  EXPECT_TRUE(InView(player_->GetTransform().Find("Head")->Position()));
}

}  // namespace
}  // namespace fl::app
