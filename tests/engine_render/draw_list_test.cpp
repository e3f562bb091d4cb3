/*
 * Checks what the render system puts into a frame's draw list, using a backend that counts frames
 * so that no graphics device is needed. Tests fill a scene with cameras, boxes, lights or effects,
 * call Render, and read the passes, draws, lighting and statistics back from the last list.
 * Cameras stand at z -10 looking along +Z unless told otherwise, so a box at z 20 has distance 30.
 * The last part checks separately which steps a pass goes through for each clear mode.
 */
#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/text_label.hpp"
#include "engine/render/trail_renderer.hpp"
#include "engine/scene/scene.hpp"

namespace fl {
namespace {

struct DrawListFixture : testing::Test {
  Scene scene;
  NullRenderer backend;
  // Keeps working on scene and backend, so both are declared before it and destroyed after it.
  RenderSystem rendering{scene, backend};
  // Shared by the boxes of a test, which lets a draw be recognised by its mesh pointer.
  std::shared_ptr<Mesh> box = primitives::Box();

  Camera& AddCamera(const char* name, float depth, glm::vec3 position = {0.f, 0.f, -10.f}) {
    Object& object = scene.CreateObject(name);
    object.GetTransform().SetLocalPosition(position);
    Camera& camera = object.AddComponent<Camera>();
    camera.depth = depth;
    return camera;
  }
  MeshRenderer& AddBox(const char* name, glm::vec3 position, std::shared_ptr<Material> material,
                       int layer = 0) {
    Object& object = scene.CreateObject(name);
    object.GetTransform().SetLocalPosition(position);
    object.SetLayer(layer);
    return object.AddComponent<MeshRenderer>(box, std::move(material));
  }
  const DrawList& Render() {
    rendering.Render(540, 960);
    return rendering.LastDrawList();
  }
};

// Cameras are created out of order, with depths 5, -1 and a disabled 0, so the result shows
// sorting and not creation order: -1 comes first, then 5.
TEST_F(DrawListFixture, OnePassPerEnabledCameraInDepthOrderWithTheirClearModes) {
  Camera& overlay = AddCamera("overlay", 5.f);
  overlay.clearMode = CameraClear::DepthOnly;
  AddCamera("world", -1.f).clearMode = CameraClear::SolidColor;
  AddCamera("off", 0.f).SetEnabled(false);
  const DrawList& list = Render();
  ASSERT_EQ(list.passes.size(), 2u);
  EXPECT_EQ(list.passes[0].clear, CameraClear::SolidColor);
  EXPECT_EQ(list.passes[1].clear, CameraClear::DepthOnly);
  EXPECT_EQ(backend.FramesDrawn(), 1);
}

TEST_F(DrawListFixture, CullingMaskDisabledRenderersAndObjectsOutsideTheViewAreLeftOut) {
  // Clears bit 14 and leaves the other layers on, so the box on layer 14 is the one this mask
  // hides.
  AddCamera("world", 0.f).cullingMask = Camera::kEverything & ~(1u << 14);
  auto material = Material::MakeToon(Color::White);
  AddBox("visible", {0.f, 0.f, 0.f}, material);
  AddBox("preview layer", {0.f, 0.f, 0.f}, material, 14);
  AddBox("disabled", {0.f, 0.f, 0.f}, material).SetEnabled(false);
  AddBox("behind", {0.f, 0.f, -30.f}, material);
  Object& hidden = scene.CreateObject("inactive");
  hidden.AddComponent<MeshRenderer>(box, material);
  hidden.SetActive(false);

  const DrawList& list = Render();
  ASSERT_EQ(list.passes.size(), 1u);
  ASSERT_EQ(list.passes[0].opaque.size(), 1u);
  EXPECT_EQ(list.passes[0].opaque[0].mesh, box.get());
  // Four objects are left out but one is counted: the box at z -30 lies behind the eye at -10 and
  // fails the view test. Being masked off, disabled or inactive adds nothing here.
  EXPECT_EQ(list.stats.culled, 1);
  EXPECT_EQ(list.stats.triangles, box->TriangleCount());
}

// Blending needs what lies behind to be drawn first, so equal sorting orders go from distance 30
// to 10. The sorting order outranks distance: the box with order 2 is drawn last although it is
// the farthest at 50, and the one with -2 first although it is at 20.
TEST_F(DrawListFixture, TransparentDrawsComeAfterOpaqueBySortingOrderThenFarToNear) {
  AddCamera("world", 0.f);
  auto glass = Material::MakeTransparent(Color::White);
  AddBox("near", {0.f, 0.f, 0.f}, glass);
  AddBox("far", {0.f, 0.f, 20.f}, glass);
  AddBox("on top", {0.f, 0.f, 40.f}, glass).SetSortingOrder(2);
  AddBox("behind all", {0.f, 0.f, 10.f}, glass).SetSortingOrder(-2);
  const DrawList& list = Render();
  const auto& transparent = list.passes.at(0).transparent;
  ASSERT_EQ(transparent.size(), 4u);
  EXPECT_EQ(transparent[0].sortingOrder, -2);
  EXPECT_FLOAT_EQ(transparent[1].distance, 30.f);
  EXPECT_FLOAT_EQ(transparent[2].distance, 10.f);
  EXPECT_EQ(transparent[3].sortingOrder, 2);
  EXPECT_TRUE(list.passes[0].opaque.empty());
}

// Near draws come first so that the depth test can reject what they cover. The two materials
// alternate with distance, so grouping by material would give another order and fail. The box at
// distance 50 still leads because of its order -1.
TEST_F(DrawListFixture, OpaqueDrawsGoBySortingOrderThenNearToFar) {
  AddCamera("world", 0.f);
  auto first = Material::MakeToon(Color::White), second = Material::MakeToon(Color::Red);
  AddBox("far", {0.f, 0.f, 20.f}, first);
  AddBox("near", {0.f, 0.f, 0.f}, second);
  AddBox("middle", {0.f, 0.f, 10.f}, first);
  AddBox("first of all", {0.f, 0.f, 40.f}, second).SetSortingOrder(-1);
  const DrawList& list = Render();
  const auto& opaque = list.passes.at(0).opaque;
  ASSERT_EQ(opaque.size(), 4u);
  EXPECT_EQ(opaque[0].sortingOrder, -1);
  EXPECT_FLOAT_EQ(opaque[1].distance, 10.f);
  EXPECT_FLOAT_EQ(opaque[2].distance, 20.f);
  EXPECT_FLOAT_EQ(opaque[3].distance, 30.f);
}

TEST_F(DrawListFixture, LightsFogAndSkyComeFromTheScene) {
  AddCamera("world", 0.f);
  Object& environment = scene.CreateObject("environment");
  RenderSettings& settings = environment.AddComponent<RenderSettings>();
  settings.fog = true;
  settings.fogColor = Color::Red;
  Object& sun = scene.CreateObject("sun");
  // A light shines along its own forward axis, and a pitch of 90 degrees turns +Z into -Y.
  sun.GetTransform().SetLocalEulerAngles({90.f, 0.f, 0.f});
  Light& light = sun.AddComponent<Light>();
  light.intensity = 0.5f;
  Object& lamp = scene.CreateObject("lamp");
  lamp.AddComponent<Light>().type = LightType::Point;
  // Disabled, so it must neither become the main light nor add to the point lights.
  scene.CreateObject("moon").AddComponent<Light>().SetEnabled(false);

  const FrameLighting& lighting = Render().lighting;
  EXPECT_TRUE(lighting.hasMainLight);
  EXPECT_NEAR(lighting.mainLightDirection.y, -1.f, 1e-5f) << "pitched 90 degrees: shining straight down";
  // The colour handed on is already multiplied by the intensity: 1 * 0.5.
  EXPECT_NEAR(lighting.mainLightColor.r, 0.5f, 1e-6f);
  EXPECT_EQ(lighting.pointLights.size(), 1u);
  EXPECT_TRUE(lighting.fog);
  EXPECT_EQ(lighting.fogColor, Color::Red);
}

TEST_F(DrawListFixture, EffectsAndScreenTextBecomeFrameMeshesAndAnOverlay) {
  AddCamera("world", 0.f);
  Object& fx = scene.CreateObject("fx");
  fx.AddComponent<ParticleSystem>().Emit(5);
  TrailRenderer& trail = scene.CreateObject("trail").AddComponent<TrailRenderer>();
  LineRenderer& line = scene.CreateObject("beam").AddComponent<LineRenderer>();
  line.SetPosition(1, {0.f, 3.f, 0.f});
  TextLabel& label = scene.CreateObject("score").AddComponent<TextLabel>();
  label.screenSpace = true;
  label.SetText("123");
  label.GetTransform().SetLocalPosition({270.f, 900.f, 0.f});
  // The trail is moved before each frame so that it has a path to draw, since one that stays in
  // place has no length.
  for (int frame = 0; frame < 5; ++frame) {
    trail.GetTransform().SetLocalPosition({static_cast<float>(frame), 0.f, 0.f});
    scene.RunFrame();
  }
  const DrawList& list = Render();
  ASSERT_EQ(list.passes.size(), 2u);
  const auto& world = list.passes[0].transparent;
  ASSERT_EQ(world.size(), 3u) << "particles, trail and line";
  for (const DrawItem& item : world) EXPECT_TRUE(item.dynamic);
  EXPECT_FALSE(list.passes[1].lit);
  ASSERT_EQ(list.passes[1].transparent.size(), 1u);
  // Two triangles for three characters: the label is drawn as one quad with the whole text on it,
  // not one quad per character.
  EXPECT_EQ(list.passes[1].transparent[0].mesh->TriangleCount(), 2u);
}

// Nothing calls Render here. After RenderEachFrame, running the scene is enough, so two frames of
// the scene give two frames drawn.
TEST_F(DrawListFixture, HeadlessRunsBuildTheListEveryFrame) {
  AddCamera("world", 0.f);
  rendering.RenderEachFrame(540, 960);
  scene.RunFrame();
  scene.RunFrame();
  EXPECT_EQ(backend.FramesDrawn(), 2);
  EXPECT_EQ(backend.LastStats().passes, 1);
}

struct PassStepsCase {
  const char* name;
  CameraClear clear;
  std::vector<PassStep> steps;
};

// The Clear step is listed even for CameraClear::Nothing, so the list alone does not tell whether
// something is wiped. Between the modes only the Sky step differs.
const PassStepsCase kPassStepsCases[] = {
    // The sky fills only what the opaque draws left, so covered pixels never shade it; glass blends over it.
    {"SkyAfterOpaqueBeforeTransparent",
     CameraClear::Sky,
     {PassStep::Clear, PassStep::Opaque, PassStep::Sky, PassStep::Transparent}},
    {"SolidColorClearsFirst",
     CameraClear::SolidColor,
     {PassStep::Clear, PassStep::Opaque, PassStep::Transparent}},
    {"DepthOnlyClearsFirst",
     CameraClear::DepthOnly,
     {PassStep::Clear, PassStep::Opaque, PassStep::Transparent}},
    {"NothingDrawsNoSky", CameraClear::Nothing, {PassStep::Clear, PassStep::Opaque, PassStep::Transparent}},
};

class PassOrder : public ::testing::TestWithParam<PassStepsCase> {};

TEST_P(PassOrder, StepsComeInTheOrderThatLetsTheDepthTestSkipHiddenSky) {
  const std::span<const PassStep> steps = PassSteps(GetParam().clear);
  // Copied into a vector because std::span has no equality operator.
  EXPECT_EQ(std::vector<PassStep>(steps.begin(), steps.end()), GetParam().steps);
}

// Case names become part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(ClearModes, PassOrder, ::testing::ValuesIn(kPassStepsCases),
                         [](const ::testing::TestParamInfo<PassStepsCase>& info) { return info.param.name; });

}  // namespace
}  // namespace fl
