#pragma once

#include <functional>
#include <string>
#include <utility>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "engine/cameras/camera_brain.hpp"
#include "engine/cameras/camera_target_group.hpp"
#include "engine/cameras/virtual_camera.hpp"
#include "engine/core/math.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/scene.hpp"

namespace fl::test {

// Runs a piece of test code inside a frame's Update, where game code changes cameras.
class DuringUpdate : public Component {
 public:
  std::function<void()> run;

 protected:
  void Update() override {
    if (run) std::exchange(run, nullptr)();
  }
};

// A scene with a real camera driven by a brain (linear blends, so a blend's share is its time share).
class CamerasTest : public testing::Test {
 protected:
  static constexpr float kFrame = 1.f / 60.f;

  CamerasTest() {
    Object& cameraObject = scene_.CreateObject("Main Camera");
    camera_ = &cameraObject.AddComponent<Camera>();
    brain_ = &cameraObject.AddComponent<CameraBrain>();
    brain_->blendEase = EaseType::Linear;
    brain_->defaultBlendTime = 1.f;
    during_ = &scene_.CreateObject("Test Code").AddComponent<DuringUpdate>();
  }

  // A camera standing at `position` looking along +Z.
  VirtualCamera& Shot(std::string name, int priority, const glm::vec3& position, float fieldOfView = 60.f) {
    Object& object = scene_.CreateObject(std::move(name));
    object.GetTransform().SetPosition(position);
    auto& shot = object.AddComponent<VirtualCamera>();
    shot.priority = priority;
    shot.fieldOfView = fieldOfView;
    return shot;
  }

  Transform& Target(std::string name, const glm::vec3& position) {
    Object& object = scene_.CreateObject(std::move(name));
    object.GetTransform().SetPosition(position);
    return object.GetTransform();
  }

  void RunFrames(int count) {
    for (int i = 0; i < count; ++i) scene_.RunFrame();
  }

  glm::vec3 CameraPosition() const { return camera_->GetTransform().Position(); }

  Scene scene_;
  Camera* camera_ = nullptr;
  CameraBrain* brain_ = nullptr;
  DuringUpdate* during_ = nullptr;
};

inline void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace fl::test
