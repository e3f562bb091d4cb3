/*
 * Checks a component that copies one camera's settings to another, and how its fields are read
 * from JSON. The first test changes the source between frames to show that copying is repeated and
 * not done once at the start. The second reads faulty data and checks that each problem is
 * reported with its file and field path.
 */
#include "game/fatality/camera_copy.hpp"

#include <gtest/gtest.h>

#include "engine/render/camera.hpp"
#include "engine/scene/scene.hpp"
#include "game/fatality/fatality_content.hpp"
#include "tests/support/component_fields.hpp"

namespace fl {
namespace {

TEST(CameraCopy, TakesTheSourcesSettingsEachFrameAndDrawsItsOwnLayers) {
  Scene scene;
  auto& main = scene.CreateObject("Main").AddComponent<Camera>();
  auto& overlay = scene.CreateObject("Overlay").AddComponent<Camera>();
  auto& copy = scene.CreateObject("Copy").AddComponent<CameraCopy>();
  copy.source = &main;
  copy.target = &overlay;
  // The mask has one bit per layer, so this selects layer 9 alone. It replaces the copied mask on
  // the target, while the source keeps drawing everything.
  copy.overrideCullingMask = 1u << 9;
  main.fieldOfView = 35.f;
  main.nearClip = 0.1f;
  scene.RunFrame();
  EXPECT_FLOAT_EQ(overlay.fieldOfView, 35.f);
  EXPECT_FLOAT_EQ(overlay.nearClip, 0.1f);
  EXPECT_EQ(overlay.cullingMask, 1u << 9);
  main.fieldOfView = 70.f;
  scene.RunFrame();
  EXPECT_FLOAT_EQ(overlay.fieldOfView, 70.f);
  EXPECT_EQ(main.cullingMask, Camera::kEverything);
}

TEST(CameraCopy, ALayerOutOfRangeIsNamedInTheField) {
  Scene scene;
  assets::ContentRegistry registry;
  RegisterFatalityContent(registry);
  Object& object = scene.CreateObject("Copy");
  object.SetActive(false);
  const test::ReadComponent read =
      test::ReadComponentFields(registry, "CameraCopy", object, R"({"overrideCullingMask": [5, 32]})",
                                "content/templates/Cameras.json", "components[2]");
  // One faulty field does not stop the reading: both missing cameras and the bad layer are
  // reported together.
  EXPECT_EQ(
      read.problems,
      (std::vector<std::string>{
          "content/templates/Cameras.json: components[2].source: missing required field",
          "content/templates/Cameras.json: components[2].target: missing required field",
          "content/templates/Cameras.json: components[2].overrideCullingMask: layer 32 is not in 0..31"}));
  ASSERT_NE(read.component, nullptr);
  // The valid layer of the list is kept and 32 is dropped, since a 32-bit mask ends at bit 31.
  EXPECT_EQ(static_cast<CameraCopy*>(read.component)->overrideCullingMask, 1u << 5);
}

}  // namespace
}  // namespace fl
