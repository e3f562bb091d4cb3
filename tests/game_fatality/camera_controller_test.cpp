/*
 * Checks a camera that follows the player, stops and resumes on a key, and circles while a key is
 * held. The fixture queues key events and runs frames; the controller then turns its offset, moves
 * towards player plus offset and looks at the player. With the default offset the camera sits 8
 * behind and 3 above. Smoothing is a rate per second, so a test that expects exact positions first
 * raises it until one frame covers the whole gap.
 */
#include "game/fatality/camera_controller.hpp"

#include <gtest/gtest.h>

#include "engine/core/math.hpp"
#include "engine/input/input_system.hpp"
#include "engine/scene/scene.hpp"
#include "tests/support/param_cases.hpp"

namespace fl {
namespace {

constexpr float kDistance = 8.f;
constexpr float kHeight = 3.f;

class CameraControllerTest : public testing::Test {
 protected:
  CameraControllerTest() {
    // The tag has to be set before the controller is added, because the controller has already
    // found its target when AddComponent returns.
    player_.SetTag(CameraController::kTargetTag);
    Object& cameraObject = scene_.CreateObject("Camera");
    controller_ = &cameraObject.AddComponent<CameraController>();
  }

  // Smoothing of a whole frame's worth: each frame lands where the camera should be.
  void ArriveEachFrame() { controller_->smoothing = 60.f; }
  void Press(Key key) { input_.Queue({InputEvent::Kind::KeyDown, 0.f, 0.f, key}); }
  void Release(Key key) { input_.Queue({InputEvent::Kind::KeyUp, 0.f, 0.f, key}); }
  // Both events are read in the same frame, and the press must still count although the key is up
  // again by the end of it.
  void Tap(Key key) {
    Press(key);
    Release(key);
  }
  void RunFrames(int count) {
    for (int i = 0; i < count; ++i) scene_.RunFrame();
  }
  glm::vec3 CameraPosition() const { return controller_->GetTransform().Position(); }

  Scene scene_;
  // The input system and the player are built from scene_, so scene_ has to be declared above
  // them.
  InputSystem input_{scene_};
  Object& player_ = scene_.CreateObject("Player");
  CameraController* controller_ = nullptr;
};

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

TEST_F(CameraControllerTest, APlayerAtTheOriginKeepsTheCameraAboveAndBehindIt) {
  EXPECT_EQ(controller_->cameraTarget, &player_);
  ExpectNear(controller_->lastPosition, {0.f, kHeight, -kDistance});
  RunFrames(3);
  ExpectNear(CameraPosition(), {0.f, kHeight, -kDistance});
  // The view direction is the offset reversed and normalised, which points from the camera to the
  // player.
  ExpectNear(controller_->GetTransform().Forward(), glm::normalize(glm::vec3(0.f, -kHeight, kDistance)));
}

TEST_F(CameraControllerTest, FollowsThePlayerSmoothly) {
  controller_->smoothing = 6.f;
  // The camera now belongs at z = 10 - 8 = 2 but is at -8, a gap of 10. A tenth of that takes it
  // to -7.
  player_.GetTransform().SetPosition({0.f, 0.f, 10.f});
  RunFrames(1);
  // A tenth of the way (6 per second over one 60th of a second).
  ExpectNear(CameraPosition(), {0.f, kHeight, -kDistance + 1.f});
}

TEST_F(CameraControllerTest, FStopsFollowingAndFAgainResumes) {
  ArriveEachFrame();
  RunFrames(1);
  Tap(Key::F);
  RunFrames(1);
  EXPECT_FALSE(controller_->following);
  // The player moves while following is off. The camera keeps its position but goes on turning:
  // the player is now 18 ahead and 3 below.
  player_.GetTransform().SetPosition({0.f, 0.f, 10.f});
  RunFrames(5);
  ExpectNear(CameraPosition(), {0.f, kHeight, -kDistance});
  ExpectNear(controller_->GetTransform().Forward(),
             glm::normalize(glm::vec3(0.f, -kHeight, 10.f + kDistance)));
  Tap(Key::F);
  RunFrames(1);
  EXPECT_TRUE(controller_->following);
  ExpectNear(CameraPosition(), {0.f, kHeight, 10.f - kDistance});
}

struct RotateCase {
  const char* name;
  Key held;
  float rotate;
  glm::vec3 offsetAfterASecond;
};
void PrintTo(const RotateCase& c, std::ostream* os) {
  test::PrintFields(os, "name", c.name, "rotate", c.rotate, "offsetAfterASecond", c.offsetAfterASecond);
}

class CameraControllerRotation : public CameraControllerTest,
                                 public testing::WithParamInterface<RotateCase> {};

TEST_P(CameraControllerRotation, QAndETurnTheOffsetAboutTheUpAxis) {
  ArriveEachFrame();
  // Degrees per second, so 60 frames of one 60th of a second make a quarter turn.
  controller_->rotateSpeed = 90.f;
  // Unknown stands for no key at all, so nothing is queued in that case.
  if (GetParam().held != Key::Unknown) Press(GetParam().held);
  RunFrames(60);
  EXPECT_FLOAT_EQ(controller_->rotate, GetParam().rotate);
  ExpectNear(controller_->offset, GetParam().offsetAfterASecond);
  // The player stands at the origin and the camera arrives each frame, so its position equals the
  // offset. A quarter turn with E takes (0, 3, -8) to (-8, 3, 0), leaving the height alone.
  ExpectNear(CameraPosition(), GetParam().offsetAfterASecond);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CameraControllerRotation,
    testing::Values(RotateCase{"Q turns left", Key::Q, -1.f, {kDistance, kHeight, 0.f}},
                    RotateCase{"E turns right", Key::E, 1.f, {-kDistance, kHeight, 0.f}},
                    RotateCase{"no key holds still", Key::Unknown, 0.f, {0.f, kHeight, -kDistance}}),
    test::ByName{});

TEST_F(CameraControllerTest, ReleasingTheKeyStopsTheTurn) {
  ArriveEachFrame();
  Press(Key::E);
  RunFrames(10);
  Release(Key::E);
  // The release is noticed in this frame, so the offset is recorded after it and then has to hold
  // for ten more.
  RunFrames(1);
  EXPECT_FLOAT_EQ(controller_->rotate, 0.f);
  const glm::vec3 offset = controller_->offset;
  RunFrames(10);
  ExpectNear(controller_->offset, offset);
}

}  // namespace
}  // namespace fl
