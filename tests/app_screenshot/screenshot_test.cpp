/*
 * Tests the gameplay scene from two sides: loaded directly, to check the figure's rig and its
 * place in the camera's view, and through the screenshot command, whose PNG is read back and
 * probed. The picture test loads the same scene a second time and projects the player's torso with
 * that scene's camera to learn which pixel to look at. Tests that draw treat exit code 1 with the
 * word "context" in the error text as a machine without GL and skip.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/forgeline_main.hpp"
#include "app/game_content.hpp"
#include "app/screenshot_command.hpp"
#include "app/world_scene.hpp"
#include "engine/anim/skeleton.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/image.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"
#include "tests/support/source_dir.hpp"
#include "tests/support/temp_dir.hpp"

namespace fl::app {
namespace {

// Sums the channel differences and leaves alpha out: equal colours give 0, black against white
// gives 3.
float Difference(const Color& a, const Color& b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// The gameplay world with the shipped content its figures are built from.
class WorldSceneTest : public ::testing::Test {
 protected:
  WorldSceneTest() {
    // The physics world and the content have to be in place before Load, which builds the figures.
    physics::PhysicsWorld::Attach(scene_);
    scene_.Systems().Bind<assets::ContentDatabase>(*content_);
    scene_.Load(WorldScene());
  }

  // Declared before the scene so that it is destroyed after it; the scene is bound to this object
  // by reference.
  std::unique_ptr<assets::ContentDatabase> content_ = LoadGameContent(test::SourceDir() / "content");
  Scene scene_;
};

TEST_F(WorldSceneTest, ThePlayerIsARiggedFigureWithItsPartsOnTheBonesAndTheCameraSeesIt) {
  Scene& scene = scene_;
  Object* player = scene.FindWithTag("Player");
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->Name(), kPlayerName);
  const Skeleton* skeleton = player->GetComponent<Skeleton>();
  ASSERT_NE(skeleton, nullptr);
  // A part must be a direct child of its bone, not merely somewhere below it. For parts that come
  // in pairs, the one found by name is expected on the left side.
  for (const auto& [part, bone] :
       {std::pair{"Head", HumanBone::Head}, std::pair{"Torso", HumanBone::Chest},
        std::pair{"Upper Arm", HumanBone::LeftUpperArm}, std::pair{"Hand", HumanBone::LeftHand},
        std::pair{"Foot", HumanBone::LeftFoot}}) {
    const Transform* found = player->GetTransform().Find(part);
    ASSERT_NE(found, nullptr) << part;
    EXPECT_EQ(found->Parent(), skeleton->GetBoneTransform(bone)) << part;
  }
  Camera* camera = Camera::Main(scene);
  ASSERT_NE(camera, nullptr);
  // The view's proportions depend on the screen size, so it is set before anything is projected.
  camera->SetScreenSize(540, 960);
  const glm::vec3 head = camera->WorldToViewportPoint(player->GetTransform().Find("Head")->Position());
  const glm::vec3 feet = camera->WorldToViewportPoint(player->GetTransform().Position());
  // A positive depth puts the head in front of the camera; a point behind it could still give
  // plausible x and y values.
  EXPECT_GT(head.z, 0.f);
  // Head and feet must both lie at least a tenth of the view away from its edges.
  for (const glm::vec3& point : {head, feet}) {
    EXPECT_GT(point.x, 0.1f);
    EXPECT_LT(point.x, 0.9f);
    EXPECT_GT(point.y, 0.1f);
    EXPECT_LT(point.y, 0.9f);
  }
  // Side-on: the road (+Z) runs across the screen.
  const glm::vec3 ahead =
      camera->WorldToViewportPoint(player->GetTransform().Position() + glm::vec3(0, 0, 1));
  // One unit ahead has to appear more than 5% of the view's width further right, at almost the
  // same height.
  EXPECT_GT(ahead.x, feet.x + 0.05f);
  EXPECT_NEAR(ahead.y, feet.y, 0.02f);
}

TEST(Screenshot, WritesTheGameplaySceneWithTheFigureStandingOutFromTheSky) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  test::TempDir dir;
  const auto file = dir.Path() / "shot.png";
  // Saves go into the temporary directory too, so the run neither reads nor changes a real save.
  std::ostringstream out, err;
  const int code = RunForgeline({"--data-dir", (dir.Path() / "saves").string(), "screenshot", "--out",
                                 file.string(), "--frames", "2", "--size", "270x480"},
                                out, err);
  // Any other non-zero exit falls through to the assertion below and fails.
  if (code == 1 && err.str().find("context") != std::string::npos)
    GTEST_SKIP() << "no GL context: " << err.str();
  ASSERT_EQ(code, 0) << err.str();
  const Image picture = LoadImageFile(file);
  ASSERT_EQ(picture.Width(), 270);
  ASSERT_EQ(picture.Height(), 480);

  // Where the head should be, from the scene's own camera.
  const auto content = LoadGameContent(test::SourceDir() / "content");
  Scene scene;
  physics::PhysicsWorld::Attach(scene);
  scene.Systems().Bind<assets::ContentDatabase>(*content);
  scene.Load(WorldScene());
  Camera& camera = *Camera::Main(scene);
  // This has to match the --size given to the command, or the projected point would not be a pixel
  // position in the picture.
  camera.SetScreenSize(270, 480);
  const glm::vec3 torso =
      camera.WorldToScreenPoint(scene.FindWithTag("Player")->GetTransform().Find("Torso")->Position());
  // Screen y counts from the bottom and rows from the top: a torso at y = 300 is read from row
  // 180.
  const Color figure = picture.GetPixel(static_cast<int>(torso.x), 480 - static_cast<int>(torso.y));
  // A pixel near the top of the middle column serves as the sky that the others are compared with.
  const Color sky = picture.GetPixel(135, 5);
  EXPECT_GT(Difference(figure, sky), 0.4f);
  int distinct = 0;
  // Samples 30 rows of the middle column, from 0 to 464, and adds one for each that differs from
  // the sky. More than five must differ.
  for (int y = 0; y < 480; y += 16) distinct += Difference(picture.GetPixel(135, y), sky) > 0.2f;
  EXPECT_GT(distinct, 5) << "not a blank picture";
}

// The pixels drawn in the debug view's solid-collider green, which nothing else in the game uses.
int ColliderGreenPixels(const Image& picture) {
  int count = 0;
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      const Color pixel = picture.GetPixel(x, y);
      // The comparison adds 0 or 1. The margins accept a slightly rounded green but not a mixed
      // one.
      count += pixel.g > 0.95f && pixel.r < 0.1f && pixel.b < 0.1f;
    }
  }
  return count;
}

TEST(Screenshot, ThePhysicsDebugSwitchDrawsTheCollidersOverTheSameScene) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  test::TempDir dir;
  // Both shots use the same seed, size and frame count, so the debug switch is the difference that
  // should show.
  auto shoot = [&](const char* name, bool physicsDebug) {
    const auto file = dir.Path() / name;
    std::vector<std::string> args{"--data-dir",  (dir.Path() / "saves").string(),
                                  "--seed",      "7",
                                  "screenshot",  "--out",
                                  file.string(), "--frames",
                                  "2",           "--size",
                                  "270x480"};
    if (physicsDebug) args.push_back("--physics-debug");
    std::ostringstream out, err;
    const int code = RunForgeline(args, out, err);
    // A skip returns without a value, which a lambda returning an Image cannot do, so an empty
    // picture reports the missing context to the test body. The exit code is checked with EXPECT
    // for the same reason.
    if (code == 1 && err.str().find("context") != std::string::npos) return Image();
    EXPECT_EQ(code, 0) << err.str();
    return LoadImageFile(file);
  };
  const Image plain = shoot("plain.png", false);
  const Image debug = shoot("debug.png", true);
  if (plain.Width() == 0 || debug.Width() == 0) GTEST_SKIP() << "no GL context";
  ASSERT_EQ(debug.Width(), plain.Width());
  ASSERT_EQ(debug.Height(), plain.Height());
  // Finding none in the plain picture shows that the scene itself does not supply the green
  // counted below.
  EXPECT_EQ(ColliderGreenPixels(plain), 0);
  // The merge field's tiles have colliders: their outlines make long lines of that green.
  EXPECT_GT(ColliderGreenPixels(debug), 500);
}

TEST(Screenshot, BadCommandLinesExitWithUsage) {
  // The arguments start after the word "screenshot", because RunScreenshot is called directly. The
  // first two entries lack --out. With 5 frames, a press or key at frame 0 or 5 must be refused,
  // and so must a hold such as 3-3, whose end is not after its start.
  const std::vector<std::vector<std::string>> bad = {
      {},
      {"--frames", "3"},
      {"--out"},
      {"--out", "a.png", "--size", "12"},
      {"--out", "a.png", "--size", "0x5"},
      {"--out", "a.png", "--frames", "-1"},
      {"--out", "a.png", "--colour"},
      {"--out", "a.png", "--press"},
      {"--out", "a.png", "--frames", "5", "--press", "10,10"},
      {"--out", "a.png", "--frames", "5", "--press", "10@2"},
      {"--out", "a.png", "--frames", "5", "--press", "10,10@0"},
      {"--out", "a.png", "--frames", "5", "--press", "10,10@5"},
      {"--out", "a.png", "--frames", "5", "--press", "540,10@2"},
      {"--out", "a.png", "--frames", "5", "--key"},
      {"--out", "a.png", "--frames", "5", "--key", "space"},
      {"--out", "a.png", "--frames", "5", "--key", "tab@2"},
      {"--out", "a.png", "--frames", "5", "--key", "space@0"},
      {"--out", "a.png", "--frames", "5", "--key", "space@5"},
      {"--out", "a.png", "--frames", "5", "--key", "shift@3-3"},
      {"--out", "a.png", "--frames", "5", "--key", "shift@3-x"},
  };
  for (const auto& args : bad) {
    std::ostringstream out, err;
    // Exit code 2 means wrong usage, which keeps it distinct from the 1 that the tests above read
    // as a missing GL context.
    EXPECT_EQ(RunScreenshot(args, (fl::test::SourceDir() / "content").string(), "unused", out, err), 2);
    EXPECT_NE(err.str().find("Usage"), std::string::npos);
  }
}

}  // namespace
}  // namespace fl::app
