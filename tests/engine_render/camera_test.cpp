/*
 * Checks the camera's conversions between world, viewport and screen, its picking rays, and how a
 * scene's main camera is found and copied. The fixture places one unrotated camera at a known spot
 * with a 540 by 960 screen, so expected values can be worked out by hand. Viewport points run from
 * 0 to 1, screen points are in pixels from the bottom left, and in both z is the distance ahead of
 * the camera.
 */
#include <gtest/gtest.h>

#include "engine/core/math.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/scene.hpp"

namespace fl {
namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << "component " << i;
}

struct CameraFixture : testing::Test {
  Scene scene;
  // Built by a lambda that runs while the fixture is constructed. It uses scene, so it must stay
  // declared after it, as members are initialised in order of declaration.
  Camera& camera = [this]() -> Camera& {
    Object& object = scene.CreateObject("camera");
    object.GetTransform().SetLocalPosition({1.f, 2.f, -10.f});
    Camera& made = object.AddComponent<Camera>();
    made.SetScreenSize(540, 960);
    made.fieldOfView = 60.f;
    return made;
  }();
};

TEST_F(CameraFixture, PointAheadLandsInTheViewportCentreAtItsDistance) {
  // The eye is at z -10 and the point at z 0, hence a distance of 10. Half of 540 by 960 gives the
  // 270 and 480 below.
  ExpectNear(camera.WorldToViewportPoint({1.f, 2.f, 0.f}), {0.5f, 0.5f, 10.f});
  ExpectNear(camera.WorldToScreenPoint({1.f, 2.f, 0.f}), {270.f, 480.f, 10.f});
  // Up and right in the world are up and right on screen.
  const glm::vec3 upRight = camera.WorldToViewportPoint({2.f, 3.f, 0.f});
  EXPECT_GT(upRight.x, 0.5f);
  EXPECT_GT(upRight.y, 0.5f);
}

TEST_F(CameraFixture, ConversionsRoundTripAcrossTheView) {
  // No z is 0 here: at no distance from a perspective eye all points fall together and x and y
  // could not be recovered.
  const glm::vec3 viewportPoints[] = {
      {0.f, 0.f, 1.f}, {1.f, 1.f, 5.f}, {0.25f, 0.8f, 12.f}, {0.5f, 0.1f, 100.f}};
  camera.GetTransform().SetLocalRotation(math::FromEuler({15.f, -90.f, 0.f}));
  for (const glm::vec3& point : viewportPoints) {
    const glm::vec3 world = camera.ViewportToWorldPoint(point);
    ExpectNear(camera.WorldToViewportPoint(world), point);
    const glm::vec3 screen = camera.ViewportToScreenPoint(point);
    ExpectNear(camera.ScreenToViewportPoint(screen), point);
    // Looser than the default tolerance, as rounding errors grow with distance and one point lies
    // 100 units out.
    ExpectNear(camera.ScreenToWorldPoint(screen), world, 1e-2f);
  }
}

TEST_F(CameraFixture, ViewportRectMapsScreenPointsIntoTheCamerasPart) {
  camera.viewport = {0.f, 0.5f, 1.f, 0.5f};  // the top half
  // The camera's part starts at pixel row 480, so y is (480 - 480) / 480 = 0, while x is 270 / 540
  // = 0.5.
  ExpectNear(camera.ScreenToViewportPoint({270.f, 480.f, 3.f}), {0.5f, 0.f, 3.f});
  ExpectNear(camera.ScreenToViewportPoint({540.f, 960.f, 0.f}), {1.f, 1.f, 0.f});
  const PixelRect pixels = camera.PixelViewport();
  EXPECT_EQ(pixels.y, 480);
  EXPECT_EQ(pixels.height, 480);
  // The aspect follows the part drawn, 540 by 480, and not the whole screen.
  EXPECT_NEAR(camera.Aspect(), 540.f / 480.f, 1e-5f);
}

TEST_F(CameraFixture, ScreenPointRaysStartAtTheNearPlaneAndPassThroughThePoint) {
  camera.GetTransform().SetLocalRotation(math::FromEuler({0.f, 90.f, 0.f}));  // looking along +X
  const Ray centre = camera.ScreenPointToRay({270.f, 480.f, 0.f});
  ExpectNear(centre.direction, {1.f, 0.f, 0.f});
  ExpectNear(centre.origin, camera.GetTransform().Position() + glm::vec3(camera.nearClip, 0.f, 0.f));
  const glm::vec3 target = camera.ScreenToWorldPoint({100.f, 700.f, 8.f});
  const Ray ray = camera.ScreenPointToRay({100.f, 700.f, 0.f});
  // Projecting onto the ray gives a distance along it only because the direction has length 1,
  // which the last check confirms.
  const float along = glm::dot(target - ray.origin, ray.direction);
  ExpectNear(ray.GetPoint(along), target, 1e-3f);
  EXPECT_NEAR(glm::length(ray.direction), 1.f, 1e-5f);
}

TEST_F(CameraFixture, OrthographicRaysAreParallel) {
  camera.orthographic = true;
  camera.orthographicSize = 4.f;
  const Ray a = camera.ScreenPointToRay({0.f, 0.f, 0.f});
  const Ray b = camera.ScreenPointToRay({540.f, 960.f, 0.f});
  ExpectNear(a.direction, b.direction);
  // From the bottom edge to the top is twice orthographicSize: 2 * 4 = 8.
  EXPECT_NEAR(b.origin.y - a.origin.y, 8.f, 1e-3f);
}

TEST(CameraLookup, MainIsTheEnabledTaggedCameraAndCopyTakesSettings) {
  Scene scene;
  Camera& other = scene.CreateObject("ui").AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(scene), nullptr);
  Object& mainObject = scene.CreateObject("main");
  mainObject.SetTag(Camera::kMainCameraTag);
  Camera& main = mainObject.AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(scene), &main);
  main.SetEnabled(false);
  EXPECT_EQ(Camera::Main(scene), nullptr);

  other.fieldOfView = 35.f;
  // Bit n of the mask stands for layer n, so this camera renders layer 14 and not layer 0.
  other.cullingMask = 1u << 14;
  other.viewport = {0.f, 0.1f, 1.f, 0.9f};
  other.clearMode = CameraClear::SolidColor;
  main.CopyFrom(other);
  EXPECT_EQ(main.fieldOfView, 35.f);
  EXPECT_TRUE(main.RendersLayer(14));
  EXPECT_FALSE(main.RendersLayer(0));
  EXPECT_EQ(main.viewport, other.viewport);
  EXPECT_EQ(main.clearMode, CameraClear::SolidColor);
}

}  // namespace
}  // namespace fl
