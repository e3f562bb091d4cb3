/*
 * Checks that messages on the level's bus add and remove targets of the fight camera. The fixture
 * loads a small scene in which an installer makes the camera bindings available and the handler
 * listens on the bus. Tests publish a request and look at the target group directly, with no frame
 * in between, so requests must be handled during Publish itself.
 */
#include "game/fatality/cam_add_target_request_handler.hpp"

#include <gtest/gtest.h>

#include "engine/cameras/camera_target_group.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/templates.hpp"
#include "game/core/game_level.hpp"
#include "game/fatality/cameras_bindings.hpp"
#include "game/fatality/cameras_installer.hpp"

namespace fl {
namespace {

using GameMessages::AddFightCamTargetRequest;
using GameMessages::RemoveFightCamTargetRequest;

// A gameplay scene as far as the fight camera's targets go: the level, the bindings with their target group
// (bound by the installer) and the handler, which takes the bindings from the services.
class CamAddTargetRequestHandlerTest : public testing::Test {
 protected:
  CamAddTargetRequestHandlerTest() {
    const FunctionSceneDescription description("Gameplay", [](Scene& scene) {
      Object& level = scene.CreateObject("Level");
      level.AddComponent<GameLevel>();
      Object& cameras = scene.CreateObject("Cameras");
      cameras.AddComponent<CamerasInstaller>();
      // The group is assigned while the scene is still being described, so the bindings are
      // complete by the time Load returns.
      cameras.AddComponent<CamerasBindings>().targetGroup =
          &scene.CreateObject("Fight Targets").AddComponent<CameraTargetGroup>();
      scene.CreateObject("Camera Targets").AddComponent<CamAddTargetRequestHandler>();
    });
    scene_.Load(description);
    // The group is fetched through the services instead of being kept from the lambda, so the
    // fixture also depends on the installer having bound the bindings. The scene owns the group
    // and this pointer merely observes it.
    group_ = scene_.Services().Resolve<CamerasBindings>().TargetGroup();
  }
  ~CamAddTargetRequestHandlerTest() override { scene_.DestroyAllObjects(); }

  MessageBus& Bus() { return GameLevel::Of(scene_)->MessagesBus(); }
  Transform& Target(const char* name) { return scene_.CreateObject(name).GetTransform(); }

  Scene scene_;
  CameraTargetGroup* group_ = nullptr;
};

TEST_F(CamAddTargetRequestHandlerTest, AddsARequestedTargetWithWeightOneAndItsRadius) {
  Transform& tornado = Target("Tornado");
  Bus().Publish(AddFightCamTargetRequest{&tornado, 2.5f});
  ASSERT_EQ(group_->Members().size(), 1u);
  // A member refers to the target's object, whereas the request carries its transform, hence the
  // comparison by object.
  EXPECT_EQ(group_->Members()[0].object.Get(), &tornado.GetObject());
  EXPECT_FLOAT_EQ(group_->Members()[0].weight, 1.f);
  EXPECT_FLOAT_EQ(group_->Members()[0].radius, 2.5f);
}

TEST_F(CamAddTargetRequestHandlerTest, RemovesARequestedTargetAndKeepsTheOthers) {
  Transform& enemy = Target("Enemy");
  Transform& tornado = Target("Tornado");
  Bus().Publish(AddFightCamTargetRequest{&enemy, 0.5f});
  Bus().Publish(AddFightCamTargetRequest{&tornado, 2.f});
  // Removal goes by target and not by order: the later entry goes and the earlier one stays.
  Bus().Publish(RemoveFightCamTargetRequest{&tornado});
  EXPECT_FALSE(group_->Contains(tornado));
  EXPECT_TRUE(group_->Contains(enemy));
}

TEST_F(CamAddTargetRequestHandlerTest, RequestsWithoutATargetChangeNothing) {
  Transform& enemy = Target("Enemy");
  Bus().Publish(AddFightCamTargetRequest{&enemy, 0.5f});
  // A null target must neither create an empty entry nor, on removal, take out the enemy, so the
  // count stays at 1.
  Bus().Publish(AddFightCamTargetRequest{nullptr, 1.f});
  Bus().Publish(RemoveFightCamTargetRequest{nullptr});
  EXPECT_EQ(group_->Members().size(), 1u);
}

}  // namespace
}  // namespace fl
